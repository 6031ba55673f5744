/*
 * Checks the conversion of a color temperature and a luminance to linear RGB against tabulated
 * colors, default inputs, the luminance of the result, very low temperatures and Planck's law.
 */
#include "materials/conversion/blackbody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace KTV::HVX {
namespace {

using Color = quellmar::stratolattice::package::SimpleMaterial::Color;

Color colorOf(double kelvin, double luminance) {
    // The 9s make a channel that was not written stand out, alpha included.
    Color c{9, 9, 9, 9};
    colorTemperatureToRgb(kelvin, luminance, c);
    return c;
}

TEST(BlackbodyColor, MatchesKnownTemperatures) {
    struct Case {
        double kelvin;
        double luminance;
        double r, g, b;
    } const cases[] = {
        {6500, 1, 1.0429, 0.98386, 1.0336},  {1000, 1, 4.5983, 0.039971, 0.000001},
        {2700, 1, 1.9344, 0.80374, 0.19146}, {10000, 1, 0.87143, 0.99498, 1.4286},
        {3000, 100, 177.02, 84.445, 27.165},
    };
    for (const Case& c : cases) {
        const Color rgb = colorOf(c.kelvin, c.luminance);
        // The tolerance is relative because the table has about five significant digits, whose
        // rounding alone can reach 5e-5.
        EXPECT_NEAR(rgb.r, c.r, c.r * 6e-5) << c.kelvin;
        EXPECT_NEAR(rgb.g, c.g, c.g * 6e-5) << c.kelvin;
        EXPECT_NEAR(rgb.b, c.b, c.b * 6e-5) << c.kelvin;
        EXPECT_EQ(rgb.a, 1.0f);
    }
}

TEST(BlackbodyColor, ZeroMeansTheDefaultTemperatureAndLuminance) {
    // Zero is replaced in both arguments, so this must equal 6500 and 1 exactly.
    const Color defaults = colorOf(0, 0);
    const Color reference = colorOf(6500, 1);
    EXPECT_EQ(defaults.r, reference.r);
    EXPECT_EQ(defaults.g, reference.g);
    EXPECT_EQ(defaults.b, reference.b);
}

TEST(BlackbodyColor, LuminanceIsTheCieYOfTheResult) {
    // Y is the middle row of the inverse of the RGB matrix; for BT.709 it is these weights.
    const Color c = colorOf(4000, 3);
    // The weighted sum must return the luminance passed in, here 3, whatever the temperature.
    EXPECT_NEAR(0.212671 * c.r + 0.715160 * c.g + 0.072169 * c.b, 3.0, 1e-3);
    const Xyz xyz = blackbodyXYZ(4000);
    EXPECT_GT(xyz.y, 0.0);
}

TEST(BlackbodyColor, TooLowATemperatureGivesTheLowerBound) {
    // At these temperatures the visible radiance all but vanishes, so each channel must end at the
    // 1e-6 floor and not at zero or NaN.
    for (double kelvin : {20.0, 1.0, 1e-300}) {
        const Color c = colorOf(kelvin, 1);
        EXPECT_EQ(c.r, 1e-6f) << kelvin;
        EXPECT_EQ(c.g, 1e-6f) << kelvin;
        EXPECT_EQ(c.b, 1e-6f) << kelvin;
        EXPECT_EQ(c.a, 1.0f);
    }
}

TEST(BlackbodyColor, PlanckRadianceFollowsPlancksLaw) {
    const double t = 5000.0;
    const double lambda = 500.0;
    const double expected =
        119.10427590866344 / (std::pow(lambda, 5) * (std::exp(14387751.35874089 / (lambda * t)) - 1));
    // The function takes the reciprocals of temperature and wavelength. The exponent here is
    // 14387751.36 / (500 * 5000), about 5.755.
    EXPECT_NEAR(planckRadiance(1.0 / t, 1.0 / lambda), expected, expected * 1e-12);
}

}  // namespace
}  // namespace KTV::HVX
