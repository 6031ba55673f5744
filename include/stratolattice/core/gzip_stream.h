#pragma once

#include <stratolattice/core/data_stream.h>

#include <memory>

namespace quellmar::stratolattice::core {

/// Compresses into gzip format onto a target stream, which receives whole blocks of `bufferSize` bytes.
/// `level` runs as zlib's does: 0 writes stored blocks, 1 (fastest) to 9 (smallest) deflate, and -1, the
/// default, deflates as 6 does. The deflater has three levels of its own, which 1 to 3, 4 and 5, and 6 to 9
/// choose in turn; each stores a block that would not shrink, so that no level writes more than stored
/// blocks do by more than a few bytes a block. Any other level fails to open. A failure of the target is
/// remembered and reported by the close.
class STRATO_API GZipDataWriteStream final : public IDataWriteStream {
public:
    /// With `ownsTarget` the stream deletes `target`, also when its construction throws.
    GZipDataWriteStream(IDataWriteStream* target, u64 bufferSize = 16384, bool ownsTarget = true, int level = -1);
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

    /// The size of the gzip data so far: the compressed bytes produced, and the input that the deflater still
    /// holds at the ratio of what it has compressed (at its own size until the first block is out). After
    /// the close, the exact size.
    u64 estimateCompressedSize() const;
    /// The uncompressed bytes taken.
    u64 bytesWritten() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Decompresses gzip data (one member or several in a row) from a source stream, in blocks. Read forwards only, it
/// holds one fixed window. Once sought, it keeps what it inflates from that window on, so that seeks in either
/// direction and from the end (which inflates to the end) do not inflate the same bytes twice, up to 32 MiB plus eight
/// times the compressed size (the source's bytes from the stream's start to its end); a seek before that window lets
/// the kept bytes go and keeps from the start on, inflating once more from there. Past the kept bytes it keeps restart
/// points instead, across members too, from which a read inflates its way to its position through a window of the
/// output buffer's size (at least 64 KiB): one point every MiB, and every 2, 4, ... MiB once there would be more than
/// 128, so that a seek inflates at most that spacing; with the one where the kept bytes end, at most 129 points, each a
/// copy of the inflater's state with its history (85 KiB). So the stream holds at most 32 MiB plus eight times the
/// compressed size, plus 11 MiB, plus its two buffers and that window. A seek beyond the data returns 0 and keeps the
/// position. Damaged or truncated data, bytes after the last member that do not start another, a header with reserved
/// flags set, a failing source, or a CRC or length that does not match the trailer makes `failed()` true and ends the
/// data.
class STRATO_API GZipDataReadStream final : public IDataReadStream {
public:
    /// With `ownsSource` the stream deletes `source`, also when its construction throws.
    GZipDataReadStream(IDataReadStream* source, u64 inputBufferSize = 16384, u64 outputBufferSize = 4096,
                       bool ownsSource = false);
    ~GZipDataReadStream() override;
    GZipDataReadStream(const GZipDataReadStream&) = delete;
    GZipDataReadStream& operator=(const GZipDataReadStream&) = delete;

    /// Opens the source too; the data starts at the source's position at the first open. The stream may be
    /// closed and opened again, starting over.
    bool openForRead() override;
    /// Closes the source too when the stream owns it.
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
