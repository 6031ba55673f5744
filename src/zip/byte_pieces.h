#pragma once

#include <stratolattice/core/types.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace quellmar::stratolattice::zip64 {

/// Bytes held in memory in pieces of 1 MiB, so that growing them never copies what is held and never takes
/// more than one piece beyond the bytes written. No piece reaches past `limit`, so a small limit takes a
/// small piece.
class BytePieces {
public:
    static constexpr u64 kPiece = 1u << 20;

    explicit BytePieces(u64 limit = ~u64{0}) : limit_(limit) {}

    /// Writes at `pos`, growing the bytes as needed (a gap before `pos` reads as zeros); false when the bytes
    /// would pass the limit.
    bool write(u64 pos, const void* data, u64 count);
    /// Copies up to `count` bytes from `pos`; the bytes copied.
    u64 read(u64 pos, void* out, u64 count) const;
    /// Where up to `count` more bytes can go at the end, within one piece and the limit; `room` tells how
    /// many. grow() then counts the bytes put there.
    u8* end(u64 count, u64& room);
    void grow(u64 count) { size_ += count; }
    /// Hands the bytes to `f(data, count)` piece by piece, in order; false at the first false from `f`.
    template <class F>
    bool forEach(F f) const {
        for (u64 at = 0; at < size_; at += kPiece) {
            if (!f(pieces_[at / kPiece].get(), std::min(kPiece, size_ - at))) return false;
        }
        return true;
    }
    void clear();

    u64 size() const { return size_; }
    u64 limit() const { return limit_; }
    /// The bytes of memory that the pieces take.
    u64 capacity() const { return capacity_; }

private:
    void addPiece();

    std::vector<std::unique_ptr<u8[]>> pieces_;
    u64 limit_;
    u64 size_ = 0;
    u64 capacity_ = 0;
};

}  // namespace quellmar::stratolattice::zip64
