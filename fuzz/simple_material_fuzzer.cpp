// Merges any text as a SimplePhong JSON document into a material. A document that is taken prints one that
// is taken again; from there on the printed text stays the same. (The first print may differ: a texture
// brightness of 0 prints nothing and reads back as the default 1.)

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
    const std::string reprinted = again.toJSON().value();
    package::SimpleMaterial third;
    if (!third.parseJSON(core::UTF8String(reprinted.c_str()), core::UTF8String("m"))) __builtin_trap();
    if (reprinted != third.toJSON().value()) __builtin_trap();
    return 0;
}
