// Converts any text as a material asset to SimplePhong JSON under options the first byte picks. What a
// conversion gives is a SimplePhong document that a material takes.

#include "materials/conversion/material_conversion.h"

#include <stratolattice/materials/simple_material.h>

#include <cstdint>
#include <string>

using namespace quellmar::stratolattice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    KTV::HVX::CommonTranslationOptions options;
    options.skipTextureTransforms = (data[0] & 1) != 0;
    options.enableBumpMaps = (data[0] & 2) != 0;
    options.luminanceDivisor = (data[0] & 4) != 0 ? 1.0f : 1000.0f;
    options.targetUnit = (data[0] & 8) != 0 ? 0x2001 : 0x2003;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* converted = KTV::HVX::convertMaterialAssetToSimplePhong(options, text.c_str(), "m");
    if (converted == nullptr) return 0;
    package::SimpleMaterial material;
    if (!material.parseJSON(core::UTF8String(converted), core::UTF8String("m"))) __builtin_trap();
    return 0;
}
