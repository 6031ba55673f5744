#include "package/packfile/bounded_reader.h"

#include <algorithm>

namespace quellmar::stratolattice::package::packfile {

namespace {

/// Bytes fetched from the data stream at once when reading on. After a jump only what is left of the
/// current record is fetched (but at least kJumpBlock), so that records read at random copy no more than
/// they use.
constexpr u64 kBlockSize = 64 * 1024;
constexpr u64 kJumpBlock = 256;

}  // namespace

u64 BoundedReader::size() {
    const u64 end = stream_->seek(0, core::SeekEnd);
    streamPos_ = end;
    return end;
}

bool BoundedReader::fill() {
    if (streamPos_ != pos_ && stream_->seek(static_cast<i64>(pos_), core::SeekStart) != pos_) {
        streamPos_ = kNoLimit;
        return false;
    }
    const bool readingOn = pos_ == bufferStart_ + buffered_;
    buffer_.resize(kBlockSize);
    bufferStart_ = pos_;
    buffered_ = stream_->read(buffer_.data(), readingOn ? kBlockSize : std::clamp(left(), kJumpBlock, kBlockSize));
    streamPos_ = pos_ + buffered_;
    return buffered_ > 0;
}

bool BoundedReader::readSlow(void* out, u64 count) {
    if (failed_ || count > left() || readSome(out, count) != count) {
        failed_ = true;
        std::memset(out, 0, count);
        return false;
    }
    return true;
}

u64 BoundedReader::readSome(void* out, u64 count) {
    if (failed_) return 0;
    count = std::min(count, left());
    auto* dest = static_cast<u8*>(out);
    u64 done = 0;
    while (done < count) {
        if (pos_ >= bufferStart_ && pos_ < bufferStart_ + buffered_) {
            const u64 n = std::min(count - done, bufferStart_ + buffered_ - pos_);
            std::memcpy(dest + done, buffer_.data() + (pos_ - bufferStart_), n);
            done += n;
            pos_ += n;
        } else if (count - done >= kBlockSize) {
            // Large reads go straight to the caller's memory.
            if (streamPos_ != pos_ && stream_->seek(static_cast<i64>(pos_), core::SeekStart) != pos_) break;
            const u64 n = stream_->read(dest + done, count - done);
            streamPos_ = pos_ + n;
            done += n;
            pos_ += n;
            if (n == 0) break;
        } else if (!fill()) {
            break;
        }
    }
    return done;
}

}  // namespace quellmar::stratolattice::package::packfile
