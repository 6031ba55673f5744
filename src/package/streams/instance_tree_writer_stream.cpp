#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/package/model/fragment.h>
#include <stratolattice/package/model/instance.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/camera_and_light_instance_streams.h>

#include "core/destructor_step.h"
#include "package/container/direct_archive_writer.h"
#include "package/container/package_impl.h"
#include "package/model/instance_tree_walk.h"
#include "package/streams/fragment_streams_impl.h"
#include "package/streams/instance_tree_streams_impl.h"

namespace quellmar::stratolattice::package {

using namespace treeformat;
using Impl = InstanceTreeWriterStream::InstanceTreeWriterStreamImpl;

namespace {

const PathIndex* registryAt(const PackageImpl& package, u32 index) {
    return index < package.instanceRegistries.size() ? package.instanceRegistries[index] : nullptr;
}

// The first entry that `registry` holds for `path`.
bool firstEntry(const PathIndex* registry, const InstanceTreeNode::PathID& path, u32& entry) {
    if (registry == nullptr) return false;
    const auto found = registry->lower_bound(path);
    if (found == registry->end() || !(found->first == path)) return false;
    entry = found->second;
    return true;
}

// Hands the instances of the copied nodes of one kind to their writer, visible as their node is seen, and
// closes it.
bool writeInstances(std::vector<CopiedNode>& nodes, const std::vector<size_t>& holders,
                    CameraAndLightInstanceWriterStream* writer) {
    if (writer == nullptr) return true;
    bool ok = true;
    for (const size_t at : holders) {
        CopiedNode& node = nodes[at];
        node.instance->setVisible(node.seen);
        ok = writer->writeInstance(*node.instance) && ok;
    }
    return writer->close() && ok;
}

// The nodes and fragments under `root`, for lists that take them all at once.
std::pair<size_t, size_t> countNodesAndFragments(const InstanceTreeNode& root) {
    size_t nodes = 0, fragments = 0;
    treewalk::forEachNode(root, [&](const InstanceTreeNode& node, bool) {
        ++nodes;
        fragments += node.getFragmentCount();
    });
    return {nodes, fragments};
}

}  // namespace

Impl::InstanceTreeWriterStreamImpl(PackageImpl* package)
    : ArchivePackFileWriter(new DirectArchiveWriter(kAssetType, package)), nodes(1) {}

Impl::~InstanceTreeWriterStreamImpl() {
    core::destructorStep([this] { close(); });
}

// Fragments go first, in pre-order, visible as their node is seen; the geometry writer closes before the
// fragment list is flushed, since the repack reads its finished temporary pack. The copy of the tree keeps its
// fragments in one list, which the fragment writer takes whole when it holds none of its own.
bool Impl::handOverFragments() {
    FragmentWriterStream::FragmentWriterStreamImpl* fragments =
        package->fragmentWriter ? package->fragmentWriter->getImpl() : nullptr;
    if (fragments != nullptr) {
        if (fragments->fragments.empty()) {
            fragments->fragments.swap(treeFragments);
        } else {
            fragments->fragments.reserve(fragments->fragments.size() + treeFragments.size());
            for (Fragment& fragment : treeFragments) fragments->fragments.push_back(std::move(fragment));
        }
    }
    treeFragments = {};
    bool ok = !package->geometryWriter || package->geometryWriter->close();
    return (fragments == nullptr || fragments->flushFragments()) && ok;
}

// A local transform that is not the identity joins the copy's list; the identity is stored as none, which
// writes the same record.
u32 Impl::keepLocal(const core::math::IAffineTransform* local) {
    if (local == nullptr || local->type() == core::math::TransformType::Identity) return CopiedNode::kIdentity;
    locals.emplace_back(local);
    return static_cast<u32>(locals.size() - 1);
}

// The copy is made in pre-order from an explicit stack, children in index order, as the tree's own copy is;
// the root of the copy is an inner node whatever `root` is, and takes none of its items.
void Impl::copyTree(InstanceTreeNode& root) {
    const core::math::IdentityTransform identity;
    const auto [nodeCount, fragmentCount] = countNodesAndFragments(root);
    nodes.clear();
    nodes.reserve(nodeCount);
    locals.clear();
    treeFragments.clear();
    treeFragments.reserve(fragmentCount);
    cameraNodes.clear();
    lightNodes.clear();
    CopiedNode& top = nodes.emplace_back();
    top.local = keepLocal(root.getLocalTransform());
    top.databaseID = root.getDatabaseID();
    top.childCount = root.getChildCount();
    top.visible = top.seen = root.isVisible();
    // (source, place of the parent's copy, index among its siblings), taken in pre-order.
    struct Pending {
        InstanceTreeNode* source;
        size_t parent;
        u32 index;
    };
    std::vector<Pending> pending;
    const auto pushChildren = [&pending](const InstanceTreeNode& source, size_t parent) {
        for (u32 i = source.getChildCount(); i-- > 0;) {
            InstanceTreeNode* child = nullptr;
            if (source.getChild(i, child)) pending.push_back({child, parent, i});
        }
    };
    pushChildren(root, 0);
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        InstanceTreeNode& source = *next.source;
        const size_t at = nodes.size();
        CopiedNode& node = nodes.emplace_back();
        const CopiedNode& parent = nodes[next.parent];
        node.local = keepLocal(source.getLocalTransform());
        node.path = InstanceTreeNode::PathID(parent.path, next.index);
        node.databaseID = source.getDatabaseID();
        node.childCount = source.getChildCount();
        node.type = source.getNodeType();
        node.visible = source.isVisible();
        node.seen = parent.seen && node.visible;
        if (node.type == InstanceTreeNode::GeometryNode) {
            for (u32 i = 0, count = source.getFragmentCount(); i < count; ++i) {
                // A default fragment assigned through getFragment has no transform: it stands in place.
                const Fragment& f = *source.getFragment(i);
                const core::math::IAffineTransform* transform = f.getTransform();
                treeFragments.emplace_back(f.getMaterialID(), transform != nullptr ? transform : &identity, node.path,
                                           f.getGeometryID(), f.getBoundingBoxd(),
                                           static_cast<long long>(node.databaseID));
                treeFragments.back().setVisible(node.seen);
            }
        } else if (const Instance* instance = source.getInstance()) {
            node.instance =
                std::make_unique<Instance>(instance->getDefinitionEntry(), *instance->getTransform(), node.path);
            (node.type == InstanceTreeNode::CameraNode ? cameraNodes : lightNodes).push_back(at);
        }
        pushChildren(source, at);
    }
}

