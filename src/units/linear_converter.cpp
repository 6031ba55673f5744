/*
 * Converts units whose zero may lie away from the base zero, with base = value * factor + offset.
 * ConvertTo is the exact inverse in form, and ConvertFrom with a target chains the two through the
 * base value. Both directions refuse a tag that differs from the converter's own.
 */
#include <stratolattice/units/unit_converter.h>

namespace quellmar::platform::core::units {

LinearConverter::LinearConverter(double factor, double offset, int const (&tag)[7])
    : UnitConverter(tag), factor(factor), offset(offset) {}
LinearConverter::LinearConverter(LinearConverter const& other) = default;
LinearConverter::LinearConverter(LinearConverter&& other) noexcept
    : UnitConverter(other), factor(other.factor), offset(other.offset) {}
LinearConverter& LinearConverter::operator=(LinearConverter const& other) = default;

LinearConverter& LinearConverter::operator=(LinearConverter&& other) noexcept {
    UnitConverter::operator=(other);
    factor = other.factor;
    offset = other.offset;
    return *this;
}

LinearConverter::~LinearConverter() = default;

ErrorCode LinearConverter::ConvertTo(double base, int const (&tag)[7], double& out) const {
    if (!CheckTag(tag, dimTag)) return ErrorCode::IncompatibleUnits;
    // The offset is in base units, so it comes off before the division. With factor 1 and offset
    // 273.15, a base of 298.15 gives 25.
    out = (base - offset) / factor;
    return ErrorCode::Success;
}

ErrorCode LinearConverter::ConvertFrom(double value, double& out, UnitConverter const* target) const {
    if (target == nullptr) return ErrorCode::InvalidArgument;
    ConvertFrom(value, out, dimTag);
    return target->ConvertTo(out, dimTag, out);
}

ErrorCode LinearConverter::ConvertFrom(double value, double& out, int const (&tag)[7]) const {
    if (!CheckTag(tag, dimTag)) return ErrorCode::IncompatibleUnits;
    out = value * factor + offset;
    return ErrorCode::Success;
}

// Offsets compare as doubles, so a NaN offset never gives a factor.
ErrorCode LinearConverter::GetFactor(UnitConverter const* other, double& out) const {
    auto const* linear = dynamic_cast<LinearConverter const*>(other);
    // One factor can link two scales only if their offsets are equal, since they then cancel
    // between the two conversions. A null pointer or a converter of another class fails the cast
    // and ends here too.
    if (linear == nullptr || !CheckTag(linear->dimTag, dimTag) || linear->offset != offset) {
        return ErrorCode::InvalidArgument;
    }
    out = factor / linear->factor;
    return ErrorCode::Success;
}

LinearConverter* LinearConverter::Clone() const {
    return new LinearConverter(*this);
}

}  // namespace quellmar::platform::core::units
