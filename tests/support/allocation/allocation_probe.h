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

    /// False under the address sanitizer, whose allocator the limit leaves alone: there the largest
    /// allocation reads 0 and the limit has no effect.
    static bool enforced();
};

/// Every form of the global allocation functions, in every build: the allocations made so far, and those not
/// yet given back.
std::size_t allocationCount();
std::size_t liveAllocations();

/// Makes the `n`-th allocation from now fail as exhausted memory does (1 the next one), and only that one;
/// 0 lets every allocation succeed again. The throwing forms throw `std::bad_alloc`, the others give null.
void failAllocation(std::size_t n);
/// True once the allocation that `failAllocation` chose has failed.
bool allocationFailed();

}  // namespace quellmar::stratolattice::test
