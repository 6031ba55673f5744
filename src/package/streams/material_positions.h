#pragma once

#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

#include "package/model/name_map.h"

#include <string>
#include <string_view>
#include <vector>

namespace quellmar::stratolattice::package {

/// The first position of each material id in the material writer's list. The list only grows while a package
/// is written, so each update costs only the ids that are new to the table.
class MaterialPositions {
public:
    /// Takes in the ids that `list` holds beyond those seen; another list, or a shorter one, starts afresh.
    void update(const std::vector<core::UTF8String>* list);
    /// The first position of `id`; 0 for an id that the list does not hold.
    u32 positionOf(std::string_view id) const {
        const auto found = positions_.find(id);
        return found != positions_.end() ? found->second : 0;
    }

private:
    NameMap<std::string, u32> positions_;
    const std::vector<core::UTF8String>* list_ = nullptr;
    std::size_t seen_ = 0;
};

}  // namespace quellmar::stratolattice::package
