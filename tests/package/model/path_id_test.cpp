/*
 * Checks a path of tree indices as a plain value: how paths sort, how they print, how one grows by
 * an index and how copies keep their own indices. The path helper turns a list of literals into an
 * operand, so the tests compare whole paths.
 */
#include <stratolattice/package/model/path_id.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using PathID = quellmar::stratolattice::package::InstanceTreeNode::PathID;

PathID path(std::vector<unsigned> steps) {
    return PathID(steps.data(), static_cast<unsigned>(steps.size()));
}

TEST(PathID, OrdersLexicographicallyWithPrefixesFirst) {
    const std::vector<PathID> ascending = {PathID(),     path({0}), path({0, 1}),        path({0, 1, 0}),
                                           path({0, 2}), path({1}), path({0x80000001u}), path({0xFFFFFFFFu})};
    // The list is strictly ascending, so the two positions give the expected answer for a pair.
    // Compared as signed numbers, 0x80000001 and 0xFFFFFFFF would sort before 0 and fail here.
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
            EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
            EXPECT_EQ(ascending[i] >= ascending[j], i >= j) << i << " " << j;
        }
    }
}

TEST(PathID, PrintsIndicesJoinedByColons) {
    EXPECT_EQ(path({0, 12, 3}).toString(), "0:12:3");
    EXPECT_EQ(path({4294967295u}).toString(), "4294967295");
    EXPECT_EQ(PathID().toString(), "");
}

TEST(PathID, ChildPathAppendsTheIndex) {
    const PathID parent = path({1, 2});
    const PathID child(parent, 7);
    EXPECT_EQ(child, path({1, 2, 7}));
    EXPECT_EQ(parent.getCount(), 2u);
    EXPECT_EQ(child[2], 7u);

    unsigned value = 99;
    EXPECT_TRUE(child.get(0, value));
    EXPECT_EQ(value, 1u);
    // Index 3 is past the end of a three-step path: the call returns false and leaves value at 1.
    EXPECT_FALSE(child.get(3, value));
    EXPECT_EQ(value, 1u);
}

TEST(PathID, CopiesAreDeep) {
    PathID a = path({1, 2});
    PathID b = a;
    // Assigns from a path built out of a itself; b would change too if both shared storage.
    a = PathID(a, 3);
    EXPECT_EQ(b, path({1, 2}));
    const PathID& same = b;
    b = same;
    EXPECT_EQ(b.getCount(), 2u);
}

}  // namespace
