// Parses any bytes as a package manifest. A manifest that parses prints a document that parses again and
// prints the same text.

#include "package/container/manifest.h"

#include <cstdint>
#include <string>

using namespace quellmar::stratolattice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    package::Manifest manifest;
    if (!manifest.parse(reinterpret_cast<const char*>(data), size)) return 0;
    (void)manifest.checkTypeSetVersions();
    const std::string printed = manifest.toJSON();
    package::Manifest again;
    if (!again.parse(printed.c_str())) __builtin_trap();
    if (printed != again.toJSON()) __builtin_trap();
    return 0;
}
