#pragma once

#include <array>
#include <span>

// The compiled-in unit catalogue: one row per unit, grouped by kind of quantity. Everything the
// library knows of a unit (its id, names, symbols, converter) follows from its row; the counts and
// name tables are taken from the rows when the configuration is built.
//
// A definition is one of:
//   "base"                       factor 1 with the group's dimension tag
//   "base <f>"                   factor f with the group's dimension tag
//   "linear <f> <o>"             base value = value * f + o, with the group's tag
//   "prefixed <Unit>"            the unit's name is a decimal prefix and <Unit>: 10^k * Unit
//   an expression                numbers, unit names, "*", "/", "(", ")" and "1024^n", applied
//                                from left to right, a parenthesised operand first
// A unit name in an expression stands for that unit's converter (for an offset scale its factor
// and tag only); a number for a dimensionless factor, the double nearest its decimal text.
namespace quellmar::platform::core::units::catalogue {

/// Symbol 1 of a unit is its first name; these are its symbols from 2 on, unused slots null.
using Symbols = std::array<wchar_t const*, 9>;

struct UnitRow {
    int id;
    wchar_t const* name;
    Symbols symbols;
    wchar_t const* definition;
    wchar_t const* alias = nullptr;  ///< a second name; the first name stays the unit's name
    int unnamedSymbols = 0;          ///< a declared symbol count of symbols without names, if not 0
};

/// Exponents of length, mass, time, electric current, temperature, amount of substance and
/// luminous intensity.
using Tag = std::array<int, 7>;

struct GroupRow {
    int id;  ///< the group number << 12
    wchar_t const* name;
    Tag tag;
    std::span<UnitRow const> units;  ///< in id order, unit numbers 1 to the count
};

// The groups in group-number order, in four parts.
std::span<GroupRow const> spaceGroups();      // 1 to 4
std::span<GroupRow const> matterGroups();     // 5 to 22
std::span<GroupRow const> mechanicsGroups();  // 23 to 40
std::span<GroupRow const> otherGroups();      // 41 to 73

/// Calls `visit(GroupRow const&)` for every group, in group order.
template <class Visit>
void forEachGroup(Visit&& visit) {
    for (auto part : {spaceGroups(), matterGroups(), mechanicsGroups(), otherGroups()}) {
        for (GroupRow const& group : part) visit(group);
    }
}

/// The number of symbols a unit declares.
inline int symbolCount(UnitRow const& unit) {
    if (unit.unnamedSymbols != 0) return unit.unnamedSymbols;
    int count = 1;
    for (wchar_t const* symbol : unit.symbols) count += symbol != nullptr ? 1 : 0;
    return count;
}

}  // namespace quellmar::platform::core::units::catalogue
