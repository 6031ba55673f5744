#pragma once

#include <stratolattice/core/data_stream.h>

#include <algorithm>
#include <vector>

namespace quellmar::stratolattice::core {

/// The most inflated bytes that a reader keeps of data stored in `storedSize` compressed bytes, whether a
/// deflated archive entry or a gzip stream: 32 MiB and eight times the stored size. Ordinary data inflates to
/// a few times its stored size and fits whole; data that inflates a thousandfold does not, so that a small
/// file cannot make its reader hold a thousand times its size.
inline u64 inflateBudget(u64 storedSize) {
    constexpr u64 kFixed = u64(32) << 20;
    constexpr u64 kPerStoredByte = 8;
    return kFixed + kPerStoredByte * std::min<u64>(storedSize, u64(1) << 40);
}

/// Makes room for `size` bytes in `bytes` (at most `limit`), doubling as a vector does but taking `limit` at
/// once when a doubling would pass half of it: so a reallocation never holds more than `limit` bytes in the old
/// and the new buffer together, and the buffer never reserves more than `limit`.
inline void reserveWithin(std::vector<u8>& bytes, u64 size, u64 limit) {
    if (size <= bytes.capacity()) return;
    const u64 doubled = std::max<u64>(size, 2 * bytes.capacity());
    bytes.reserve(doubled > limit / 2 ? std::max(size, limit) : doubled);
}

}  // namespace quellmar::stratolattice::core
