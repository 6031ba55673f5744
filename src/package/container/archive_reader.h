#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/utf8_string.h>

#include "zip/zip_archive.h"

#include <memory>
#include <vector>

namespace quellmar::stratolattice::package {

class PackageImpl;

/// Reads one stream's data: the archive entry of that name, or, when the archive lacks it, the side file
/// that the manifest lists under the external name, through the package's file map (gzip-compressed or
/// not). States: closed -> `open` -> open -> `initialize` -> initialized -> `close` -> closed. Every failure
/// is false with a warning from "package::ArchiveReader", except a missing side file, which is silent.
class ArchiveReader {
public:
    enum State : u32 { Closed = 0, Opened = 1, Initialized = 2 };

    explicit ArchiveReader(PackageImpl* package) : package(package) {}
    /// Closes first.
    virtual ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    /// Finds the data: the entry `entryName`, else the side file `externalName` (null: none is looked for).
    virtual bool open(const char* entryName, const char* externalName);
    /// Makes `dataStream` ready to read from the first byte; with `loadIntoMemory` the whole data is read
    /// into memory first (false when there is none).
    virtual bool initialize(bool loadIntoMemory);
    /// Buffering hints over the data's byte range, passed to the stream underneath.
    virtual bool prepare();
    virtual bool isReady();
    virtual bool lockBuffers();
    virtual bool unlockBuffers();
    /// Releases every stream; true.
    virtual bool close();

    PackageImpl* package;
    /// Once initialized: an archive entry's uncompressed size, 4194304 for a side file (whose size is not
    /// known before it is inflated), or the byte count loaded into memory.
    u64 dataSize = 0;
    /// Where the stored bytes lie in the archive's stream (0 for a side file), and how many there are.
    u64 storedOffset = 0;
    u64 storedSize = 0;
    /// The entry or side-file name in use; "" when closed.
    core::UTF8String name;
    zip64::IZipArchive* archive = nullptr;
    /// The stream that the user reads once initialized.
    core::IDataReadStream* dataStream = nullptr;
    /// The side file's stream as the file map gave it.
    core::IDataReadStream* externalStream = nullptr;
    u32 state = Closed;
    std::vector<u8> buffer;
    bool inArchive = false;
    bool inMemory = false;
    bool gzipWrapped = false;

private:
    using RangeOperation = bool (core::IDataReadStream::*)(u64, u64);
    bool runRangeOperation(RangeOperation operation, const char* operationName);
    bool openSideFile(const char* externalName);
    bool loadIntoBuffer();
    bool streamInstead();
    void releaseStreams();

    std::unique_ptr<core::IDataReadStream> ownedStream_;  // a gzip wrapper or the memory over `buffer`
};

}  // namespace quellmar::stratolattice::package
