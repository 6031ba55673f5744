/*
 * Attaches content to leaves: fragments to geometry nodes, a single instance to camera and light
 * nodes. Each setter checks the node type and returns false on a mismatch. The forms that take
 * `root` first compute the node's world transform from it and store that result, so later changes
 * to the tree's transforms do not reach the stored item. `cloneTree` rebuilds a tree through these
 * same methods.
 */
#include <stratolattice/package/model/fragment.h>
#include <stratolattice/package/model/instance.h>
#include <stratolattice/package/model/instance_tree_algorithm.h>
#include <stratolattice/package/model/instance_tree_node.h>

#include "package/model/instance_tree_node_impl.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The fragments and instances that leaves hold, and the copy of a whole tree.

namespace quellmar::stratolattice::package {

using core::math::IAffineTransform;

bool InstanceTreeNode::addFragment(const char* geometryID, const char* materialID, const IAffineTransform& t) {
    return addFragment(geometryID, BoundingBox<double>(), materialID, t);
}

// The fragment takes the node's path and database ID as they are now; a later `setDatabaseID` on
// the node does not update it.
bool InstanceTreeNode::addFragment(const char* geometryID, const BoundingBox<double>& box, const char* materialID,
                                   const IAffineTransform& t) {
    if (getNodeType() != GeometryNode) return false;
    impl_->fragments.emplace_back(materialID, &t, impl_->path, geometryID, box,
                                  static_cast<long long>(impl_->databaseID));
    return true;
}

// The pointer leads into a vector, so adding or clearing fragments on this node can invalidate it.
Fragment* InstanceTreeNode::getFragment(unsigned int index) {
    return index < impl_->fragments.size() ? &impl_->fragments[index] : nullptr;
}

unsigned int InstanceTreeNode::getFragmentCount() const {
    return getItemCount(FragmentEntries);
}

// Replaces all fragments of the node by one. `root` must be the top of the tree, since the node's
// path is followed from there.
bool InstanceTreeNode::setGeometry(const char* geometryID, const char* materialID, const InstanceTreeNode& root) {
    impl_->fragments.clear();
    const std::unique_ptr<IAffineTransform> world{InstanceTreeAlgorithm::makeLocalToWorldTransform(root, impl_->path)};
    return addFragment(geometryID, BoundingBox<double>(), materialID, *world);
}

bool InstanceTreeNode::setGeometry(const char* geometryID, unsigned int materialIndex, const InstanceTreeNode& root) {
    // The material index serves as the ID in decimal, so 12 becomes "12". The temporary string
    // lives until the call returns.
    return setGeometry(geometryID, std::to_string(materialIndex).c_str(), root);
}

// Replaces an instance set before. Both camera and light nodes are accepted, so callers that mean
// just one kind check the type themselves.
bool InstanceTreeNode::setInstance(u32 definitionEntry, const IAffineTransform& transform) {
    if (getNodeType() != CameraNode && getNodeType() != LightNode) return false;
    impl_->instance = std::make_unique<Instance>(definitionEntry, transform, impl_->path);
    return true;
}

bool InstanceTreeNode::setCamera(unsigned int definitionEntry, const InstanceTreeNode& root) {
    // Checked here because `setInstance` would also accept a light node; it also spares the
    // transform computation.
    if (getNodeType() != CameraNode) return false;
    const std::unique_ptr<IAffineTransform> world{InstanceTreeAlgorithm::makeLocalToWorldTransform(root, impl_->path)};
    return setInstance(definitionEntry, *world);
}

bool InstanceTreeNode::setLight(unsigned int definitionEntry, const InstanceTreeNode& root) {
    if (getNodeType() != LightNode) return false;
    const std::unique_ptr<IAffineTransform> world{InstanceTreeAlgorithm::makeLocalToWorldTransform(root, impl_->path)};
    return setInstance(definitionEntry, *world);
}

bool InstanceTreeNode::setCameraInstance(unsigned int definitionEntry, const IAffineTransform& transform) {
    return getNodeType() == CameraNode && setInstance(definitionEntry, transform);
}

bool InstanceTreeNode::setLightInstance(unsigned int definitionEntry, const IAffineTransform& transform) {
    return getNodeType() == LightNode && setInstance(definitionEntry, transform);
}

Instance* InstanceTreeNode::getInstance() const {
    return impl_->instance.get();
}
Instance* InstanceTreeNode::getCameraInstance() const {
    return getNodeType() == CameraNode ? getInstance() : nullptr;
}
Instance* InstanceTreeNode::getLightInstance() const {
    return getNodeType() == LightNode ? getInstance() : nullptr;
}

// The caller owns the copy and frees it with `destroyRoot`. The copy's paths start anew at its own
// root, and fragments and instances receive those new paths.
InstanceTreeNode* InstanceTreeNode::cloneTree(const InstanceTreeNode& root) {
    const core::math::IdentityTransform identity;
    InstanceTreeNode* copy = createRoot(root.getLocalTransform());
    copy->setVisible(root.isVisible());
    copy->setDatabaseID(root.getDatabaseID());
    // Pairs of (copy of the parent, source child), taken in pre-order; siblings come off in index order.
    std::vector<std::pair<InstanceTreeNode*, const InstanceTreeNode*>> pending;
    const auto pushChildren = [&pending](InstanceTreeNode* parent, const InstanceTreeNode& source) {
        // Pushed from last to first: children 0, 1, 2 go in as 2, 1, 0, so 0 is taken first.
        // `createChildNode` numbers children in order of creation, so this keeps each child's
        // index as in the source.
        for (auto i = source.impl_->children.size(); i-- > 0;) pending.emplace_back(parent, source.impl_->children[i]);
    };
    pushChildren(copy, root);
    while (!pending.empty()) {
        const auto [parent, source] = pending.back();
        pending.pop_back();
        InstanceTreeNode* node = parent->createChildNode(source->getNodeType(), source->getLocalTransform());
        // A new child starts with its parent's visibility, so the source's own flag must be set
        // over it.
        node->setVisible(source->isVisible());
        // Must come before the fragments are added, because `addFragment` copies the ID into each.
        node->setDatabaseID(source->getDatabaseID());
        for (const Fragment& f : source->impl_->fragments) {
            // A default fragment assigned through getFragment has no transform: it stands in place.
            const IAffineTransform* transform = f.getTransform();
            node->addFragment(f.getGeometryID(), f.getBoundingBoxd(), f.getMaterialID(),
                              transform != nullptr ? *transform : static_cast<const IAffineTransform&>(identity));
        }
        if (const Instance* instance = source->getInstance()) {
            node->setInstance(instance->getDefinitionEntry(), *instance->getTransform());
        }
        // The children are pushed with the new node as parent, which exists by now.
        pushChildren(node, *source);
    }
    return copy;
}

}  // namespace quellmar::stratolattice::package
