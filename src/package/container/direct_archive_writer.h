#pragma once

#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/memory_stream.h>

#include "package/container/archive_writer.h"

#include <memory>

namespace quellmar::stratolattice::package {

/// Writes a stream's data as it comes: external data straight into its gzip side file; embedded data into
/// memory, which becomes the archive entry at close, so that any number of these writers can be filled side
/// by side while the archive receives one whole entry after another.
class DirectArchiveWriter : public ArchiveWriter {
public:
    DirectArchiveWriter(const core::UTF8String& assetType, PackageImpl* package) : ArchiveWriter(assetType, package) {}
    /// Closes an open writer first.
    ~DirectArchiveWriter() override;

    bool open(const core::UTF8String& entryName, bool embed) override;
    using ArchiveWriter::close;
    bool close(const TypeSet& typeSet) override;
    core::IDataWriteStream* getStream() override { return stream; }

    bool embed = false;
    /// The stream of the open writer: the memory of an embedded entry or the gzip stream of a side file.
    core::IDataWriteStream* stream = nullptr;

private:
    bool closeEmbedded(u64& size, u64& uncompressedSize);
    bool closeExternal(u64& size, u64& uncompressedSize);

    std::unique_ptr<core::MemDataWriteStream> memory_;
    std::unique_ptr<core::GZipDataWriteStream> sideFile_;
};

}  // namespace quellmar::stratolattice::package
