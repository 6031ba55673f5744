#pragma once

#include <cstddef>

namespace quellmar::stratolattice::test {

/// The largest single allocation of this program since the last reset; 0 where `AllocationLimit::enforced`
/// is false.
std::size_t largestAllocation();
void resetLargestAllocation();

/// While it lives, every single allocation of more than `bytes` fails as exhausted memory does.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    /// False under the address sanitizer, which keeps its own allocation functions: there the probe sees
    /// nothing and the limit has no effect.
    static bool enforced();
};

}  // namespace quellmar::stratolattice::test
