/*
 * Puts argument checks and ErrorCode results around the unit tables. Calls that take a name go
 * through resolve to the UnitsGlobalNames held by the UnitsConfig singleton. Calls that go from
 * one id to another work by masks: bits 0 to 11 tell the unit within its group, bits 12 to 19 the
 * group, and the bits from 20 up the symbol. The rest forward to UnitsConfig.
 */
#include <stratolattice/units/units_utilities.h>

#include <cwchar>

#include <stratolattice/units/units_config.h>

#include "units/number_formats.h"

namespace quellmar::platform::core::units {
namespace {

UnitsGlobalNames const* names() {
    UnitsConfig const* config = UnitsConfig::GetInstance();
    return config != nullptr ? &config->GetGlobalNames() : nullptr;
}

// Resolves a name through one of the name lookups, where 0 (or `missing`) means no such name.
template <class Id, class Lookup>
ErrorCode resolve(wchar_t const* name, Id& out, Lookup lookup, int missing = 0) {
    // Tested before the configuration, so a null or empty name gives InvalidArgument even when
    // there is no configuration.
    if (name == nullptr || name[0] == L'\0') return ErrorCode::InvalidArgument;
    UnitsGlobalNames const* tables = names();
    if (tables == nullptr) return ErrorCode::NoConfiguration;
    Id const id = (tables->*lookup)(name);
    if (static_cast<int>(id) == missing) return ErrorCode::InvalidArgument;
    // Written only on success, so the caller's value survives a failed lookup.
    out = id;
    return ErrorCode::Success;
}

}  // namespace

ErrorCode UnitsUtilities::GetUnitType(wchar_t const* name, teType& unit) {
    return resolve(name, unit, &UnitsGlobalNames::unit);
}

ErrorCode UnitsUtilities::GetUnitGroup(wchar_t const* name, teGroup& group) {
    return resolve(name, group, &UnitsGlobalNames::group);
}

ErrorCode UnitsUtilities::GetUnitSymbol(wchar_t const* name, UnitSymbol& symbol) {
    return resolve(name, symbol, &UnitsGlobalNames::symbol);
}

ErrorCode UnitsUtilities::GetNumericFormat(wchar_t const* name, NumberFormat& format) {
    return resolve(name, format, &UnitsGlobalNames::GetNumericFormat, kNoNumberFormat);
}

ErrorCode UnitsUtilities::GetUnitGroup(teType unit, teGroup& group) {
    if (!IsUnit(unit)) return ErrorCode::InvalidArgument;
    // Unit 0x1005 gives group 0x1000. An id such as 0x005 passes IsUnit but has no group bits; it
    // ends in InvalidArgument with `group` already set to 0.
    group = static_cast<teGroup>(unit & 0xFF000);
    return group != 0 ? ErrorCode::Success : ErrorCode::InvalidArgument;
}

ErrorCode UnitsUtilities::GetUnitType(UnitSymbol symbol, teType& unit) {
    if (!IsUnitSymbol(symbol)) return ErrorCode::InvalidArgument;
    // Drops the symbol number: 0x201005 becomes 0x1005.
    unit = static_cast<teType>(symbol & 0xFFFFF);
    return ErrorCode::Success;
}

ErrorCode UnitsUtilities::GetGlobalName(int id, wchar_t* buffer, std::size_t size) {
    return UnitsConfig::GetInstance()->GetGlobalName(id, buffer, size);
}

ErrorCode UnitsUtilities::GetGlobalName(NumberFormat format, wchar_t* buffer, std::size_t size) {
    return Copy(UnitsConfig::GetInstance()->GetGlobalName(format), buffer, size);
}

ErrorCode UnitsUtilities::GetGlobalNameLength(int id, std::size_t& length) {
    return UnitsConfig::GetInstance()->GetGlobalNameLength(id, length);
}

ErrorCode UnitsUtilities::GetGlobalNameLength(NumberFormat format, std::size_t& length) {
    wchar_t const* name = UnitsConfig::GetInstance()->GetGlobalName(format);
    // The length counts the terminator, so it is the smallest `size` that Copy accepts for this
    // name: 3 for a two-letter one.
    length = name != nullptr ? std::wcslen(name) + 1 : 0;
    return name != nullptr ? ErrorCode::Success : ErrorCode::InvalidArgument;
}

std::size_t UnitsUtilities::GetUnitGroups(int* const groups) {
    return UnitsConfig::GetInstance()->GetUnitGroups(groups);
}

std::size_t UnitsUtilities::GetUnitTypes(int group, int* const units) {
    return UnitsConfig::GetInstance()->GetUnitTypes(group, units);
}

std::size_t UnitsUtilities::GetUnitSymbols(int unit, int* const symbols) {
    return UnitsConfig::GetInstance()->GetUnitSymbols(unit, symbols);
}

// Looks at the bits alone, not at the tables: 0x1000 passes, while 0x1005 fails for its unit bits.
// IsUnit works the same way, so a true result does not mean that the id is known.
bool UnitsUtilities::IsGroup(int id) {
    return (id & 0x000FF000) != 0 && (id & 0x0FF00FFF) == 0;
}
bool UnitsUtilities::IsUnit(int id) {
    return (id & 0x00000FFF) != 0 && (id & 0x0FF00000) == 0;
}

// Unlike the two tests above, this one needs a table entry, so it is false without a configuration
// and for symbols that have no name.
bool UnitsUtilities::IsUnitSymbol(int id) {
    UnitsGlobalNames const* tables = names();
    return tables != nullptr && (id & 0x0FF00000) != 0 && tables->symbolName(static_cast<UnitSymbol>(id)) != nullptr;
}

ErrorCode UnitsUtilities::Copy(wchar_t const* source, wchar_t* destination, std::size_t size) {
    if (source == nullptr || destination == nullptr) return ErrorCode::InvalidArgument;
    std::size_t const length = std::wcslen(source);
    // A size equal to the length is refused too, as the terminator needs a place. Nothing is cut
    // short: on failure the destination is left untouched.
    if (size <= length) return ErrorCode::InvalidArgument;
    std::wmemcpy(destination, source, length + 1);
    return ErrorCode::Success;
}

}  // namespace quellmar::platform::core::units
