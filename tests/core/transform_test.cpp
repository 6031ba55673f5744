/*
 * Checks affine transforms by comparing what they do to points. IAffineTransform::mult() joins two
 * transforms into a new one that applies its first argument and then its second, and the tests
 * hold it against applying both in turn. They also fix which kind of transform the product
 * becomes, since simpler kinds are preferred when the values allow. TransformValue is checked for
 * deep copies and moves, and Matrix3 for splitting into rotations and scales that multiply back to
 * the same matrix.
 */
#include <stratolattice/core/transform.h>
#include <stratolattice/core/transform_value.h>

#include "support/host_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace quellmar::stratolattice::core::math {
namespace {

using Ptr = std::unique_ptr<IAffineTransform>;

// Builds a unit quaternion for a turn of angle radians about the given axis, which may have any
// length but zero, since it is divided by that length. The work is done in double and narrowed
// once at the end. For the z axis and a quarter turn it gives about (0, 0, 0.7071, 0.7071).
Quaternion<float> axisAngle(double x, double y, double z, double angle) {
    const double n = std::sqrt(x * x + y * y + z * z), s = std::sin(angle / 2) / n;
    return Quaternion<float>(static_cast<float>(x * s), static_cast<float>(y * s), static_cast<float>(z * s),
                             static_cast<float>(std::cos(angle / 2)));
}

// The tolerance is absolute and applies to each axis separately, not to the distance between the
// points.
void expectNear(const Point3<double>& a, const Point3<double>& b, double tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Transform, KindsComputeTheirPoints) {
    const IdentityTransform id;
    EXPECT_EQ(id.type(), TransformType::Identity);
    // clone() hands back a new object that the caller must delete, hence the Ptr around it.
    EXPECT_EQ(Ptr(id.clone())->type(), TransformType::Identity);
    EXPECT_EQ(id.transformPoint(Point3<float>(1, 2, 3)), Point3<float>(1, 2, 3));

    const UniformScaleRotationTranslationTransform usrt(2, {}, {1, 0, 0});
    // Scale comes before translation: (1, 1, 1) doubles to (2, 2, 2) and then moves by 1 along x
    // to (3, 2, 2). Moving first would give 4 for x.
    EXPECT_EQ(usrt.transformPoint(Point3<double>(1, 1, 1)), Point3<double>(3, 2, 2));
    EXPECT_EQ(usrt.transformPoint(Point3<float>(1, 1, 1)), Point3<float>(3, 2, 2));

    // The single-precision form converts the translation first and adds in single precision.
    const TranslationTransform move({0.1, 0, 0});
    EXPECT_EQ(move.transformPoint(Point3<float>(1, 0, 0)).x, 1.0f + 0.1f);
    EXPECT_EQ(move.transformPoint(Point3<double>(1, 0, 0)).x, 1.0 + 0.1);

    Matrix3<double> m;
    ASSERT_TRUE(UniformScaleRotationTranslationTransform(3, {}, {}).makeMatrix(m));
    EXPECT_EQ(m, Matrix3<double>(3, 0, 0, 0, 3, 0, 0, 0, 3));
    ASSERT_TRUE(RotationTranslationTransform(axisAngle(0, 0, 1, M_PI / 2), {}).makeMatrix(m));
    EXPECT_NEAR(m(1, 0), 1, 1e-7);  // x turns into y: rows act on column vectors
    EXPECT_NEAR(m(0, 1), -1, 1e-7);
    {
        Vector3<double> t;
        ASSERT_TRUE(id.makeTranslation(t));
        EXPECT_EQ(t, Vector3<double>());
    }
}

// One transform of each kind, with values that make every product differ.
std::vector<Ptr> everyKind() {
    // The order matters: positions 0 to 4 are the rows and columns of the table in
    // AgreesWithApplyingBothInTurn, and that test also takes entry 2 as its rotation with
    // translation.
    std::vector<Ptr> kinds;
    kinds.emplace_back(new IdentityTransform);
    kinds.emplace_back(new TranslationTransform({1.5, -2, 3.25}));
    kinds.emplace_back(new RotationTranslationTransform(axisAngle(1, 2, 3, 0.7), {-4, 5, 0.5}));
    kinds.emplace_back(new UniformScaleRotationTranslationTransform(2.5f, axisAngle(-1, 0, 2, 1.9), {7, 0, -1}));
    kinds.emplace_back(new AffineMatrixTransform(Matrix3<float>(1, 0.5f, 0, 0, 2, 0, 0.25f, 0, 3), {0, 9, 2}));
    return kinds;
}

TEST(TransformMult, AgreesWithApplyingBothInTurn) {
    const auto left = everyKind(), right = everyKind();
    const Point3<double> points[] = {{0, 0, 0}, {1, 2, 3}, {-50, 0.25, 1e3}};
    // The product's kind: identity and translations stay simple, a matrix stays a matrix.
    const TransformType I = TransformType::Identity, T = TransformType::Translation,
                        R = TransformType::RotationTranslation, S = TransformType::UniformScaleRotationTranslation,
                        A = TransformType::AffineMatrix;
    // Rows are the first transform, columns the second, and the result is the more general of the
    // two. This holds because none of the values from everyKind() cancel out; inverse pairs would
    // give a simpler kind.
    const TransformType kinds[5][5] = {
        {I, T, R, S, A}, {T, T, R, S, A}, {R, R, R, S, A}, {S, S, S, S, A}, {A, A, A, A, A}};
    for (size_t i = 0; i < left.size(); ++i) {
        for (size_t j = 0; j < right.size(); ++j) {
            const Ptr product(IAffineTransform::mult(left[i].get(), right[j].get()));
            ASSERT_NE(product, nullptr);
            EXPECT_EQ(product->type(), kinds[i][j]) << i << " then " << j;
            for (const auto& p : points) {
                // The left argument acts first, so its result is what the right one receives.
                // Swapping the two would still pass for pure translations but not for rotations.
                const Point3<double> expected = right[j]->transformPoint(left[i]->transformPoint(p));
                // The linear parts are single precision; the translations are double.
                const double size = std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z);
                // The allowance grows with the point because rounding in the linear part is
                // multiplied by it. At the origin it is 1e-6; for (-50, 0.25, 1000) the size is
                // 1050.25 and the allowance about 0.0105.
                expectNear(product->transformPoint(p), expected, 1e-6 * (1 + 10 * size));
            }
        }
    }
    // Null arguments count as the identity.
    const Ptr alone(IAffineTransform::mult(nullptr, left[2].get()));
    EXPECT_EQ(alone->type(), TransformType::RotationTranslation);
    // Two nulls still give a real identity object, so a caller need not test the product for null
    // here.
    EXPECT_EQ(Ptr(IAffineTransform::mult(nullptr, nullptr))->type(), TransformType::Identity);
}

