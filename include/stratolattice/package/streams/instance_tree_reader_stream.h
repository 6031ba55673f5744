#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/transform.h>
#include <stratolattice/package/model/instance_tree_node.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;

/// Reads a package's instance tree, whole or record by record. Nodes come back with the entry indices of
/// their fragments and instances, which the fragment and instance readers resolve.
class STRATO_API InstanceTreeReaderStream {
public:
    class InstanceTreeReaderStreamImpl;

    explicit InstanceTreeReaderStream(Package* package);
    ~InstanceTreeReaderStream();
    InstanceTreeReaderStream(const InstanceTreeReaderStream&) = delete;
    InstanceTreeReaderStream& operator=(const InstanceTreeReaderStream&) = delete;

    /// Finds "scene/InstanceTree.bin", or else the side file "InstanceTree.bin".
    bool open();
    /// Loads the stored tree into memory and takes its record version from the manifest.
    bool initialize();
    bool prepare();
    bool isReady();
    bool lockBuffers();
    bool unlockBuffers();
    bool close();

    /// A new tree that the caller frees with `InstanceTreeNode::destroyRoot`, and closes the reader. Null,
    /// without a message, before `initialize`; null with a warning on a closed reader or a tree of a newer
    /// version; null with an error when the records are damaged or cut short.
    InstanceTreeNode* readInstanceTree();
    /// Reads the next record into the accessors below; false without an initialized reader or when the
    /// record is cut short.
    bool readNode();

    InstanceTreeNode::NodeType getType() const;
    bool isLeaf() const;
    /// The record's transform, owned by the reader until the next record; null before the first.
    core::math::IAffineTransform* getTransform() const;
    long long getDatabaseId() const;
    /// The fragment entries of a geometry record; null when there are none.
    const unsigned int* getFragmentIdList(unsigned int& count) const;
    /// Whether a camera or light record names an instance entry; `entry` is 0 when not.
    bool getInstanceEntryId(unsigned int& entry) const;
    unsigned int getChildCount() const;
    bool isVisible() const;

    InstanceTreeReaderStreamImpl* getImpl() const { return impl_.get(); }

private:
    std::unique_ptr<InstanceTreeReaderStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
