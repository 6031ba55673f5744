/*
 * Checks the static functions of MathUtilities at the values where rounding and floating-point
 * code tends to differ: halves, negative numbers, values outside int, infinities and NaN. Results
 * are compared exactly, without a tolerance, so a change in the order of arithmetic can show up
 * here. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include <stratolattice/units/math_utilities.h>

using quellmar::platform::core::units::MathUtilities;
using Rounding = MathUtilities::RoundingType;

TEST(MathUtilities, RoundsHalvesTowardPositiveInfinityAndSaturates) {
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        int rounded;
    };
    // Halves go up, so -2.5 gives -2 while -2.6 gives -3. Values beyond int stop at its limits and
    // NaN gives 0, because a plain cast of such values is undefined in C++.
    Case const cases[] = {
        {2.5, 3},       {-2.5, -2},      {2.4, 2},       {-0.5, 0},       {0.5, 1}, {-2.6, -3},
        {3e9, INT_MAX}, {-3e9, INT_MIN}, {inf, INT_MAX}, {-inf, INT_MIN}, {nan, 0}, {2147483647.0, INT_MAX},
    };
    for (Case const& c : cases) EXPECT_EQ(MathUtilities::_round(c.x), c.rounded) << c.x;
}

TEST(MathUtilities, RoundsToAMultipleOfAPrecision) {
    struct Case {
        double value, precision;
        Rounding type;
        double expected;
    };
    // The quotient is rounded and multiplied back: 1.25 / 0.5 is 2.5, which goes to 3 and gives
    // 1.5. With precision -1.0, 2.5 becomes -2.5, its ceiling is -2 and the result 2.0. A zero
    // precision or an unknown type returns the value unchanged.
    Case const cases[] = {
        {1.25, 0.5, Rounding::Nearest, 1.5}, {1.25, 0.5, Rounding::Ceiling, 1.5},
        {1.25, 0.5, Rounding::Floor, 1.0},   {1.26, 0.1, Rounding::Nearest, 13.0 * 0.1},
        {2.5, -1.0, Rounding::Ceiling, 2.0}, {1.7, 0.0, Rounding::Floor, 1.7},
        {1.7, 0.5, Rounding(3), 1.7},        {-1.25, 0.5, Rounding::Nearest, -1.0},
    };
    for (Case const& c : cases) EXPECT_EQ(MathUtilities::_round(c.value, c.precision, c.type), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(MathUtilities::_round(1.0, std::numeric_limits<double>::quiet_NaN(), Rounding::Floor)));
}

TEST(MathUtilities, WrapsTheRuntimeMathematics) {
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // Tests the sign bit because -0.0 == 0.0 is true and a plain comparison would miss it.
    EXPECT_FALSE(std::signbit(MathUtilities::_fabs(-0.0)));
    EXPECT_EQ(MathUtilities::_fabs(-2.0), 2.0);
    EXPECT_FALSE(MathUtilities::_isFinite(inf));
    EXPECT_FALSE(MathUtilities::_isFinite(nan));
    EXPECT_TRUE(MathUtilities::_isFinite(1e308));
    EXPECT_FALSE(MathUtilities::_isNaN(inf));
    EXPECT_TRUE(MathUtilities::_isNaN(nan));
    // 1024 to the 8th is 2 to the 80th, a power of two that a double holds exactly.
    EXPECT_EQ(MathUtilities::_pow(1024, 8), 1208925819614629174706176.0);
    EXPECT_EQ(MathUtilities::_sqrt(2.0), std::sqrt(2.0));
    EXPECT_EQ(MathUtilities::_cos(0.0), 1.0);
    EXPECT_EQ(MathUtilities::_sin(0.0), 0.0);
    EXPECT_EQ(MathUtilities::_tan(0.0), 0.0);
}
