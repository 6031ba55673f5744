#pragma once

#include <stratolattice/package/model/fragment.h>
#include <stratolattice/package/model/instance.h>
#include <stratolattice/package/model/instance_tree_node.h>

#include <memory>
#include <vector>

namespace quellmar::stratolattice::package {

/// The record behind a node. One record serves every kind: an inner node uses only the children, a leaf only
/// the entries and either the fragments or the instance.
struct InstanceTreeNode::Impl {
    NodeType type;
    PathID path;
    core::math::TransformValue local;
    u64 databaseID = 0;
    bool visible = true;
    std::vector<InstanceTreeNode*> children;  // owned; freed by the node's destructor
    std::vector<u32> entries;
    std::vector<Fragment> fragments;
    std::unique_ptr<Instance> instance;

    bool isLeaf() const { return type != InnerNode; }
    /// The entry kind that a leaf keeps; none for an inner node.
    bool keeps(u32 kind) const { return type != InnerNode && kind + 1 == static_cast<u32>(type); }
};

}  // namespace quellmar::stratolattice::package
