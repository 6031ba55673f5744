#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/types.h>

#include <cstring>
#include <limits>
#include <vector>

namespace quellmar::stratolattice::package::packfile {

/// Reads a data stream in blocks up to a limit (the end of the current record), remembering when a read
/// runs short or goes past the limit. After a failure every read yields zeros until the failure is cleared.
class BoundedReader {
public:
    static constexpr u64 kNoLimit = std::numeric_limits<u64>::max();

    explicit BoundedReader(core::IDataReadStream* stream) : stream_(stream) {}

    /// Exactly `count` bytes, or zeros and a failure.
    bool read(void* out, u64 count) {
        if (count == 0) return !failed_;
        if (!failed_ && count <= left() && pos_ + count <= bufferStart_ + buffered_ && pos_ >= bufferStart_) {
            std::memcpy(out, buffer_.data() + (pos_ - bufferStart_), count);
            pos_ += count;
            return true;
        }
        return readSlow(out, count);
    }
    u8 readByte() {
        u8 b = 0;
        read(&b, 1);
        return b;
    }
    /// Up to `count` bytes, no further than the limit; the number that arrived.
    u64 readSome(void* out, u64 count);

    /// Moves to an absolute position of the data; the data stream itself moves at the next read.
    void seek(u64 position) { pos_ = position; }
    u64 position() const { return pos_; }
    void setLimit(u64 limit) { limit_ = limit; }
    u64 limit() const { return limit_; }
    u64 left() const { return pos_ < limit_ ? limit_ - pos_ : 0; }
    /// The size of the data, learnt by seeking the data stream to its end.
    u64 size();

    bool failed() const { return failed_; }
    void fail() { failed_ = true; }
    void clearFailure() { failed_ = false; }
    /// The data stream was reopened: its position is no longer known, though the bytes kept are still good.
    void streamReopened() { streamPos_ = kNoLimit; }

private:
    bool readSlow(void* out, u64 count);
    bool fill();

    core::IDataReadStream* stream_;
    std::vector<u8> buffer_;
    u64 bufferStart_ = 0;       // data position of buffer_[0]
    u64 buffered_ = 0;          // valid bytes in buffer_
    u64 pos_ = 0;               // logical position
    u64 streamPos_ = kNoLimit;  // where the data stream stands; unknown at first
    u64 limit_ = kNoLimit;
    bool failed_ = false;
};

}  // namespace quellmar::stratolattice::package::packfile
