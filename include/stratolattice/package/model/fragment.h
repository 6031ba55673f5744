#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/transform_value.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/package/model/bounding_box.h>
#include <stratolattice/package/model/geometry_metadata.h>
#include <stratolattice/package/model/path_id.h>

namespace quellmar::stratolattice::package {

/// One drawable piece: a stored geometry placed in the world with a transform and a material. The fragment
/// owns a clone of every transform handed to it; copies are deep.
class STRATO_API Fragment {
public:
    using Type = GeometryType;
    using enum GeometryType;

    /// No transform, the empty world box, the empty path, database id 0, empty ids, invisible.
    Fragment();
    /// Copies the strings (null counts as ""), the path and the box and clones `transform`, which must not be
    /// null; visible, material entry 0, the default geometry record.
    Fragment(const char* materialID, const core::math::IAffineTransform* transform,
             const InstanceTreeNode::PathID& instanceNodeID, const char* geometryID,
             const BoundingBox<double>& boundingBox, long long databaseID);
    Fragment(const Fragment& other);
    Fragment& operator=(const Fragment& other);
    Fragment(Fragment&&) noexcept = default;
    Fragment& operator=(Fragment&&) noexcept = default;
    ~Fragment();

    /// The placement, still owned by the fragment; null only in a default-constructed fragment. It may lie
    /// inside the fragment itself, so it stays valid only until the fragment is moved, assigned to, read into,
    /// given a new offset or destroyed. A geometry node's fragments move when its list grows: take the pointer
    /// again after adding a fragment, and copy the transform (`clone`) to keep it longer. A fragment read from
    /// a package places its stored part, offset included: a double-precision part is re-centred, so its
    /// positions mean something only through this transform.
    const core::math::IAffineTransform* getTransform() const { return transform_.get(); }
    /// The world box.
    const BoundingBox<double>& getBoundingBoxd() const { return boundingBox_; }
    /// The world box in single precision.
    BoundingBox<float> getBoundingBox() const { return boundingBox_.toFloat(); }
    const InstanceTreeNode::PathID& getInstanceNodeID() const { return instanceNodeID_; }
    unsigned long long getDatabaseID() const { return databaseID_; }
    unsigned int getMaterialEntry() const { return materialEntry_; }
    const char* getMaterialID() const { return materialID_.value(); }
    bool isVisible() const { return visible_; }
    const BoundingBox<float>& getObjectBoundingBox() const { return geometry_.objectBoundingBox; }
    const PackFileReference& getGeometryReference() const { return geometry_.geometryReference; }
    Type getGeometryType() const { return geometry_.geometryType; }
    unsigned int getPrimitiveCount() const { return geometry_.primitiveCount; }
    int getTopologyIndex() const { return geometry_.topologyIndex; }

    /// Moves the fragment: its transform becomes `offset` applied first, then the old transform. `offset`
    /// stays the caller's and must not be null.
    void setOffset(const core::math::IAffineTransform* offset);

    // Library-internal members, used by the fragment and instance-tree streams and the geometry writer.

    const char* getGeometryID() const { return geometryID_.value(); }
    const GeometryMetadata& getGeometryMetadata() const { return geometry_; }
    void setBoundingBox(const BoundingBox<double>& box) { boundingBox_ = box; }
    void setGeometryMetadata(const GeometryMetadata& geometry) { geometry_ = geometry; }
    void setMaterialEntry(u32 entry) { materialEntry_ = entry; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Moves the path out, leaving the fragment's empty.
    InstanceTreeNode::PathID takeInstanceNodeID() { return std::move(instanceNodeID_); }

private:
    core::math::TransformValue transform_;
    BoundingBox<double> boundingBox_;
    InstanceTreeNode::PathID instanceNodeID_;
    u64 databaseID_ = 0;
    u32 materialEntry_ = 0;
    bool visible_ = false;
    core::UTF8String geometryID_;
    core::UTF8String materialID_;
    GeometryMetadata geometry_;
};

}  // namespace quellmar::stratolattice::package