// A host's class that reports a built-in kind composes as the library's class of equal effect, on either side.
TEST(TransformMult, TakesAHostClassForTheLibrarysOfEqualEffect) {
    const auto kinds = everyKind();
    const Point3<double> p(-50, 0.25, 1e3);
    for (size_t i = 0; i < kinds.size(); ++i) {
        for (size_t j = 0; j < kinds.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " then " << j);
            const IAffineTransform *a = kinds[i].get(), *b = kinds[j].get();
            // Each host object is built from the library transform it must match, so the product
            // of the plain pair serves as the expected answer for the three mixed pairs.
            const test::HostTransform hostA(*a), hostB(*b);
            const Ptr expected(IAffineTransform::mult(a, b));
            const std::pair<const IAffineTransform*, const IAffineTransform*> hosted[] = {
                {&hostA, b}, {a, &hostB}, {&hostA, &hostB}};
            for (const auto& [left, right] : hosted) {
                const Ptr product(IAffineTransform::mult(left, right));
                EXPECT_EQ(product->type(), expected->type());
                // With z at 1000 the allowance is 0.001 on each axis.
                expectNear(product->transformPoint(p), expected->transformPoint(p), 1e-6 * std::fabs(p.z));
            }
        }
    }
}

TEST(TransformMult, ChoosesTheSimplestKindWithinTheTolerance) {
    const auto q = axisAngle(0, 1, 0, 0.3);
    // Negating the vector part and keeping w gives the inverse of a unit quaternion.
    const Quaternion<float> back(-q.x, -q.y, -q.z, q.w);
    // The kind has to be found from the combined values, not from the kinds of the inputs. Scales
    // 4 and 0.25 multiply to 1 while q and back cancel, which leaves just the move by {0, 0, 1}.
    // The plane mirror diag(1, 1, -1) equals -1 times diag(-1, -1, 1), a half turn about z;
    // diag(1, 1, -2) has uneven scales and has no such form.
    const struct {
        Ptr a, b;
        TransformType expected;
    } cases[] = {
        // A rotation and its inverse cancel; the translations survive however small.
        {Ptr(new RotationTranslationTransform(q, {})), Ptr(new RotationTranslationTransform(back, {})),
         TransformType::Identity},
        {Ptr(new RotationTranslationTransform(q, {1e-9, 0, 0})), Ptr(new RotationTranslationTransform(back, {})),
         TransformType::Translation},
        {Ptr(new UniformScaleRotationTranslationTransform(4, q, {})),
         Ptr(new UniformScaleRotationTranslationTransform(0.25f, back, {0, 0, 1})), TransformType::Translation},
        {Ptr(new TranslationTransform({1, 2, 3})), Ptr(new TranslationTransform({-1, -2, -3})),
         TransformType::Identity},
        // Matrices that are really a rotation, or a mirroring uniform scale, become those kinds.
        {Ptr(new AffineMatrixTransform(Matrix3<float>(0, -1, 0, 1, 0, 0, 0, 0, 1), {})),
         Ptr(new TranslationTransform({0, 0, 5})), TransformType::RotationTranslation},
        {Ptr(new AffineMatrixTransform(Matrix3<float>(-2, 0, 0, 0, -2, 0, 0, 0, -2), {})), nullptr,
         TransformType::UniformScaleRotationTranslation},
        {Ptr(new AffineMatrixTransform(Matrix3<float>(2, 0, 0, 0, 1, 0, 0, 0, 1), {})),
         Ptr(new AffineMatrixTransform(Matrix3<float>(0.5f, 0, 0, 0, 1, 0, 0, 0, 1), {})), TransformType::Identity},
        // A plane mirror is a uniform scale by -1 and a half turn; a stretch stays a matrix.
        {Ptr(new AffineMatrixTransform(Matrix3<float>(1, 0, 0, 0, 1, 0, 0, 0, -1), {})), nullptr,
         TransformType::UniformScaleRotationTranslation},
        {Ptr(new AffineMatrixTransform(Matrix3<float>(1, 0, 0, 0, 1, 0, 0, 0, -2), {})), nullptr,
         TransformType::AffineMatrix},
    };
    for (const auto& c : cases) {
        const Ptr product(IAffineTransform::mult(c.a.get(), c.b.get()));
        EXPECT_EQ(product->type(), c.expected) << static_cast<unsigned>(c.expected);
        const Point3<double> p(0.5, -3, 2);
        // A null second transform stands for the identity, so the first one alone gives the
        // expected point. Checking points as well as the kind catches a simplification that
        // changes the effect.
        const Point3<double> expected = c.b ? c.b->transformPoint(c.a->transformPoint(p)) : c.a->transformPoint(p);
        expectNear(product->transformPoint(p), expected, 1e-6);
    }
}

