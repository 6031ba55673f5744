/*
 * Reads a crowd package back, checks it against the scene's formulas and times the library's reads
 * apart from the checking. `readCrowd` opens the package anew for each phase: the tree with the
 * fragments in order, the fragments shuffled, then two passes over the meshes. The `FragmentCheck`
 * of the in-order phase also collects where the meshes are stored, and the mesh passes read from
 * that list, so that phase has to come first. Mismatches go into the caller's `Failure`, which
 * keeps the first one, so most checks carry on after a miss.
 */
#include "crowd_scene.h"

#include <stratolattice/geometry/geometry_reader_stream.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/fragment_reader_stream.h>
#include <stratolattice/package/streams/instance_tree_reader_stream.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <utility>

namespace bench {

namespace pkg = quellmar::stratolattice::package;
namespace math = quellmar::stratolattice::core::math;

namespace {

// Every fragment read must be one of the crowd's, once, with its transform, material, path and mesh; the
// first fragment of each mesh names where the mesh is stored.
class FragmentCheck {
public:
    explicit FragmentCheck(const CrowdSize& size) : size_(size), seen_(size.fragments, false), meshes_(size.meshes) {}

    void check(const pkg::Fragment& fragment, Failure& failure) {
        // Database ids start at 1, so the range is tested before `id - 1` becomes an index: id 0
        // would wrap around. An id met a second time fails here too, and the fragment's other
        // checks are then skipped.
        const std::uint64_t id = fragment.getDatabaseID();
        if (!failure.check(id >= 1 && id <= size_.fragments && !seen_[id - 1], "fragment database id")) return;
        const auto f = static_cast<std::uint32_t>(id - 1);
        seen_[f] = true;
        math::Vector3<double> t;
        failure.check(fragment.getTransform() != nullptr && fragment.getTransform()->makeTranslation(t) &&
                          std::fabs(t.x - fragmentTranslation(f).x) + std::fabs(t.y - fragmentTranslation(f).y) +
                                  std::fabs(t.z - fragmentTranslation(f).z) <
                              1e-9,
                      "fragment transform");
        failure.check(materialName(f % size_.materials) == fragment.getMaterialID(), "fragment material");
        const auto path = fragmentPath(size_, f);
        const auto& node = fragment.getInstanceNodeID();
        failure.check(node.getCount() == 3 && node[0] == path[0] && node[1] == path[1] && node[2] == path[2],
                      "fragment node path");
        failure.check(fragment.getGeometryType() == pkg::T_Mesh && fragment.getPrimitiveCount() == kMeshTriangles,
                      "fragment geometry");
        // An empty `pack` marks a mesh not met yet. With 1,000 meshes, fragments 7, 1007, 2007 and
        // so on share mesh 7, and whichever is read first supplies its location.
        MeshReference& mesh = meshes_[f % size_.meshes];
        if (mesh.pack.empty()) {
            mesh = {fragment.getGeometryReference().getManifestID().string(),
                    fragment.getGeometryReference().getIndex(), f % size_.meshes};
            stored_.push_back(mesh);
        }
    }
    void finish(Failure& failure) const {
        // Has to run after the last read. As `check` refuses repeated ids, a full set of flags
        // means that each fragment came exactly once.
        failure.check(std::all_of(seen_.begin(), seen_.end(), [](bool seen) { return seen; }), "a fragment is missing");
    }
    /// Each mesh once, in the order of the fragments that were read first.
    const std::vector<MeshReference>& stored() const { return stored_; }

private:
    CrowdSize size_;
    // One flag for each fragment, at its database id less 1.
    std::vector<bool> seen_;
    // Indexed by mesh number, whereas `stored_` holds the same references in the order they were
    // met.
    std::vector<MeshReference> meshes_;
    std::vector<MeshReference> stored_;
};

// The tree read back has every leaf of the crowd, each naming one fragment entry.
void checkTree(const pkg::InstanceTreeNode* root, const CrowdSize& size, Failure& failure) {
    if (!failure.check(root != nullptr, "crowd: readInstanceTree")) return;
    // The walk keeps its own stack instead of recursing. Children come off last first, which does
    // no harm because leaves are only counted and range-checked, not matched to a position.
    std::vector<const pkg::InstanceTreeNode*> pending{root};
    std::uint32_t leaves = 0;
    while (!pending.empty()) {
        const pkg::InstanceTreeNode* node = pending.back();
        pending.pop_back();
        if (node->getNodeType() == pkg::InstanceTreeNode::GeometryNode) {
            unsigned entry = 0;
            // The order of the operands matters: `getFragmentEntry` has to fill `entry` before it
            // is compared.
            failure.check(
                node->getFragmentEntryCount() == 1 && node->getFragmentEntry(0, entry) && entry < size.fragments,
                "leaf fragment entry");
            ++leaves;
        }
        for (unsigned k = 0; k < node->getChildCount(); ++k) {
            pkg::InstanceTreeNode* child = nullptr;
            if (node->getChild(k, child)) pending.push_back(child);
        }
    }
    failure.check(leaves == size.fragments, "crowd: leaves of the tree read back");
}

// Reads the fragments in the order given, timing the reads alone.
double readFragments(pkg::Package& package, const std::vector<std::uint32_t>& order, FragmentCheck& check,
                     Failure& failure) {
    pkg::FragmentReaderStream& reader = package.getFragmentReaderStream();
    // `order` holds each entry index once, so its size is the number of fragments expected.
    failure.check(reader.getFragmentCount() == order.size(), "crowd: fragment count");
    const double seconds = timeFragmentReads(reader, order, "crowd", failure,
                                             [&](const pkg::Fragment& fragment) { check.check(fragment, failure); });
    // If reading stopped early this check fails as well, but the read error came first and stays
    // the message.
    check.finish(failure);
    return seconds;
}

// Reads each mesh once in the order given, every pack cached, timing the reads alone.
double readMeshes(pkg::Package& package, const std::vector<MeshReference>& order, Failure& failure) {
    pkg::GeometryReaderStream& reader = package.getGeometryReaderStream();
    // Set before the first mesh is begun, so that the cache level holds for the whole pass.
    reader.setPackFileCacheLevel(pkg::GeometryReaderStream::CacheAll, false);
    Stopwatch watch;
    for (const MeshReference& mesh : order) {
        watch.start();
        const bool begun = reader.beginMesh(mesh.pack.c_str(), mesh.entry);
        const float* p = reader.readVertexPositions();
        const std::uint32_t vertices = reader.readVertexCount();
        const std::uint32_t indices = reader.readIndexCount();
        watch.stop();
        if (!failure.check(begun && p != nullptr && vertices == kMeshVertices && indices == kMeshTriangles * 3,
                           "crowd: mesh read back")) {
            break;
        }
        // A vertex is identified by its position, not its number. The raster is 0.25, so x = 0.75
        // times 4 gives column 3. The bounds are tested before the casts to unsigned. Heights can
        // be compared exactly because multiples of 0.125 up to 1.25 have exact float values.
        for (std::uint32_t v = 0; v < vertices; ++v, p += 3) {
            const long i = std::lround(p[0] * 4), j = std::lround(p[1] * 4);
            failure.check(i >= 0 && j >= 0 && i <= long(kMeshSide) && j <= long(kMeshSide) &&
                              p[2] == meshHeight(mesh.mesh, std::uint32_t(i), std::uint32_t(j)),
                          "crowd: mesh vertex");
        }
        // Ending the mesh counts as reading time, so the watch resumes for it. It comes after the
        // vertex loop, since `p` was handed out by the reader.
        watch.start();
        reader.endMesh();
        watch.stop();
    }
    return watch.seconds();
}

}  // namespace

CrowdRead readCrowd(const CrowdSize& size, const std::string& file, bool packs, Failure& failure) {
    CrowdRead times;
    std::vector<std::uint32_t> order(size.fragments);
    std::iota(order.begin(), order.end(), 0u);
    // Declared outside the block because its list of stored meshes is needed after this package is
    // gone.
    FragmentCheck inOrder(size);
    {
        const auto start = Clock::now();
        pkg::Package package(file.c_str());
        failure.check(package.openForRead(true), "crowd: open for read");
        pkg::InstanceTreeNode* root = package.getInstanceTreeReaderStream().readInstanceTree();
        // Gathers what must not count in `whole`: walking and freeing the tree here, and the
        // fragment checks below.
        double untimed = 0.0;
        const auto walk = Clock::now();
        checkTree(root, size, failure);
        pkg::InstanceTreeNode::destroyRoot(root);
        untimed += since(walk);
        const auto fragments = Clock::now();
        times.inOrder = readFragments(package, order, inOrder, failure);
        // The wall time of the call less its timed reads is the cost of the checks: 5 s elapsed
        // with 3 s of reads adds 2 s.
        untimed += since(fragments) - times.inOrder;
        times.whole = since(start) - untimed;
    }
    // The fixed seed gives each run the same shuffled order, so that the best of several runs
    // compares like with like.
    std::shuffle(order.begin(), order.end(), std::mt19937(2026));
    {
        pkg::Package package(file.c_str());
        failure.check(package.openForRead(true), "crowd: open for read");
        FragmentCheck shuffled(size);
        times.shuffled = readFragments(package, order, shuffled, failure);
    }
    if (!packs) return times;
    std::vector<MeshReference> meshes = inOrder.stored();
    failure.check(meshes.size() == size.meshes, "crowd: every mesh placed");
    // Pass 0 reads the meshes in stored order. The shuffle at the end of the loop body then
    // prepares the random order for pass 1.
    for (int pass = 0; pass < 2; ++pass) {
        pkg::Package package(file.c_str());
        failure.check(package.openForRead(true), "crowd: open for read");
        (pass == 0 ? times.packsInOrder : times.packsShuffled) = readMeshes(package, meshes, failure);
        std::shuffle(meshes.begin(), meshes.end(), std::mt19937(2027));
    }
    return times;
}

}  // namespace bench
