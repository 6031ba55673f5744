#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/package/model/instance_tree_node.h>

#include <compare>
#include <vector>

namespace quellmar::stratolattice::package {

/// The path of an instance-tree node: the child indices from the root, first step first. The root's path is
/// empty. Paths order lexicographically as unsigned numbers, a proper prefix before the longer path.
class STRATO_API InstanceTreeNode::PathID {
public:
    PathID() = default;
    /// The parent's indices followed by `index`.
    PathID(const PathID& parent, unsigned int index);
    /// The first `count` values of `indices` (which may be null when `count` is 0).
    PathID(const unsigned int* indices, unsigned int count);

    unsigned int getCount() const { return static_cast<unsigned int>(indices_.size()); }
    /// False, leaving `value` untouched, when `index` is not below the count.
    bool get(unsigned int index, unsigned int& value) const;
    /// The step at `index`, which the caller keeps below the count.
    unsigned int operator[](unsigned int index) const { return indices_[index]; }

    /// The indices in decimal joined by ":", such as "0:12:3"; "" for the root.
    core::UTF8String toString() const;

    friend bool operator==(const PathID& a, const PathID& b) { return a.indices_ == b.indices_; }
    friend std::strong_ordering operator<=>(const PathID& a, const PathID& b) { return a.indices_ <=> b.indices_; }

private:
    std::vector<unsigned int> indices_;
};

}  // namespace quellmar::stratolattice::package
