#include "zip/inflate_read_stream.h"
#include "core/seek_target.h"

#include <algorithm>
#include <cstring>

namespace quellmar::stratolattice::zip64 {

namespace {
constexpr u64 kInputBuffer = 16384;
constexpr u64 kMaxZlibChunk = 1u << 30;
constexpr u64 kKeepStep = 1u << 16;
constexpr u64 kLargestKeepStep = 1u << 26;
constexpr u64 kWindow = 1u << 16;
}  // namespace

InflateReadStream::InflateReadStream(const EntryData& data) : data_(data), raw_(data) {}

bool InflateReadStream::openForRead() {
    if (open_) return true;
    input_.assign(kInputBuffer, 0);
    window_.assign(kWindow, 0);
    if (!restart()) return false;
    open_ = true;
    // No read reaches the end of an entry that claims no bytes, so its stream is checked here: it must end
    // at once with a CRC of 0. An empty data region holds no stream and stands for an empty entry.
    if (data_.uncompressedSize == 0) {
        if (data_.dataSize == 0) {
            finish(true);
        } else {
            inflateInto(nullptr, 0);
        }
    }
    return true;
}

bool InflateReadStream::closeForRead() {
    zlib_.end();
    raw_.closeForRead();
    input_.clear();
    window_.clear();
    kept_.clear();
    kept_.shrink_to_fit();
    open_ = false;
    return true;
}

bool InflateReadStream::restart() {
    if (!zlib_.initInflate()) return false;
    raw_.openForRead();
    crc_.reset();
    inflated_ = 0;
    ended_ = false;
    kept_.clear();
    windowStart_ = windowLength_ = 0;
    return true;
}

bool InflateReadStream::refill() {
    const u64 n = raw_.read(input_.data(), input_.size());
    zlib_.get()->next_in = input_.data();
    zlib_.get()->avail_in = static_cast<uInt>(n);
    return n != 0;
}

void InflateReadStream::finish(bool ended) {
    ended_ = true;
    if (!ended || inflated_ != data_.uncompressedSize || static_cast<u32>(crc_.getChecksum()) != data_.crc32) {
        failed_ = true;
    }
}

u64 InflateReadStream::inflateInto(u8* out, u64 count) {
    z_stream* z = zlib_.get();
    u64 produced = 0;
    // One byte of room past the expected end shows a stream that runs long.
    u8 probe = 0;
    while (!ended_ && (produced < count || inflated_ == data_.uncompressedSize)) {
        if (z->avail_in == 0 && !refill() && raw_.failed()) {
            finish(false);
            break;
        }
        const bool probing = produced >= count;
        u8* target = probing ? &probe : out + produced;
        const uInt room = probing ? 1u : static_cast<uInt>(std::min(count - produced, kMaxZlibChunk));
        z->next_out = target;
        z->avail_out = room;
        const int rc = inflate(z, Z_NO_FLUSH);
        const u64 got = room - z->avail_out;
        if (probing && got != 0) {
            finish(false);
            break;
        }
        crc_.update(target, got);
        inflated_ += got;
        produced += got;
        if (rc == Z_STREAM_END) {
            finish(true);
        } else if (rc != Z_OK && !(rc == Z_BUF_ERROR && z->avail_in == 0 && raw_.canRead())) {
            finish(false);
        }
    }
    return produced;
}

u64 InflateReadStream::read(void* buffer, u64 count) {
    if (!open_ || position_ >= data_.uncompressedSize) return 0;
    const u64 n = std::min(count, data_.uncompressedSize - position_);
    if (!keeping_) return readForward(static_cast<u8*>(buffer), n);
    const u64 need = position_ + n;
    while (kept_.size() < need && !ended_) {
        const u64 old = kept_.size();
        // The kept bytes grow with what is inflated, not with what the header claims.
        const u64 step = std::clamp<u64>(need - old, kKeepStep, kLargestKeepStep);
        kept_.resize(std::min(data_.uncompressedSize, old + step));
        const u64 got = inflateInto(kept_.data() + old, kept_.size() - old);
        kept_.resize(old + got);
        if (got == 0) break;
    }
    const u64 got = kept_.size() > position_ ? std::min(n, kept_.size() - position_) : 0;
    if (got != 0) std::memcpy(buffer, kept_.data() + position_, got);
    if (got < n) failed_ = true;
    position_ += got;
    return got;
}

u64 InflateReadStream::readForward(u8* out, u64 n) {
    u64 done = 0;
    while (done < n) {
        const u64 windowEnd = windowStart_ + windowLength_;
        if (position_ < windowEnd) {
            const u64 k = std::min(n - done, windowEnd - position_);
            std::memcpy(out + done, window_.data() + (position_ - windowStart_), k);
            done += k;
            position_ += k;
            continue;
        }
        // A long read inflates straight into the caller's buffer; short ones go through the window.
        const bool direct = n - done >= kWindow;
        u8* target = direct ? out + done : window_.data();
        const u64 got = inflateInto(target, direct ? n - done : std::min(kWindow, data_.uncompressedSize - inflated_));
        windowStart_ = inflated_ - (direct ? 0 : got);
        windowLength_ = direct ? 0 : got;
        if (direct) {
            done += got;
            position_ += got;
        }
        if (got == 0) break;
    }
    if (done < n) failed_ = true;
    return done;
}

u64 InflateReadStream::seek(i64 offset, u32 origin) {
    u64 to = 0;
    if (!core::seekTarget(offset, origin, position_, data_.uncompressedSize, to) || to > data_.uncompressedSize) {
        return 0;
    }
    const bool inWindow = to >= windowStart_ && to <= windowStart_ + windowLength_;
    if (!keeping_ && to != position_ && !inWindow) {
        // From now on everything inflated is kept; what was passed on unkept is inflated once more.
        keeping_ = true;
        if (inflated_ != 0 && !restart()) failed_ = true;
    }
    position_ = to;
    return position_;
}

}  // namespace quellmar::stratolattice::zip64
