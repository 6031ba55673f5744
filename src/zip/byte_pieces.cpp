/*
 * Keeps a growing run of bytes in separate pieces, where position `pos` lies in piece pos / kPiece
 * at offset pos % kPiece. Reads and writes split their range at piece borders. That mapping needs
 * every piece but the last to be full-sized, and size_ must not pass capacity_.
 */
#include "zip/byte_pieces.h"

#include <algorithm>
#include <cstring>

namespace quellmar::stratolattice::zip64 {

// With a limit of 1.5 MiB the second piece takes 512 KiB. Callers make sure that capacity_ is
// below limit_.
void BytePieces::addPiece() {
    const u64 size = std::min(kPiece, limit_ - capacity_);
    pieces_.push_back(std::make_unique_for_overwrite<u8[]>(size));
    capacity_ += size;
}

u8* BytePieces::end(u64 count, u64& room) {
    if (size_ == capacity_ && capacity_ < limit_) addPiece();
    const u64 within = size_ % kPiece;
    room = std::min(count, capacity_ - size_);
    return room == 0 ? nullptr : pieces_[size_ / kPiece].get() + within;
}

bool BytePieces::write(u64 pos, const void* data, u64 count) {
    // Compared by subtraction, since pos + count could wrap around.
    if (pos > limit_ || count > limit_ - pos) return false;
    while (capacity_ < pos + count) addPiece();
    const auto* in = static_cast<const u8*>(data);
    // New pieces are not initialised, so the gap must be zeroed here.
    for (u64 at = size_; at < pos; at += kPiece - at % kPiece) {
        std::memset(pieces_[at / kPiece].get() + at % kPiece, 0, std::min(pos - at, kPiece - at % kPiece));
    }
    for (u64 done = 0; done < count;) {
        const u64 at = pos + done;
        const u64 k = std::min(count - done, kPiece - at % kPiece);
        std::memcpy(pieces_[at / kPiece].get() + at % kPiece, in + done, k);
        done += k;
    }
    size_ = std::max(size_, pos + count);
    return true;
}

u64 BytePieces::read(u64 pos, void* out, u64 count) const {
    if (pos >= size_) return 0;
    const u64 n = std::min(count, size_ - pos);
    auto* to = static_cast<u8*>(out);
    for (u64 done = 0; done < n;) {
        const u64 at = pos + done;
        const u64 k = std::min(n - done, kPiece - at % kPiece);
        std::memcpy(to + done, pieces_[at / kPiece].get() + at % kPiece, k);
        done += k;
    }
    return n;
}

void BytePieces::clear() {
    pieces_.clear();
    size_ = capacity_ = 0;
}

}  // namespace quellmar::stratolattice::zip64
