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
///
/// A path shares its steps with the path it was made from, so the paths of every node of a tree take memory
/// linear in the tree's size, whatever its depth. Copies are cheap and behave as deep copies: a path never
/// changes once made. Reading a step by position walks towards the root; `getIndices` gives all of them.
class STRATO_API InstanceTreeNode::PathID {
public:
    PathID() = default;
    /// The parent's indices followed by `index`.
    PathID(const PathID& parent, unsigned int index);
    /// The first `count` values of `indices` (which may be null when `count` is 0).
    PathID(const unsigned int* indices, unsigned int count);
    PathID(const PathID& other);
    PathID(PathID&& other) noexcept : last_(other.last_) { other.last_ = nullptr; }
    PathID& operator=(const PathID& other);
    PathID& operator=(PathID&& other) noexcept;
    ~PathID();

    unsigned int getCount() const;
    /// False, leaving `value` untouched, when `index` is not below the count.
    bool get(unsigned int index, unsigned int& value) const;
    /// The step at `index`, which the caller keeps below the count.
    unsigned int operator[](unsigned int index) const;
    /// Every step, first step first.
    std::vector<unsigned int> getIndices() const;

    /// The indices in decimal joined by ":", such as "0:12:3"; "" for the root.
    core::UTF8String toString() const;

    friend STRATO_API bool operator==(const PathID& a, const PathID& b);
    friend STRATO_API std::strong_ordering operator<=>(const PathID& a, const PathID& b);

    /// Library-internal: the shared record of one step.
    struct Step;
    /// Library-internal: asks the processor for the last step ahead of its use.
    void prefetch() const;
    /// Library-internal: every step, first step first, into `out`, which has room for `getCount()` of them.
    void copyIndices(unsigned int* out) const;

private:
    const Step* last_ = nullptr;
};

}  // namespace quellmar::stratolattice::package
