#pragma once

#include "zip/entry_inflater.h"

#include <memory>
#include <vector>

namespace quellmar::stratolattice::zip64 {

/// Inflates a deflated entry. Read forwards, it holds fixed buffers (the input and a window of the bytes last
/// inflated, within which it may also seek); once it is sought further, it keeps what it inflates, so seeking
/// back costs no inflation. What it keeps never exceeds the uncompressed size that the entry declares, since
/// inflation stops there, and it grows with the bytes inflated, not with the size claimed. failed() tells a
/// data error, a stream that ends early or late, or a CRC-32 that does not match.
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
    bool failed() const override { return failed_ || inflater_.failed(); }
    /// The bytes of memory that the kept inflated bytes take.
    u64 bytesKept() const { return keptCapacity_; }

private:
    u64 readForward(u8* out, u64 count);
    u64 readKept(u8* out, u64 count);
    /// Inflates into the kept bytes until `end` is kept or the stream ended.
    void keepUpTo(u64 end);
    void dropKept();

    EntryData data_;
    EntryInflater inflater_;
    u64 position_ = 0;
    bool open_ = false;
    bool failed_ = false;
    bool keeping_ = false;
    /// The kept bytes from the entry's start, in pieces of one size (the last may be shorter), so that growing
    /// them never copies what is kept.
    std::vector<std::unique_ptr<u8[]>> kept_;
    u64 keptLength_ = 0;
    u64 keptCapacity_ = 0;
    std::vector<u8> window_;
    u64 windowStart_ = 0;
    u64 windowLength_ = 0;
};

}  // namespace quellmar::stratolattice::zip64
