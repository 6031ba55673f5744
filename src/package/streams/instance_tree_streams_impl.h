#pragma once

#include <stratolattice/package/model/fragment.h>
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
/// The nodes of a tree in pre-order, and the cameras and lights, which have lists of their own, each with
/// its visibility as inherited from its ancestors.
struct TreeNodes {
    std::vector<InstanceTreeNode*> all;
    std::vector<std::pair<InstanceTreeNode*, bool>> cameras;
    std::vector<std::pair<InstanceTreeNode*, bool>> lights;
};

class InstanceTreeWriterStream::InstanceTreeWriterStreamImpl final : public ArchivePackFileWriter {
public:
    explicit InstanceTreeWriterStreamImpl(PackageImpl* package);
    ~InstanceTreeWriterStreamImpl() override;

    bool close();

    /// The writer's own copy of the host's tree, whose geometry nodes hold no fragments: their copies are in
    /// `treeFragments`, in pre-order, visible as their node is seen.
    TreePtr tree;
    std::vector<Fragment> treeFragments;
    bool embed = true;
    /// Set by `open`; the close writes only while it is set, and clears it whatever the result.
    bool pending = false;

private:
    bool handOverFragments();
    bool writeInstanceLists(const TreeNodes& nodes);
    void writeRecords(const TreeNodes& nodes);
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
