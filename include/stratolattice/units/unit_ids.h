#pragma once

// Identifiers and result codes of the units library.
//
// A 32-bit id names a group, a unit or a unit symbol:
//   bits 0-11  unit number within its group, 1-based (0: no unit)
//   bits 12-19 group number, 1-based (0: no group)
//   bits 20-27 symbol number within its unit, 1-based (0: no symbol)
//   bits 28-31 ignored by every operation.
// A group id is its number << 12 (0x2000 "Length"), a unit id is group id | unit number
// (0x2001 "Meter"), and a symbol id is (symbol number << 20) | unit id (0x202001 "m");
// symbol 1 of every unit is the unit's own name.

namespace wve {

struct IDesignPropertyUnits {
    /// A unit id. Any int value may be held; the catalogue names the valid ones.
    enum teType : int {};
    /// A group id. Any int value may be held; the catalogue names the valid ones.
    enum teGroup : int {};
};

}  // namespace wve

namespace quellmar::platform::core::units {

using teType = wve::IDesignPropertyUnits::teType;
using teGroup = wve::IDesignPropertyUnits::teGroup;

/// A symbol id: (symbol number << 20) | unit id.
enum UnitSymbol : int {};

/// The name of a number format; the library attaches no behaviour to it.
/// 0 "Exponential", 1 "exponential", 2 "FixedPoint", 3 "General", 4 "general", 5 "Number",
/// 6 "Fraction"; 0x7FFFFFFF is the answer of a failed format-name lookup.
enum NumberFormat : int {};

/// The result of most operations of the units library. No other value is returned.
enum class ErrorCode : int {
    Success = 0,            ///< done; the out-parameters hold the result
    InvalidArgument = 1,    ///< null or empty argument, unknown name or id, buffer too small, no factor
    NoConfiguration = 3,    ///< no units configuration (never while the library is loaded)
    IncompatibleUnits = 4,  ///< a unit without converter, or two different dimension tags
};

}  // namespace quellmar::platform::core::units
