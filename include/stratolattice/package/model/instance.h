#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/transform.h>
#include <stratolattice/package/model/path_id.h>

#include <memory>

namespace quellmar::stratolattice::package {

/// A camera or light definition placed in the instance tree: the definition's entry, a world transform (a
/// clone the instance owns), a visibility flag and the path of the node that holds it.
class STRATO_API Instance {
public:
    /// Clones the transform; visible.
    Instance(unsigned int definitionEntry, const core::math::IAffineTransform& transform,
             const InstanceTreeNode::PathID& instanceNodeID);
    /// Copies keep every field, the visibility flag included; the transform is cloned.
    Instance(const Instance& other);
    Instance& operator=(const Instance& other);
    Instance(Instance&&) noexcept = default;
    Instance& operator=(Instance&&) noexcept = default;
    ~Instance();

    unsigned int getDefinitionEntry() const { return definitionEntry_; }
    void setDefinitionEntry(unsigned int entry) { definitionEntry_ = entry; }
    /// The transform, owned by the instance; never null.
    const core::math::IAffineTransform* getTransform() const { return transform_.get(); }
    /// Stores a clone of `transform`.
    void setTransform(const core::math::IAffineTransform& transform);
    bool isVisible() const { return visible_; }
    /// Library-internal: used by the instance readers and the instance-tree writer.
    void setVisible(bool visible) { visible_ = visible; }
    const InstanceTreeNode::PathID& getInstanceNodeID() const { return instanceNodeID_; }

private:
    u32 definitionEntry_;
    std::unique_ptr<core::math::IAffineTransform> transform_;
    bool visible_ = true;
    InstanceTreeNode::PathID instanceNodeID_;
};

}  // namespace quellmar::stratolattice::package
