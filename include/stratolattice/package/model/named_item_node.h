#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/core/uuid.h>

namespace quellmar::stratolattice::package {

/// A node of a named-item tree: a group (or the root) of named children, or a leaf with one value. Every node
/// has a name and a UUID. A tree is owned through its root, made by `createRoot` and freed as a whole by
/// `destroyRoot`; a node belongs to its parent from its creation. Trees of any depth are handled without
/// recursion.
class STRATO_API INamedItemNode {
public:
    virtual ~INamedItemNode() = default;

    virtual const core::UTF8String& getName() const = 0;
    virtual const core::UUID& getUUID() const = 0;
    virtual bool isLeaf() const = 0;
    /// A leaf's value; false, leaving `out` untouched, for a group.
    virtual bool getValue(unsigned& out) const = 0;
    /// The child at `index`; false for a leaf and for an index outside 0 to `getChildCount()` - 1.
    virtual bool getChild(int index, INamedItemNode*& out) const = 0;
    virtual unsigned getChildCount() const = 0;

    /// A new root: a group with the name "" and the nil UUID. The caller ends the tree with `destroyRoot`.
    static INamedItemNode* createRoot();
    /// Deletes the whole tree; false, deleting nothing, for null and for any node that is not a root.
    static bool destroyRoot(INamedItemNode* root);

    /// A new group appended as this node's last child; null, creating nothing, when this node is a leaf or
    /// was not made by this library.
    INamedItemNode* createGroupNode(const core::UTF8String& name, const core::UUID& uuid);
    /// A new leaf with `value` appended as this node's last child; null as for `createGroupNode`.
    INamedItemNode* createLeafNode(const core::UTF8String& name, const core::UUID& uuid, unsigned value);
};

}  // namespace quellmar::stratolattice::package
