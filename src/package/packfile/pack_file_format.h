#pragma once

#include <stratolattice/core/types.h>

#include <cstring>
#include <string_view>

// The pack-file layout, shared by its writer and its reader.

namespace quellmar::stratolattice::package::packfile {

inline constexpr std::string_view kFormatName = "Quellmar.Stratolattice.PackFile";
inline constexpr std::string_view kFormatName64 = "Quellmar.Stratolattice.PackFile64";
/// The header version written; readers take this and every lower one.
inline constexpr i32 kVersion = 2;
/// Below this header version a path is a U16 count and U16 indices.
inline constexpr i32 kFirstVarintPathVersion = 2;
inline constexpr u32 kMinNameLength = 1;
inline constexpr u32 kMaxNameLength = 100;
/// An entry starts with its U32 type index, in both layouts.
inline constexpr u64 kTypeIndexSize = 4;
/// The trailer holds the entry-table offset, then the type-table offset.
inline constexpr u64 trailerSize(bool wide) {
    return wide ? 16 : 8;
}
/// The largest offset, and the largest entry size, that a 32-bit field holds.
inline constexpr u64 kMax32 = 0xFFFFFFFFu;

/// Bytes a LEB128 varint of each width may take at most.
inline constexpr unsigned kMaxVarint16 = 3;
inline constexpr unsigned kMaxVarint32 = 5;
inline constexpr unsigned kMaxVarint64 = 10;

/// Writes `value` as unsigned LEB128 into `out` (room for 10 bytes) and returns the byte count.
inline unsigned encodeVarint(u64 value, u8* out) {
    unsigned n = 0;
    do {
        u8 b = value & 0x7F;
        value >>= 7;
        if (value != 0) b |= 0x80;
        out[n++] = b;
    } while (value != 0);
    return n;
}

inline constexpr u16 zigzag16(i16 v) {
    return static_cast<u16>((static_cast<u16>(v) << 1) ^ static_cast<u16>(v >> 15));
}
inline constexpr u32 zigzag32(i32 v) {
    return (static_cast<u32>(v) << 1) ^ static_cast<u32>(v >> 31);
}
inline constexpr u64 zigzag64(i64 v) {
    return (static_cast<u64>(v) << 1) ^ static_cast<u64>(v >> 63);
}
inline constexpr i16 unzigzag16(u16 u) {
    return static_cast<i16>((u >> 1) ^ (0u - (u & 1u)));
}
inline constexpr i32 unzigzag32(u32 u) {
    return static_cast<i32>((u >> 1) ^ (0u - (u & 1u)));
}
inline constexpr i64 unzigzag64(u64 u) {
    return static_cast<i64>((u >> 1) ^ (0ull - (u & 1ull)));
}

/// Transform kinds as stored; kind 4 (and every unknown kind on reading) is the identity.
enum StoredTransform : u8 {
    kTranslation = 0,
    kRotationTranslation = 1,
    kScaleRotationTranslation = 2,
    kAffine = 3,
    kIdentity = 4
};

}  // namespace quellmar::stratolattice::package::packfile
