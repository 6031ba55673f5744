#include "geometry/model/triangle_sort.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace quellmar::stratolattice::package::geometry {

u64 sortableKey(float value) {
    if (std::isnan(value)) return ~u64{0};
    const u32 bits = std::bit_cast<u32>(value + 0.0f);  // -0 + 0 is +0
    return (bits & 0x80000000u) != 0 ? ~bits & 0xFFFFFFFFu : bits | 0x80000000u;
}

u64 sortableKey(double value) {
    if (std::isnan(value)) return ~u64{0};
    const u64 bits = std::bit_cast<u64>(value + 0.0);
    const u64 sign = u64{1} << 63;
    // One below the NaN key at most: the largest value, +infinity, maps to 0xFFF0... | sign.
    return (bits & sign) != 0 ? ~bits : bits | sign;
}

std::vector<u64>& TriangleSorter::keys(u64 triangleCount) {
    keys_.resize(triangleCount);
    return keys_;
}

void TriangleSorter::sort(u32* indices) {
    const u64 n = keys_.size();
    if (n < 2) return;
    items_.resize(n);
    for (u64 t = 0; t < n; ++t) items_[t] = {keys_[t], static_cast<u32>(t)};
    radixSort();
    indexCopy_.assign(indices, indices + n * 3);
    for (u64 t = 0; t < n; ++t) std::memcpy(indices + t * 3, indexCopy_.data() + u64{items_[t].triangle} * 3, 12);
}

// Least significant byte first; each pass is stable, and a pass in which every key has the same byte is
// skipped, so single-precision keys take at most four passes.
void TriangleSorter::radixSort() {
    const u64 n = items_.size();
    scratch_.resize(n);
    u64 counts[8][256] = {};
    for (const Item& item : items_) {
        for (int d = 0; d < 8; ++d) ++counts[d][(item.key >> (d * 8)) & 0xFF];
    }
    for (int d = 0; d < 8; ++d) {
        u64* count = counts[d];
        if (count[(items_[0].key >> (d * 8)) & 0xFF] == n) continue;
        u64 sum = 0;
        for (int b = 0; b < 256; ++b) {
            const u64 c = count[b];
            count[b] = sum;
            sum += c;
        }
        for (const Item& item : items_) scratch_[count[(item.key >> (d * 8)) & 0xFF]++] = item;
        items_.swap(scratch_);
    }
}

}  // namespace quellmar::stratolattice::package::geometry
