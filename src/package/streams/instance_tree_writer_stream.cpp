#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/package/model/fragment.h>
#include <stratolattice/package/model/instance.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/camera_and_light_instance_streams.h>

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

// Hands the instances of the nodes of one kind to their writer, visible as their node is seen, and closes it.
bool writeInstances(const std::vector<std::pair<InstanceTreeNode*, bool>>& nodes,
                    CameraAndLightInstanceWriterStream* writer) {
    if (writer == nullptr) return true;
    bool ok = true;
    for (const auto& [node, visible] : nodes) {
        Instance* instance = node->getInstance();
        if (instance == nullptr) continue;
        instance->setVisible(visible);
        ok = writer->writeInstance(*instance) && ok;
    }
    return writer->close() && ok;
}

// The tree's nodes in pre-order, sorted out by kind as they are seen.
TreeNodes listNodes(InstanceTreeNode& tree) {
    TreeNodes nodes;
    treewalk::forEachNode(tree, [&nodes](InstanceTreeNode& node, bool visible) {
        nodes.all.push_back(&node);
        switch (node.getNodeType()) {
            case InstanceTreeNode::CameraNode:
                nodes.cameras.emplace_back(&node, visible);
                break;
            case InstanceTreeNode::LightNode:
                nodes.lights.emplace_back(&node, visible);
                break;
            default:
                break;
        }
    });
    return nodes;
}

}  // namespace

Impl::InstanceTreeWriterStreamImpl(PackageImpl* package)
    : ArchivePackFileWriter(new DirectArchiveWriter(kAssetType, package)),
      tree(InstanceTreeNode::createRoot(nullptr)) {}

Impl::~InstanceTreeWriterStreamImpl() {
    close();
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

bool Impl::writeInstanceLists(const TreeNodes& nodes) {
    const bool cameras = writeInstances(nodes.cameras, package->cameraInstanceWriter.get());
    const bool lights = writeInstances(nodes.lights, package->lightInstanceWriter.get());
    return cameras && lights;
}

// Pre-order visits the nodes in ascending path order, so one pass over the fragment index finds every
// node's fragment entries.
void Impl::writeRecords(const TreeNodes& nodes) {
    const FragmentPathList empty;
    const FragmentPathList& fragmentIndex = package->fragmentPathIndex != nullptr ? *package->fragmentPathIndex : empty;
    auto next = fragmentIndex.begin();
    const PathIndex* cameras = registryAt(*package, package->cameraRegistryIndex);
    const PathIndex* lights = registryAt(*package, package->lightRegistryIndex);
    NodeRecord record;
    for (InstanceTreeNode* node : nodes.all) {
        const InstanceTreeNode::PathID& path = node->getPathID();
        record.childCount = node->getChildCount();
        record.fragmentIds.clear();
        if (node->getNodeType() == InstanceTreeNode::GeometryNode) {
            while (next != fragmentIndex.end() && next->first < path) ++next;
            for (; next != fragmentIndex.end() && next->first == path; ++next)
                record.fragmentIds.push_back(next->second);
        }
        const PathIndex* registry = node->getNodeType() == InstanceTreeNode::CameraNode ? cameras : lights;
        record.hasInstanceEntry = firstEntry(registry, path, record.instanceEntry);
        writeNodeRecord(*packStream, *node, record);
        node->clearItems();
    }
}

// Every list is written and the close is not tried again, whatever fails; the result says whether all of
// them arrived.
bool Impl::close() {
    if (!pending) return true;
    pending = false;
    const bool opened = ArchivePackFileWriter::open(embed ? kEntryName : kExternalName, embed);
    // One walk serves the instance lists and the records.
    const TreeNodes nodes = listNodes(*tree);
    bool ok = handOverFragments();
    ok = writeInstanceLists(nodes) && ok;
    if (!opened) return false;
    writeRecords(nodes);
    addTypeSetEntry(kNodeClass, kNodeType, kVersion);
    return ArchivePackFileWriter::close() && ok;
}

InstanceTreeWriterStream::InstanceTreeWriterStream(Package* package)
    : impl_(std::make_unique<Impl>(package->getImpl())) {}
InstanceTreeWriterStream::~InstanceTreeWriterStream() = default;

void InstanceTreeWriterStream::writeInstanceTree(InstanceTreeNode& root) {
    std::vector<Fragment> fragments;
    impl_->tree.reset(InstanceTreeNode::cloneTree(root, &fragments));
    impl_->treeFragments = std::move(fragments);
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
