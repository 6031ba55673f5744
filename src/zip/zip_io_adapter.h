#pragma once

#include "zip/zip_archive.h"

#include <memory>

namespace quellmar::stratolattice::zip64 {

/// The archive's view of its byte stream. Seeks name absolute positions; every operation reports failure.
class ZipArchiveIOStreamAdapter {
public:
    virtual ~ZipArchiveIOStreamAdapter() = default;

    /// Reads up to `count` bytes at the read position; fewer at the end of the stream.
    virtual u64 read(void* buffer, u64 count) = 0;
    /// Writes at the write position; the bytes taken (fewer is a failure).
    virtual u64 write(const void* buffer, u64 count) = 0;
    /// True when the position is reached.
    virtual bool seekRead(u64 offset) = 0;
    virtual bool seekWrite(u64 offset) = 0;
    virtual u64 tellRead() = 0;
    virtual u64 tellWrite() = 0;
    /// The stream's length; a read adapter leaves its read position at the end.
    virtual u64 getSize() = 0;
    /// Cuts the stream at `size`; false where the stream cannot be cut.
    virtual bool truncate(u64 size) = 0;
    /// True when the stream is one that `truncate` can cut.
    virtual bool canTruncate() const { return false; }
    virtual bool canRead() const = 0;
    virtual bool canWrite() const = 0;
    /// True once the stream reported a failure.
    virtual bool failed() const = 0;
    /// Closes an owned stream that is written, so that its last bytes are known to have landed; nothing more
    /// can be written afterwards. True when nothing failed.
    virtual bool finish() { return !failed(); }
};

/// Adapters over the core streams. Each opens its stream when made; an owned stream is closed and deleted with
/// the adapter.
std::unique_ptr<ZipArchiveIOStreamAdapter> makeReadAdapter(IDataReadStream* stream, bool owns);
std::unique_ptr<ZipArchiveIOStreamAdapter> makeWriteAdapter(IDataWriteStream* stream, bool owns);
std::unique_ptr<ZipArchiveIOStreamAdapter> makeReadWriteAdapter(IDataReadStream* readSide, IDataWriteStream* writeSide,
                                                                bool owns);

}  // namespace quellmar::stratolattice::zip64
