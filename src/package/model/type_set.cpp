/*
 * Adds entries to a type set without duplicates, in the order of their first adding, and orders
 * single entries by class, then type, then version.
 */
#include <stratolattice/package/model/type_set.h>

#include <algorithm>

namespace quellmar::stratolattice::package {

bool operator<(const TypeSetEntry& a, const TypeSetEntry& b) {
    if (a.class_ != b.class_) return a.class_ < b.class_;
    if (a.type_ != b.type_) return a.type_ < b.type_;
    return a.version_ < b.version_;
}

// A duplicate also gives true, so the result does not tell whether the set grew.
bool TypeSet::addTypeSetEntry(const TypeSetEntry& entry) {
    if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end()) entries_.push_back(entry);
    return true;
}

bool TypeSet::getTypeSetEntry(u32 index, TypeSetEntry& out) const {
    if (index >= entries_.size()) return false;
    out = entries_[index];
    return true;
}

}  // namespace quellmar::stratolattice::package
