// Merges any text as a SimplePhong JSON document into a material. A document that is taken prints one that
// is taken again and prints the same text.

#include <stratolattice/materials/simple_material.h>

#include <cstdint>
#include <string>

using namespace quellmar::stratolattice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    package::SimpleMaterial material;
    if (!material.parseJSON(core::UTF8String(text.c_str()), core::UTF8String("m"))) return 0;
    const std::string printed = material.toJSON().value();
    package::SimpleMaterial again;
    if (!again.parseJSON(core::UTF8String(printed.c_str()), core::UTF8String("m"))) __builtin_trap();
    if (printed != again.toJSON().value()) __builtin_trap();
    return 0;
}
