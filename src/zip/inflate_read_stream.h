#pragma once

#include "zip/byte_pieces.h"
#include "zip/entry_inflater.h"

#include <deque>
#include <vector>

namespace quellmar::stratolattice::zip64 {

/// Inflates a deflated entry. Read forwards, it holds fixed buffers (the input and a window of the bytes last
/// inflated, within which it may also seek). Once it is sought further, it keeps the bytes it inflates from the
/// entry's start, so that seeking back costs no inflation, up to a budget of 32 MiB plus eight times the
/// entry's stored size, and never past the uncompressed size that the entry declares. Past the budget it keeps
/// restart points in place of bytes: at most 256, of about 40 KiB each, from which a read inflates its way to
/// its position. So however far a small entry inflates, it holds at most 32 MiB plus eight times its stored
/// bytes, plus 10 MiB. failed() tells a data error, a stream that ends early or late, or a CRC-32 that does
/// not match.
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
    u64 bytesKept() const { return kept_.capacity(); }
    /// The most bytes that the entry keeps.
    u64 keepLimit() const { return kept_.limit(); }
    u64 restartPoints() const { return points_.size(); }

private:
    u64 readForward(u8* out, u64 count);
    u64 readKept(u8* out, u64 count);
    u64 readBeyond(u8* out, u64 count);
    /// Inflates into the kept bytes until `end` is kept or the stream ended.
    void keepUpTo(u64 end);
    /// Brings inflation past the kept bytes to `to`, from the nearest restart point when that is shorter.
    bool reach(u64 to);
    /// Records a restart point when inflation stands where one is due; false when there was no memory for it.
    bool markIfDue();
    /// Inflates past the kept bytes, stopping at each restart point that is due to record it.
    u64 inflateMarking(u8* out, u64 count);

    EntryData data_;
    EntryInflater inflater_;
    u64 position_ = 0;
    bool open_ = false;
    bool failed_ = false;
    bool keeping_ = false;
    BytePieces kept_;
    /// Restart point k stands at the keep limit plus k times the spacing.
    std::deque<InflatePoint> points_;
    u64 spacing_ = 0;
    std::vector<u8> window_;
    u64 windowStart_ = 0;
    u64 windowLength_ = 0;
};

}  // namespace quellmar::stratolattice::zip64
