#pragma once

#include "zip/raw_data_read_stream.h"
#include "zip/zip_zlib.h"

#include <vector>

namespace quellmar::stratolattice::zip64 {

/// Inflates a deflated entry. Read forwards, it holds fixed buffers (the input and a window of the bytes last
/// inflated, within which it may also seek); once it is sought further, it keeps everything it inflates, so
/// seeking back costs no inflation. failed() tells a data error, a stream that ends
/// early or late, or a CRC-32 that does not match.
class InflateReadStream final : public IDataReadStream {
public:
    explicit InflateReadStream(const EntryData& data);

    bool openForRead() override;
    bool closeForRead() override;
    bool canRead() const override { return open_ && position_ < data_.uncompressedSize; }
    u64 read(void* buffer, u64 count) override;
    /// A target outside the entry leaves the position and returns 0.
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return position_; }
    bool failed() const override { return failed_; }

private:
    bool restart();
    /// Inflates up to `count` further bytes into `out`; the bytes produced.
    u64 inflateInto(u8* out, u64 count);
    bool refill();
    u64 readForward(u8* out, u64 count);
    void finish(bool ended);

    EntryData data_;
    RawDataReadStream raw_;
    RawZlibStream zlib_;
    std::vector<u8> input_;
    core::ChecksumCRC32 crc_;
    u64 inflated_ = 0;
    u64 position_ = 0;
    bool open_ = false;
    bool ended_ = false;
    bool failed_ = false;
    bool keeping_ = false;
    std::vector<u8> kept_;
    std::vector<u8> window_;
    u64 windowStart_ = 0;
    u64 windowLength_ = 0;
};

}  // namespace quellmar::stratolattice::zip64
