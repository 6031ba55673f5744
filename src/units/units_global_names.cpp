/*
 * Builds two-way tables between names and numeric ids for unit groups, units, symbols and number
 * formats, then answers const lookups from them. The constructor fills everything from the
 * catalogue and kNumberFormats; the four loads read none of each other's maps, so their order is
 * free. The id-to-name tables hold pointers, not text, so the catalogue's strings must outlive
 * this object. A miss is told by 0, null or kNoNumberFormat, depending on the lookup.
 */
#include <stratolattice/units/units_global_names.h>

#include <type_traits>

#include "units/catalogue.h"
#include "units/number_formats.h"

namespace quellmar::platform::core::units {
namespace {

using catalogue::GroupRow;
using catalogue::UnitRow;

// The key and `missing` are not deduced, so plain 0 and nullptr convert to the map's own types.
// Using find leaves the map unchanged on a miss.
template <class Map>
auto lookup(Map const& map, typename Map::key_type key, typename Map::mapped_type missing) {
    auto const found = map.find(key);
    return found != map.end() ? found->second : missing;
}

}  // namespace

// Orders by text rather than by pointer address, and is case-sensitive. A prefix sorts first
// because its terminator is the smallest value: L"m" comes before L"mm". Equal texts reach the
// terminator together and give false, as a map's ordering requires.
bool UnitsGlobalNames::NameOrder::operator()(wchar_t const* a, wchar_t const* b) const {
    // clang-tidy takes wchar_t for a signed char here.
    // NOLINTBEGIN(bugprone-signed-char-misuse)
    for (;; ++a, ++b) {
        auto const ca = static_cast<std::make_unsigned_t<wchar_t>>(*a);
        auto const cb = static_cast<std::make_unsigned_t<wchar_t>>(*b);
        if (ca != cb) return ca < cb;
        if (ca == 0) return false;
    }
    // NOLINTEND(bugprone-signed-char-misuse)
}

UnitsGlobalNames::UnitsGlobalNames() {
    loadGroups();
    loadUnits();
    loadSymbols();
    loadNumberFormats();
}

UnitsGlobalNames::~UnitsGlobalNames() = default;

// Inserting a key that is present keeps the first entry: a unit's first name stays its name.
void UnitsGlobalNames::loadGroups() {
    if (groupsLoaded) return;
    catalogue::forEachGroup([&](GroupRow const& group) {
        groupsByName.emplace(group.name, group.id);
        groupNames.emplace(group.id, group.name);
        unitCounts.emplace(group.id, group.units.size());
    });
    // The flag stays false when nothing was loaded, so an empty catalogue does not count as done.
    groupsLoaded = !groupsByName.empty();
}

void UnitsGlobalNames::loadUnits() {
    if (unitsLoaded) return;
    catalogue::forEachGroup([&](GroupRow const& group) {
        for (UnitRow const& unit : group.units) {
            // The order matters: the name goes in first, so unitNames keeps it, while the alias
            // only adds a second key to unitsByName.
            for (wchar_t const* name : {unit.name, unit.alias}) {
                if (name == nullptr) continue;
                unitsByName.emplace(name, unit.id);
                unitNames.emplace(unit.id, name);
            }
            symbolCounts.emplace(unit.id, static_cast<std::size_t>(catalogue::symbolCount(unit)));
        }
    });
    unitsLoaded = !unitsByName.empty();
}

// Symbol 1 is the unit's first name; a unit with unnamed symbols has none in the tables.
void UnitsGlobalNames::loadSymbols() {
    if (symbolsLoaded) return;
    catalogue::forEachGroup([&](GroupRow const& group) {
        for (UnitRow const& unit : group.units) {
            if (unit.unnamedSymbols != 0) continue;
            int number = 1;
            auto const add = [&](wchar_t const* name) {
                // The symbol number sits above the 20 bits of the unit id: symbol 2 of unit 0x1005
                // is 0x201005. Null entries never reach this line, so numbers have no gaps. When
                // two symbols share a text, symbolsByName keeps the first id, but symbolNames
                // still names both.
                int const id = (number++ << 20) | unit.id;
                symbolsByName.emplace(name, id);
                symbolNames.emplace(id, name);
            };
            add(unit.name);
            for (wchar_t const* name : unit.symbols) {
                if (name != nullptr) add(name);
            }
        }
    });
    symbolsLoaded = !symbolsByName.empty();
}

void UnitsGlobalNames::loadNumberFormats() {
    if (formatsLoaded) return;
    for (NumberFormatRow const& row : kNumberFormats) {
        formatsByName.emplace(row.name, row.format);
        formatNames.emplace(row.format, row.name);
    }
    formatsLoaded = !formatsByName.empty();
}

// Null is checked first because the map's ordering reads through the pointer.
teType UnitsGlobalNames::unit(wchar_t const* name) const {
    return static_cast<teType>(name != nullptr ? lookup(unitsByName, name, 0) : 0);
}

teGroup UnitsGlobalNames::group(wchar_t const* name) const {
    return static_cast<teGroup>(name != nullptr ? lookup(groupsByName, name, 0) : 0);
}

UnitSymbol UnitsGlobalNames::symbol(wchar_t const* name) const {
    return static_cast<UnitSymbol>(name != nullptr ? lookup(symbolsByName, name, 0) : 0);
}

// A miss is kNoNumberFormat here, not the 0 of the lookups above, so callers must compare with
// that.
NumberFormat UnitsGlobalNames::GetNumericFormat(wchar_t const* name) const {
    return static_cast<NumberFormat>(name != nullptr ? lookup(formatsByName, name, kNoNumberFormat) : kNoNumberFormat);
}

wchar_t const* UnitsGlobalNames::unitName(teType unit) const {
    return lookup(unitNames, unit, nullptr);
}
wchar_t const* UnitsGlobalNames::GroupName(teGroup group) const {
    return lookup(groupNames, group, nullptr);
}
wchar_t const* UnitsGlobalNames::symbolName(UnitSymbol symbol) const {
    return lookup(symbolNames, symbol, nullptr);
}

wchar_t const* UnitsGlobalNames::numericFormatName(NumberFormat format) const {
    return lookup(formatNames, format, nullptr);
}

std::size_t UnitsGlobalNames::unitCount(teGroup group) const {
    return lookup(unitCounts, group, 0);
}
std::size_t UnitsGlobalNames::symbolCount(teType unit) const {
    return lookup(symbolCounts, unit, 0);
}
std::size_t UnitsGlobalNames::GroupCount() const {
    return groupsByName.size();
}

}  // namespace quellmar::platform::core::units
