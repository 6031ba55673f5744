#pragma once

#include <stratolattice/core/gzip_stream.h>

#include "package/container/archive_writer.h"
#include "package/container/spool_stream.h"

#include <memory>

namespace quellmar::stratolattice::package {

/// Writes a stream's data as it comes: external data straight into its gzip side file; embedded data into a
/// spool (memory, then a temporary file beside the package once it grows large), which becomes the archive
/// entry at close, so that any number of these writers can be filled side by side while the archive
/// receives one whole entry after another.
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
    /// The stream of the open writer: the spool of an embedded entry or the gzip stream of a side file.
    core::IDataWriteStream* stream = nullptr;

private:
    bool closeEmbedded(u64& size, u64& uncompressedSize);
    bool closeExternal(u64& size, u64& uncompressedSize);
    core::UTF8String spoolPath(const core::UTF8String& name) const;

    std::unique_ptr<SpoolWriteStream> spool_;
    std::unique_ptr<core::GZipDataWriteStream> sideFile_;
};

}  // namespace quellmar::stratolattice::package
