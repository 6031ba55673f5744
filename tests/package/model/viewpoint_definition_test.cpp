/*
 * Checks clip planes and the viewpoint that gathers optional parts such as a camera, an override
 * set, clipping and render settings. Setting a part turns on its bit in the parts mask, and
 * emptying the viewpoint clears the mask and the stored values. Planes and box are stored side by
 * side, while the clip mode follows the last one set.
 */
#include <stratolattice/package/model/viewpoint_definition.h>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

using namespace quellmar::stratolattice;
using core::math::Point3;
using core::math::Quaternion;
using package::ClipPlane;
using package::ClipPlaneMode;
using package::ViewpointDefinition;

TEST(ClipPlane, ComparesAsFloatingPointNumbers) {
    // The two zeros differ in their bits and NaN differs from itself, so comparing memory or
    // addresses would fail this test.
    EXPECT_EQ(ClipPlane({0, 0, 1}, 0.0), ClipPlane({0, 0, 1}, -0.0));
    EXPECT_NE(ClipPlane({0, 0, 1}, 1.0), ClipPlane({0, 1, 0}, 1.0));
    const ClipPlane nan({0, 0, 1}, std::nan(""));
    EXPECT_NE(nan, nan);
    ClipPlane p({1, 0, 0}, 2.0);
    // The normal is scaled to unit length on the way in: y goes in as 2 and reads back as 1.
    p.setNormal({0, 2, 0});
    p.setDistance(4.0);
    EXPECT_EQ(p.getNormal().y(), 1.0f);
    EXPECT_EQ(p.getDistance(), 4.0);
}

TEST(ViewpointDefinition, PartsAreHiddenUntilSet) {
    ViewpointDefinition v;
    EXPECT_EQ(v.getParts(), 0);
    // The 9s are a marker: a refused getClipBox must leave the caller's corner untouched.
    Point3<double> lo{9, 9, 9}, hi;
    Quaternion<float> q;
    EXPECT_FALSE(v.getClipBox(lo, hi, q));
    EXPECT_EQ(lo, Point3<double>(9, 9, 9));

    v.setCameraDefinition(3);
    v.setOverrideSet(2);
    v.setClipBox({0, 0, 0}, {1, 2, 3});
    v.setRenderMode(package::ViewpointRenderMode{4});
    v.setPrimitiveDisplayFlags(0x81);
    // Five setters ran, so five bits are on, 61 in total. Bit 2 stays off.
    EXPECT_EQ(v.getParts(), 1 | 4 | 8 | 16 | 32);
    EXPECT_EQ(v.getCameraDefinition(), 3u);
    EXPECT_EQ(v.getOverrideSet(), 2u);
    EXPECT_EQ(v.getPrimitiveDisplayFlags(), 0x81);
    EXPECT_EQ(v.getClipPlaneMode(), ClipPlaneMode::Box);
    EXPECT_TRUE(v.getClipBox(lo, hi, q));
    EXPECT_EQ(hi, Point3<double>(1, 2, 3));
    EXPECT_EQ(q, Quaternion<float>());

    v.makeEmpty();
    EXPECT_EQ(v.getParts(), 0);
    EXPECT_EQ(v.getCameraDefinition(), 0u);
    EXPECT_FALSE(v.getClipBox(lo, hi, q));
}

TEST(ViewpointDefinition, CameraTransformIsClonedAndRemovable) {
    ViewpointDefinition v;
    const core::math::TranslationTransform t({1, 0, 0});
    v.setCameraTransform(&t);
    ASSERT_NE(v.getCameraTransform(), nullptr);
    // The viewpoint holds its own clone, so its pointer must differ from the caller's.
    EXPECT_NE(v.getCameraTransform(), &t);
    EXPECT_TRUE(v.hasCameraTransform());
    v.setCameraTransform(nullptr);
    EXPECT_FALSE(v.hasCameraTransform());
    EXPECT_EQ(v.getCameraTransform(), nullptr);
}

TEST(ViewpointDefinition, PlanesAndBoxShareTheClipPart) {
    ViewpointDefinition v;
    const ClipPlane planes[] = {{{1, 0, 0}, 1.0}, {{0, 1, 0}, 2.0}};
    EXPECT_TRUE(v.setClipPlanes(2, planes));
    EXPECT_TRUE(v.hasClipPlanes());
    EXPECT_EQ(v.getClipPlaneMode(), ClipPlaneMode::Planes);
    v.setClipBox({0, 0, 0}, {1, 1, 1}, {0, 0, 1, 0});
    // The box takes over the mode but leaves the two planes in place.
    EXPECT_EQ(v.getNumClipPlanes(), 2u);
    EXPECT_EQ(v.getClipPlane(1), planes[1]);
    // Index 2 is one past the last plane and yields a default plane instead of failing.
    EXPECT_EQ(v.getClipPlane(2), ClipPlane({0, 0, 1}, 0.0));
    EXPECT_EQ(v.getClipPlaneMode(), ClipPlaneMode::Box);
    // An empty list is a valid call that drops the planes, although a box was set in between.
    EXPECT_TRUE(v.setClipPlanes(0, planes));
    EXPECT_FALSE(v.hasClipPlanes());
    EXPECT_EQ(v.getNumClipPlanes(), 0u);

    ViewpointDefinition moved(std::move(v));
    moved.setOverrideSet(1);
    // Moves back into the object that was moved from, which must still accept an assignment.
    v = std::move(moved);
    EXPECT_EQ(v.getOverrideSet(), 1u);
}

}  // namespace
