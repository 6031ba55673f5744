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

// A root with two children: a geometry node with fragment entries 7 and 3, and an inner node holding a
// camera with instance entry 2. Database ids 9, 10, 11 and 12 where the version stores them.
inline std::vector<u8> storedTree(int version) {
    std::vector<u8> bytes;
    auto start = [&](u8 type, u8 databaseId, bool flagged) {
        bytes.push_back(4);
        if (version < 5) {
            bytes.push_back(flagged ? 1 : 0);
            if (flagged) append(bytes, {0xEE, 0xEE, 0xEE, 0xEE});
        }
        bytes.push_back(type);
        if (version >= 5) bytes.push_back(type == 1 ? 0 : 1);
        if (version > 2) bytes.push_back(databaseId);
    };
    auto count = [&](u8 n) { version < 2 ? append(bytes, {n, 0}) : append(bytes, {n}); };
    start(0, 9, true);
    count(2);
    start(1, 10, false);
    count(2);
    for (u8 id : {7, 3}) version < 2 ? append(bytes, {id, 0, 0, 0}) : append(bytes, {id});
    start(0, 11, true);
    count(1);
    start(2, 12, false);
    append(bytes, {1, 2, 0, 0, 0});
    return bytes;
}

}  // namespace quellmar::stratolattice::test
