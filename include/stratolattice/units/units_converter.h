#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/units/unit_ids.h>

namespace quellmar::platform::core::units {

/// Converts values between two unit ids through the catalogue's converters. Two ids name the same
/// unit when their low 20 bits are equal, so a symbol id converts like its unit. A plain value
/// (-1 marks an unset field); not synchronised, it belongs to its user. Allocates nothing.
class STRATO_API UnitsConverter {
public:
    /// Unset: both units -1.
    UnitsConverter();
    /// Unset, then SetUnit(fromUnit, toUnit); a refused pair leaves the object unset.
    UnitsConverter(int fromUnit, int toUnit);
    UnitsConverter(UnitsConverter const& other) = default;
    UnitsConverter& operator=(UnitsConverter const& other);
    UnitsConverter& operator=(UnitsConverter&& other) noexcept;

    /// A 0 argument keeps the current field. Same unit or Unitless on either side: stored.
    /// Otherwise IncompatibleUnits, and both fields unset, unless both units convert into each other.
    ErrorCode SetUnit(int fromUnit, int toUnit);
    /// Writes each field through its pointer when that pointer is not null.
    void GetUnit(int* fromUnit, int* toUnit) const;

    /// `value` converted; the value itself for one unit or Unitless on either side, and so for an unset
    /// converter (a refused pair leaves both fields -1); 0.0 when only one field is set, either unit has no
    /// converter or the dimensions differ.
    double Convert(double value) const;
    /// Factor(fromUnit, toUnit).
    double Factor() const;

    /// The factor from one unit to the other: 1.0 for the same unit; 0.0 when either id is -1,
    /// has no converter, or the two converters give no factor (different class, tag or offset).
    static double Factor(int fromUnit, int toUnit);
    /// Convert(value, fromUnit, out, toUnit, true).
    static ErrorCode Convert(double value, int fromUnit, double& out, int toUnit);
    /// `out` = value in toUnit. The same unit, or (with passThroughUnitless) Unitless 0x1001 on
    /// either side, gives the value itself. A unit without converter or a different dimension
    /// gives IncompatibleUnits with `out` = 0.0.
    static ErrorCode Convert(double value, int fromUnit, double& out, int toUnit, bool passThroughUnitless);

private:
    int fromUnit;
    int toUnit;
};

}  // namespace quellmar::platform::core::units

/// UnitsConverter::Convert(value, fromUnit, *out, toUnit, true) as a plain function; its
/// ErrorCode as an int. A null `out` gives InvalidArgument (1) and writes nothing.
extern "C" STRATO_API int Convert(double value, int fromUnit, double* out, int toUnit);
