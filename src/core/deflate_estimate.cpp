#include "core/deflate_estimate.h"

#include <algorithm>
#include <cmath>

namespace quellmar::stratolattice::core {

namespace {

// The bits of `n` symbols with these counts, each at its share of their sum, and the extra bits of each.
double codedBits(const u64* counts, int n, int (*extraBits)(int)) {
    double total = 0;
    for (int i = 0; i < n; ++i) total += static_cast<double>(counts[i]);
    double bits = 0;
    for (int i = 0; i < n; ++i) {
        const auto count = static_cast<double>(counts[i]);
        if (count != 0) bits += count * (std::log2(total / count) + extraBits(i));
    }
    return bits;
}

int lengthExtraBits(int symbol) {
    const int code = symbol - ISAL_DEF_LIT_SYMBOLS;
    return code < 8 || code == 28 ? 0 : (code - 4) / 4;
}

int distanceExtraBits(int code) {
    return code < 4 ? 0 : code / 2 - 1;
}

}  // namespace

void DeflateEstimate::add(const void* data, u64 count) {
    auto* bytes = static_cast<u8*>(const_cast<void*>(data));  // the pass only reads them
    for (u64 done = 0; done < count;) {
        const u64 chunk = std::min<u64>(count - done, u64(1) << 30);
        isal_update_histogram(bytes + done, static_cast<int>(chunk), &histogram_);
        done += chunk;
    }
}

u64 DeflateEstimate::bytes() const {
    const double bits = codedBits(histogram_.lit_len_histogram, ISAL_DEF_LIT_LEN_SYMBOLS, lengthExtraBits) +
                        codedBits(histogram_.dist_histogram, ISAL_DEF_DIST_SYMBOLS, distanceExtraBits);
    return static_cast<u64>(bits / 8);
}

}  // namespace quellmar::stratolattice::core
