#pragma once

#include <stratolattice/core/memory_stream.h>
#include <stratolattice/package/packfile/pack_file_read_stream.h>
#include <stratolattice/package/packfile/pack_file_write_stream.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quellmar::stratolattice::test {

inline const char* const kPack32 = "Quellmar.Stratolattice.PackFile";
inline const char* const kPack64 = "Quellmar.Stratolattice.PackFile64";

/// The bytes of a pack written by `body` between open and close.
inline std::vector<u8> writePack(const std::function<void(package::IPackageWriteStream&)>& body,
                                 const char* format = kPack32) {
    core::MemDataWriteStream sink;
    {
        package::PackFileWriteStream out(&sink);
        out.open(format);
        body(out);
        out.close();
    }
    return sink.bytes();
}

/// The bytes that one field codec writes, without the pack around it.
inline std::vector<u8> fieldBytes(const std::function<void(package::IPackageWriteStream&)>& body) {
    std::vector<u8> pack = writePack([&](package::IPackageWriteStream& out) {
        out.beginEntry("c", "t", 1);
        body(out);
    });
    // Header 39 bytes, type index 4; the tables after the payload are 1+2+2+1 type bytes, 1+4 entry bytes, 8.
    return std::vector<u8>(pack.begin() + 43, pack.end() - 19);
}

inline void append(std::vector<u8>& bytes, std::initializer_list<u8> more) {
    bytes.insert(bytes.end(), more);
}
inline void appendText(std::vector<u8>& bytes, const std::string& text) {
    const size_t at = bytes.size();
    bytes.resize(at + text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}
inline void appendU32(std::vector<u8>& bytes, u32 v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<u8>(v >> (8 * i)));
}
inline void appendU64(std::vector<u8>& bytes, u64 v) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<u8>(v >> (8 * i)));
}

/// A 32-bit pack header with the given name and version.
inline std::vector<u8> header(const std::string& name = kPack32, u32 version = 2) {
    std::vector<u8> bytes;
    appendU32(bytes, static_cast<u32>(name.size()));
    appendText(bytes, name);
    appendU32(bytes, version);
    return bytes;
}

/// A 32-bit pack with one entry of type index 0 whose payload is `payload`, typed ("c", "t", 1).
inline std::vector<u8> onePack(const std::vector<u8>& payload, u32 version = 2, u32 typeIndex = 0) {
    std::vector<u8> bytes = header(kPack32, version);
    const u32 entry = static_cast<u32>(bytes.size());
    appendU32(bytes, typeIndex);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    const u32 types = static_cast<u32>(bytes.size());
    append(bytes, {1, 1, 'c', 1, 't', 1});
    const u32 entries = static_cast<u32>(bytes.size());
    append(bytes, {1});
    appendU32(bytes, entry);
    appendU32(bytes, entries);
    appendU32(bytes, types);
    return bytes;
}

}  // namespace quellmar::stratolattice::test
