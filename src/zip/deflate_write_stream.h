#pragma once

#include "zip/zip_archive.h"
#include "zip/zip_zlib.h"

#include <stratolattice/core/types.h>
#include "core/crc32.h"

#include <vector>

namespace quellmar::stratolattice::zip64 {

class ZipLocalFileBlockIOStream;

/// Stores or raw-deflates the bytes it is given into an entry's data region and records the CRC-32 and sizes
/// that the entry's headers will carry. In index mode every write ends with a full flush and records the
/// compressed offset reached as a restart point.
class DeflateWriteStream final : public IDataWriteStream {
public:
    DeflateWriteStream(ZipLocalFileBlockIOStream& io, int level, u32 method, bool indexMode, u64 chunkSize);
    ~DeflateWriteStream() override;

    bool openForWrite() override;
    /// Finishes the data; false when a byte could not be placed or the count differs from the size hint.
    bool closeForWrite() override;
    bool canWrite() const override { return open_ && !failed_; }
    u64 write(const void* data, u64 count) override;
    /// Only the current position can be reached.
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return taken_; }
    bool failed() const override { return failed_; }

    /// The exact uncompressed size the caller promises (0: none) and the placement of the data.
    void setSizeHint(u64 sizeHint, u32 placement);

private:
    bool deflateInput(const void* data, u64 count, int flush);
    bool emit(u64 count);

    ZipLocalFileBlockIOStream& io_;
    int level_;
    u32 method_;
    bool indexMode_;
    u64 chunkSize_;
    bool open_ = false;
    bool closed_ = false;
    bool failed_ = false;
    bool result_ = true;
    RawZlibStream zlib_;
    core::ChecksumCRC32 crc_;
    u64 writes_ = 0;
    u64 taken_ = 0;
    u64 produced_ = 0;
    std::vector<u8> out_;
    u64 writePos_ = 0;
    u64 sizeHint_ = 0;
    u32 placement_ = ZipPlaceAppend;
    bool restartOverflow_ = false;
};

}  // namespace quellmar::stratolattice::zip64
