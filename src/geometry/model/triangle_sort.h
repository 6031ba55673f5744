#pragma once

#include <stratolattice/core/types.h>

#include <vector>

namespace quellmar::stratolattice::package::geometry {

/// Integers that order like the numbers: -0 and 0 become one key, and every NaN sorts after +infinity, so a
/// sort over them is always well defined. Keys of floats fit in 32 bits.
u64 sortableKey(float value);
u64 sortableKey(double value);

/// Reorders triangles stably by key. The keys are computed once by the caller, one per triangle, and kept
/// in reusable buffers so that repeated sorts allocate nothing new.
class TriangleSorter {
public:
    /// The buffer of 32-bit keys for `triangleCount` triangles, to be filled before `sort`.
    std::vector<u64>& keys(u64 triangleCount);
    /// The buffer of finer 64-bit keys, for keys that 32 bits cannot tell apart. Every fine key must order
    /// like its 32-bit key wherever the 32-bit keys differ. Empty unless asked for before each `sort`.
    std::vector<u64>& fineKeys();
    /// Sorts the triangles at `indices` (three u32 each, as many as there are keys) by their keys, ascending,
    /// and equal 32-bit keys by their fine keys when given; equal keys keep their order.
    void sort(u32* indices);

private:
    void refine();

    std::vector<u64> keys_;
    std::vector<u64> fine_;
    std::vector<u64> packed_;
    std::vector<u64> scratch_;
    std::vector<u32> indexCopy_;
};

}  // namespace quellmar::stratolattice::package::geometry
