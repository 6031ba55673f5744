/*
 * Indexes a growing id list, resuming at `seen_`.
 */
#include "package/streams/material_positions.h"

namespace quellmar::stratolattice::package {

void MaterialPositions::update(const std::vector<core::UTF8String>* list) {
    if (list != list_ || (list != nullptr && list->size() < seen_)) {
        positions_.clear();
        list_ = list;
        seen_ = 0;
    }
    if (list == nullptr) return;
    // `emplace` keeps an existing key, so the ids A, B, A leave A at 0 and B at 1.
    for (; seen_ < list->size(); ++seen_) positions_.emplace((*list)[seen_].string(), static_cast<u32>(seen_));
}

}  // namespace quellmar::stratolattice::package
