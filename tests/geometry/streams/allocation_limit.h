#pragma once

#include <cstddef>

namespace quellmar::stratolattice::test {

/// While it lives, every single allocation of more than `bytes` fails as exhausted memory does. The address
/// sanitizer keeps its own allocation functions, so there the limit has no effect and `enforced` is false.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    static bool enforced();
};

}  // namespace quellmar::stratolattice::test
