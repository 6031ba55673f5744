#include <stratolattice/package/package.h>

#include "package/container/deferred_archive_writer.h"
#include "package/container/log_sources.h"
#include "package/streams/fragment_format.h"
#include "package/streams/fragment_order.h"
#include "package/streams/fragment_streams_impl.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace quellmar::stratolattice::package {

using namespace fragmentformat;
using Impl = FragmentWriterStream::FragmentWriterStreamImpl;

namespace {

// Each material id with the first position at which the material writer lists it.
std::unordered_map<std::string, u32> materialPositions(const std::vector<core::UTF8String>* ids) {
    std::unordered_map<std::string, u32> positions;
    if (ids == nullptr) return positions;
    for (u32 i = 0; i < ids->size(); ++i) positions.emplace((*ids)[i].string(), i);
    return positions;
}

}  // namespace

Impl::FragmentWriterStreamImpl(PackageImpl* package)
    : ArchivePackFileWriter(new DeferredArchiveWriter(kFragmentAssetType, kFragmentTempName, package)) {
    package->fragmentPathIndex = &fragmentPathIndex;
}

Impl::~FragmentWriterStreamImpl() {
    flushFragments();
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
    if (GeometryRecordTable* records = package->geometryRecords) {
        fragmentorder::rescaleLineAndPointWeights(*records);
        fragmentorder::sortFragments(fragments, records, package->transparencyMap);
        fragmentorder::sortPieces(*records);
    } else {
        fragmentorder::sortFragments(fragments, nullptr, package->transparencyMap);
    }
    bool ok = package->finalizeGeometry(fragments);
    GeometryMetdataWriterStream metadataWriter(package);
    if (!metadataWriter.open(embed)) {
        package->logWarning(logsource::FragmentWriterStream + ": Could not open geometry metadata stream.");
        return false;
    }
    ok = writeEntries(metadataWriter) && ok;
    // Sorted once, stably, so that equal paths keep their entries in order.
    std::stable_sort(fragmentPathIndex.begin(), fragmentPathIndex.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return metadataWriter.close() && ok;
}

bool Impl::writeEntries(GeometryMetdataWriterStream& metadataWriter) {
    const auto materials = materialPositions(package->materialIds);
    std::map<PackFileReference, u32> metadataIndex;
    BoundingBox<double> world;
    fragmentPathIndex.reserve(fragmentPathIndex.size() + fragments.size());
    u32 n = 0;
    for (const Fragment& fragment : fragments) {
        const PackFileReference& reference = fragment.getGeometryReference();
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
        const auto material = materials.find(fragment.getMaterialID());
        packStream->beginEntry(kFragmentClass, kFragmentType, kFragmentVersion);
        writeFragmentFields(*packStream, fragment, material != materials.end() ? material->second : 0, found->second);
        fragmentPathIndex.emplace_back(fragment.getInstanceNodeID(), n);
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
