#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/units/unit_ids.h>

namespace quellmar::platform::core::units {

/// Maps a value in one unit to its base value: the value in the coherent SI unit of the unit's
/// dimension. The dimension tag holds seven exponents: length, mass, time, electric current,
/// thermodynamic temperature, amount of substance, luminous intensity.
/// Converters are immutable values; those of the catalogue are owned by the units configuration.
class STRATO_API UnitConverter {
public:
    explicit UnitConverter(int const (&tag)[7]);
    UnitConverter(int length, int mass, int time, int current, int temperature, int amount, int luminousIntensity);
    UnitConverter(UnitConverter const& other);
    UnitConverter& operator=(UnitConverter const& other);
    virtual ~UnitConverter();

    /// Takes a base value of dimension `tag` into this unit. IncompatibleUnits, `out` unchanged,
    /// when `tag` is not this converter's tag.
    virtual ErrorCode ConvertTo(double base, int const (&tag)[7], double& out) const = 0;
    /// Converts `value` in this unit into the unit of `target`. InvalidArgument, `out` unchanged,
    /// for a null target; IncompatibleUnits, with `out` holding the base value, when the tags differ.
    virtual ErrorCode ConvertFrom(double value, double& out, UnitConverter const* target) const = 0;
    /// Takes `value` in this unit to its base value. IncompatibleUnits, `out` unchanged, when
    /// `tag` is not this converter's tag.
    virtual ErrorCode ConvertFrom(double value, double& out, int const (&tag)[7]) const = 0;
    /// The factor from this unit to `other`'s: both of one class, one tag and (linear) one
    /// offset. InvalidArgument, `out` unchanged, otherwise.
    virtual ErrorCode GetFactor(UnitConverter const* other, double& out) const = 0;
    /// A heap copy of the same class, owned by the caller.
    virtual UnitConverter* Clone() const = 0;

    int const (&GetDimTag() const)[7];

    /// out[i] = a[i] + b[i]; `out` may be one of the inputs.
    static void AddTag(int (&out)[7], int const (&a)[7], int const (&b)[7]);
    /// out[i] = a[i] - b[i]; `out` may be one of the inputs.
    static void SubtractTag(int (&out)[7], int const (&a)[7], int const (&b)[7]);
    static void CopyTag(int (&out)[7], int const (&in)[7]);
    /// True when all seven exponents are equal.
    static bool CheckTag(int const (&a)[7], int const (&b)[7]);

protected:
    int dimTag[7];
};

/// A pure scale: a value v in the unit is v * factor in base units.
class STRATO_API GenericConverter : public UnitConverter {
public:
    /// A dimensionless converter (all-zero tag).
    explicit GenericConverter(double factor);
    GenericConverter(double factor, int const (&tag)[7]);
    GenericConverter(GenericConverter const& other);
    GenericConverter(GenericConverter&& other) noexcept;
    GenericConverter& operator=(GenericConverter const& other);
    GenericConverter& operator=(GenericConverter&& other) noexcept;
    ~GenericConverter() override;

    ErrorCode ConvertTo(double base, int const (&tag)[7], double& out) const override;
    ErrorCode ConvertFrom(double value, double& out, UnitConverter const* target) const override;
    ErrorCode ConvertFrom(double value, double& out, int const (&tag)[7]) const override;
    ErrorCode GetFactor(UnitConverter const* other, double& out) const override;
    GenericConverter* Clone() const override;

    double factor;
};

/// A scale and an offset (the offset temperature scales): v in the unit is v * factor + offset.
class STRATO_API LinearConverter : public UnitConverter {
public:
    LinearConverter(double factor, double offset, int const (&tag)[7]);
    LinearConverter(LinearConverter const& other);
    LinearConverter(LinearConverter&& other) noexcept;
    LinearConverter& operator=(LinearConverter const& other);
    LinearConverter& operator=(LinearConverter&& other) noexcept;
    ~LinearConverter() override;

    ErrorCode ConvertTo(double base, int const (&tag)[7], double& out) const override;
    ErrorCode ConvertFrom(double value, double& out, UnitConverter const* target) const override;
    ErrorCode ConvertFrom(double value, double& out, int const (&tag)[7]) const override;
    ErrorCode GetFactor(UnitConverter const* other, double& out) const override;
    LinearConverter* Clone() const override;

    double factor;
    double offset;
};

/// The product of two scales: tags added, factors multiplied (a * b).
STRATO_API GenericConverter operator*(GenericConverter const& a, GenericConverter const& b);
/// The quotient of two scales: tags subtracted, factors divided (a / b, IEEE, no zero test).
STRATO_API GenericConverter operator/(GenericConverter const& a, GenericConverter const& b);
/// An offset scale may stand on either side: it contributes its factor and its tag, never its offset, so
/// a temperature per time or a reciprocal temperature scales without one.
STRATO_API GenericConverter operator*(LinearConverter const& a, GenericConverter const& b);
STRATO_API GenericConverter operator*(GenericConverter const& a, LinearConverter const& b);
STRATO_API GenericConverter operator*(LinearConverter const& a, LinearConverter const& b);
STRATO_API GenericConverter operator/(LinearConverter const& a, GenericConverter const& b);
STRATO_API GenericConverter operator/(GenericConverter const& a, LinearConverter const& b);
STRATO_API GenericConverter operator/(LinearConverter const& a, LinearConverter const& b);

}  // namespace quellmar::platform::core::units
