// Parses any bytes as a metadata document. A document that parses prints one that parses again and prints
// the same text; copying the metadata copies what it prints.

#include <stratolattice/package/model/metadata.h>

#include <cstdint>
#include <string>

using namespace quellmar::stratolattice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    package::Metadata metadata;
    if (!metadata.parse(reinterpret_cast<const char*>(data), size)) return 0;
    const std::string printed = metadata.toJSON();
    package::Metadata again;
    if (!again.parse(printed.c_str())) __builtin_trap();
    if (printed != again.toJSON()) __builtin_trap();
    package::Metadata copy(metadata);
    if (printed != copy.toJSON()) __builtin_trap();
    return 0;
}
