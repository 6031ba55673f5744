#pragma once

#include <stratolattice/core/transform_value.h>
#include <stratolattice/package/model/fragment.h>
#include <stratolattice/package/model/instance.h>
#include <stratolattice/package/streams/instance_tree_reader_stream.h>
#include <stratolattice/package/streams/instance_tree_writer_stream.h>

#include "package/container/archive_pack_file_reader.h"
#include "package/container/archive_pack_file_writer.h"
#include "package/streams/instance_tree_record.h"

#include <memory>
#include <utility>
#include <vector>

namespace quellmar::stratolattice::package {

struct TreeDeleter {
    void operator()(InstanceTreeNode* root) const { InstanceTreeNode::destroyRoot(root); }
};
using TreePtr = std::unique_ptr<InstanceTreeNode, TreeDeleter>;
/// One node of the tree writer's copy of the host's tree. The copy is a list in pre-order, which is the order
/// of the stored records; it keeps what the records and the instance lists take and no fragments.
struct CopiedNode {
    static constexpr u32 kIdentity = ~u32{0};
    u32 local = kIdentity;  // the place of its local transform in the copy's list, or kIdentity
    InstanceTreeNode::PathID path;
    u64 databaseID = 0;
    u32 childCount = 0;
    InstanceTreeNode::NodeType type = InstanceTreeNode::InnerNode;
    bool visible = true;  // the node's own flag
    bool seen = true;     // its flag ANDed with those of its ancestors
    std::unique_ptr<Instance> instance;
};

class InstanceTreeWriterStream::InstanceTreeWriterStreamImpl final : public ArchivePackFileWriter {
public:
    explicit InstanceTreeWriterStreamImpl(PackageImpl* package);
    ~InstanceTreeWriterStreamImpl() override;

    bool close();

    /// Copies the host's tree under `root`, which becomes the root of the copy.
    void copyTree(InstanceTreeNode& root);

    /// The writer's own copy of the host's tree, whose fragments are in `treeFragments`, in pre-order,
    /// visible as their node is seen.
    std::vector<CopiedNode> nodes;
    /// The local transforms of the copied nodes that move their subtree: most nodes do not.
    std::vector<core::math::TransformValue> locals;
    std::vector<Fragment> treeFragments;
    /// The places in `nodes` of the cameras and lights that hold an instance, in pre-order.
    std::vector<size_t> cameraNodes;
    std::vector<size_t> lightNodes;
    bool embed = true;
    /// Set by `open`; the close writes only while it is set, and clears it whatever the result.
    bool pending = false;

private:
    u32 keepLocal(const core::math::IAffineTransform* local);
    bool handOverFragments();
    bool writeInstanceLists();
    void writeRecords();
};

class InstanceTreeReaderStream::InstanceTreeReaderStreamImpl final : public ArchivePackFileReader {
public:
    explicit InstanceTreeReaderStreamImpl(PackageImpl* package) : ArchivePackFileReader(package) {}
    ~InstanceTreeReaderStreamImpl() override;

    bool initializeTree();
    bool close() override;
    bool readNode();
    InstanceTreeNode* readInstanceTree();

    /// The record version; -1 until initialized.
    int version = -1;
    treeformat::NodeRecord record;
    treeformat::ReadResult lastResult = treeformat::ReadResult::Read;
    bool rootRead = false;
    bool wasInitialized = false;

private:
    int versionFromManifest() const;
    InstanceTreeNode* readChildren(InstanceTreeNode* root);
};

}  // namespace quellmar::stratolattice::package
