/*
 * Builds, owns and frees the nodes of an instance tree. An inner node owns its children through
 * raw pointers, and `createChildNode` is the way a child gets in, with its path derived from the
 * parent's path and its place in the list. Leaves keep entry numbers of the one kind that fits
 * their type, beside the fragments or instance held as objects. Calls that do not suit the node's
 * type return false, null or zero and leave the node as it was.
 */
#include <stratolattice/package/model/fragment.h>
#include <stratolattice/package/model/instance.h>
#include <stratolattice/package/model/instance_tree_algorithm.h>
#include <stratolattice/package/model/instance_tree_node.h>

#include "core/destructor_step.h"
#include "package/model/instance_tree_node_impl.h"

#include <string>
#include <utility>
#include <vector>

namespace quellmar::stratolattice::package {

using core::math::IAffineTransform;

// A null `local` means identity, so a node always has a transform to multiply with.
InstanceTreeNode::InstanceTreeNode(NodeType type, const IAffineTransform* local) : impl_(std::make_unique<Impl>()) {
    impl_->type = type;
    if (local != nullptr) {
        impl_->local.assign(local);
    } else {
        impl_->local.emplace<core::math::IdentityTransform>();
    }
}

InstanceTreeNode::~InstanceTreeNode() {
    // Descendants are freed from an explicit stack, so a chain of any length does not exhaust the call stack.
    // A node whose children the stack has no memory to take frees them itself.
    std::vector<InstanceTreeNode*> pending = std::move(impl_->children);
    while (!pending.empty()) {
        InstanceTreeNode* node = pending.back();
        pending.pop_back();
        core::destructorStep([&] {
            // The children are cleared only after the stack has taken them. If the insertion
            // throws, they stay with the node, and if they were not cleared after a success they
            // would be freed twice.
            pending.insert(pending.end(), node->impl_->children.begin(), node->impl_->children.end());
            node->impl_->children.clear();
        });
        // The node has normally handed over its children by now, so its own destructor finds
        // nothing to descend into.
        delete node;
    }
}

InstanceTreeNode* InstanceTreeNode::createRoot(const IAffineTransform* local) {
    return new InstanceTreeNode(InnerNode, local);
}

// Only a root has an empty path. Any other node is refused, because its parent still holds a
// pointer to it and would free it again.
bool InstanceTreeNode::destroyRoot(InstanceTreeNode* root) {
    if (root == nullptr || root->impl_->path.getCount() != 0) return false;
    delete root;
    return true;
}

InstanceTreeNode* InstanceTreeNode::createChildNode(NodeType type, const IAffineTransform* local) {
    // Leaves take no children, and a type number beyond the last kind is refused, as is a child
    // over the limit.
    if (impl_->isLeaf() || impl_->children.size() >= kMaxChildren || type > LightNode) return nullptr;
    auto* child = new InstanceTreeNode(type, local);
    const auto index = static_cast<u32>(impl_->children.size());
    try {
        impl_->children.push_back(child);
    } catch (...) {
        // The parent does not own the child until `push_back` succeeds, so it is freed here.
        delete child;
        throw;
    }
    // The index is the list size before the insertion: the third child of a node with path [4]
    // gets [4, 2].
    child->impl_->path = PathID(impl_->path, index);
    // Just a starting value: hiding the parent later leaves the child's own flag unchanged.
    child->impl_->visible = impl_->visible;
    return child;
}

InstanceTreeNode* InstanceTreeNode::createInnerNode(const IAffineTransform* l) {
    return createChildNode(InnerNode, l);
}
InstanceTreeNode* InstanceTreeNode::createGeometryNode(const IAffineTransform* l) {
    return createChildNode(GeometryNode, l);
}
InstanceTreeNode* InstanceTreeNode::createCameraNode(const IAffineTransform* l) {
    return createChildNode(CameraNode, l);
}
InstanceTreeNode* InstanceTreeNode::createLightNode(const IAffineTransform* l) {
    return createChildNode(LightNode, l);
}

// On false `child` keeps its former value, so callers must test the result first.
bool InstanceTreeNode::getChild(unsigned int index, InstanceTreeNode*& child) const {
    if (index >= impl_->children.size()) return false;
    child = impl_->children[index];
    return true;
}

unsigned int InstanceTreeNode::getChildCount() const {
    return static_cast<unsigned int>(impl_->children.size());
}
bool InstanceTreeNode::isLeaf() const {
    return impl_->isLeaf();
}
InstanceTreeNode::NodeType InstanceTreeNode::getNodeType() const {
    return impl_->type;
}
const InstanceTreeNode::PathID& InstanceTreeNode::getPathID() const {
    return impl_->path;
}
const IAffineTransform* InstanceTreeNode::getLocalTransform() const {
    return impl_->local.get();
}
bool InstanceTreeNode::isVisible() const {
    return impl_->visible;
}
void InstanceTreeNode::setVisible(bool visible) {
    impl_->visible = visible;
}
unsigned long long InstanceTreeNode::getDatabaseID() const {
    return impl_->databaseID;
}
void InstanceTreeNode::setDatabaseID(unsigned long long id) {
    impl_->databaseID = id;
}

// False for a kind this node does not keep as well as for an index past the end; `entry` is then
// untouched.
bool InstanceTreeNode::getEntry(u32 kind, u32 index, u32& entry) const {
    if (!impl_->keeps(kind) || index >= impl_->entries.size()) return false;
    entry = impl_->entries[index];
    return true;
}

u32 InstanceTreeNode::getEntryCount(u32 kind) const {
    return impl_->keeps(kind) ? static_cast<u32>(impl_->entries.size()) : 0;
}

bool InstanceTreeNode::addEntry(u32 kind, u32 entry) {
    if (!impl_->keeps(kind)) return false;
    impl_->entries.push_back(entry);
    return true;
}

// Counts the objects held, not the entry numbers: the fragments of a geometry node, and 0 or 1 for
// a camera or light node.
u32 InstanceTreeNode::getItemCount(u32 kind) const {
    if (!impl_->keeps(kind)) return 0;
    if (impl_->type == GeometryNode) return static_cast<u32>(impl_->fragments.size());
    return impl_->instance != nullptr ? 1 : 0;
}

// The entry numbers stay; just the objects go.
void InstanceTreeNode::clearItems() {
    impl_->fragments.clear();
    impl_->instance.reset();
}

bool InstanceTreeNode::addFragmentEntry(unsigned int e) {
    return addEntry(FragmentEntries, e);
}
bool InstanceTreeNode::getFragmentEntry(unsigned int i, unsigned int& e) const {
    return getEntry(FragmentEntries, i, e);
}
unsigned int InstanceTreeNode::getFragmentEntryCount() const {
    return getEntryCount(FragmentEntries);
}
bool InstanceTreeNode::addCameraInstanceEntry(unsigned int e) {
    return addEntry(CameraInstanceEntries, e);
}
// Reads entry 0, so the first one added counts if there are several.
bool InstanceTreeNode::getCameraInstanceEntry(unsigned int& e) const {
    return getEntry(CameraInstanceEntries, 0, e);
}
bool InstanceTreeNode::addLightInstanceEntry(unsigned int e) {
    return addEntry(LightInstanceEntries, e);
}
bool InstanceTreeNode::getLightInstanceEntry(unsigned int& e) const {
    return getEntry(LightInstanceEntries, 0, e);
}

}  // namespace quellmar::stratolattice::package
