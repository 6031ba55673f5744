#pragma once

#include <memory>
#include <string_view>

#include <stratolattice/units/unit_converter.h>

#include "units/catalogue.h"

namespace quellmar::platform::core::units::catalogue {

/// Finds the converters of the units that a definition names.
class UnitLookup {
public:
    virtual ~UnitLookup() = default;
    /// The converter of the unit named `name`; null when there is none yet. `known` is set to
    /// whether any unit has that name.
    virtual UnitConverter const* find(std::wstring_view name, bool& known) const = 0;
};

enum class Evaluation {
    Built,    ///< the converter is made
    Waiting,  ///< a named unit has no converter yet
    Invalid,  ///< the definition cannot be read or names no unit
};

/// Evaluates the definition of `unit`, a unit of a group with dimension `tag`, into `out`.
Evaluation evaluate(UnitRow const& unit, Tag const& tag, UnitLookup const& lookup, std::unique_ptr<UnitConverter>& out);

}  // namespace quellmar::platform::core::units::catalogue
