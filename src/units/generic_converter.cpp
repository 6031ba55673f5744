/*
 * Converts by a single scale factor: a value times the factor is the base value, and a base value
 * divided by it is the value again. Conversion between two units goes through the base value,
 * which ConvertFrom computes and hands to the target's ConvertTo. A tag of seven ints goes with
 * the factor, and differing tags are refused.
 */
#include <stratolattice/units/unit_converter.h>

namespace quellmar::platform::core::units {
namespace {
constexpr int kDimensionless[7] = {0, 0, 0, 0, 0, 0, 0};
}

GenericConverter::GenericConverter(double factor) : UnitConverter(kDimensionless), factor(factor) {}
GenericConverter::GenericConverter(double factor, int const (&tag)[7]) : UnitConverter(tag), factor(factor) {}
GenericConverter::GenericConverter(GenericConverter const& other) = default;
// other is an lvalue here, so the base part is copied and the source keeps its tag and factor.
GenericConverter::GenericConverter(GenericConverter&& other) noexcept : UnitConverter(other), factor(other.factor) {}
GenericConverter& GenericConverter::operator=(GenericConverter const& other) = default;

GenericConverter& GenericConverter::operator=(GenericConverter&& other) noexcept {
    UnitConverter::operator=(other);
    factor = other.factor;
    return *this;
}

GenericConverter::~GenericConverter() = default;

ErrorCode GenericConverter::ConvertTo(double base, int const (&tag)[7], double& out) const {
    if (!CheckTag(tag, dimTag)) return ErrorCode::IncompatibleUnits;
    out = base / factor;
    return ErrorCode::Success;
}

ErrorCode GenericConverter::ConvertFrom(double value, double& out, UnitConverter const* target) const {
    if (target == nullptr) return ErrorCode::InvalidArgument;
    // out carries the base value between the two steps. The call passes this converter's own
    // dimTag, so its tag check cannot fail and the result needs no test.
    ConvertFrom(value, out, dimTag);
    return target->ConvertTo(out, dimTag, out);
}

ErrorCode GenericConverter::ConvertFrom(double value, double& out, int const (&tag)[7]) const {
    if (!CheckTag(tag, dimTag)) return ErrorCode::IncompatibleUnits;
    out = value * factor;
    return ErrorCode::Success;
}

ErrorCode GenericConverter::GetFactor(UnitConverter const* other, double& out) const {
    auto const* generic = dynamic_cast<GenericConverter const*>(other);
    if (generic == nullptr || !CheckTag(generic->dimTag, dimTag)) return ErrorCode::InvalidArgument;
    // From factor 1000 to factor 10 this gives 100, the number that turns a value of this unit
    // into one of the other.
    out = factor / generic->factor;
    return ErrorCode::Success;
}

GenericConverter* GenericConverter::Clone() const {
    // The caller owns the copy and must delete it.
    return new GenericConverter(*this);
}

}  // namespace quellmar::platform::core::units
