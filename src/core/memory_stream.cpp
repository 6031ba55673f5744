/*
 * Serves reads from a block of bytes, borrowed or owned, and collects writes in a vector that
 * grows as needed. Both keep a position that seeks move through the shared seekTarget.
 */
#include <stratolattice/core/memory_stream.h>

#include "core/seek_target.h"

#include <algorithm>
#include <cstring>

namespace quellmar::stratolattice::core {

// A null block counts as empty whatever size is given. The bytes are not copied, so they must
// outlive the stream.
MemDataReadStream::MemDataReadStream(const void* bytes, u64 size)
    : bytes_(static_cast<const u8*>(bytes)), size_(bytes != nullptr ? size : 0) {}

MemDataReadStream::MemDataReadStream(std::vector<u8> bytes)
    : owned_(std::move(bytes)), bytes_(owned_.data()), size_(owned_.size()) {}

u64 MemDataReadStream::read(void* buffer, u64 count) {
    const u64 n = std::min(count, size_ - position_);
    if (n > 0) std::memcpy(buffer, bytes_ + position_, n);
    position_ += n;
    return n;
}

u64 MemDataReadStream::seek(i64 offset, u32 origin) {
    u64 target = 0;
    // A refused target, one past the end included, returns 0 and leaves the position alone.
    if (!seekTarget(offset, origin, position_, size_, target) || target > size_) return 0;
    position_ = target;
    return position_;
}

bool MemDataReadStream::hasGzipHeader() {
    return size_ >= 2 && bytes_[0] == 0x1F && bytes_[1] == 0x8B;
}

u64 MemDataWriteStream::write(const void* data, u64 count) {
    if (count == 0) return 0;
    const u64 end = position_ + count;
    if (end > bytes_.size()) bytes_.resize(end);  // a gap before the position fills with zeros
    std::memcpy(bytes_.data() + position_, data, count);
    position_ = end;
    return count;
}

u64 MemDataWriteStream::seek(i64 offset, u32 origin) {
    u64 target = 0;
    // Seeking past the end is allowed here, unlike when reading; the vector grows at the next
    // non-empty write.
    if (!seekTarget(offset, origin, position_, bytes_.size(), target)) {
        failed_ = true;
        return position_;
    }
    position_ = target;
    return position_;
}

}  // namespace quellmar::stratolattice::core
