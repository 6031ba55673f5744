#pragma once

#include <stratolattice/package/model/instance_tree_node.h>

#include <utility>
#include <vector>

// The one walk over an instance tree: an explicit stack, so that trees of any depth work.
namespace quellmar::stratolattice::package::treewalk {

/// Calls `visit(node, visible)` for `root` and its subtree in pre-order, children in index order, where
/// `visible` is the node's own flag ANDed with those of its ancestors. `Node` is `InstanceTreeNode`, or the
/// same const.
template <typename Node, typename Visit>
void forEachNode(Node& root, Visit&& visit) {
    std::vector<std::pair<Node*, bool>> stack{{&root, true}};
    while (!stack.empty()) {
        auto [node, inherited] = stack.back();
        stack.pop_back();
        const bool visible = inherited && node->isVisible();
        visit(*node, visible);
        for (u32 i = node->getChildCount(); i-- > 0;) {
            InstanceTreeNode* child = nullptr;
            if (node->getChild(i, child)) stack.emplace_back(child, visible);
        }
    }
}

}  // namespace quellmar::stratolattice::package::treewalk
