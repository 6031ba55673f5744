#pragma once

#include <stratolattice/core/export.h>

namespace quellmar::platform::core::units {

/// Stateless mathematical helpers. NaN and infinities pass through as IEEE arithmetic gives them.
class STRATO_API MathUtilities {
public:
    /// How the three-argument _round rounds the quotient value / precision.
    enum class RoundingType : int {
        Nearest = 0,  ///< to the nearest integer, a half toward positive infinity
        Ceiling = 1,  ///< toward positive infinity
        Floor = 2,    ///< toward negative infinity
    };

    static double _cos(double x);
    static double _sin(double x);
    static double _tan(double x);
    static double _sqrt(double x);
    static double _pow(double base, double exponent);
    /// x with its sign bit cleared (-0.0 gives 0.0).
    static double _fabs(double x);
    static bool _isFinite(double x);
    static bool _isNaN(double x);
    /// x rounded to the nearest integer, a half toward positive infinity; saturated at the limits
    /// of int; 0 for NaN.
    static int _round(double x);
    /// `value` rounded to a multiple of `precision` by `type`; unchanged for precision 0.0 or an
    /// unknown type. A negative precision rounds in the mirrored sense.
    static double _round(double value, double precision, RoundingType type);
};

}  // namespace quellmar::platform::core::units
