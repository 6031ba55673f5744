#include "zip/inflate_read_stream.h"
#include "core/inflate_budget.h"
#include "core/seek_target.h"

#include <algorithm>
#include <cstring>

namespace quellmar::stratolattice::zip64 {

namespace {
constexpr u64 kWindow = 1u << 16;
// An inflate state with its window takes about 40 KiB, so the points take 10 MiB at most.
constexpr u64 kMostPoints = 256;
constexpr u64 kLeastSpacing = 1u << 20;

// The entry keeps its bytes up to the budget that its stored size allows, and no more than it declares.
u64 keepBudget(const EntryData& data) {
    return std::min(core::inflateBudget(data.dataSize), data.uncompressedSize);
}
}  // namespace

InflateReadStream::InflateReadStream(const EntryData& data) : data_(data), inflater_(data), kept_(keepBudget(data)) {
    spacing_ = std::max(kLeastSpacing, (data.uncompressedSize - kept_.limit()) / kMostPoints + 1);
}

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
    kept_.clear();
    points_.clear();
    open_ = false;
    return true;
}

u64 InflateReadStream::read(void* buffer, u64 count) {
    if (!open_ || position_ >= data_.uncompressedSize) return 0;
    const u64 n = std::min(count, data_.uncompressedSize - position_);
    auto* out = static_cast<u8*>(buffer);
    u64 got = 0;
    if (!keeping_) {
        got = readForward(out, n);
    } else {
        got = readKept(out, n);
        if (position_ >= kept_.limit()) got += readBeyond(out + got, n - got);
    }
    if (got < n) failed_ = true;
    return got;
}

void InflateReadStream::keepUpTo(u64 end) {
    while (kept_.size() < end && !inflater_.ended()) {
        // Inflation fills the rest of a piece at a time, so that small reads in order inflate in large steps.
        u64 room = 0;
        u8* to = kept_.end(kept_.limit() - kept_.size(), room);
        const u64 got = inflater_.inflateInto(to, room);
        kept_.grow(got);
        if (got == 0) break;
    }
}

u64 InflateReadStream::readKept(u8* out, u64 n) {
    const u64 end = std::min(position_ + n, kept_.limit());
    if (position_ >= end) return 0;
    keepUpTo(end);
    const u64 got = kept_.read(position_, out, end - position_);
    position_ += got;
    return got;
}

u64 InflateReadStream::readBeyond(u8* out, u64 n) {
    if (n == 0) return 0;
    // The way past the kept bytes leads through them: they are all kept before anything beyond.
    keepUpTo(kept_.limit());
    if (kept_.size() < kept_.limit() || !reach(position_)) return 0;
    u64 done = 0;
    while (done < n) {
        const u64 got = inflateMarking(out + done, n - done);
        if (got == 0) break;
        done += got;
    }
    position_ += done;
    return done;
}

bool InflateReadStream::reach(u64 to) {
    if (!markIfDue() || points_.empty()) return false;
    const u64 at = inflater_.position();
    InflatePoint& nearest = points_[std::min<u64>((to - kept_.limit()) / spacing_, points_.size() - 1)];
    if ((at > to || nearest.at > at) && !inflater_.resume(nearest)) return false;
    while (inflater_.position() < to) {
        const u64 step = std::min<u64>(window_.size(), to - inflater_.position());
        if (inflateMarking(window_.data(), step) == 0) return false;
    }
    return true;
}

bool InflateReadStream::markIfDue() {
    const u64 next = kept_.limit() + points_.size() * spacing_;
    if (inflater_.position() != next || next >= data_.uncompressedSize || inflater_.ended()) return true;
    points_.emplace_back();
    if (inflater_.mark(points_.back())) return true;
    points_.pop_back();
    failed_ = true;
    return false;
}

u64 InflateReadStream::inflateMarking(u8* out, u64 count) {
    if (!markIfDue()) return 0;
    const u64 at = inflater_.position();
    const u64 next = kept_.limit() + points_.size() * spacing_;
    return inflater_.inflateInto(out, at < next ? std::min(count, next - at) : count);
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
        // From now on what is inflated is kept; what was passed on unkept is inflated once more.
        keeping_ = true;
        if (inflater_.position() != 0 && !inflater_.restart(0, 0)) failed_ = true;
    }
    position_ = to;
    return position_;
}

}  // namespace quellmar::stratolattice::zip64
