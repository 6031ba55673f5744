#pragma once

#include <stratolattice/core/types.h>

#include <vector>

namespace quellmar::stratolattice::package::geometry {

/// Integers that order like the numbers: -0 and 0 become one key, and every NaN sorts after +infinity, so a
/// sort over them is always well defined.
u64 sortableKey(float value);
u64 sortableKey(double value);

/// Reorders triangles stably by key. The keys are computed once by the caller, one per triangle, and kept
/// in reusable buffers so that repeated sorts allocate nothing new.
class TriangleSorter {
public:
    /// The key buffer for `triangleCount` triangles, to be filled before `sort`.
    std::vector<u64>& keys(u64 triangleCount);
    /// Sorts the triangles at `indices` (three u32 each, as many as there are keys) by their keys, ascending;
    /// equal keys keep their order.
    void sort(u32* indices);

private:
    struct Item {
        u64 key;
        u32 triangle;
    };
    void radixSort();

    std::vector<u64> keys_;
    std::vector<Item> items_;
    std::vector<Item> scratch_;
    std::vector<u32> indexCopy_;
};

}  // namespace quellmar::stratolattice::package::geometry
