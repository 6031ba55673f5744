#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/transform.h>
#include <stratolattice/package/model/instance_tree_node.h>

#include <functional>

namespace quellmar::stratolattice::package {

/// Queries over an instance tree; none of them recurses, so trees of any depth work.
struct STRATO_API InstanceTreeAlgorithm {
    /// Nodes in the subtree, the node included.
    static int size(const InstanceTreeNode& node);
    /// The largest path length below `node` minus the node's own; 0 for a node without children.
    static int depth(const InstanceTreeNode& node);
    /// The node that the path leads to from `root`; `root` for the empty path; null when a step is missing.
    static const InstanceTreeNode* getNode(const InstanceTreeNode& root, const InstanceTreeNode::PathID& path);
    /// The flags of the nodes along the path ANDed, root included; a missing step ends the walk.
    static bool isVisible(const InstanceTreeNode& root, const InstanceTreeNode::PathID& path);
    static bool isVisible(const InstanceTreeNode& root, const InstanceTreeNode& node);
    /// A new transform, owned by the caller, from the node's local space to world space: the deepest local
    /// transform applies first, the root's last. A missing step ends the walk at the deepest existing node.
    static core::math::IAffineTransform* makeLocalToWorldTransform(const InstanceTreeNode& root,
                                                                   const InstanceTreeNode::PathID& path);

    /// Library-internal: visits `node` and then its subtree in pre-order, children in index order.
    static void forEachNode(const InstanceTreeNode& node, const std::function<void(const InstanceTreeNode&)>& visit);
};

}  // namespace quellmar::stratolattice::package
