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
constexpr int kShifts[] = {32, 43, 54};  // the key bits of a packed word, digit by digit

// A stable LSD radix sort of packed words on their key bits. The counts of every digit are taken in one
// pass; a digit that all words share is skipped.
void radixSort(std::vector<u64>& words, std::vector<u64>& scratch) {
    std::vector<u64> counts(std::size(kShifts) * kBuckets, 0);
    for (const u64 e : words) {
        for (u64 d = 0; d < std::size(kShifts); ++d) ++counts[d * kBuckets + ((e >> kShifts[d]) & (kBuckets - 1))];
    }
    scratch.resize(words.size());
    for (u64 d = 0; d < std::size(kShifts); ++d) {
        u64* count = counts.data() + d * kBuckets;
        const int shift = kShifts[d];
        if (count[(words[0] >> shift) & (kBuckets - 1)] == words.size()) continue;
        u64 sum = 0;
        for (u64 b = 0; b < kBuckets; ++b) {
            const u64 n = count[b];
            count[b] = sum;
            sum += n;
        }
        for (const u64 e : words) scratch[count[(e >> shift) & (kBuckets - 1)]++] = e;
        words.swap(scratch);
    }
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
    // Keys already in order (common in meshes laid out along an axis) leave the triangles as they are.
    const bool ordered = std::is_sorted(keys_.begin(), keys_.end()) && (fine_.empty() || [this] {
                             for (u64 t = 1; t < keys_.size(); ++t) {
                                 if (keys_[t] == keys_[t - 1] && fine_[t] < fine_[t - 1]) return false;
                             }
                             return true;
                         }());
    if (ordered) return;
    packed_.resize(n);
    for (u64 t = 0; t < n; ++t) packed_[t] = keys_[t] << 32 | t;
    radixSort(packed_, scratch_);
    if (!fine_.empty()) refine();
    indexCopy_.assign(indices, indices + n * 3);
    for (u64 t = 0; t < n; ++t) {
        std::memcpy(indices + t * 3, indexCopy_.data() + (packed_[t] & 0xFFFFFFFFu) * 3, 3 * sizeof(u32));
    }
}

}  // namespace quellmar::stratolattice::package::geometry
