#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include <stratolattice/core/export.h>
#include <stratolattice/units/unit_converter.h>
#include <stratolattice/units/unit_ids.h>
#include <stratolattice/units/units_global_names.h>

namespace quellmar::platform::core::units {

/// The one units configuration: a converter for each of the catalogue's units, the map from
/// dimension tags to groups, and the name tables. Built once, on the first call of GetInstance
/// (the library makes that call while it loads, and a host's own static initialiser may make it
/// earlier); read-only afterwards, so any number of threads may use it; destroyed at unload.
/// Callers only borrow pointers into it.
class STRATO_API UnitsConfig {
public:
    UnitsConfig(UnitsConfig const&) = delete;
    UnitsConfig& operator=(UnitsConfig const&) = delete;

    /// The configuration; never null, the same pointer on every call.
    static UnitsConfig const* GetInstance();

    /// The converter of the unit that `id` names (a unit or a symbol id; bits 20-31 play no part),
    /// or null. Owned by the configuration.
    UnitConverter const* FindConverter(int id) const;
    /// The group registered for `tag`; 0 for a tag of no group or of more than one group.
    int FindUnitGroup(int const (&tag)[7]) const;

    /// The name of the group, unit or symbol `id` (read as a group id when it passes the group
    /// test, else as a unit id when it passes the unit test, else as a symbol id); null if none.
    wchar_t const* GetGlobalName(int id) const;
    /// The name of `format`; null if none.
    wchar_t const* GetGlobalName(NumberFormat format) const;
    /// Copies the name of `id` with its terminating null into `buffer` of `size` code units.
    /// InvalidArgument, nothing written, for a null buffer, an unknown id or size <= its length.
    ErrorCode GetGlobalName(int id, wchar_t* buffer, std::size_t size) const;
    /// `length` = the name's length + 1; InvalidArgument, `length` untouched, for an unknown id.
    ErrorCode GetGlobalNameLength(int id, std::size_t& length) const;
    /// 73; with a non-null array, first writes the 73 group ids in order.
    std::size_t GetUnitGroups(int* const groups) const;
    /// The unit count of `group` (0 unless a group id); fills `units` with its unit ids if not null.
    std::size_t GetUnitTypes(int group, int* const units) const;
    /// The declared symbol count of `unit` (0 unless a unit id); fills `symbols` if not null.
    std::size_t GetUnitSymbols(int unit, int* const symbols) const;

    /// The name tables.
    UnitsGlobalNames const& GetGlobalNames() const;

private:
    using DimTag = std::array<int, 7>;

    UnitsConfig();
    ~UnitsConfig();

    void BuildUnitCatalogue();
    void RegisterGroup(DimTag const& tag, int group);

    std::vector<std::vector<std::unique_ptr<UnitConverter const>>> groups;
    std::map<DimTag, int> groupsByTag;
    UnitsGlobalNames globalNames;
};

}  // namespace quellmar::platform::core::units
