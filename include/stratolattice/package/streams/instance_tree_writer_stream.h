#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/package/model/instance_tree_node.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;

/// Stores the host's instance tree when the package closes, as "scene/InstanceTree.bin" or the side file
/// "InstanceTree.bin". Its close also hands every fragment and every camera and light instance of the tree
/// to their writers, so that each node's record names the entries that they stored.
class STRATO_API InstanceTreeWriterStream {
public:
    class InstanceTreeWriterStreamImpl;

    /// A writer whose tree is one empty root.
    explicit InstanceTreeWriterStream(Package* package);
    /// Performs a close that is still pending.
    ~InstanceTreeWriterStream();
    InstanceTreeWriterStream(const InstanceTreeWriterStream&) = delete;
    InstanceTreeWriterStream& operator=(const InstanceTreeWriterStream&) = delete;

    /// Keeps a deep copy of the tree under `root`, replacing an earlier one; the host keeps its own tree.
    void writeInstanceTree(InstanceTreeNode& root);

    // Library-internal: called by the package.

    /// Records where the tree goes; nothing is written before the close.
    bool open(bool embed);
    /// Writes the fragments, the instance lists and the tree. False when the tree's pack could not be
    /// written whole, or the fragment list, the geometry or an instance list failed; it is tried once.
    bool close();

    InstanceTreeWriterStreamImpl* getImpl() const { return impl_.get(); }

private:
    std::unique_ptr<InstanceTreeWriterStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