// A host's own transform class that reports a built-in kind; its points are its own.
class HostRotation final : public IAffineTransform {
public:
    // The shift by 7 is not what a default rotation with translation would do. A copy rebuilt from
    // type() alone would lose it, so comparing points shows whether the host's own behaviour
    // survived.
    Point3<double> transformPoint(const Point3<double>& p) const override { return {p.x + 7, p.y, p.z}; }
    Point3<float> transformPoint(const Point3<float>& p) const override { return {p.x + 7, p.y, p.z}; }
    TransformType type() const override { return TransformType::RotationTranslation; }
    IAffineTransform* clone() const override { return new HostRotation; }
};

// A value holds a copy of every kind, a host's class included, with the values and behaviour of the
// original; copies are deep, and a moved-from or default value holds nothing.
TEST(TransformValue, HoldsACopyOfEveryKind) {
    const auto q = axisAngle(1, 2, 3, 0.7);
    const Ptr kinds[] = {
        Ptr(new IdentityTransform),
        Ptr(new TranslationTransform({1, 2, 3})),
        Ptr(new RotationTranslationTransform(q, {4, 5, 6})),
        Ptr(new UniformScaleRotationTranslationTransform(2.5f, q, {-1, 0, 1})),
        Ptr(new AffineMatrixTransform(Matrix3<float>(1, 2, 0, 0, 1, 0, 0, 3, 1), {7, 8, 9})),
        Ptr(new HostRotation),
    };
    const Point3<double> p(0.5, -3, 2);
    for (const Ptr& kind : kinds) {
        SCOPED_TRACE(static_cast<unsigned>(kind->type()));
        TransformValue value(kind.get());
        ASSERT_NE(value.get(), nullptr);
        // A different address shows that the value made its own copy and does not point at the
        // caller's object.
        EXPECT_NE(value.get(), kind.get());
        EXPECT_EQ(value.get()->type(), kind->type());
        EXPECT_EQ(value.get()->transformPoint(p), kind->transformPoint(p));
        TransformValue copy(value);
        EXPECT_NE(copy.get(), value.get());
        EXPECT_EQ(copy.get()->transformPoint(p), kind->transformPoint(p));
        // The source lives inside the value being assigned, so assign() must not destroy the old
        // transform before it has copied from it.
        value.assign(value.get());
        EXPECT_EQ(value.get()->transformPoint(p), kind->transformPoint(p)) << "assigning its own transform";
        const TransformValue moved(std::move(copy));
        // Reading the moved-from value is deliberate: it must be empty, with no pointer left to an
        // object that now belongs to the other value.
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(moved.get()->transformPoint(p), kind->transformPoint(p));
    }
    EXPECT_EQ(TransformValue().get(), nullptr);
    EXPECT_EQ(TransformValue(nullptr).get(), nullptr);
}

