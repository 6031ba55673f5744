// Reads a whole package through every reader. The input is the uncompressed contents of the package's
// files (see package_files.h); the target builds a sound archive and sound gzip side files around them, so
// the mutations reach the manifest, the pack files, the geometry and the material documents themselves.

#include "package_host.h"

#include <stratolattice/stratolattice.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::package;

namespace {

// Damaged counts may claim millions of entries; reading stops well past what the seeds hold.
constexpr u32 kMaxItems = 4096;

template <typename Reader>
bool start(Reader& reader) {
    reader.open();
    const bool ready = reader.initialize();
    reader.prepare(), reader.isReady(), reader.lockBuffers(), reader.unlockBuffers();
    return ready;
}

float touch(const float* values, u64 count) {
    float sum = 0;
    for (u64 i = 0; values != nullptr && i < count; ++i) sum += values[i];
    return sum;
}

void readGeometry(Package& package, const std::vector<PackFileReference>& references) {
    GeometryReaderStream& geometry = package.getGeometryReaderStream();
    geometry.open();
    volatile float sink = 0;
    for (const PackFileReference& ref : references) {
        const core::UTF8String& pack = ref.getManifestID();
        const u32 entry = ref.getIndex();
        geometry.prepareGeometry(pack, entry), geometry.isGeometryReady(pack, entry);
        geometry.lockGeometry(pack, entry), geometry.unlockGeometry(pack, entry);
        const auto readArrays = [&] {
            const u32 n = geometry.readVertexCount();
            sink = touch(geometry.readVertexPositions(), 3ull * n) + touch(geometry.readVertexNormals(), 3ull * n) +
                   touch(geometry.readVertexColors(), 4ull * n) + touch(geometry.readVertexW(), 4ull * n);
            for (u32 c = 0; c < geometry.readVertexUVSetCount(); ++c) sink = touch(geometry.readVertexUVs(c), 2ull * n);
            for (u32 c = 0; c < geometry.readVertexUVWSetCount(); ++c) sink = touch(geometry.readVertexUVWs(c), 3ull * n);
            const u32* indices = geometry.readIndices();
            for (u32 i = 0; indices != nullptr && i < geometry.readIndexCount(); ++i) {
                if (indices[i] >= n) sink = -1;
            }
            sink = geometry.readLineWidth() + geometry.readPointSize();
        };
        if (geometry.beginMesh(pack, entry)) readArrays(), geometry.endMesh();
        if (geometry.beginLines(pack, entry)) {
            readArrays();
            for (u32 p = 1; p < kMaxItems && geometry.beginPolyline(p); ++p) readArrays();
            geometry.endLines();
        }
        if (geometry.beginPoints(pack, entry)) readArrays(), geometry.endPoints();
    }
    (void)sink;
    geometry.close();
}

std::vector<PackFileReference> readFragments(Package& package) {
    std::vector<PackFileReference> references;
    FragmentReaderStream& fragments = package.getFragmentReaderStream();
    if (start(fragments)) {
        const u32 count = fragments.getFragmentCount();
        for (u32 i = 0; i < count && i < kMaxItems; ++i) {
            Fragment fragment;
            if (fragments.readFragment(i, fragment)) references.push_back(fragment.getGeometryReference());
        }
    }
    fragments.close();
    return references;
}

void readInstanceTree(Package& package) {
    InstanceTreeReaderStream& tree = package.getInstanceTreeReaderStream();
    if (start(tree)) {
        for (u32 i = 0; i < kMaxItems && tree.readNode(); ++i) {
            unsigned count = 0, entry = 0;
            (void)tree.getType(), (void)tree.isLeaf(), (void)tree.getDatabaseId(), (void)tree.getChildCount();
            (void)tree.getFragmentIdList(count), (void)tree.getInstanceEntryId(entry), (void)tree.isVisible();
            (void)tree.getTransform();
        }
    }
    tree.close();
    if (start(tree)) InstanceTreeNode::destroyRoot(tree.readInstanceTree());
    tree.close();
}

void readLists(Package& package) {
    CameraDefinitionReaderStream& cameras = package.getCameraDefinitionReaderStream();
    if (start(cameras)) {
        for (u32 i = 0; i < cameras.getCameraDefinitionCount() && i < kMaxItems; ++i) delete cameras.readCameraDefinition(i);
    }
    cameras.close();
    LightDefinitionReaderStream& lights = package.getLightDefinitionReaderStream();
    if (start(lights)) {
        for (u32 i = 0; i < lights.getLightDefinitionCount() && i < kMaxItems; ++i) delete lights.readLightDefinition(i);
    }
    lights.close();
    for (CameraAndLightInstanceReaderStream* instances :
         {&package.getCameraInstanceReaderStream(), &package.getLightInstanceReaderStream()}) {
        if (start(*instances)) {
            for (u32 i = 0; i < instances->getInstanceCount() && i < kMaxItems; ++i) delete instances->readInstance(i);
        }
        instances->close();
    }
    ViewpointReaderStream& viewpoints = package.getViewpointReaderStream();
    if (start(viewpoints)) {
        for (u32 i = 0; i < viewpoints.getCount() && i < kMaxItems; ++i) {
            ViewpointDefinition viewpoint;
            viewpoints.readViewpoint(i, viewpoint);
        }
    }
    viewpoints.close();
    NamedItemTreeReaderStream& viewpointTree = package.getViewpointTreeReaderStream();
    if (start(viewpointTree)) INamedItemNode::destroyRoot(viewpointTree.readTree());
    viewpointTree.close();
}

void readSets(Package& package) {
    SetReaderStream& sets = package.getSetReaderStream();
    if (start(sets)) {
        for (u32 i = 0; i < sets.getSetCount() && i < kMaxItems; ++i) {
            if (!sets.beginSet(i)) continue;
            for (u32 k = 0; k <= sets.getDatabaseIdCount() && k < kMaxItems; ++k) (void)sets.getDatabaseId(k);
            sets.endSet();
        }
    }
    sets.close();
    OverrideSetReaderStream& overrides = package.getOverrideSetReaderStream();
    if (start(overrides)) {
        for (u32 i = 0; i < overrides.getSetCount() && i < kMaxItems; ++i) {
            if (!overrides.beginSet(i)) continue;
            u32 material = 0, flags = 0;
            u64 id = 0;
            bool flag = false;
            overrides.getDefaultOverrideMaterial(material, flag), overrides.getDefaultFlags(flags);
            for (u32 k = 0; k <= overrides.getMaterialOverrideCount() && k < kMaxItems; ++k) {
                overrides.getMaterialOverride(k, id, material);
            }
            for (u32 k = 0; k <= overrides.getFlagOverrideCount() && k < kMaxItems; ++k) overrides.getFlagOverride(k, id, flags);
        }
    }
    overrides.close();
}

void readDocuments(Package& package) {
    TopologyReaderStream& topology = package.getTopologyReaderStream();
    if (start(topology)) {
        for (u32 i = 0; i <= topology.getTopologyCount() && i < kMaxItems; ++i) (void)topology.getTopologyJSON(i);
    }
    topology.close();
    MaterialReaderStream& materials = package.getMaterialReaderStream();
    if (start(materials)) {
        for (u32 i = 0; i <= materials.getMaterialCount() && i < kMaxItems; ++i) {
            (void)materials.getSingleMaterialId(i), (void)materials.getSingleSimpleMaterialJSON(i);
            (void)materials.getSingleMaterialJSON(i), (void)materials.getSingleStandardMaterialJSON(i);
            (void)materials.isStandardMaterial(i), (void)materials.isQuorlinMaterial(i);
        }
        (void)materials.readMaterialJSON();
    }
    materials.close();
    MetadataReaderStream& metadata = package.getMetadataReaderStream();
    if (start(metadata)) (void)metadata.readMetadata().toJSON();
    metadata.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool loadAll = (data[0] & 1) != 0;
    const std::vector<fuzz::PackageFile> files = fuzz::parsePackageFiles(data + 1, size - 1);
    const std::vector<uint8_t> archive = fuzz::archiveOf(files);
    fuzz::MemoryFileMap sideFiles(files);
    {
        // A folder that does not exist: the package keeps no log and touches no file.
        Package package(core::UTF8String("missing-folder/package.qzr"), &sideFiles);
        core::MemDataReadStream stream(archive.data(), archive.size());
        if (!package.openForRead(&stream, loadAll)) return 0;
        for (int i = 0; i <= package.getAssetCount(); ++i) {
            AssetEntry asset;
            package.getAssetEntry(static_cast<u32>(i), asset);
        }
        (void)package.getMetadata().toJSON();
        readGeometry(package, readFragments(package));
        readInstanceTree(package);
        readLists(package);
        readSets(package);
        readDocuments(package);
        package.close();
    }
    return 0;
}
