#pragma once

#include <stratolattice/core/memory_stream.h>
#include <stratolattice/package/packfile/pack_file_read_stream.h>

#include "package/packfile/pack_bytes.h"

#include <cstring>
#include <functional>
#include <vector>

namespace quellmar::stratolattice::test {

inline void appendF32(std::vector<u8>& bytes, float v) {
    u32 bits;
    std::memcpy(&bits, &v, 4);
    appendU32(bytes, bits);
}
inline void appendF64(std::vector<u8>& bytes, double v) {
    u64 bits;
    std::memcpy(&bits, &v, 8);
    appendU64(bytes, bits);
}
inline void appendPoint3f(std::vector<u8>& bytes, float x, float y, float z) {
    appendF32(bytes, x);
    appendF32(bytes, y);
    appendF32(bytes, z);
}
/// Kind byte 0 and the translation.
inline void appendTranslation(std::vector<u8>& bytes, double x, double y, double z) {
    bytes.push_back(0);
    appendF64(bytes, x);
    appendF64(bytes, y);
    appendF64(bytes, z);
}

/// Runs `read` on the payload of a one-entry pack, positioned at the entry; `packVersion` is the header's.
inline void readPayload(const std::vector<u8>& payload, const std::function<void(package::IPackageReadStream&)>& read,
                        u32 packVersion = 2) {
    const std::vector<u8> bytes = onePack(payload, packVersion);
    core::MemDataReadStream data(bytes);
    package::PackFileReadStream in(&data);
    if (in.open() && in.seekToEntry(0)) read(in);
}

}  // namespace quellmar::stratolattice::test
