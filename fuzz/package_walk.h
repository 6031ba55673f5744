/*
 * Drives each reader of a package through open, reads and close, and drops most results, since the
 * aim is to make the readers load their data and not to judge it. The fragments come first because
 * the geometry references they hold are the list of what the geometry pass reads. The other passes
 * do not depend on each other. The readers belong to the package and are only borrowed here, while
 * the cameras, lights, instances and trees they return are freed by the walk. Totals gather in one
 * WalkCounts that is passed along by reference.
 */
#pragma once

// Reads every stream of an open package, touching every array and value a reader hands out. Damaged
// counts may claim millions of items; the walk stops well past what any fuzz input holds.

#include <stratolattice/stratolattice.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace quellmar::stratolattice::fuzz {

/// What the walk found, for the targets that compare it with what they wrote.
struct WalkCounts {
    // These hold what the readers claim, uncapped, while the `Read` fields below count items that
    // were really read. A claim of 5000 cameras gives at most 4096 in `camerasRead`.
    u32 cameras = 0, lights = 0, cameraInstances = 0, lightInstances = 0, viewpoints = 0, sets = 0;
    u32 overrideSets = 0, fragments = 0, materials = 0;
    u32 camerasRead = 0, lightsRead = 0, viewpointsRead = 0, setsRead = 0, fragmentsRead = 0;
};

