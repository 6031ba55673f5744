/*
 * Implements trees of named items, in which groups hold children and leaves hold a number. A tree
 * starts with createRoot, grows by calling the create methods on a group, and ends with
 * destroyRoot, which frees all nodes below the root. Each group owns its children, so the pointers
 * handed out for them are borrowed and must not be deleted by the caller. The create methods sit
 * on the interface and find out by a dynamic_cast whether the node they are called on is a group.
 */
#include <stratolattice/package/model/named_item_node.h>

#include "core/destructor_step.h"

#include <memory>
#include <utility>
#include <vector>

namespace quellmar::stratolattice::package {

namespace {

class NamedItemNodeImpl : public INamedItemNode {
public:
    NamedItemNodeImpl(const core::UTF8String& name, const core::UUID& uuid) : name_(name), uuid_(uuid) {}
    const core::UTF8String& getName() const override { return name_; }
    const core::UUID& getUUID() const override { return uuid_; }

private:
    core::UTF8String name_;
    core::UUID uuid_;
};

class NamedItemLeafNodeImpl final : public NamedItemNodeImpl {
public:
    NamedItemLeafNodeImpl(const core::UTF8String& name, const core::UUID& uuid, unsigned value)
        : NamedItemNodeImpl(name, uuid), value_(value) {}
    bool isLeaf() const override { return true; }
    bool getValue(unsigned& out) const override {
        out = value_;
        return true;
    }
    bool getChild(int, INamedItemNode*&) const override { return false; }
    unsigned getChildCount() const override { return 0; }

private:
    unsigned value_;
};

class NamedItemInnerNodeImpl final : public NamedItemNodeImpl {
public:
    NamedItemInnerNodeImpl(const core::UTF8String& name, const core::UUID& uuid, bool isRoot)
        : NamedItemNodeImpl(name, uuid), isRoot_(isRoot) {}
    ~NamedItemInnerNodeImpl() override;

    bool isLeaf() const override { return false; }
    bool getValue(unsigned&) const override { return false; }
    // With two children, indexes 0 and 1 succeed, while -1 and 2 return false and leave out
    // untouched. The group keeps ownership of the child.
    bool getChild(int index, INamedItemNode*& out) const override {
        if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) return false;
        out = children_[static_cast<std::size_t>(index)].get();
        return true;
    }
    unsigned getChildCount() const override { return static_cast<unsigned>(children_.size()); }
    bool isRoot() const { return isRoot_; }
    // The returned pointer stays valid while more children are added, since the vector moves only
    // the owning pointers and not the nodes.
    INamedItemNode* add(std::unique_ptr<INamedItemNode> child) {
        children_.push_back(std::move(child));
        return children_.back().get();
    }

private:
    std::vector<std::unique_ptr<INamedItemNode>> children_;
    // Set only by createRoot; destroyRoot uses it to refuse groups that a parent owns.
    bool isRoot_;
};

NamedItemInnerNodeImpl::~NamedItemInnerNodeImpl() {
    // Descendants are freed from an explicit stack, so a chain of any length does not exhaust the call stack.
    // A group whose children the stack has no memory to take frees them itself.
    std::vector<std::unique_ptr<INamedItemNode>> pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<INamedItemNode> node = std::move(pending.back());
        pending.pop_back();
        // A leaf fails this cast and is simply freed at the end of the turn. A group first hands
        // its children to the list, so its own destructor then finds nothing to do and the call
        // depth stays at one level.
        if (auto* group = dynamic_cast<NamedItemInnerNodeImpl*>(node.get())) {
            core::destructorStep([&] {
                // Reserving comes first because it is the step that can run out of memory. After
                // it the push_backs cannot reallocate, so the children are either all moved or all
                // still in the group.
                pending.reserve(pending.size() + group->children_.size());
                for (auto& child : group->children_) pending.push_back(std::move(child));
                group->children_.clear();
            });
        }
    }
}

}  // namespace

// The caller owns the root and gives it back through destroyRoot.
INamedItemNode* INamedItemNode::createRoot() {
    return new NamedItemInnerNodeImpl("", core::UUID(), true);
}

bool INamedItemNode::destroyRoot(INamedItemNode* root) {
    const auto* group = dynamic_cast<NamedItemInnerNodeImpl*>(root);
    // Null, leaves and inner groups are refused. Deleting an inner group here would leave its
    // parent with a dangling pointer that it would free again.
    if (group == nullptr || !group->isRoot()) return false;
    delete root;
    return true;
}

// Returns null when called on a leaf; otherwise the new group is appended as the last child and
// owned by this node.
INamedItemNode* INamedItemNode::createGroupNode(const core::UTF8String& name, const core::UUID& uuid) {
    auto* group = dynamic_cast<NamedItemInnerNodeImpl*>(this);
    return group != nullptr ? group->add(std::make_unique<NamedItemInnerNodeImpl>(name, uuid, false)) : nullptr;
}

INamedItemNode* INamedItemNode::createLeafNode(const core::UTF8String& name, const core::UUID& uuid, unsigned value) {
    auto* group = dynamic_cast<NamedItemInnerNodeImpl*>(this);
    return group != nullptr ? group->add(std::make_unique<NamedItemLeafNodeImpl>(name, uuid, value)) : nullptr;
}

}  // namespace quellmar::stratolattice::package
