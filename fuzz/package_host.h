#pragma once

// A package's files held in memory: the archive built around the entries, and a file map that serves the
// side files, gzip-compressed where the record says so. Shared by the whole-package fuzz targets.

#include "package_files.h"
#include "zip/zip_archive.h"

#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/memory_stream.h>
#include <stratolattice/package/read_file_map.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quellmar::stratolattice::fuzz {

/// An archive of the entry records (stored or deflated, as each says); a name seen before is skipped.
inline std::vector<uint8_t> archiveOf(const std::vector<PackageFile>& files) {
    core::MemDataWriteStream sink;
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(&sink, false));
    if (!archive->open(zip64::ZipOpenCreate)) return {};
    for (const PackageFile& file : files) {
        if (file.kind >= PackageFile::SideFile || file.name.empty()) continue;
        const u32 method = file.kind == PackageFile::DeflatedEntry ? zip64::ZipDeflated : zip64::ZipStored;
        if (!archive->addEntry(file.name.c_str(), method, 0, false)) continue;
        core::IDataWriteStream* stream =
            archive->openEntryForWrite(file.name.c_str(), nullptr, 0, method, 0, zip64::ZipPlaceAppend, 0, 0);
        if (stream == nullptr) continue;
        stream->write(file.content.data(), file.content.size());
        archive->closeWriteStream(stream);
    }
    archive->close();
    archive.reset();
    return sink.release();
}

inline std::vector<uint8_t> gzipOf(const std::vector<uint8_t>& bytes) {
    core::MemDataWriteStream sink;
    {
        core::GZipDataWriteStream gzip(&sink, 16384, false, 1);
        gzip.openForWrite();
        gzip.write(bytes.data(), bytes.size());
        gzip.closeForWrite();
    }
    return sink.release();
}

/// Serves the side-file records by name. Every stream handed out must come back through `close`.
class MemoryFileMap final : public package::IReadFileMap {
public:
    explicit MemoryFileMap(const std::vector<PackageFile>& files) {
        for (const PackageFile& file : files) {
            if (file.kind == PackageFile::SideFile) files_.emplace(file.name, file.content);
            if (file.kind == PackageFile::GzipSideFile) files_.emplace(file.name, gzipOf(file.content));
        }
    }
    ~MemoryFileMap() override {
        if (!open_.empty()) __builtin_trap();  // a reader kept a side file open past the package's close
    }

    core::IDataReadStream* open(const core::UTF8String& name) override {
        const auto found = files_.find(name.value());
        if (found == files_.end()) return nullptr;
        auto* stream = new core::MemDataReadStream(found->second.data(), found->second.size());
        open_.insert(stream);
        return stream;
    }
    bool close(core::IDataReadStream* stream) override {
        if (open_.erase(stream) == 0) return false;
        delete stream;
        return true;
    }

private:
    std::map<std::string, std::vector<uint8_t>> files_;
    std::set<core::IDataReadStream*> open_;
};

}  // namespace quellmar::stratolattice::fuzz
