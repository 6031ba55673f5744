#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/package/model/named_item_node.h>
#include <stratolattice/package/streams/scene_list_stream.h>

namespace quellmar::stratolattice::package {

class Package;

/// Writes named-item trees, one entry each, into the archive entry `entryName` (or the side file
/// `externalName`). Trees of any depth are written without recursion.
class STRATO_API NamedItemTreeWriterStream final : public SceneListWriterStream {
public:
    NamedItemTreeWriterStream(Package* package, const core::UTF8String& entryName,
                              const core::UTF8String& externalName);
    /// Writes the tree under `root` in pre-order; false, with an error, on a closed writer or a null root.
    bool writeTree(const INamedItemNode* root);
};

/// Reads the first tree back.
class STRATO_API NamedItemTreeReaderStream final : public SceneListReaderStream {
public:
    NamedItemTreeReaderStream(Package* package, const core::UTF8String& entryName,
                              const core::UTF8String& externalName);
    /// A new tree that the caller ends with `INamedItemNode::destroyRoot`; its root has the name "" and the
    /// nil UUID whatever was stored. Null when the reader is not initialized, the file holds no entry, the
    /// entry starts with a leaf, or it is damaged.
    INamedItemNode* readTree();
};

}  // namespace quellmar::stratolattice::package
