/*
 * Cuts a mesh into single-precision parts, either by slicing the index array in order or by
 * halving the triangles along the longest axis until each range fits a chunk. Both ways pass index
 * ranges to buildPart, which renumbers the vertices, copies their attributes and, when there is a
 * stream and a body, has the topology cut too. One state object is carried through all parts of a
 * split. Halving sorts the mesh's own indices in place; slicing leaves them alone.
 */
#include <stratolattice/geometry/topology_writer_stream.h>

#include "geometry/model/mesh.h"
#include "geometry/model/part_builder.h"
#include "geometry/model/triangle_sort.h"
#include "geometry/topology/topology_split.h"

#include <limits>

namespace quellmar::stratolattice::package::geometry {

using core::math::Point3;

namespace {

// The largest multiple of 3 not above the maximum, and never less than one triangle.
u64 chunkOf(u32 maxIndexCount) {
    // 100 gives 99 and 5 gives 3; 0 to 2 also give 3, so the slicing loop moves forward on every
    // pass.
    return maxIndexCount < 3 ? 3 : u64{maxIndexCount} / 3 * 3;
}

// The axis of the greatest extent; ties go to the later axis.
int longestAxis(const BoundingBox<float>& box) {
    const float ex = box.getMax().x - box.getMin().x;
    const float ey = box.getMax().y - box.getMin().y;
    const float ez = box.getMax().z - box.getMin().z;
    if (ex > ey) return ex > ez ? 0 : 2;
    return ey > ez ? 1 : 2;
}

template <typename T>
BoundingBox<float> boxOfRange(const T* positions, const u32* indices, u64 first, u64 last) {
    const T start = std::numeric_limits<float>::max();
    T lo[3] = {start, start, start};
    T hi[3] = {-start, -start, -start};
    for (u64 i = first; i < last; ++i) {
        const T* p = positions + u64{indices[i]} * 3;
        for (int a = 0; a < 3; ++a) {
            if (lo[a] > p[a]) lo[a] = p[a];
            if (p[a] > hi[a]) hi[a] = p[a];
        }
    }
    return {Point3<float>(narrowToFloat(lo[0]), narrowToFloat(lo[1]), narrowToFloat(lo[2])),
            Point3<float>(narrowToFloat(hi[0]), narrowToFloat(hi[1]), narrowToFloat(hi[2]))};
}

}  // namespace

// Scratch data of one split call. The two source pointers are borrowed from the mesh, which must
// gain no positions while the split runs.
template <typename T>
struct Mesh<T>::SplitState {
    explicit SplitState(u64 vertexCount) : vertices(vertexCount) {}

