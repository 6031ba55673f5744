#pragma once

// The files of a package as a fuzzer sees them: the uncompressed contents of its archive entries and of its
// side files, one record after the other. The whole-package target builds a sound archive and sound gzip
// files around them, so that mutations reach the readers instead of stopping at a checksum.
//
// A record is: kind (u8), name length (u8), name, content length (u32, little-endian), content. A content
// length beyond the input takes what is left.

#include <cstdint>
#include <string>
#include <vector>

namespace quellmar::stratolattice::fuzz {

struct PackageFile {
    enum Kind : uint8_t { StoredEntry = 0, DeflatedEntry = 1, SideFile = 2, GzipSideFile = 3 };
    Kind kind = StoredEntry;
    std::string name;
    std::vector<uint8_t> content;
};

inline std::vector<PackageFile> parsePackageFiles(const uint8_t* data, size_t size) {
    std::vector<PackageFile> files;
    size_t p = 0;
    while (p + 2 <= size) {
        PackageFile file;
        file.kind = static_cast<PackageFile::Kind>(data[p] & 3);
        const size_t nameLength = data[p + 1];
        p += 2;
        if (nameLength > size - p) break;
        file.name.assign(reinterpret_cast<const char*>(data + p), nameLength);
        p += nameLength;
        uint32_t length = 0;
        for (int i = 0; i < 4 && p < size; ++i) length |= static_cast<uint32_t>(data[p++]) << (8 * i);
        const size_t n = length < size - p ? length : size - p;
        file.content.assign(data + p, data + p + n);
        p += n;
        files.push_back(std::move(file));
    }
    return files;
}

inline std::vector<uint8_t> serializePackageFiles(const std::vector<PackageFile>& files) {
    std::vector<uint8_t> out;
    for (const PackageFile& file : files) {
        out.push_back(file.kind);
        out.push_back(static_cast<uint8_t>(file.name.size()));
        out.insert(out.end(), file.name.begin(), file.name.begin() + (file.name.size() & 255));
        const auto length = static_cast<uint32_t>(file.content.size());
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(length >> (8 * i)));
        out.insert(out.end(), file.content.begin(), file.content.end());
    }
    return out;
}

}  // namespace quellmar::stratolattice::fuzz
