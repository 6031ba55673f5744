/*
 * Forwards elementary functions to the standard library and adds two roundings, one to int and one
 * to a multiple of a given step. Both take their nearest value from the same helper, so halves go
 * towards positive infinity, unlike std::round.
 */
#include <stratolattice/units/math_utilities.h>

#include <climits>
#include <cmath>

namespace quellmar::platform::core::units {
namespace {

// The nearer of floor and ceil, a half going up.
double nearest(double x) {
    double const c = std::ceil(x);
    double const f = std::floor(x);
    // For -2.5 both distances are 0.5, so the result is -2. For a whole number c and f are equal.
    return x - f >= c - x ? c : f;
}

}  // namespace

double MathUtilities::_cos(double x) {
    return std::cos(x);
}
double MathUtilities::_sin(double x) {
    return std::sin(x);
}
double MathUtilities::_tan(double x) {
    return std::tan(x);
}
double MathUtilities::_sqrt(double x) {
    return std::sqrt(x);
}
double MathUtilities::_pow(double base, double exponent) {
    return std::pow(base, exponent);
}
double MathUtilities::_fabs(double x) {
    return std::fabs(x);
}
bool MathUtilities::_isFinite(double x) {
    return std::isfinite(x);
}
bool MathUtilities::_isNaN(double x) {
    return std::isnan(x);
}

int MathUtilities::_round(double x) {
    // NaN would pass both range tests below and reach the cast to int, which is undefined for it.
    // Infinities and large values stop at the int limits instead.
    if (std::isnan(x)) return 0;
    double const r = nearest(x);
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

double MathUtilities::_round(double value, double precision, RoundingType type) {
    // A zero step means no rounding, and returning here keeps the division below from having a
    // zero divisor.
    if (precision == 0.0) return value;
    // 7.3 with precision 0.5 gives q = 14.6, hence 7.5 for Nearest and Ceiling and 7 for Floor.
    double const q = value / precision;
    switch (type) {
        case RoundingType::Nearest:
            return nearest(q) * precision;
        case RoundingType::Ceiling:
            return std::ceil(q) * precision;
        case RoundingType::Floor:
            return std::floor(q) * precision;
    }
    return value;
}

}  // namespace quellmar::platform::core::units