namespace walk {

using namespace package;

// Damaged counts may claim millions of entries; reading stops well past what the seeds hold.
inline constexpr u32 kMaxItems = 4096;

/// Opens and initializes a reader (which a package opened with everything loaded has done already, so that
/// both calls may refuse); each read after it answers for itself.
template <typename Reader>
inline bool start(Reader& reader) {
    reader.open();
    reader.initialize();
    reader.prepare(), reader.isReady(), reader.lockBuffers(), reader.unlockBuffers();
    // True whatever the calls above returned, so the block behind each `if (start(...))` runs even
    // on a reader that refused to open.
    return true;
}

// Adds up the floats so that each one is loaded; an array shorter than its count then shows as an
// out-of-bounds read under a memory checker. A null array gives 0.
inline float touch(const float* values, u64 count) {
    float sum = 0;
    for (u64 i = 0; values != nullptr && i < count; ++i) sum += values[i];
    return sum;
}

// Tries each reference as a mesh, as lines and as points, and lets the begin calls decide which of
// them applies. A geometry shared by several fragments is read once for each.
inline void readGeometry(Package& package, const std::vector<PackFileReference>& references) {
    GeometryReaderStream& geometry = package.getGeometryReaderStream();
    geometry.open();
    // Storing the sums in a volatile keeps the optimizer from removing the loads behind them.
    volatile float sink = 0;
    for (const PackFileReference& ref : references) {
        const core::UTF8String& pack = ref.getManifestID();
        const u32 entry = ref.getIndex();
        geometry.prepareGeometry(pack, entry), geometry.isGeometryReady(pack, entry);
        geometry.lockGeometry(pack, entry), geometry.unlockGeometry(pack, entry);
        const auto readArrays = [&] {
            const u32 n = geometry.readVertexCount();
            // The `ull` factors make the products 64-bit. For 2,000,000,000 vertices, 3 * n is
            // 6,000,000,000, which in 32 bits would wrap to 1,705,032,704 and leave most of the
            // claimed array untouched.
            sink = touch(geometry.readVertexPositions(), 3ull * n) + touch(geometry.readVertexNormals(), 3ull * n) +
                   touch(geometry.readVertexColors(), 4ull * n) + touch(geometry.readVertexW(), 4ull * n);
            for (u32 c = 0; c < geometry.readVertexUVSetCount(); ++c) sink = touch(geometry.readVertexUVs(c), 2ull * n);
            for (u32 c = 0; c < geometry.readVertexUVWSetCount(); ++c)
                sink = touch(geometry.readVertexUVWs(c), 3ull * n);
            const u32* indices = geometry.readIndices();
            for (u32 i = 0; indices != nullptr && i < geometry.readIndexCount(); ++i) {
                // An index outside the vertex range is let through, not trapped; the comparison
                // serves to load it.
                if (indices[i] >= n) sink = -1;
            }
            sink = geometry.readLineWidth() + geometry.readPointSize();
        };
        // The comma ties the end call to a begin that succeeded, as in the points case below.
        if (geometry.beginMesh(pack, entry)) readArrays(), geometry.endMesh();
        if (geometry.beginLines(pack, entry)) {
            readArrays();
            // Starts at 1 because the arrays were already read once straight after `beginLines`,
            // with no polyline begun.
            for (u32 p = 1; p < kMaxItems && geometry.beginPolyline(p); ++p) readArrays();
            geometry.endLines();
        }
        if (geometry.beginPoints(pack, entry)) readArrays(), geometry.endPoints();
    }
    (void)sink;
    geometry.close();
}

// Returns the geometry references of the fragments that could be read, in order and with
// duplicates kept. A failed read adds neither a reference nor a count.
inline std::vector<PackFileReference> readFragments(Package& package, WalkCounts& counts) {
    std::vector<PackFileReference> references;
    FragmentReaderStream& fragments = package.getFragmentReaderStream();
    if (start(fragments)) {
        const u32 count = counts.fragments = fragments.getFragmentCount();
        for (u32 i = 0; i < count && i < kMaxItems; ++i) {
            Fragment fragment;
            if (fragments.readFragment(i, fragment))
                references.push_back(fragment.getGeometryReference()), ++counts.fragmentsRead;
        }
    }
    fragments.close();
    return references;
}

// Goes through the same reader twice, node by node and then as a whole tree. `readNode` takes no
// index and moves forward by itself, so the reader is closed and started again in between.
inline void readInstanceTree(Package& package) {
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
    // The tree is handed straight to `destroyRoot`, so nothing may keep a pointer into it.
    if (start(tree)) InstanceTreeNode::destroyRoot(tree.readInstanceTree());
    tree.close();
}

inline void readLists(Package& package, WalkCounts& counts) {
    CameraDefinitionReaderStream& cameras = package.getCameraDefinitionReaderStream();
    if (start(cameras)) {
        counts.cameras = cameras.getCameraDefinitionCount();
        for (u32 i = 0; i < counts.cameras && i < kMaxItems; ++i) {
            // Each camera is owned by the walk and freed at the end of its turn; a null one is
            // simply not counted. Lights work the same way below.
            const std::unique_ptr<ICameraDefinition> camera(cameras.readCameraDefinition(i));
            counts.camerasRead += camera != nullptr;
        }
    }
    cameras.close();
    LightDefinitionReaderStream& lights = package.getLightDefinitionReaderStream();
    if (start(lights)) {
        counts.lights = lights.getLightDefinitionCount();
        for (u32 i = 0; i < counts.lights && i < kMaxItems; ++i) {
            const std::unique_ptr<ILightDefinition> light(lights.readLightDefinition(i));
            counts.lightsRead += light != nullptr;
        }
    }
    lights.close();
    // Camera and light instances share one reader type, so a single loop serves both.
    for (CameraAndLightInstanceReaderStream* instances :
         {&package.getCameraInstanceReaderStream(), &package.getLightInstanceReaderStream()}) {
        if (start(*instances)) {
            // Deleting null does nothing, so a refused instance needs no check.
            for (u32 i = 0; i < instances->getInstanceCount() && i < kMaxItems; ++i) delete instances->readInstance(i);
        }
        instances->close();
    }
    ViewpointReaderStream& viewpoints = package.getViewpointReaderStream();
    if (start(viewpoints)) {
        counts.viewpoints = viewpoints.getCount();
        for (u32 i = 0; i < counts.viewpoints && i < kMaxItems; ++i) {
            ViewpointDefinition viewpoint;
            counts.viewpointsRead += viewpoints.readViewpoint(i, viewpoint);
        }
    }
    viewpoints.close();
    NamedItemTreeReaderStream& viewpointTree = package.getViewpointTreeReaderStream();
    if (start(viewpointTree)) INamedItemNode::destroyRoot(viewpointTree.readTree());
    viewpointTree.close();
}

// Sets and override sets are read between a begin and the next step; one whose begin fails is
// passed over.
inline void readSets(Package& package, WalkCounts& counts) {
    SetReaderStream& sets = package.getSetReaderStream();
    if (start(sets)) {
        counts.sets = sets.getSetCount();
        for (u32 i = 0; i < counts.sets && i < kMaxItems; ++i) {
            if (!sets.beginSet(i)) continue;
            ++counts.setsRead;
            // The `<=` asks for one index past the last on purpose: a set of 3 ids is asked for 0
            // to 3, and an empty one still for 0. The override loops below do the same.
            for (u32 k = 0; k <= sets.getDatabaseIdCount() && k < kMaxItems; ++k) (void)sets.getDatabaseId(k);
            sets.endSet();
        }
    }
    sets.close();
    OverrideSetReaderStream& overrides = package.getOverrideSetReaderStream();
    if (start(overrides)) {
        counts.overrideSets = overrides.getSetCount();
        for (u32 i = 0; i < counts.overrideSets && i < kMaxItems; ++i) {
            if (!overrides.beginSet(i)) continue;
            u32 material = 0, flags = 0;
            u64 id = 0;
            bool flag = false;
            overrides.getDefaultOverrideMaterial(material, flag), overrides.getDefaultFlags(flags);
            for (u32 k = 0; k <= overrides.getMaterialOverrideCount() && k < kMaxItems; ++k) {
                overrides.getMaterialOverride(k, id, material);
            }
            for (u32 k = 0; k <= overrides.getFlagOverrideCount() && k < kMaxItems; ++k)
                overrides.getFlagOverride(k, id, flags);
        }
    }
    overrides.close();
}

// Asks for topologies and materials by index up to and including the count, so that an index just
// out of range is tried too, even when the count is 0.
inline void readDocuments(Package& package, WalkCounts& counts) {
    TopologyReaderStream& topology = package.getTopologyReaderStream();
    if (start(topology)) {
        for (u32 i = 0; i <= topology.getTopologyCount() && i < kMaxItems; ++i) (void)topology.getTopologyJSON(i);
    }
    topology.close();
    MaterialReaderStream& materials = package.getMaterialReaderStream();
    if (start(materials)) {
        counts.materials = materials.getMaterialCount();
        for (u32 i = 0; i <= counts.materials && i < kMaxItems; ++i) {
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

}  // namespace walk

/// Walks every reader of a package open for reading, then its assets and metadata.
inline WalkCounts walkPackage(package::Package& package) {
    WalkCounts counts;
    // Runs one past the last asset as well, with a fresh entry for each call so that nothing
    // carries over from the one before.
    for (int i = 0; i <= package.getAssetCount(); ++i) {
        package::AssetEntry asset;
        package.getAssetEntry(static_cast<u32>(i), asset);
    }
    (void)package.getMetadata().toJSON();
    // The inner call finishes first, so the fragment reader is closed before the geometry reader
    // opens.
    walk::readGeometry(package, walk::readFragments(package, counts));
    walk::readInstanceTree(package);
    walk::readLists(package, counts);
    walk::readSets(package, counts);
    walk::readDocuments(package, counts);
    return counts;
}

}  // namespace quellmar::stratolattice::fuzz
