/*
 * Answers questions about an instance tree without changing it. Counting and depth run over the
 * whole subtree through `forEachNode`, while the path functions step down from `root` one child
 * index at a time. Paths are therefore read relative to the `root` argument.
 */
#include <stratolattice/package/model/instance_tree_algorithm.h>

#include "package/model/instance_tree_walk.h"

#include <memory>
#include <vector>

namespace quellmar::stratolattice::package {

using core::math::IAffineTransform;

void InstanceTreeAlgorithm::forEachNode(const InstanceTreeNode& node,
                                        const std::function<void(const InstanceTreeNode&)>& visit) {
    // The walk also reports the inherited visibility, which is dropped here.
    treewalk::forEachNode(node, [&visit](const InstanceTreeNode& current, bool) { visit(current); });
}

int InstanceTreeAlgorithm::size(const InstanceTreeNode& node) {
    int count = 0;
    forEachNode(node, [&count](const InstanceTreeNode&) { ++count; });
    return count;
}

// Counts levels below `node`: if its path has 2 indices and the longest path beneath it has 5, the
// depth is 3. A node without children gives 0.
int InstanceTreeAlgorithm::depth(const InstanceTreeNode& node) {
    const auto base = static_cast<int>(node.getPathID().getCount());
    int deepest = 0;
    forEachNode(node, [&](const InstanceTreeNode& n) {
        const int d = static_cast<int>(n.getPathID().getCount()) - base;
        if (d > deepest) deepest = d;
    });
    return deepest;
}

// An empty path gives `root` itself; an index without a child gives null.
const InstanceTreeNode* InstanceTreeAlgorithm::getNode(const InstanceTreeNode& root,
                                                       const InstanceTreeNode::PathID& path) {
    const InstanceTreeNode* current = &root;
    for (const unsigned int index : path.getIndices()) {
        InstanceTreeNode* child = nullptr;
        if (!current->getChild(index, child)) return nullptr;
        current = child;
    }
    return current;
}

// One hidden node on the way hides all below it. Where the path leaves the tree, the answer is
// that of the last node reached.
bool InstanceTreeAlgorithm::isVisible(const InstanceTreeNode& root, const InstanceTreeNode::PathID& path) {
    bool visible = root.isVisible();
    const InstanceTreeNode* current = &root;
    InstanceTreeNode* child = nullptr;
    for (const unsigned int index : path.getIndices()) {
        if (!current->getChild(index, child)) break;
        current = child;
        visible = visible && current->isVisible();
    }
    return visible;
}

// A node's path starts at the top of its tree, so `root` must be that top node.
bool InstanceTreeAlgorithm::isVisible(const InstanceTreeNode& root, const InstanceTreeNode& node) {
    return isVisible(root, node.getPathID());
}

// The caller owns the result. A path that leaves the tree gives the transform of the last node
// reached.
IAffineTransform* InstanceTreeAlgorithm::makeLocalToWorldTransform(const InstanceTreeNode& root,
                                                                   const InstanceTreeNode::PathID& path) {
    const float tolerance = core::math::Vector<float>::GetResabs();
    const core::math::IdentityTransform identity;
    // Multiplying by the identity gives a new object even for an empty path, so the caller never
    // receives the root's own transform.
    std::unique_ptr<IAffineTransform> world{IAffineTransform::mult(root.getLocalTransform(), &identity, tolerance)};
    const InstanceTreeNode* current = &root;
    InstanceTreeNode* child = nullptr;
    for (const unsigned int index : path.getIndices()) {
        if (!current->getChild(index, child)) break;
        current = child;
        // The node's local transform is the first factor and the product of its ancestors the
        // second; swapping them would change the result. The product is complete before `reset`
        // frees the old one.
        world.reset(IAffineTransform::mult(current->getLocalTransform(), world.get(), tolerance));
    }
    return world.release();
}

}  // namespace quellmar::stratolattice::package
