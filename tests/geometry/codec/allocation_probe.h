#pragma once

#include <cstddef>

namespace quellmar::stratolattice::codec::test {

/// The largest single allocation of this program since the last reset.
std::size_t largestAllocation();
void resetLargestAllocation();

}  // namespace quellmar::stratolattice::codec::test
