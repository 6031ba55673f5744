#include "zip/inflate_read_stream.h"
#include "core/seek_target.h"

#include <algorithm>
#include <cstring>

namespace quellmar::stratolattice::zip64 {

namespace {
constexpr u64 kKeepPiece = 1u << 20;
constexpr u64 kWindow = 1u << 16;
}  // namespace

InflateReadStream::InflateReadStream(const EntryData& data) : data_(data), inflater_(data) {}

bool InflateReadStream::openForRead() {
    if (open_) return true;
    window_.assign(kWindow, 0);
    if (!inflater_.open()) return false;
    windowStart_ = windowLength_ = 0;
    open_ = true;
    return true;
}

bool InflateReadStream::closeForRead() {
    inflater_.close();
    window_.clear();
    window_.shrink_to_fit();
    dropKept();
    open_ = false;
    return true;
}

void InflateReadStream::dropKept() {
    kept_.clear();
    keptLength_ = keptCapacity_ = 0;
}

u64 InflateReadStream::read(void* buffer, u64 count) {
    if (!open_ || position_ >= data_.uncompressedSize) return 0;
    const u64 n = std::min(count, data_.uncompressedSize - position_);
    auto* out = static_cast<u8*>(buffer);
    const u64 got = keeping_ ? readKept(out, n) : readForward(out, n);
    if (got < n) failed_ = true;
    return got;
}

void InflateReadStream::keepUpTo(u64 end) {
    while (keptLength_ < end && !inflater_.ended()) {
        const u64 within = keptLength_ % kKeepPiece;
        if (within == 0) {
            // A piece is taken when inflation reaches it, and no larger than what the entry declares is left.
            const u64 size = std::min(kKeepPiece, data_.uncompressedSize - keptLength_);
            kept_.push_back(std::unique_ptr<u8[]>(new u8[size]));
            keptCapacity_ += size;
        }
        const u64 room = std::min(kKeepPiece - within, data_.uncompressedSize - keptLength_);
        const u64 got = inflater_.inflateInto(kept_.back().get() + within, room);
        keptLength_ += got;
        if (got == 0) break;
    }
}

u64 InflateReadStream::readKept(u8* out, u64 n) {
    keepUpTo(position_ + n);
    const u64 end = std::min(position_ + n, keptLength_);
    const u64 start = position_;
    while (position_ < end) {
        const u64 within = position_ % kKeepPiece;
        const u64 k = std::min(end - position_, kKeepPiece - within);
        std::memcpy(out + (position_ - start), kept_[position_ / kKeepPiece].get() + within, k);
        position_ += k;
    }
    return position_ - start;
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
        const u64 got = inflater_.inflateInto(target, direct ? n - done : kWindow);
        windowStart_ = inflater_.position() - (direct ? 0 : got);
        windowLength_ = direct ? 0 : got;
        if (direct) {
            done += got;
            position_ += got;
        }
        if (got == 0) break;
    }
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
        if (inflater_.position() != 0 && !inflater_.restart(0, 0)) failed_ = true;
    }
    position_ = to;
    return position_;
}

}  // namespace quellmar::stratolattice::zip64