    VertexCollector vertices;
    TopologyWriterStream* topology = nullptr;  // set only when the mesh has a body to cut
    const float* sourcePositions = nullptr;
    const double* sourceDoubles = nullptr;
    bool firstPart = true;
};

template <typename T>
void Mesh<T>::buildPart(SplitState& state, u64 first, u64 last, bool replaceTopology) {
    // Must come first: the remap entries read below hold this part's numbers only for vertices
    // collected from the same range.
    state.vertices.collect(indices_.data(), first, last);
    const std::vector<u32>& newToOld = state.vertices.newToOld();
    auto part = std::make_unique<Mesh<float>>();
    if constexpr (std::is_same_v<T, float>) {
        PartBuilder::copyPositions(positions_.data(), newToOld, part->positions_);
    } else {
        // Set before the copy, which reads the offset back from the part and subtracts it.
        part->setOffset(partOffset(positions_.data(), newToOld, std::numeric_limits<float>::max()));
        PartBuilder::copyPositions(positions_.data(), newToOld, part->getOffset(), part->positions_);
    }
    PartBuilder::copyMeshAttributes(*this, newToOld, *part);
    part->indices_.resize(last - first);
    const u32* remap = state.vertices.remap();
    for (u64 i = first; i < last; ++i) part->indices_[i - first] = remap[indices_[i]];
    // Stands when no topology is cut; otherwise the index of the part's own body replaces it just
    // below.
    part->topologyIndex_ = topologyIndex_;
    if (state.topology != nullptr) {
        part->topologyIndex_ =
            splitTopologyBody(*state.topology, topologyIndex_, state.vertices, state.firstPart, replaceTopology, *part,
                              state.sourcePositions, state.sourceDoubles, getVertexCount());
    }
    parts_.push_back(std::move(part));
}

template <typename T>
bool Mesh<T>::split(u32 maxIndexCount, TopologyWriterStream* topology) {
    // Old parts go before the check, so a refused mesh ends with none.
    parts_.clear();
    if (findInconsistency() != nullptr) return false;
    const u64 n = indices_.size();
    const u64 c = chunkOf(maxIndexCount);
    // An empty mesh succeeds with no parts here, whereas splitSpatially builds one empty part for
    // it.
    if (n == 0) return true;
    SplitState state(getVertexCount());
    if (topology != nullptr && topologyIndex_ != -1) {
        state.topology = topology;
        state.sourcePositions = getPositions();
        if constexpr (std::is_same_v<T, double>) state.sourceDoubles = positions_.data();
    }
    for (u64 first = 0; first < n; first += c) {
        // The last chunk may be shorter: 15 indices with a chunk of 6 give 0-6, 6-12 and 12-15.
        const u64 last = std::min(first + c, n);
        buildPart(state, first, last, false);
        state.firstPart = false;
    }
    return true;
}

template <typename T>
bool Mesh<T>::splitSpatially(u32 maxIndexCount, TopologyWriterStream* topology) {
    parts_.clear();
    // Halving relies on whole triangles over existing vertices: a range of 7 indices above a chunk of 6
    // would cut off an empty half and be taken up again for ever.
    if (findInconsistency() != nullptr) return false;
    const u64 n = indices_.size();
    const u64 c = chunkOf(maxIndexCount);
    SplitState state(getVertexCount());
    if (topology != nullptr && topologyIndex_ != -1) {
        state.topology = topology;
        state.sourcePositions = getPositions();
        if constexpr (std::is_same_v<T, double>) state.sourceDoubles = positions_.data();
    }
    struct Range {
        BoundingBox<float> box;
        u64 first;
        u64 last;
    };
    // The first box covers every vertex, even those no triangle uses; later boxes cover only the
    // vertices of their own range.
    std::vector<Range> stack{{computeBoundingBox(), 0, n}};
    TriangleSorter sorter;
    const T* p = positions_.data();
    u32* idx = indices_.data();
    while (!stack.empty()) {
        const Range range = stack.back();
        stack.pop_back();
        const u64 m = range.last - range.first;
        std::vector<u64>& keys = sorter.keys(m / 3);
        if (m > c) {
            const int axis = longestAxis(range.box);
            // Taking the box minimum off keeps detail that float would lose: 1000000.01 and
            // 1000000.02 both round to 1000000, but less a base of 1000000 they stay apart.
            const double base = axis == 0   ? range.box.getMin().x
                                : axis == 1 ? range.box.getMin().y
                                            : range.box.getMin().z;
            u64* fine = std::is_same_v<T, double> ? sorter.fineKeys().data() : nullptr;
            for (u64 t = 0; t < keys.size(); ++t) {
                const u32* tri = idx + range.first + t * 3;
                // The triangle's centroid on the chosen axis. The order of the terms affects
                // rounding, so changing it could reorder near-equal triangles and move them across
                // the cut.
                const T key =
                    (p[u64{tri[1]} * 3 + axis] + p[u64{tri[0]} * 3 + axis] + p[u64{tri[2]} * 3 + axis]) / T(3);
                if constexpr (std::is_same_v<T, double>) {
                    // The key less a constant, rounded to float, orders like the key wherever it differs.
                    keys[t] = sortableKey(narrowToFloat(key - base));
                    // Keeps differences between centroids that the rounding to float can merge.
                    fine[t] = sortableKey(key);
                } else {
                    keys[t] = sortableKey(key);
                }
            }
            sorter.sort(idx + range.first);
            const u64 h = m / 2;
            const u64 r = h % c;
            // Rounds the half to the nearest multiple of the chunk, so at most one part of the
            // mesh ends up short. With a chunk of 6, 27 indices have half 13 and remainder 1,
            // giving 12 and 15; 9 indices have half 4 and remainder 4, giving 6 and 3. As m is
            // above c and both are multiples of 3, neither side is ever empty.
            const u64 cut = h - r + (r > c / 2 ? c : 0);
            const u64 middle = range.first + cut;
            stack.push_back({boxOfRange(p, idx, range.first, middle), range.first, middle});
            // Pushed last and so taken first: parts come out from the far end of the index array
            // to its start.
            stack.push_back({boxOfRange(p, idx, middle, range.last), middle, range.last});
        } else {
            // A finished range is keyed by each triangle's first vertex index instead of its
            // place. This sort must precede buildPart, which numbers vertices by first use.
            for (u64 t = 0; t < keys.size(); ++t) keys[t] = idx[range.first + t * 3];
            sorter.sort(idx + range.first);
            // The range equals the whole mesh only when nothing was cut, and just that single part
            // asks to replace the topology body.
            buildPart(state, range.first, range.last, m == n);
            state.firstPart = false;
        }
    }
    // Waits until the loop is over, because each buildPart call still names this body as its
    // source.
    if (state.topology != nullptr && parts_.size() > 1) topology->removeTopologyData(topologyIndex_);
    return true;
}

template void Mesh<float>::buildPart(SplitState&, u64, u64, bool);
template void Mesh<double>::buildPart(SplitState&, u64, u64, bool);
template bool Mesh<float>::split(u32, TopologyWriterStream*);
template bool Mesh<double>::split(u32, TopologyWriterStream*);
template bool Mesh<float>::splitSpatially(u32, TopologyWriterStream*);
template bool Mesh<double>::splitSpatially(u32, TopologyWriterStream*);

}  // namespace quellmar::stratolattice::package::geometry
