/*
 * Checks what a fragment holds after construction, after copying and assignment, and after its
 * transform is given an offset. The tests start from one placed fragment or from a default one,
 * which has no transform, so copying has to work with and without it.
 */
#include <stratolattice/package/model/fragment.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace quellmar::stratolattice;
using package::BoundingBox;
using package::Fragment;
using PathID = package::InstanceTreeNode::PathID;

// The transform and the path steps are locals that end with this function, yet the tests read both
// from the result, so the fragment must keep copies of its own.
Fragment placed() {
    const core::math::TranslationTransform t({1, 2, 3});
    const unsigned steps[] = {0, 4};
    return Fragment("mat", &t, PathID(steps, 2), "geo", BoundingBox<double>({0, 0, 0}, {1, 1, 1}), 42);
}

TEST(Fragment, ConstructedFragmentIsVisibleWithDefaultGeometry) {
    const Fragment f = placed();
    EXPECT_TRUE(f.isVisible());
    EXPECT_STREQ(f.getMaterialID(), "mat");
    EXPECT_STREQ(f.getGeometryID(), "geo");
    EXPECT_EQ(f.getDatabaseID(), 42u);
    EXPECT_EQ(f.getInstanceNodeID().toString(), "0:4");
    EXPECT_EQ(f.getMaterialEntry(), 0u);
    EXPECT_EQ(f.getTopologyIndex(), -1);
    EXPECT_EQ(f.getPrimitiveCount(), 0u);
    EXPECT_EQ(f.getGeometryType(), Fragment::T_Mesh);
    // The box given to the constructor comes back from `getBoundingBox`; the object box is
    // separate and starts empty.
    EXPECT_EQ(f.getObjectBoundingBox(), BoundingBox<float>());
    EXPECT_EQ(f.getGeometryReference(), package::PackFileReference());
    ASSERT_NE(f.getTransform(), nullptr);
    EXPECT_EQ(f.getTransform()->type(), core::math::TransformType::Translation);
    EXPECT_EQ(f.getBoundingBox(), BoundingBox<float>({0, 0, 0}, {1, 1, 1}));
}

// Copying must pass on a null transform without cloning it, and assigning a default fragment must
// drop the transform that the target already held.
TEST(Fragment, DefaultFragmentIsInvisibleAndCopiesWithoutTransform) {
    const Fragment empty;
    EXPECT_FALSE(empty.isVisible());
    EXPECT_EQ(empty.getTransform(), nullptr);
    const Fragment copy(empty);
    EXPECT_EQ(copy.getTransform(), nullptr);
    Fragment assigned = placed();
    assigned = empty;
    EXPECT_EQ(assigned.getTransform(), nullptr);
    EXPECT_STREQ(assigned.getMaterialID(), "");
}

TEST(Fragment, CopiesAreDeep) {
    Fragment original = placed();
    package::GeometryMetadata g;
    g.geometryReference = {"1", 7};
    g.geometryType = Fragment::T_PointSet;
    g.primitiveCount = 65535;
    g.topologyIndex = 3;
    original.setGeometryMetadata(g);
    original.setMaterialEntry(5);
    original.setVisible(false);

    Fragment copy(original);
    // Different addresses show that each fragment has its own transform, so that destroying or
    // changing one leaves the other intact.
    EXPECT_NE(copy.getTransform(), original.getTransform());
    EXPECT_EQ(copy.getGeometryReference(), package::PackFileReference("1", 7));
    EXPECT_EQ(copy.getPrimitiveCount(), 65535u);
    EXPECT_EQ(copy.getMaterialEntry(), 5u);
    EXPECT_FALSE(copy.isVisible());

    // Self-assignment must not release the transform before it has been copied; the checks below
    // find the fragment's state still there.
    Fragment& self = copy;
    copy = self;
    EXPECT_EQ(copy.getTopologyIndex(), 3);
    ASSERT_NE(copy.getTransform(), nullptr);
}

// The offset is combined with the stored transform and does not replace it: x becomes 10 + 1 = 11,
// while 2 and 3 stay from the placement.
TEST(Fragment, OffsetAppliesBeforeTheTransform) {
    Fragment f = placed();
    const core::math::TranslationTransform offset({10, 0, 0});
    f.setOffset(&offset);
    const auto p = f.getTransform()->transformPoint(core::math::Point3<double>(0, 0, 0));
    EXPECT_EQ(p, core::math::Point3<double>(11, 2, 3));
}

}  // namespace