bool Impl::writeInstanceLists() {
    const bool cameras = writeInstances(nodes, cameraNodes, package->cameraInstanceWriter.get());
    const bool lights = writeInstances(nodes, lightNodes, package->lightInstanceWriter.get());
    return cameras && lights;
}

// Pre-order visits the nodes in ascending path order, so one pass over the fragment index finds every
// node's fragment entries.
void Impl::writeRecords() {
    const FragmentPathList empty;
    const FragmentPathList& fragmentIndex = package->fragmentPathIndex != nullptr ? *package->fragmentPathIndex : empty;
    auto next = fragmentIndex.begin();
    const PathIndex* cameras = registryAt(*package, package->cameraRegistryIndex);
    const PathIndex* lights = registryAt(*package, package->lightRegistryIndex);
    NodeRecord record;
    for (CopiedNode& node : nodes) {
        record.nodeType = node.type;
        record.visible = node.visible;
        record.databaseId = node.databaseID;
        record.childCount = node.childCount;
        record.fragmentIds.clear();
        if (node.type == InstanceTreeNode::GeometryNode) {
            while (next != fragmentIndex.end() && next->first < node.path) ++next;
            for (; next != fragmentIndex.end() && next->first == node.path; ++next)
                record.fragmentIds.push_back(next->second);
        }
        record.hasInstanceEntry = false;
        if (node.type == InstanceTreeNode::CameraNode || node.type == InstanceTreeNode::LightNode) {
            const PathIndex* registry = node.type == InstanceTreeNode::CameraNode ? cameras : lights;
            record.hasInstanceEntry = firstEntry(registry, node.path, record.instanceEntry);
        }
        writeNodeRecord(*packStream, node.local != CopiedNode::kIdentity ? locals[node.local].get() : nullptr, record);
        node.instance.reset();
    }
}

// Every list is written and the close is not tried again, whatever fails; the result says whether all of
// them arrived.
bool Impl::close() {
    if (!pending) return true;
    pending = false;
    const bool opened = ArchivePackFileWriter::open(embed ? kEntryName : kExternalName, embed);
    bool ok = handOverFragments();
    ok = writeInstanceLists() && ok;
    if (!opened) return false;
    writeRecords();
    addTypeSetEntry(kNodeClass, kNodeType, kVersion);
    return ArchivePackFileWriter::close() && ok;
}

InstanceTreeWriterStream::InstanceTreeWriterStream(Package* package)
    : impl_(std::make_unique<Impl>(package->getImpl())) {}
InstanceTreeWriterStream::~InstanceTreeWriterStream() = default;

void InstanceTreeWriterStream::writeInstanceTree(InstanceTreeNode& root) {
    impl_->copyTree(root);
}

bool InstanceTreeWriterStream::open(bool embed) {
    impl_->embed = embed;
    impl_->pending = true;
    return true;
}

bool InstanceTreeWriterStream::close() {
    return impl_->close();
}

}  // namespace quellmar::stratolattice::package
