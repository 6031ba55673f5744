#pragma once

#include <cstddef>

#include <stratolattice/core/export.h>
#include <stratolattice/units/unit_ids.h>

namespace quellmar::platform::core::units {

/// Static entry points over the units configuration: names to ids, names into caller buffers,
/// enumeration of groups, units and symbols, and classification of ids. Name matching is exact
/// and case-sensitive. Out-parameters are written only on success unless stated otherwise.
/// Allocates nothing; any thread may call.
class STRATO_API UnitsUtilities {
public:
    /// The unit of `name` (either name of a unit with two). InvalidArgument for a null, empty or
    /// unknown name.
    static ErrorCode GetUnitType(wchar_t const* name, teType& unit);
    /// The group of `name`. InvalidArgument for a null, empty or unknown name.
    static ErrorCode GetUnitGroup(wchar_t const* name, teGroup& group);
    /// The symbol of `name`. InvalidArgument for a null, empty or unknown name.
    static ErrorCode GetUnitSymbol(wchar_t const* name, UnitSymbol& symbol);
    /// The number format of `name`. InvalidArgument for a null, empty or unknown name.
    static ErrorCode GetNumericFormat(wchar_t const* name, NumberFormat& format);

    /// `group` = unit & 0xFF000 for an id that passes the unit test (no table is read).
    /// InvalidArgument, `group` untouched, for any other id; InvalidArgument with `group` = 0 for
    /// a unit id without group bits.
    static ErrorCode GetUnitGroup(teType unit, teGroup& group);
    /// `unit` = symbol & 0xFFFFF for a named symbol; InvalidArgument, `unit` untouched, otherwise.
    static ErrorCode GetUnitType(UnitSymbol symbol, teType& unit);

    /// UnitsConfig::GetGlobalName(id, buffer, size).
    static ErrorCode GetGlobalName(int id, wchar_t* buffer, std::size_t size);
    /// The format's name with its terminating null into `buffer` of `size` code units.
    /// InvalidArgument, nothing written, for a null buffer, a format without name or a short buffer.
    static ErrorCode GetGlobalName(NumberFormat format, wchar_t* buffer, std::size_t size);
    /// UnitsConfig::GetGlobalNameLength(id, length).
    static ErrorCode GetGlobalNameLength(int id, std::size_t& length);
    /// `length` = the format name's length + 1; for a format without name `length` = 0 and
    /// InvalidArgument.
    static ErrorCode GetGlobalNameLength(NumberFormat format, std::size_t& length);

    /// UnitsConfig::GetUnitGroups: 73, and the group ids when `groups` is not null.
    static std::size_t GetUnitGroups(int* const groups);
    /// UnitsConfig::GetUnitTypes. `units` must hold the count; nothing checks its size.
    static std::size_t GetUnitTypes(int group, int* const units);
    /// UnitsConfig::GetUnitSymbols. `symbols` must hold the count; nothing checks its size.
    static std::size_t GetUnitSymbols(int unit, int* const symbols);

    /// (id & 0x000FF000) != 0 and (id & 0x0FF00FFF) == 0.
    static bool IsGroup(int id);
    /// (id & 0x00000FFF) != 0 and (id & 0x0FF00000) == 0.
    static bool IsUnit(int id);
    /// A symbol id whose name the tables hold.
    static bool IsUnitSymbol(int id);

private:
    /// Copies `source` with its terminating null when `size` exceeds its length; InvalidArgument,
    /// nothing written, otherwise or for a null pointer.
    static ErrorCode Copy(wchar_t const* source, wchar_t* destination, std::size_t size);
};

}  // namespace quellmar::platform::core::units
