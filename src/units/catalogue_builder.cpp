#include <stratolattice/units/units_config.h>

#include <vector>

#include "units/catalogue.h"
#include "units/unit_definition.h"

namespace quellmar::platform::core::units {
namespace {

using catalogue::Evaluation;
using catalogue::GroupRow;
using catalogue::UnitRow;

// A definition reaches another unit through that unit's place, found by its name.
class PlaceLookup : public catalogue::UnitLookup {
public:
    PlaceLookup(UnitsGlobalNames const& names, UnitsConfig const& config) : names(names), config(config) {}

    UnitConverter const* find(std::wstring_view name, bool& known) const override {
        wchar_t key[64];
        known = false;
        if (name.size() >= std::size(key)) return nullptr;
        name.copy(key, name.size());
        key[name.size()] = L'\0';
        int const id = names.unit(key);
        known = id != 0;
        return known ? config.FindConverter(id) : nullptr;
    }

private:
    UnitsGlobalNames const& names;
    UnitsConfig const& config;
};

struct Pending {
    GroupRow const* group;
    UnitRow const* unit;
};

// Stores a unit's converter in its group's slots, unless its id lies outside the group.
void place(std::vector<std::unique_ptr<UnitConverter const>>& slots, GroupRow const& group, UnitRow const& unit,
           std::unique_ptr<UnitConverter> converter) {
    auto const index = static_cast<std::size_t>((unit.id & 0xFFF) - 1);
    if ((unit.id & ~0xFFF) == group.id && index < slots.size()) slots[index] = std::move(converter);
}

}  // namespace

// Every group is sized and registered first; then the units are built in passes, each unit as
// soon as the units that its definition names stand. A row that cannot be built (a definition
// that names no unit or cannot be read, an id outside its group) leaves its place empty.
void UnitsConfig::BuildUnitCatalogue() {
    std::vector<Pending> pending;
    catalogue::forEachGroup([&](GroupRow const& group) {
        std::size_t const index = static_cast<std::size_t>(group.id >> 12) - 1;
        if (groups.size() <= index) groups.resize(index + 1);
        groups[index].resize(group.units.size());
        RegisterGroup(group.tag, group.id);
        for (UnitRow const& unit : group.units) pending.push_back({&group, &unit});
    });
    PlaceLookup const lookup(globalNames, *this);
    auto const settled = [&](Pending const& entry) {
        std::unique_ptr<UnitConverter> converter;
        Evaluation const outcome = catalogue::evaluate(*entry.unit, entry.group->tag, lookup, converter);
        if (outcome == Evaluation::Waiting) return false;
        if (outcome == Evaluation::Built) {
            place(groups[static_cast<std::size_t>(entry.group->id >> 12) - 1], *entry.group, *entry.unit,
                  std::move(converter));
        }
        return true;
    };
    while (std::erase_if(pending, settled) != 0) {
    }
}

}  // namespace quellmar::platform::core::units
