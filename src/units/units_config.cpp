/*
 * Answers lookups by id from one shared configuration: converters, groups by dimension tag, and
 * names. An id packs three one-based fields, the unit in bits 0 to 11, the group in bits 12 to 19
 * and the symbol from bit 20 up, with zero for an absent field. The constructor runs
 * BuildUnitCatalogue before GetInstance hands out the pointer to const. The listing methods return
 * a count and also fill an array if given one.
 */
#include <stratolattice/units/units_config.h>

#include <cwchar>

namespace quellmar::platform::core::units {
namespace {

// 0x3000 is a group id, 0x3005 a unit id, and 0x203005, with symbol bits set, is neither.
bool isGroupId(int id) {
    return (id & 0x000FF000) != 0 && (id & 0x0FF00FFF) == 0;
}
bool isUnitId(int id) {
    return (id & 0x00000FFF) != 0 && (id & 0x0FF00000) == 0;
}

// Builds the configuration while the library loads, so that no later call pays for it.
[[maybe_unused]] UnitsConfig const* const kLoaded = UnitsConfig::GetInstance();

}  // namespace

// Constructed on first use, which makes the configuration safe to call from any static
// initialiser, and destroyed at exit after every object constructed after it.
UnitsConfig const* UnitsConfig::GetInstance() {
    static UnitsConfig const instance;
    // The static object stays the owner, so callers must not delete the pointer.
    return &instance;
}

UnitsConfig::UnitsConfig() {
    BuildUnitCatalogue();
}

UnitsConfig::~UnitsConfig() = default;

UnitConverter const* UnitsConfig::FindConverter(int id) const {
    // An absent field gives -1, which becomes the largest unsigned value and fails the range test
    // below. Symbol bits are masked out, so 0x203005 finds the converter of unit 5 in group 3.
    auto const g = static_cast<unsigned>(((id >> 12) & 0xFF) - 1);
    auto const u = static_cast<unsigned>((id & 0xFFF) - 1);
    if (g >= groups.size() || u >= groups[g].size()) return nullptr;
    return groups[g][u].get();
}

int UnitsConfig::FindUnitGroup(int const (&tag)[7]) const {
    DimTag const key = {tag[0], tag[1], tag[2], tag[3], tag[4], tag[5], tag[6]};
    auto const found = groupsByTag.find(key);
    // 0 stands both for an unregistered tag and for one shared by several groups.
    return found != groupsByTag.end() ? found->second : 0;
}

// A tag that two or more groups register names none of them.
void UnitsConfig::RegisterGroup(DimTag const& tag, int group) {
    auto const [where, inserted] = groupsByTag.emplace(tag, group);
    // The entry stays in the map with 0, so a third group with the same tag cannot claim it.
    if (!inserted) where->second = 0;
}

wchar_t const* UnitsConfig::GetGlobalName(int id) const {
    if (isGroupId(id)) return globalNames.GroupName(static_cast<teGroup>(id));
    if (isUnitId(id)) return globalNames.unitName(static_cast<teType>(id));
    return globalNames.symbolName(static_cast<UnitSymbol>(id));
}

wchar_t const* UnitsConfig::GetGlobalName(NumberFormat format) const {
    return globalNames.numericFormatName(format);
}

ErrorCode UnitsConfig::GetGlobalName(int id, wchar_t* buffer, std::size_t size) const {
    wchar_t const* name = GetGlobalName(id);
    if (buffer == nullptr || name == nullptr) return ErrorCode::InvalidArgument;
    std::size_t const length = std::wcslen(name);
    // size counts wchar_t and must leave room for the terminator: a name of 5 characters needs 6.
    if (size <= length) return ErrorCode::InvalidArgument;
    std::wmemcpy(buffer, name, length + 1);
    return ErrorCode::Success;
}

ErrorCode UnitsConfig::GetGlobalNameLength(int id, std::size_t& length) const {
    wchar_t const* name = GetGlobalName(id);
    if (name == nullptr) return ErrorCode::InvalidArgument;
    // Includes the terminator, so the result can serve directly as the buffer size for
    // GetGlobalName.
    length = std::wcslen(name) + 1;
    return ErrorCode::Success;
}

std::size_t UnitsConfig::GetUnitGroups(int* const out) const {
    // A null out skips the loop, which lets a caller ask for the count, allocate, and call again.
    // The array must hold that many ints; the first id is 0x1000.
    for (std::size_t i = 0; out != nullptr && i < groups.size(); ++i) out[i] = static_cast<int>((i + 1) << 12);
    return groups.size();
}

std::size_t UnitsConfig::GetUnitTypes(int group, int* const units) const {
    std::size_t const n = globalNames.unitCount(static_cast<teGroup>(group));
    // The group's bits are kept in each id, so unit 5 of group 0x3000 becomes 0x3005.
    for (std::size_t i = 0; units != nullptr && i < n; ++i) units[i] = static_cast<int>(i + 1) | group;
    return n;
}

std::size_t UnitsConfig::GetUnitSymbols(int unit, int* const symbols) const {
    std::size_t const n = globalNames.symbolCount(static_cast<teType>(unit));
    // The symbol number goes above the unit's id: symbol 2 of unit 0x3005 is 0x203005.
    for (std::size_t i = 0; symbols != nullptr && i < n; ++i) symbols[i] = static_cast<int>((i + 1) << 20) | unit;
    return n;
}

UnitsGlobalNames const& UnitsConfig::GetGlobalNames() const {
    return globalNames;
}

}  // namespace quellmar::platform::core::units
