/*
 * Converts values between units by finding a converter for each id in the UnitsConfig singleton
 * and letting the source's converter compute towards the target's. An object holds one from/to
 * pair, which SetUnit checks before storing, so its own Convert reports no error and answers 0.0
 * on failure; the static overloads take the pair with the call and return an ErrorCode. Equal
 * units, and unitless ones unless the caller opts out, bypass the lookup and give the value back
 * unchanged.
 */
#include <stratolattice/units/units_converter.h>

#include <stratolattice/units/units_config.h>

namespace quellmar::platform::core::units {
namespace {

constexpr int kUnitless = 0x1001;

// Only the low 20 bits count, so symbol id 0x201005 is the same unit as 0x1005: the symbol number
// above them does not affect the value.
bool sameUnit(int a, int b) {
    return (a & 0xFFFFF) == (b & 0xFFFFF);
}
bool eitherUnitless(int a, int b) {
    return (a & 0xFFFFF) == kUnitless || (b & 0xFFFFF) == kUnitless;
}

UnitConverter const* find(int id) {
    return UnitsConfig::GetInstance()->FindConverter(id);
}

// The value in `toUnit`, or IncompatibleUnits for a unit without converter or another dimension.
ErrorCode convertBetween(double value, int fromUnit, double& out, int toUnit) {
    UnitConverter const* from = find(fromUnit);
    UnitConverter const* to = find(toUnit);
    if (from == nullptr || to == nullptr) return ErrorCode::IncompatibleUnits;
    return from->ConvertFrom(value, out, to);
}

}  // namespace

UnitsConverter::UnitsConverter() : fromUnit(-1), toUnit(-1) {}

UnitsConverter::UnitsConverter(int fromUnit, int toUnit) : UnitsConverter() {
    SetUnit(fromUnit, toUnit);
}

UnitsConverter& UnitsConverter::operator=(UnitsConverter const& other) = default;
UnitsConverter& UnitsConverter::operator=(UnitsConverter&& other) noexcept = default;

ErrorCode UnitsConverter::SetUnit(int newFrom, int newTo) {
    // A 0 keeps the side already held, so one unit can be replaced alone.
    int const f = newFrom != 0 ? newFrom : fromUnit;
    int const t = newTo != 0 ? newTo : toUnit;
    if (!sameUnit(f, t) && !eitherUnitless(f, t)) {
        double discarded = 0.0;
        // Only the return code of this trial conversion matters. On failure both sides are reset,
        // so the earlier pair is lost too.
        ErrorCode const rc = convertBetween(1.0, f, discarded, t);
        if (rc != ErrorCode::Success) {
            fromUnit = -1;
            toUnit = -1;
            return rc;
        }
    }
    fromUnit = f;
    toUnit = t;
    return ErrorCode::Success;
}

void UnitsConverter::GetUnit(int* from, int* to) const {
    if (from != nullptr) *from = fromUnit;
    if (to != nullptr) *to = toUnit;
}

double UnitsConverter::Convert(double value) const {
    if (sameUnit(fromUnit, toUnit) || eitherUnitless(fromUnit, toUnit)) return value;
    double out = 0.0;
    return convertBetween(value, fromUnit, out, toUnit) == ErrorCode::Success ? out : 0.0;
}

double UnitsConverter::Factor() const {
    return Factor(fromUnit, toUnit);
}

double UnitsConverter::Factor(int from, int to) {
    // This must precede sameUnit, since two ids of -1 match under the mask and would give 1.0.
    if (from == -1 || to == -1) return 0.0;
    if (sameUnit(from, to)) return 1.0;
    UnitConverter const* a = find(from);
    UnitConverter const* b = find(to);
    double factor = 0.0;
    if (a == nullptr || b == nullptr || a->GetFactor(b, factor) != ErrorCode::Success) return 0.0;
    return factor;
}

ErrorCode UnitsConverter::Convert(double value, int from, double& out, int to) {
    return Convert(value, from, out, to, true);
}

ErrorCode UnitsConverter::Convert(double value, int from, double& out, int to, bool passThroughUnitless) {
    if (sameUnit(from, to) || (passThroughUnitless && eitherUnitless(from, to))) {
        out = value;
        return ErrorCode::Success;
    }
    ErrorCode const rc = convertBetween(value, from, out, to);
    if (rc != ErrorCode::Success) out = 0.0;
    return rc;
}

}  // namespace quellmar::platform::core::units

extern "C" int Convert(double value, int fromUnit, double* out, int toUnit) {
    using quellmar::platform::core::units::ErrorCode;
    // The overload takes a reference, so null has to be turned away before the dereference.
    if (out == nullptr) return static_cast<int>(ErrorCode::InvalidArgument);
    using quellmar::platform::core::units::UnitsConverter;
    return static_cast<int>(UnitsConverter::Convert(value, fromUnit, *out, toUnit, true));
}
