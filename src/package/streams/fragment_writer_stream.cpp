#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "package/container/deferred_archive_writer.h"
#include "package/container/log_sources.h"
#include "package/streams/fragment_format.h"
#include "package/streams/fragment_order.h"
#include "package/streams/fragment_streams_impl.h"
#include "package/streams/material_positions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace quellmar::stratolattice::package {

using namespace fragmentformat;
using Impl = FragmentWriterStream::FragmentWriterStreamImpl;

Impl::FragmentWriterStreamImpl(PackageImpl* package)
    : ArchivePackFileWriter(new DeferredArchiveWriter(kFragmentAssetType, kFragmentTempName, package)) {
    package->fragmentPathIndex = &fragmentPathIndex;
}

Impl::~FragmentWriterStreamImpl() {
    core::destructorStep([this] { flushFragments(); });
    if (package->fragmentPathIndex == &fragmentPathIndex) package->fragmentPathIndex = nullptr;
}

bool Impl::open(bool embedIt) {
    embed = embedIt;
    return ArchivePackFileWriter::open(embed ? kFragmentEntryName : kFragmentExternalName, embed);
}

// The fragment list is closed whatever happens, so that no later flush or destructor writes it again.
bool Impl::flushFragments() {
    if (writer->getState() == ArchiveWriter::Closed) return !flushFailed;
    bool ok = writeLists();
    fragments.clear();
    fragments.shrink_to_fit();
    addTypeSetEntry(kFragmentClass, kFragmentType, kFragmentVersion);
    ok = ArchivePackFileWriter::close() && ok;
    if (!ok) flushFailed = true;
    return ok;
}

// Materials closed first, so the transparency is known; the repack stores the pieces in the sorted order.
bool Impl::writeLists() {
    // The paths are taken out in writing order; an entry finds its path through the fragment it came from.
    std::vector<InstanceTreeNode::PathID> paths;
    paths.reserve(fragments.size());
    for (Fragment& fragment : fragments) paths.push_back(fragment.takeInstanceNodeID());
    std::vector<u32> order;
    if (GeometryRecordTable* records = package->geometryRecords) {
        fragmentorder::rescaleLineAndPointWeights(*records);
        order = fragmentorder::sortFragments(fragments, records, package->transparencyMap);
        fragmentorder::sortPieces(*records);
    } else {
        order = fragmentorder::sortFragments(fragments, nullptr, package->transparencyMap);
    }
    std::vector<u32> sources;
    bool ok = package->finalizeGeometry(fragments, &sources);
    for (u32& source : sources) source = order[source];
    order = {};
    GeometryMetdataWriterStream metadataWriter(package);
    if (!metadataWriter.open(embed)) {
        package->logWarning(logsource::FragmentWriterStream + ": Could not open geometry metadata stream.");
        return false;
    }
    ok = writeEntries(metadataWriter, paths, sources) && ok;
    indexPaths(paths, sources);
    return metadataWriter.close() && ok;
}

// Each entry's path is that of the fragment it came from: the entries are grouped by that fragment's place
// in writing order, without comparing paths. The tree writer hands its fragments over in pre-order, which is
// path order, so the list is then sorted already but for the entries of one path, which are put in entry
// order. Fragments written in another order are sorted by path and entry.
void Impl::indexPaths(std::vector<InstanceTreeNode::PathID>& paths, const std::vector<u32>& sources) {
    std::vector<u32> ends(paths.size() + 1, 0);
    for (const u32 source : sources) ++ends[source + 1];
    for (u32 i = 0; i < paths.size(); ++i) ends[i + 1] += ends[i];
    std::vector<u32> entries(sources.size());
    for (u32 n = 0; n < sources.size(); ++n) entries[ends[sources[n]]++] = n;
    // Now ends[i] is the end of the entries made from fragment i, which begin at ends[i - 1].
    FragmentPathList& index = fragmentPathIndex;
    index.clear();
    index.reserve(entries.size());
    for (u32 i = 0, n = 0; i < paths.size(); ++i) {
        for (; n < ends[i]; ++n) index.emplace_back(n + 1 < ends[i] ? paths[i] : std::move(paths[i]), entries[n]);
    }
    paths = {};
    const auto bySecond = [](const auto& a, const auto& b) { return a.second < b.second; };
    auto run = index.begin();
    for (auto at = run; at != index.end(); ++at) {
        const std::strong_ordering c = run->first <=> at->first;
        if (c == 0) continue;
        if (c > 0) {
            std::sort(index.begin(), index.end(), [](const auto& a, const auto& b) {
                const std::strong_ordering order = a.first <=> b.first;
                return order < 0 || (order == 0 && a.second < b.second);
            });
            return;
        }
        if (at - run > 1) std::sort(run, at, bySecond);
        run = at;
    }
    if (index.end() - run > 1) std::sort(run, index.end(), bySecond);
}

