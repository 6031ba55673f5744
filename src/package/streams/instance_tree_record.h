#pragma once

#include <stratolattice/core/transform.h>
#include <stratolattice/package/model/instance_tree_node.h>
#include <stratolattice/package/packfile/package_stream.h>

#include <memory>
#include <vector>

// The stored instance tree: a pack without entries whose payload is one record per node, in pre-order.
namespace quellmar::stratolattice::package::treeformat {

inline constexpr const char* kEntryName = "scene/InstanceTree.bin";
inline constexpr const char* kExternalName = "InstanceTree.bin";
inline constexpr const char* kAssetType = "Quellmar.Stratolattice.InstanceTree";
inline constexpr const char* kNodeClass = "Quellmar.Stratolattice.InstanceTreeNode";
inline constexpr const char* kNodeType = "Quellmar.Stratolattice.InstanceTreeNodeData";
inline constexpr u32 kVersion = 5;
/// An older asset type whose version is given by an entry of `kOlderNodeType`.
inline constexpr const char* kOlderAssetType = "Quellmar.Stratolattice.InstanceTreeTree";
inline constexpr const char* kOlderNodeType = "Quellmar.Stratolattice.InstanceTreeData";
/// No record of any version is shorter: a one-byte transform, the type and three more bytes at least.
inline constexpr u64 kMinRecordBytes = 4;

/// One node's record. The entries are those that the fragment list and the instance lists assigned.
struct NodeRecord {
    u32 nodeType = InstanceTreeNode::InnerNode;
    bool visible = true;
    u64 databaseId = 0;
    std::unique_ptr<core::math::IAffineTransform> transform;
    std::vector<u32> fragmentIds;
    u32 childCount = 0;
    u32 instanceEntry = 0;
    bool hasInstanceEntry = false;
};

/// Writes a current record of a node placed by `local`, from `record`'s kind, flag, id, entries and child
/// count (its transform is not used).
void writeNodeRecord(IPackageWriteStream& out, const core::math::IAffineTransform* local, const NodeRecord& record);

enum class ReadResult { Read, UnknownType, Damaged };
/// Reads a record of `version` (1 to 5). The root's record has no kind part. A geometry list longer than the
/// bytes left is damaged; an unknown node type leaves the child count 0.
ReadResult readNodeRecord(IPackageReadStream& in, int version, bool root, NodeRecord& record);

}  // namespace quellmar::stratolattice::package::treeformat
