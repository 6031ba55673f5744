/*
 * Carries out the operations of two in-memory streams that go wrong on request. Each operation
 * asks failsNow exactly once, so it counts even when its seek would be refused anyway. Both seeks
 * share the arithmetic of target but not its bounds: the writer may move past its end, the reader
 * may not.
 */
#include "support/failing_stream.h"

#include <algorithm>
#include <cstring>

namespace quellmar::stratolattice::test {

namespace {
// The target of a seek, or false when it lies before the start.
bool target(i64 offset, u32 origin, u64 position, u64 end, u64& out) {
    const i64 base = origin == core::SeekStart     ? 0
                     : origin == core::SeekCurrent ? static_cast<i64>(position)
                                                   : static_cast<i64>(end);
    if (origin > core::SeekEnd || base + offset < 0) return false;
    out = static_cast<u64>(base + offset);
    return true;
}
}  // namespace

bool FailingWriteStream::failsNow() {
    ++operations_;
    // With failAt_ at 3, a sticky stream fails operations 3, 4, 5 and so on, another one only the
    // third.
    const bool fails = failAt_ != 0 && (operations_ == failAt_ || (sticky_ && operations_ > failAt_));
    failures_ += fails ? 1 : 0;
    return fails;
}

u64 FailingWriteStream::write(const void* data, u64 count) {
    const u64 taken = failsNow() ? count / 2 : count;
    // After a seek past the end, resize fills the gap with zeros: 2 bytes written at position 10
    // of 4 make 12.
    if (position_ + taken > bytes_.size()) bytes_.resize(position_ + taken);
    if (taken > 0) std::memcpy(bytes_.data() + position_, data, taken);
    position_ += taken;
    return taken;
}

u64 FailingWriteStream::seek(i64 offset, u32 origin) {
    u64 to = 0;
    if (failsNow() || !target(offset, origin, position_, bytes_.size(), to)) return position_;
    position_ = to;
    return position_;
}

bool FailingReadStream::failsNow() {
    ++operations_;
    const bool fails = failAt_ != 0 && (operations_ == failAt_ || (sticky_ && operations_ > failAt_));
    failures_ += fails ? 1 : 0;
    return fails;
}

u64 FailingReadStream::read(void* buffer, u64 count) {
    // seek never lets position_ pass the size, so this cannot wrap.
    u64 n = std::min<u64>(count, bytes_.size() - position_);
    // Halved after the clamp: 10 bytes left and 100 asked give 5.
    if (failsNow()) n /= 2;
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

u64 FailingReadStream::seek(i64 offset, u32 origin) {
    u64 to = 0;
    if (failsNow() || !target(offset, origin, position_, bytes_.size(), to) || to > bytes_.size()) return 0;
    position_ = to;
    return position_;
}

}  // namespace quellmar::stratolattice::test
