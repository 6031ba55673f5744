#pragma once

#include <stratolattice/core/file_stream.h>

#include "package/container/archive_writer.h"

#include <memory>

namespace quellmar::stratolattice::package {

/// Writes a stream's data into a temporary file beside the package and copies it to its archive entry or
/// gzip side file at close, then removes the temporary file (also when the close fails).
class DeferredArchiveWriter : public ArchiveWriter {
public:
    /// `tempName` is the temporary file's name in the package's folder, such as "CameraList.tmp".
    DeferredArchiveWriter(const core::UTF8String& assetType, const core::UTF8String& tempName, PackageImpl* package);
    /// Closes an open writer first.
    ~DeferredArchiveWriter() override;

    bool open(const core::UTF8String& entryName, bool embed) override;
    using ArchiveWriter::close;
    bool close(const TypeSet& typeSet) override;
    core::IDataWriteStream* getStream() override { return tempStream.get(); }

    bool embed = false;
    core::UTF8String tempPath;
    std::unique_ptr<core::FileDataWriteStream> tempStream;

private:
    bool copyExternal(core::IDataReadStream& source, u64& size, u64& uncompressedSize);
};

}  // namespace quellmar::stratolattice::package
