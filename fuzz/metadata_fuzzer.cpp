// Parses any bytes as a metadata document. A document that parses prints one that parses again and prints
// the same text, but for the last digits of a world vector, which is made a unit vector again on reading.
// A number beyond a float's range in a float member reads as the largest float and prints as itself; one
// beyond a double's range in a double member reads as infinite, which JSON cannot hold, and prints as null:
// such a document is only parsed.

#include "similar_text.h"

#include <stratolattice/package/model/metadata.h>

#include <cstdint>
#include <string>

using namespace quellmar::stratolattice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    package::Metadata metadata;
    if (!metadata.parse(reinterpret_cast<const char*>(data), size)) return 0;
    const std::string printed = metadata.toJSON();
    if (printed.find("null") != std::string::npos) return 0;
    package::Metadata again;
    if (!again.parse(printed.c_str())) __builtin_trap();
    if (!fuzz::similarText(printed, again.toJSON())) __builtin_trap();
    return 0;
}
