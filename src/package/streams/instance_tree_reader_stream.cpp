/*
 * Rebuilds an instance tree from its pre-order records, either whole through readInstanceTree or
 * one record at a time through readNode and the getters. Initialization loads the pack, takes the
 * record version from the manifest and marks the root as unread. Both ways share one record, the
 * version and the root flag, so each record read replaces what the getters return. Reading the
 * whole tree links nodes by their child counts and then closes the reader.
 */
#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"
#include "package/streams/instance_tree_streams_impl.h"

#include <utility>
#include <vector>

namespace quellmar::stratolattice::package {

using namespace treeformat;
using Impl = InstanceTreeReaderStream::InstanceTreeReaderStreamImpl;

namespace {

// The version of the first entry of `entryType` in the asset's type set; -1 when there is none.
int typeSetVersion(const Manifest& manifest, const AssetEntry& asset, const char* entryType) {
    TypeSet typeSet;
    if (!manifest.getTypeSet(asset.getLinkedTypeSetID().value(), typeSet)) return -1;
    for (const TypeSetEntry& entry : typeSet.entries()) {
        if (entry.getType() == entryType) return entry.getVersion();
    }
    return -1;
}

InstanceTreeNode* createNode(InstanceTreeNode& parent, const NodeRecord& record) {
    const auto type = static_cast<InstanceTreeNode::NodeType>(record.nodeType);
    InstanceTreeNode* node = parent.createChildNode(type, record.transform.get());
    if (node == nullptr) return nullptr;
    for (u32 id : record.fragmentIds) node->addFragmentEntry(id);
    if (record.hasInstanceEntry && type == InstanceTreeNode::CameraNode)
        node->addCameraInstanceEntry(record.instanceEntry);
    if (record.hasInstanceEntry && type == InstanceTreeNode::LightNode)
        node->addLightInstanceEntry(record.instanceEntry);
    node->setDatabaseID(record.databaseId);
    node->setVisible(record.visible);
    return node;
}

}  // namespace

Impl::~InstanceTreeReaderStreamImpl() {
    core::destructorStep([this] { Impl::close(); });
}

int Impl::versionFromManifest() const {
    AssetEntry asset;
    for (u32 i = 0; package->manifest.getAssetEntry(i, asset); ++i) {
        const char* sought = asset.getType() == kAssetType        ? kNodeType
                             : asset.getType() == kOlderAssetType ? kOlderNodeType
                                                                  : nullptr;
        // The two asset types name their node data differently, so each is matched with its own
        // entry type. An asset without that entry gives -1 and the search goes on; when no asset
        // has one, version 1 is assumed.
        const int found = sought != nullptr ? typeSetVersion(package->manifest, asset, sought) : -1;
        if (found >= 0) return found;
    }
    return 1;
}

bool Impl::initializeTree() {
    if (!ArchivePackFileReader::initialize(true)) return false;
    version = versionFromManifest();
    rootRead = false;
    wasInitialized = true;
    return true;
}

bool Impl::close() {
    // Frees the transform and the fragment ids, so pointers taken from the getters end here, and
    // the getters then return the defaults of an empty record.
    record = NodeRecord();
    return ArchivePackFileReader::close();
}

bool Impl::readNode() {
    if (!packStream) return false;
    lastResult = readNodeRecord(*packStream, version, !rootRead, record);
    rootRead = true;
    if (lastResult == ReadResult::UnknownType) {
        package->logError(logsource::InstanceTreeReaderStream + ": Deserialization error: unknown node type!");
    }
    // An unknown type also returns true, so a caller that goes on must look at `lastResult`, as
    // readChildren does.
    return lastResult != ReadResult::Damaged;
}

// The records below the root, placed with a stack of (node, children still to read).
InstanceTreeNode* Impl::readChildren(InstanceTreeNode* root) {
    std::vector<std::pair<InstanceTreeNode*, u32>> stack;
    if (record.childCount != 0) stack.emplace_back(root, record.childCount);
    while (!stack.empty()) {
        InstanceTreeNode* parent = stack.back().first;
        // The count drops before the child is read, and a parent with none left is popped before
        // the child can go on top. For a root with children A and B, where A holds C, the stack is
        // (root, 2), then (root, 1) with (A, 1) on top; reading C pops A, so the next record, B,
        // falls to the root.
        if (--stack.back().second == 0) stack.pop_back();
        if (!readNode()) return nullptr;
        if (lastResult == ReadResult::UnknownType) {
            package->logError(logsource::InstanceTreeReaderStream + ": Deserialization error: unknown node type!");
            return nullptr;
        }
        InstanceTreeNode* node = createNode(*parent, record);
        if (node == nullptr) return nullptr;
        // Each child takes at least 4 bytes, so a count that cannot fit is refused at once: with
        // 11 bytes left, 2 children pass and 3 do not.
        if (record.childCount > packStream->bytesLeft() / kMinRecordBytes) return nullptr;
        if (record.childCount != 0) stack.emplace_back(node, record.childCount);
    }
    return root;
}

InstanceTreeNode* Impl::readInstanceTree() {
    if (!wasInitialized) return nullptr;
    const core::UTF8String prefix = logsource::InstanceTreeReaderStream + ": Cannot read instance tree: ";
    if (state != Initialized) {
        package->logWarning(prefix + "reader closed or tree already read.");
        return nullptr;
    }
    if (version > static_cast<int>(kVersion)) {
        package->logWarning(prefix + "tree was encoded by a newer version of the QZR Toolkit.");
        return nullptr;
    }
    // Owns the partial tree, so a failure below the root destroys the nodes made so far through
    // destroyRoot; on success `release` hands the tree to the caller.
    TreePtr root;
    if (readNode()) {
        // Made as a root whatever node type the record holds.
        root.reset(InstanceTreeNode::createRoot(record.transform.get()));
        root->setDatabaseID(record.databaseId);
        root->setVisible(record.visible);
        if (record.childCount > packStream->bytesLeft() / kMinRecordBytes || readChildren(root.get()) == nullptr) {
            root.reset();
        }
    }
    if (!root && lastResult != ReadResult::UnknownType) {
        package->logError(logsource::InstanceTreeReaderStream +
                          ": Deserialization error: the tree's records are damaged or cut short.");
    }
    close();
    return root.release();
}

InstanceTreeReaderStream::InstanceTreeReaderStream(Package* package)
    : impl_(std::make_unique<Impl>(package->getImpl())) {}
InstanceTreeReaderStream::~InstanceTreeReaderStream() = default;

bool InstanceTreeReaderStream::open() {
    return impl_->open(kEntryName, kExternalName);
}
bool InstanceTreeReaderStream::initialize() {
    return impl_->initializeTree();
}
bool InstanceTreeReaderStream::prepare() {
    return impl_->prepare();
}
bool InstanceTreeReaderStream::isReady() {
    return impl_->isReady();
}
bool InstanceTreeReaderStream::lockBuffers() {
    return impl_->lockBuffers();
}
bool InstanceTreeReaderStream::unlockBuffers() {
    return impl_->unlockBuffers();
}
bool InstanceTreeReaderStream::close() {
    return impl_->close();
}
InstanceTreeNode* InstanceTreeReaderStream::readInstanceTree() {
    return impl_->readInstanceTree();
}
bool InstanceTreeReaderStream::readNode() {
    return impl_->readNode();
}

InstanceTreeNode::NodeType InstanceTreeReaderStream::getType() const {
    return static_cast<InstanceTreeNode::NodeType>(impl_->record.nodeType);
}
// Goes by node type alone: an inner node without children is not a leaf.
bool InstanceTreeReaderStream::isLeaf() const {
    return impl_->record.nodeType != InstanceTreeNode::InnerNode;
}
core::math::IAffineTransform* InstanceTreeReaderStream::getTransform() const {
    return impl_->record.transform.get();
}
long long InstanceTreeReaderStream::getDatabaseId() const {
    return static_cast<long long>(impl_->record.databaseId);
}

// The list belongs to the record and holds until the next readNode or close; an empty one gives
// null with a count of 0.
const unsigned int* InstanceTreeReaderStream::getFragmentIdList(unsigned int& count) const {
    count = static_cast<unsigned int>(impl_->record.fragmentIds.size());
    return count == 0 ? nullptr : impl_->record.fragmentIds.data();
}

// Without an instance entry the result is false and `entry` is set to 0.
bool InstanceTreeReaderStream::getInstanceEntryId(unsigned int& entry) const {
    entry = impl_->record.instanceEntry;
    return impl_->record.hasInstanceEntry;
}

unsigned int InstanceTreeReaderStream::getChildCount() const {
    return impl_->record.childCount;
}
bool InstanceTreeReaderStream::isVisible() const {
    return impl_->record.visible;
}

}  // namespace quellmar::stratolattice::package
