// Parses any bytes as a metadata document. A document that parses prints one that parses again and prints
// the same text, but for the last digits of a world vector, which is made a unit vector again on reading,
// A document with numbers beyond the float range is only parsed: they become infinite, which JSON cannot
// hold, and print as null.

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
