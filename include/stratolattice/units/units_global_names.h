#pragma once

#include <cstddef>
#include <map>

#include <stratolattice/core/export.h>
#include <stratolattice/units/unit_ids.h>

namespace quellmar::platform::core::units {

/// The name tables of the catalogue: every group, unit, unit symbol and number format by its name
/// and back. Names are exact and case-sensitive. Returned names point into the library's static
/// tables and stay valid while the library is loaded. Read-only once built; any thread may call.
class STRATO_API UnitsGlobalNames {
public:
    UnitsGlobalNames(UnitsGlobalNames const&) = delete;
    UnitsGlobalNames& operator=(UnitsGlobalNames const&) = delete;

    /// The unit id of `name` (either name of a unit with two); 0 when null or unknown.
    teType unit(wchar_t const* name) const;
    /// The group id of `name`; 0 when null or unknown.
    teGroup group(wchar_t const* name) const;
    /// The symbol id of `name`; 0 when null or unknown.
    UnitSymbol symbol(wchar_t const* name) const;
    /// The format of `name`; 0x7FFFFFFF when null or unknown.
    NumberFormat GetNumericFormat(wchar_t const* name) const;

    /// The unit's first name; null for an id that is not a unit id of the catalogue.
    wchar_t const* unitName(teType unit) const;
    /// The group's name; null for an id that is not a group id of the catalogue.
    wchar_t const* GroupName(teGroup group) const;
    /// The symbol's name; null for an id that is not a named symbol of the catalogue.
    wchar_t const* symbolName(UnitSymbol symbol) const;
    /// The format's name; null for a value that is no format.
    wchar_t const* numericFormatName(NumberFormat format) const;

    /// The group's unit count; 0 for an id that is not a group id.
    std::size_t unitCount(teGroup group) const;
    /// The unit's declared symbol count; 0 for an id that is not a unit id.
    std::size_t symbolCount(teType unit) const;
    /// The number of groups (73).
    std::size_t GroupCount() const;

    /// Orders names code unit by code unit as unsigned values, a prefix first.
    struct NameOrder {
        bool operator()(wchar_t const* a, wchar_t const* b) const;
    };

private:
    friend class UnitsConfig;
    UnitsGlobalNames();
    ~UnitsGlobalNames();

    void loadGroups();
    void loadUnits();
    void loadSymbols();
    void loadNumberFormats();

    using ByName = std::map<wchar_t const*, int, NameOrder>;
    using NameOf = std::map<int, wchar_t const*>;

    ByName unitsByName;
    NameOf unitNames;
    ByName groupsByName;
    NameOf groupNames;
    ByName symbolsByName;
    NameOf symbolNames;
    ByName formatsByName;
    NameOf formatNames;
    std::map<int, std::size_t> unitCounts;
    std::map<int, std::size_t> symbolCounts;
    bool groupsLoaded = false;
    bool unitsLoaded = false;
    bool symbolsLoaded = false;
    bool formatsLoaded = false;
};

}  // namespace quellmar::platform::core::units
