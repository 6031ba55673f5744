#pragma once

#include <stratolattice/package/packfile/pack_file_write_stream.h>

#include "package/container/archive_writer.h"

#include <memory>

namespace quellmar::stratolattice::package {

/// A pack file written through an archive writer, which it owns; the type set of the entries written since
/// the last open goes into the manifest with the asset.
class ArchivePackFileWriter {
public:
    /// Takes `writer` over.
    explicit ArchivePackFileWriter(ArchiveWriter* writer) : package(writer->package), writer(writer) {}
    /// Closes an open pack first.
    virtual ~ArchivePackFileWriter();
    ArchivePackFileWriter(const ArchivePackFileWriter&) = delete;
    ArchivePackFileWriter& operator=(const ArchivePackFileWriter&) = delete;

    /// Opens the writer and starts a new pack with an empty type set.
    bool open(const core::UTF8String& entryName, bool embed);
    bool addTypeSetEntry(const char* entryClass, const char* entryType, u32 version);
    /// Finishes the pack and closes the writer with the type set; true when every byte arrived. Ends closed
    /// either way.
    bool close();

    PackageImpl* package;
    std::unique_ptr<ArchiveWriter> writer;
    std::unique_ptr<PackFileWriteStream> packStream;
    TypeSet typeSet;
};

}  // namespace quellmar::stratolattice::package
