/*
 * Checks the keys that order numbers and the sorter that uses keys to reorder whole triangles in
 * an index list. One TriangleSorter serves three sorts in a row: each time the test fills its key
 * arrays, calls sort on the caller's indices and compares the first index of each triangle, so
 * state left by an earlier sort would show in the later results.
 */
#include "geometry/model/triangle_sort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quellmar::stratolattice::package::geometry {
namespace {

TEST(SortableKey, OrdersLikeTheNumbersWithNaNLast) {
    const double inf = std::numeric_limits<double>::infinity();
    const double ordered[] = {-inf, -1e300, -1.5, -1e-300, 0.0, 1e-300, 2.0, 1e300, inf};
    for (u64 i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(sortableKey(ordered[i]), sortableKey(ordered[i + 1])) << ordered[i];
        // Narrowing to float turns 1e-300 into zero and 1e300 into infinity, so neighbours may tie
        // and a strict comparison would fail.
        EXPECT_LE(sortableKey(float(ordered[i])), sortableKey(float(ordered[i + 1]))) << ordered[i];
    }
    EXPECT_EQ(sortableKey(-0.0), sortableKey(0.0));
    EXPECT_EQ(sortableKey(-0.0f), sortableKey(0.0f));
    EXPECT_GT(sortableKey(std::nan("")), sortableKey(inf));
    // The sign bit of a NaN must not carry it to the front, before minus infinity.
    EXPECT_EQ(sortableKey(-std::nan("")), sortableKey(std::nan("")));
    EXPECT_GT(sortableKey(std::nanf("")), sortableKey(std::numeric_limits<float>::infinity()));
    EXPECT_LE(sortableKey(std::nanf("")), 0xFFFFFFFFu);
}

TEST(TriangleSorter, SortsStablyAndRefinesEqualCoarseKeys) {
    // Triangle t holds indices 3t, 3t+1, 3t+2; coarse keys tie for 1, 2 and 3, which fine keys order.
    std::vector<u32> indices(15);
    for (u32 i = 0; i < 15; ++i) indices[i] = i;
    TriangleSorter sorter;
    auto& keys = sorter.keys(5);
    keys = {7, 5, 5, 5, 1};
    sorter.fineKeys() = {0, 9, 3, 9, 0};
    sorter.sort(indices.data());
    const std::vector<u32> firsts{indices[0], indices[3], indices[6], indices[9], indices[12]};
    // Triangle 4 has the lowest coarse key. Triangles 1, 2 and 3 follow with fine keys 9, 3 and 9,
    // so 2 leads and 1 stays before 3; triangle 0 with key 7 ends the list.
    EXPECT_EQ(firsts, (std::vector<u32>{12, 6, 3, 9, 0}));
    EXPECT_EQ(std::vector<u32>(indices.begin() + 3, indices.begin() + 6), (std::vector<u32>{6, 7, 8}));

    for (u32 i = 0; i < 15; ++i) indices[i] = i;
    sorter.keys(3) = {1, 1, 2};  // coarse keys in order, fine keys not
    sorter.fineKeys() = {5, 3, 0};
    sorter.sort(indices.data());
    EXPECT_EQ((std::vector<u32>{indices[0], indices[3], indices[6]}), (std::vector<u32>{3, 0, 6}));
    sorter.keys(3) = {1, 1, 2};  // in order throughout: nothing moves
    sorter.sort(indices.data());
    EXPECT_EQ((std::vector<u32>{indices[0], indices[3], indices[6]}), (std::vector<u32>{3, 0, 6}));

    for (u32 i = 0; i < 15; ++i) indices[i] = i;
    sorter.keys(4) = {2, 1, 2, 1};  // without fine keys equal keys keep their order
    sorter.sort(indices.data());
    // Triangles 1 and 3 share key 1 and come before 0 and 2 with key 2; triangle 4 has no key and
    // is not checked.
    EXPECT_EQ((std::vector<u32>{indices[0], indices[3], indices[6], indices[9]}), (std::vector<u32>{3, 9, 0, 6}));
}

}  // namespace
}  // namespace quellmar::stratolattice::package::geometry