bool Impl::writeEntries(GeometryMetdataWriterStream& metadataWriter, const std::vector<InstanceTreeNode::PathID>& paths,
                        const std::vector<u32>& sources) {
    MaterialPositions materials;
    materials.update(package->materialIds);
    // Each stored piece's metadata entry, by pack and entry.
    struct Hash {
        std::size_t operator()(const PackFileReference& r) const {
            return std::hash<std::string>{}(r.getManifestID().string()) * 31 + r.getIndex();
        }
    };
    std::unordered_map<PackFileReference, u32, Hash> metadataIndex;
    BoundingBox<double> world;
    // Sorted fragments of one piece lie side by side, so the piece and the material of the fragment before
    // are tried first.
    const Fragment* previous = nullptr;
    u32 metadataEntry = 0;
    u32 materialPosition = 0;
    // The entries take the paths in no useful order: each path is asked for a few entries ahead, and the
    // place that holds it further ahead still.
    constexpr u32 kAhead = 16;
    u32 n = 0;
    for (const Fragment& fragment : fragments) {
        if (n + 2 * kAhead < sources.size()) __builtin_prefetch(&paths[sources[n + 2 * kAhead]]);
        if (n + kAhead < sources.size()) paths[sources[n + kAhead]].prefetch();
        const PackFileReference& reference = fragment.getGeometryReference();
        if (previous == nullptr || !(reference == previous->getGeometryReference())) {
            auto found = metadataIndex.find(reference);
            if (found == metadataIndex.end()) {
                u32 index = 0;
                if (!metadataWriter.writeGeometryMetadataEntry(fragment.getGeometryMetadata(), index)) {
                    package->logWarning(logsource::FragmentWriterStream + ": Could not write metadata for geometry " +
                                        reference.getManifestID() + "@" + std::to_string(reference.getIndex()) + ".");
                    return false;
                }
                found = metadataIndex.emplace(reference, index).first;
            }
            metadataEntry = found->second;
        }
        if (previous == nullptr || std::strcmp(fragment.getMaterialID(), previous->getMaterialID()) != 0)
            materialPosition = materials.positionOf(fragment.getMaterialID());
        previous = &fragment;
        packStream->beginEntry(kFragmentClass, kFragmentType, kFragmentVersion);
        writeFragmentFields(*packStream, fragment, paths[sources[n]], materialPosition, metadataEntry);
        packStream->endEntry();
        world = world.merge(fragment.getBoundingBoxd());
        ++n;
    }
    if (n > 0) package->getMetadata().setWorldBoundingBox(world);
    return !packStream->failed();
}

FragmentWriterStream::FragmentWriterStream(Package* package) : impl_(std::make_unique<Impl>(package->getImpl())) {}
FragmentWriterStream::~FragmentWriterStream() = default;
void FragmentWriterStream::writeFragment(const Fragment& fragment) {
    if (impl_->writer->getState() == ArchiveWriter::Closed) {
        impl_->package->logWarning(logsource::FragmentWriterStream + ": Could not writeFragment, stream is closed.");
        return;
    }
    impl_->fragments.push_back(fragment);
}
bool FragmentWriterStream::open(bool embed) {
    return impl_->open(embed);
}
bool FragmentWriterStream::flushFragments() {
    return impl_->flushFragments();
}
u32 FragmentWriterStream::getFragmentCount() const {
    return static_cast<u32>(impl_->fragments.size());
}

}  // namespace quellmar::stratolattice::package