TEST(TransformMult, KeepsALargeTranslationToAMicrometre) {
    // At this size a float holds whole numbers only: 12345678.901 would become 12345679. The
    // tolerance of 1e-6 below therefore fails if a translation passes through single precision
    // anywhere in the chain.
    const TranslationTransform far({1.2345678901e7, -9876543.21, 5e6});
    const RotationTranslationTransform turn(axisAngle(0, 0, 1, 0.4), {0.000001, 3e6, 0});
    const UniformScaleRotationTranslationTransform grow(1.5f, axisAngle(1, 1, 0, 2.0), {-1e7, 0.125, 7});
    const AffineMatrixTransform shear(Matrix3<float>(1, 0.1f, 0, 0, 1, 0, 0, 0, 1), {0.000003, 0, 1e7});
    const IAffineTransform* chain[] = {&far, &turn, &grow, &shear, &far};
    Ptr total(new IdentityTransform);
    // Each step is joined on the right, so it acts after those before it. mult() has finished
    // reading the old product by the time reset() deletes it.
    for (const IAffineTransform* t : chain) total.reset(IAffineTransform::mult(total.get(), t));
    const Point3<double> p(0.25, -0.5, 1);
    Point3<double> expected = p;
    for (const IAffineTransform* t : chain) expected = t->transformPoint(expected);
    expectNear(total->transformPoint(p), expected, 1e-6);

    // A tiny move on top of a far one is not rounded away.
    const TranslationTransform tiny({0.000001, 0, 0});
    const Ptr moved(IAffineTransform::mult(&far, &tiny));
    Vector3<double> t;
    ASSERT_TRUE(moved->makeTranslation(t));
    // Taking the far move away again leaves just the tiny one. Neighbouring doubles near 1.2e7 are
    // about 1.9e-9 apart, so 1e-8 allows for rounding yet is a hundredth of the move being looked
    // for.
    EXPECT_NEAR(t.x - 1.2345678901e7, 0.000001, 1e-8);
}

