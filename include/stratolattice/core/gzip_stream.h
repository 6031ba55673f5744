#pragma once

#include <stratolattice/core/data_stream.h>

#include <memory>

namespace quellmar::stratolattice::core {

/// Compresses into gzip format (zlib level 4 unless told otherwise) onto a target stream.
class STRATO_API GZipDataWriteStream final : public IDataWriteStream {
public:
    GZipDataWriteStream(IDataWriteStream* target, u64 bufferSize = 16384, bool ownsTarget = true, int level = 4);
    ~GZipDataWriteStream() override;
    GZipDataWriteStream(const GZipDataWriteStream&) = delete;
    GZipDataWriteStream& operator=(const GZipDataWriteStream&) = delete;

    /// Opens the target too.
    bool openForWrite() override;
    /// Finishes the gzip member and closes the target. False when anything failed on the way.
    bool closeForWrite() override;
    bool canWrite() const override;
    u64 write(const void* data, u64 count) override;
    /// Only a seek to the current position succeeds; any other is a failure.
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override;
    bool failed() const override;

    /// The compressed bytes produced so far; after the close, the exact size of the gzip data.
    u64 estimateCompressedSize() const;
    /// The uncompressed bytes taken.
    u64 bytesWritten() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Decompresses gzip data from a source stream. It can be sought in both directions and from the end; a
/// backward seek inflates again from the start. Damaged data, or a CRC or length that does not match the
/// trailer, makes `failed()` true and ends the data.
class STRATO_API GZipDataReadStream final : public IDataReadStream {
public:
    GZipDataReadStream(IDataReadStream* source, u64 inputBufferSize = 16384, u64 outputBufferSize = 4096,
                       bool ownsSource = false);
    ~GZipDataReadStream() override;
    GZipDataReadStream(const GZipDataReadStream&) = delete;
    GZipDataReadStream& operator=(const GZipDataReadStream&) = delete;

    /// Opens the source too; it may be closed and opened again, starting over.
    bool openForRead() override;
    bool closeForRead() override;
    bool canRead() const override;
    u64 read(void* buffer, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override;
    bool failed() const override;
    bool hasGzipHeader() override { return true; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quellmar::stratolattice::core
