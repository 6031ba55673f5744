#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/named_item_tree_streams.h>

#include "package/container/package_impl.h"
#include "package/streams/list_stream.h"

#include <memory>
#include <utility>
#include <vector>

// A named-item tree entry: the node records in pre-order, each a name, a UUID, a leaf byte, and then the
// leaf's value or the group's child count, whose records follow at once.

namespace quellmar::stratolattice::package {

namespace {

constexpr u8 kGroup = 0;
constexpr u8 kLeaf = 1;
/// The smallest record: an empty name, the UUID, the leaf byte and a one-byte value or count.
constexpr u64 kMinRecordSize = 1 + 16 + 1 + 1;

struct Record {
    core::UTF8String name;
    core::UUID uuid;
    bool leaf = false;
    u32 value = 0;  // the leaf's value or the group's child count
};

Record readRecord(IPackageReadStream& in) {
    Record r;
    in.readUTF8String(r.name);
    r.uuid = in.readUUID();
    r.leaf = in.readU8() == kLeaf;
    r.value = in.readU32V();
    return r;
}

/// A group that claims more children than its entry has bytes for is damaged.
bool plausible(const IPackageReadStream& in, const Record& r) {
    return !in.failed() && (r.leaf || r.value <= in.bytesLeft() / kMinRecordSize);
}

/// Reads the children of the root; false when the entry is damaged.
bool readChildren(IPackageReadStream& in, INamedItemNode* root, u32 count) {
    std::vector<std::pair<INamedItemNode*, u32>> pending{{root, count}};
    while (!pending.empty()) {
        auto& [parent, remaining] = pending.back();
        if (remaining == 0) {
            pending.pop_back();
            continue;
        }
        --remaining;
        INamedItemNode* group = parent;
        const Record r = readRecord(in);
        if (!plausible(in, r)) return false;
        if (r.leaf) {
            group->createLeafNode(r.name, r.uuid, r.value);
        } else {
            pending.emplace_back(group->createGroupNode(r.name, r.uuid), r.value);
        }
    }
    return true;
}

}  // namespace

NamedItemTreeWriterStream::NamedItemTreeWriterStream(Package* package, const core::UTF8String& entryName,
                                                     const core::UTF8String& externalName)
    : SceneListWriterStream(
          std::make_unique<ListWriter>(package->getImpl(), lists::kNamedItemTree, entryName, externalName)) {}

bool NamedItemTreeWriterStream::writeTree(const INamedItemNode* root) {
    if (root == nullptr || !writer_->checkOpen()) return false;
    IPackageWriteStream* out = writer_->beginEntry();
    std::vector<const INamedItemNode*> pending{root};
    while (!pending.empty()) {
        const INamedItemNode* node = pending.back();
        pending.pop_back();
        out->writeUTF8String(node->getName());
        out->writeUUID(node->getUUID());
        unsigned value = 0;
        if (node->isLeaf() && node->getValue(value)) {
            out->writeU8(kLeaf);
            out->writeU32V(value);
            continue;
        }
        const unsigned count = node->getChildCount();
        out->writeU8(kGroup);
        out->writeU32V(count);
        for (unsigned i = count; i-- > 0;) {
            INamedItemNode* child = nullptr;
            if (node->getChild(static_cast<int>(i), child)) pending.push_back(child);
        }
    }
    writer_->endEntry();
    return true;
}

NamedItemTreeReaderStream::NamedItemTreeReaderStream(Package* package, const core::UTF8String& entryName,
                                                     const core::UTF8String& externalName)
    : SceneListReaderStream(
          std::make_unique<ListReader>(package->getImpl(), lists::kNamedItemTree, false, entryName, externalName)) {}

INamedItemNode* NamedItemTreeReaderStream::readTree() {
    // The entry's type and version play no part: every named-item entry reads the same way.
    if (!reader_->isInitialized() || reader_->entryCount == 0 || !reader_->packStream->seekToEntry(0)) return nullptr;
    IPackageReadStream& in = *reader_->packStream;
    const Record top = readRecord(in);
    if (!plausible(in, top) || top.leaf) return nullptr;
    const auto destroy = [](INamedItemNode* node) { INamedItemNode::destroyRoot(node); };
    std::unique_ptr<INamedItemNode, decltype(destroy)> root(INamedItemNode::createRoot(), destroy);
    if (!readChildren(in, root.get(), top.value)) return nullptr;
    return root.release();
}

}  // namespace quellmar::stratolattice::package