TEST(Matrix3, FactorsIntoRotationsAndScale) {
    const Matrix3<double> cases[] = {
        {2, 0, 0, 0, 3, 0, 0, 0, 4},   {1, 0.5, 0, 0, 2, 0, 0.25, 0, 3},  // shear
        {0, -1, 0, 1, 0, 0, 0, 0, -1},                                    // mirroring
        {1, 2, 3, 2, 4, 6, 1, 1, 1},                                      // singular
        {0, 0, 0, 0, 0, 0, 0, 0, 0},   {-3, 0, 0, 0, -3, 0, 0, 0, -3},
    };
    for (const auto& m : cases) {
        Quaternion<double> left, right;
        Vector3<double> s;
        // Factoring must succeed even for the singular and the all-zero matrix, where some scales
        // are zero.
        ASSERT_TRUE(m.Factor(left, s, right));
        // The scales come sorted by magnitude, not by value, since they can be negative. Rotations
        // cannot mirror, so a matrix such as -3 times the identity has to carry its sign in the
        // scales.
        EXPECT_GE(std::fabs(s.x), std::fabs(s.y));
        EXPECT_GE(std::fabs(s.y), std::fabs(s.z));
        Matrix3<double> l, r;
        l.SetValue(left);
        r.SetValue(right);
        // The scale belongs between the two rotations, so it is applied to l before r is
        // multiplied on. The factors themselves are not compared, as several sets can give the
        // same matrix.
        l.ScaleRight(s);
        const Matrix3<double> back = l * r;
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(back.m[k], m.m[k], 1e-9) << k;
    }
    Quaternion<float> l, r;
    Vector3<float> s;
    // A NaN entry has no factors, and the call must report that instead of returning numbers.
    EXPECT_FALSE(Matrix3<float>(NAN, 0, 0, 0, 1, 0, 0, 0, 1).Factor(l, s, r));
}

TEST(Matrix3, FactorsARotationAndAxisScale) {
    Matrix3<double> m;
    // The axis is (1, -2, 0.5), whose squares add up to 5.25. half is already half the angle, so
    // the turn is 2.2 radians.
    const double half = 1.1, n = std::sqrt(1 + 4 + 0.25);
    m.SetValue(
        Quaternion<double>(std::sin(half) / n, -2 * std::sin(half) / n, 0.5 * std::sin(half) / n, std::cos(half)));
    m.ScaleRight({2, 5, 0.5});
    Quaternion<double> q;
    Vector3<double> s;
    // This form looks for a single rotation followed on the right by a scale per axis. The scales
    // stay in axis order, so 2, 5 and 0.5 come back unsorted, unlike in the form with two
    // rotations.
    ASSERT_TRUE(m.Factor(q, s, 1e-9));
    EXPECT_NEAR(s.x, 2, 1e-12);
    EXPECT_NEAR(s.y, 5, 1e-12);
    EXPECT_NEAR(s.z, 0.5, 1e-12);
    // q and -q describe the same rotation, so the rebuilt matrix is compared instead of the
    // quaternion.
    Matrix3<double> back;
    back.SetValue(q);
    back.ScaleRight(s);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(back.m[k], m.m[k], 1e-12);
    // Both are refused because no single rotation fits. The shear's first two columns have a dot
    // product of 0.5 where perpendicular ones have 0, and the mirror's determinant is -1.
    EXPECT_FALSE(Matrix3<double>(1, 0.5, 0, 0, 1, 0, 0, 0, 1).Factor(q, s, 1e-9));  // shear
    EXPECT_FALSE(Matrix3<double>(1, 0, 0, 0, 1, 0, 0, 0, -1).Factor(q, s, 1e-9));   // mirror
}

}  // namespace
}  // namespace quellmar::stratolattice::core::math
