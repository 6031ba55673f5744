#include "geometry/model/triangle_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace quellmar::stratolattice::package::geometry {

u64 sortableKey(float value) {
    if (std::isnan(value)) return 0xFFFFFFFFu;
    const u32 bits = std::bit_cast<u32>(value + 0.0f);  // -0 + 0 is +0
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

u64 sortableKey(double value) {
    if (std::isnan(value)) return ~u64{0};
    const u64 bits = std::bit_cast<u64>(value + 0.0);
    const u64 sign = u64{1} << 63;
    return (bits & sign) != 0 ? ~bits : bits | sign;  // +infinity maps below the NaN key
}

std::vector<u64>& TriangleSorter::keys(u64 triangleCount) {
    keys_.resize(triangleCount);
    fine_.clear();
    return keys_;
}

std::vector<u64>& TriangleSorter::fineKeys() {
    fine_.resize(keys_.size());
    return fine_;
}

namespace {

constexpr int kDigitBits = 11;
constexpr u64 kBuckets = u64{1} << kDigitBits;

// One stable counting pass of an LSD radix sort on the digit at `shift`; nothing moves when every element
// has the same digit there.
void radixPass(std::vector<u64>& from, std::vector<u64>& to, int shift) {
    u64 count[kBuckets] = {};
    for (const u64 e : from) ++count[(e >> shift) & (kBuckets - 1)];
    if (count[(from[0] >> shift) & (kBuckets - 1)] == from.size()) return;
    u64 sum = 0;
    for (u64& c : count) {
        const u64 n = c;
        c = sum;
        sum += n;
    }
    to.resize(from.size());
    for (const u64 e : from) to[count[(e >> shift) & (kBuckets - 1)]++] = e;
    from.swap(to);
}

}  // namespace

// Equal 32-bit keys stand together after the radix sort; each such run is put in fine-key order, stably.
void TriangleSorter::refine() {
    const u64 n = packed_.size();
    const auto byFineKey = [this](u64 a, u64 b) { return fine_[a & 0xFFFFFFFFu] < fine_[b & 0xFFFFFFFFu]; };
    for (u64 i = 0; i < n;) {
        u64 j = i + 1;
        while (j < n && (packed_[j] >> 32) == (packed_[i] >> 32)) ++j;
        if (j - i > 1 && !std::is_sorted(packed_.begin() + i, packed_.begin() + j, byFineKey)) {
            std::stable_sort(packed_.begin() + i, packed_.begin() + j, byFineKey);
        }
        i = j;
    }
}

// Each key travels with its triangle number in one word, key above and number below. Sorting on the key
// bits only keeps equal keys in number order, which is the stable order.
void TriangleSorter::sort(u32* indices) {
    const u64 n = keys_.size();
    if (n < 2) return;
    packed_.resize(n);
    for (u64 t = 0; t < n; ++t) packed_[t] = keys_[t] << 32 | t;
    for (int shift = 32; shift < 64; shift += kDigitBits) radixPass(packed_, scratch_, shift);
    if (!fine_.empty()) refine();
    indexCopy_.assign(indices, indices + n * 3);
    for (u64 t = 0; t < n; ++t) {
        std::memcpy(indices + t * 3, indexCopy_.data() + (packed_[t] & 0xFFFFFFFFu) * 3, 3 * sizeof(u32));
    }
}

}  // namespace quellmar::stratolattice::package::geometry
