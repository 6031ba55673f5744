/*
 * Checks the small value types that describe a scene: colors, cameras, lights and references into
 * pack files. The color tests feed in numbers outside the unit range and expect clamped
 * components. The camera and light tests first read the defaults of an object built from its type
 * alone, then assign a fully built one over a copy and read the fields back. The reference test
 * compares a sorted list pair by pair.
 */
#include <stratolattice/package/model/camera_definition.h>
#include <stratolattice/package/model/color.h>
#include <stratolattice/package/model/light_definition.h>
#include <stratolattice/package/model/pack_file_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace quellmar::stratolattice;
using package::Color;
using package::PackFileReference;

TEST(Color, ClampsEveryComponentIntoTheUnitRange) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float in, out;
    } rows[] = {{1.5f, 1}, {-0.5f, 0}, {nan, 0}, {-0.0f, 0}, {inf, 1}, {-inf, 0}, {0.25f, 0.25f}, {1.0f, 1}};
    // NaN becomes 0 and the infinities go to the nearest end, so -inf gives 0 and inf gives 1.
    // Since -0.0 == 0.0 holds, the comparison alone would accept a negative zero; the signbit
    // check is what rules it out.
    for (const auto& row : rows) {
        const Color c(row.in, row.in, row.in);
        EXPECT_EQ(c.r(), row.out) << row.in;
        EXPECT_EQ(c[2], row.out) << row.in;
        EXPECT_FALSE(std::signbit(c.g())) << row.in;
    }
}

TEST(Color, BlendClampsItsWeight) {
    const Color a(0.2f, 0.4f, 0.6f), b(1.0f, 0.0f, 0.5f);
    const auto same = [](const Color& x, const Color& y) { return x.r() == y.r() && x.g() == y.g() && x.b() == y.b(); };
    EXPECT_TRUE(same(Color::blend(a, b, 2.0f), b));
    EXPECT_TRUE(same(Color::blend(a, b, -1.0f), a));
    // A NaN weight counts as 0 and yields the first color, as -1 does after clamping.
    EXPECT_TRUE(same(Color::blend(a, b, std::nanf("")), a));
    const Color half = Color::blend(a, b, 0.5f);
    // Halfway between 0.2 and 1.0 is 0.6, and between 0.4 and 0.0 it is 0.2. The float comparison
    // with tolerance allows for rounding in the mix.
    EXPECT_FLOAT_EQ(half.r(), 0.6f);
    EXPECT_FLOAT_EQ(half.g(), 0.2f);
}

TEST(CameraDefinition, KeepsFieldOfViewAndAspectRatioApart) {
    using P = package::ICameraDefinition::Projection;
    const package::CameraDefinition defaults(P{7});
    EXPECT_EQ(defaults.getAspectRatio(), 10000.0f);
    EXPECT_EQ(defaults.getFOV(), 45.0f);
    EXPECT_EQ(defaults.getOrthoHeight(), 1.0f);
    EXPECT_EQ(defaults.getTargetPosition(), core::math::Point3<float>(1, 0, 0));
    EXPECT_EQ(defaults.getUpDirection(), core::math::UnitVector3<float>(0, 0, 1));
    EXPECT_EQ(defaults.getProjection(), P{7});

    // Field of view, aspect ratio and height are neighbouring floats in the constructor, so each
    // gets its own value; two of them swapped in the constructor, the assignment or a getter would
    // show up below.
    const package::CameraDefinition cam({1, 2, 3}, {4, 5, 6}, {0, 1, 0}, 60.0f, 1.5f, 2.0f, P{1});
    package::CameraDefinition copy(defaults);
    copy = cam;
    EXPECT_EQ(copy.getFOV(), 60.0f);
    EXPECT_EQ(copy.getAspectRatio(), 1.5f);
    EXPECT_EQ(copy.getOrthoHeight(), 2.0f);
    EXPECT_EQ(copy.getCameraPosition(), core::math::Point3<float>(1, 2, 3));
}

TEST(LightDefinition, KeepsIntensityAndSpotAngleApart) {
    using T = package::ILightDefinition::LightType;
    const package::LightDefinition defaults(T{3});
    EXPECT_EQ(defaults.getSpotAngle(), 45.0f);
    EXPECT_EQ(defaults.getIntensity(), 1.0f);
    EXPECT_EQ(defaults.getSize(), 0.0f);
    EXPECT_EQ(defaults.getColor().g(), 1.0f);
    EXPECT_EQ(defaults.getLightDirection(), core::math::UnitVector3<float>(1, 0, 0));

    // Intensity 3, spot angle 30 and size 0.5 differ from each other and from the defaults 1, 45
    // and 0, so an assignment that skips or swaps one is caught.
    const package::LightDefinition light({1, 2, 3}, {0, 0, -1}, Color(0.5f, 0, 0), 3.0f, 30.0f, 0.5f, T{2});
    package::LightDefinition assigned(defaults);
    assigned = light;
    EXPECT_EQ(assigned.getIntensity(), 3.0f);
    EXPECT_EQ(assigned.getSpotAngle(), 30.0f);
    EXPECT_EQ(assigned.getSize(), 0.5f);
    EXPECT_EQ(assigned.getType(), T{2});
}

TEST(PackFileReference, OrdersByIdThenUnsignedIndex) {
    // The id decides first, so {"b", 0} comes after {"a", 0xFFFFFFFF}. Within one id the index
    // compares as unsigned; as a signed number 0x80000001 would be negative and sort before 0.
    const PackFileReference ascending[] = {
        {"", 0}, {"a", 0}, {"a", 1}, {"a", 2}, {"a", 0x80000001u}, {"a", 0xFFFFFFFFu}, {"b", 0}};
    const std::size_t n = std::size(ascending);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
            EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
            EXPECT_EQ(ascending[i] > ascending[j], i > j) << i << " " << j;
        }
    }
    EXPECT_EQ(PackFileReference().getManifestID(), "");
    EXPECT_EQ(PackFileReference("x", 9).getIndex(), 9u);
}

}  // namespace
