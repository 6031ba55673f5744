#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/transform.h>
#include <stratolattice/core/types.h>

#include <memory>

namespace quellmar::stratolattice::package {

template <typename T>
class BoundingBox;
class Fragment;
class Instance;

/// A node of the scene tree: an inner node that groups, a geometry node that holds fragments, or a camera or
/// light node that holds one instance. Every node has a local transform (never null), a database id and a
/// visibility flag, and is addressed by its path. A tree is owned through its root, made by `createRoot` and
/// freed as a whole by `destroyRoot`; children belong to their parent. Trees of any depth are handled without
/// recursion. Failures are results: false or null, and the tree is left as it was.
class STRATO_API InstanceTreeNode {
public:
    class PathID;

    enum NodeType : u32 { InnerNode = 0, GeometryNode = 1, CameraNode = 2, LightNode = 3 };
    /// Which list of ids a generic entry call means; a leaf keeps only the list of its own kind.
    enum EntryKind : u32 { FragmentEntries = 0, CameraInstanceEntries = 1, LightInstanceEntries = 2 };
    /// A node holds at most this many children, indexed from 0 to one less.
    static constexpr u32 kMaxChildren = 0xFFFFFFFFu;

    InstanceTreeNode(const InstanceTreeNode&) = delete;
    InstanceTreeNode& operator=(const InstanceTreeNode&) = delete;

    /// A new root: an inner node with the empty path, a clone of `local` (identity when null), database id 0,
    /// visible. The caller owns the tree.
    static InstanceTreeNode* createRoot(const core::math::IAffineTransform* local);
    /// Deletes the whole tree and answers true; false, freeing nothing, when `root` is null or not a root.
    static bool destroyRoot(InstanceTreeNode* root);

    /// A new child appended to this node, with a clone of `local` (identity when null), database id 0 and this
    /// node's current visibility; null when this node is a leaf or is full. The child belongs to this node.
    InstanceTreeNode* createInnerNode(const core::math::IAffineTransform* local);
    InstanceTreeNode* createGeometryNode(const core::math::IAffineTransform* local);
    InstanceTreeNode* createCameraNode(const core::math::IAffineTransform* local);
    InstanceTreeNode* createLightNode(const core::math::IAffineTransform* local);

    bool getChild(unsigned int index, InstanceTreeNode*& child) const;
    unsigned int getChildCount() const;
    bool isLeaf() const;
    const PathID& getPathID() const;
    /// The node's own local transform, owned by the node.
    const core::math::IAffineTransform* getLocalTransform() const;
    /// The node's own flag; setting it changes nothing below the node.
    bool isVisible() const;
    void setVisible(bool visible);
    unsigned long long getDatabaseID() const;
    void setDatabaseID(unsigned long long id);

    /// Geometry nodes only: appends a fragment with this node's path and database id and a clone of the
    /// transform (the empty world box in the first form). False on any other node.
    bool addFragment(const char* geometryID, const char* materialID, const core::math::IAffineTransform& transform);
    bool addFragment(const char* geometryID, const BoundingBox<double>& box, const char* materialID,
                     const core::math::IAffineTransform& transform);
    /// The fragment stored in the node, which the caller may change; valid until the node's fragments are
    /// added to, cleared or destroyed. Null when out of range or not a geometry node.
    Fragment* getFragment(unsigned int index);
    unsigned int getFragmentCount() const;
    /// Replaces the node's fragments by one fragment placed with the node's world transform under `root`.
    bool setGeometry(const char* geometryID, const char* materialID, const InstanceTreeNode& root);
    /// The same with the material id written as the decimal digits of `materialIndex`.
    bool setGeometry(const char* geometryID, unsigned int materialIndex, const InstanceTreeNode& root);

    bool addFragmentEntry(unsigned int entry);
    bool getFragmentEntry(unsigned int index, unsigned int& entry) const;
    unsigned int getFragmentEntryCount() const;
    bool addCameraInstanceEntry(unsigned int entry);
    /// The first camera instance entry.
    bool getCameraInstanceEntry(unsigned int& entry) const;
    bool addLightInstanceEntry(unsigned int entry);
    /// The first light instance entry.
    bool getLightInstanceEntry(unsigned int& entry) const;

    /// Camera (light) nodes only: a new visible instance of the definition entry placed with the node's world
    /// transform under `root`, replacing any earlier one.
    bool setCamera(unsigned int definitionEntry, const InstanceTreeNode& root);
    bool setLight(unsigned int definitionEntry, const InstanceTreeNode& root);
    /// Camera (light) nodes only: a new visible instance with a clone of `transform`.
    bool setCameraInstance(unsigned int definitionEntry, const core::math::IAffineTransform& transform);
    bool setLightInstance(unsigned int definitionEntry, const core::math::IAffineTransform& transform);
    /// The instance of a camera (light) node, owned by the node; null for other nodes and when none is set.
    Instance* getCameraInstance() const;
    Instance* getLightInstance() const;

    // Library-internal members, used by the instance-tree streams.

    NodeType getNodeType() const;
    /// Destroys the fragments or the instance of a leaf.
    void clearItems();
    /// A new child of the given kind, as the four creating members.
    InstanceTreeNode* createChildNode(NodeType type, const core::math::IAffineTransform* local);
    /// A deep copy of the whole tree under `root`: kinds, transforms, flags, database ids, fragments (geometry
    /// id, material id, box, transform) and instances (entry, transform); entry lists are not copied.
    static InstanceTreeNode* cloneTree(const InstanceTreeNode& root);
    bool getEntry(u32 kind, u32 index, u32& entry) const;
    u32 getEntryCount(u32 kind) const;
    bool addEntry(u32 kind, u32 entry);
    /// Fragments held (kind 0), or 1 when the node of that kind holds an instance; else 0.
    u32 getItemCount(u32 kind) const;
    Instance* getInstance() const;

private:
    struct Impl;
    InstanceTreeNode(NodeType type, const core::math::IAffineTransform* local);
    ~InstanceTreeNode();
    bool setInstance(u32 definitionEntry, const core::math::IAffineTransform& transform);

    std::unique_ptr<Impl> impl_;
};

}  // namespace quellmar::stratolattice::package

#include <stratolattice/package/model/path_id.h>
