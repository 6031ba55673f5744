/*
 * Checks a box type in float and double precision through its constructors, merging, extending,
 * comparison, precision conversion and transformation. An empty box has its corners at opposite
 * extremes, and merging and extending rely on that to need no special case. Most expectations
 * compare with exact equality; only the rotated and scaled box is checked with a tolerance. The
 * last tests rebuild a transformed box corner by corner with `extendBy` and require
 * `getTransformedBox` to give the same result.
 */
#include <stratolattice/package/model/bounding_box.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace quellmar::stratolattice;
using core::math::Point3;
using package::BoundingBox;

// The empty box is inverted: its minimum is the largest finite value and its maximum the negative
// of that, so the first point or box it meets replaces both corners.
TEST(BoundingBox, EmptyBoxHoldsTheExtremesAndYieldsWhatItMeets) {
    const BoundingBox<float> empty;
    EXPECT_EQ(empty.getMin(), Point3<float>(3.4028235e38f, 3.4028235e38f, 3.4028235e38f));
    EXPECT_EQ(empty.getMax(), Point3<float>(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f));
    const BoundingBox<double> emptyd;
    EXPECT_EQ(emptyd.getMin().x, 1.7976931348623157e308);
    EXPECT_EQ(emptyd.getMax().z, -1.7976931348623157e308);

    const BoundingBox<float> b({-1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(empty.merge(b), b);
    EXPECT_EQ(b.merge(empty), b);

    BoundingBox<float> grown;
    grown.extendBy({1, -2, 3});
    EXPECT_EQ(grown, BoundingBox<float>({1, -2, 3}, {1, -2, 3}));
    // Each component grows on its own: x lowers the minimum from 1 to -1, y raises the maximum
    // from -2 to 0, and z raises it from 3 to 5.
    grown.extendBy({-1, 0, 5});
    EXPECT_EQ(grown, BoundingBox<float>({-1, -2, 3}, {1, 0, 5}));
}

// The constructor must not sort its corners, or an inverted box could not be expressed.
TEST(BoundingBox, CornersAreStoredAsGiven) {
    const BoundingBox<double> inverted({5, 5, 5}, {-5, -5, -5});
    EXPECT_EQ(inverted.getMin(), Point3<double>(5, 5, 5));
    EXPECT_EQ(inverted.getMax(), Point3<double>(-5, -5, -5));
}

// Comparisons with NaN are false, so the order of operands decides which value survives. Here the
// new point's NaN must land in both x corners, while y is left untouched.
TEST(BoundingBox, ExtendingByNaNTakesTheNaN) {
    BoundingBox<float> b({0, 0, 0}, {1, 1, 1});
    b.extendBy({std::nanf(""), 0.5f, 0.5f});
    EXPECT_TRUE(std::isnan(b.getMin().x));
    EXPECT_TRUE(std::isnan(b.getMax().x));
    EXPECT_EQ(b.getMin().y, 0.0f);
}

TEST(BoundingBox, EqualityIsExact) {
    const float next = std::nextafter(1.0f, 2.0f);
    EXPECT_NE(BoundingBox<float>({0, 0, 0}, {1, 1, 1}), BoundingBox<float>({0, 0, 0}, {1, 1, next}));
    // Comparison is by value and not by bytes: the two zeros are equal, and a NaN makes a box
    // differ even from itself.
    EXPECT_EQ(BoundingBox<float>({-0.0f, 0, 0}, {1, 1, 1}), BoundingBox<float>({0.0f, 0, 0}, {1, 1, 1}));
    const BoundingBox<float> withNaN({std::nanf(""), 0, 0}, {1, 1, 1});
    EXPECT_FALSE(withNaN == withNaN);
}

TEST(BoundingBox, PrecisionConversionKeepsTheFloatExtremes) {
    // Widening converts the stored numbers as they are, so an empty float box becomes a double box
    // at the float extremes, which is not equal to an empty double box.
    const BoundingBox<double> widened = BoundingBox<float>().toDouble();
    EXPECT_EQ(widened.getMin().x, static_cast<double>(3.4028235e38f));
    EXPECT_NE(widened, BoundingBox<double>());
    const BoundingBox<float> narrowed = BoundingBox<double>({0.5, 1.25, 2}, {3, 4, 5}).toFloat();
    EXPECT_EQ(narrowed, BoundingBox<float>({0.5f, 1.25f, 2}, {3, 4, 5}));
}

TEST(BoundingBox, TransformedBoxEnclosesTheMappedCorners) {
    const core::math::UniformScaleRotationTranslationTransform t(2.0f, {0, 0, 0.70710678f, 0.70710678f}, {10, 0, 0});
    const BoundingBox<double> box({0, 0, 0}, {1, 2, 3});
    // With y from 0 to 2, the new x is 10 - 2y and runs from 6 to 10; the new y is 2x, from 0 to
    // 2, and z doubles to 6. The quaternion's rounded components call for the tolerance.
    const BoundingBox<double> moved = box.getTransformedBox(&t);
    // A quarter turn about z takes (x, y) to (-y, x); the scale doubles every extent.
    EXPECT_NEAR(moved.getMin().x, 6, 1e-5);
    EXPECT_NEAR(moved.getMax().x, 10, 1e-5);
    EXPECT_NEAR(moved.getMin().y, 0, 1e-5);
    EXPECT_NEAR(moved.getMax().y, 2, 1e-5);
    EXPECT_NEAR(moved.getMin().z, 0, 1e-5);
    EXPECT_NEAR(moved.getMax().z, 6, 1e-5);

    const core::math::TranslationTransform shift({1, 1, 1});
    const BoundingBox<float> f = BoundingBox<float>({0, 0, 0}, {1, 1, 1}).getTransformedBox(&shift);
    EXPECT_EQ(f, BoundingBox<float>({1, 1, 1}, {2, 2, 2}));
}

// A rotation and translation, which the box maps without a call for each corner, gives exactly the box of
// its corners mapped one by one.
template <typename T>
void expectCornersMappedOneByOne(const core::math::IAffineTransform& t) {
    const BoundingBox<T> box({-1.5, 0.25, 2}, {3, 4.75, 9});
    BoundingBox<T> expected;
    // The bits of `i` pick the corner: 0 gives maximum x, maximum y and minimum z, and 7 gives the
    // opposite one.
    for (unsigned i = 0; i < 8; ++i) {
        const core::math::Point3<T> corner{(i & 1) != 0 ? box.getMin().x : box.getMax().x,
                                           (i & 2) != 0 ? box.getMin().y : box.getMax().y,
                                           i < 4 ? box.getMin().z : box.getMax().z};
        expected.extendBy(t.transformPoint(corner));
    }
    EXPECT_EQ(box.getTransformedBox(&t), expected);
}

TEST(BoundingBox, RotatedBoxIsExactlyThatOfItsCorners) {
    // The translation of 1e6 makes rounding visible, since neighbouring floats there lie 0.0625
    // apart; a mapping that rounded differently from `transformPoint` could fail the exact
    // comparison.
    const core::math::RotationTranslationTransform t({0.1f, -0.3f, 0.2f, 0.92736185f}, {1e6, -3.5, 0.125});
    expectCornersMappedOneByOne<double>(t);
    expectCornersMappedOneByOne<float>(t);
}

}  // namespace
