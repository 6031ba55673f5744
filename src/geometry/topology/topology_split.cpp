/*
 * Derives the topology body of one mesh part from the body of the whole mesh. Both entry points
 * wrap their vertex lookup and the source positions and pass them to splitBody, which filters and
 * renumbers the faces for each part and gives the vertex list and the edges to the first part
 * only. Splitting edges can append vertices to the part's mesh. The replacing call overwrites the
 * source body, so it must be the last one for that body. The functions at the end check and
 * renumber the vertex numbers of a body in place.
 */
#include "geometry/topology/topology_split.h"

#include "geometry/topology/topology_document.h"
#include "geometry/topology/topology_writer_stream_impl.h"

#include <limits>
#include <unordered_map>

namespace quellmar::stratolattice::package {

using core::math::Vector3;
using geometry::Mesh;

namespace {

// The part's vertices as the mesh split numbers them.
struct CollectorVertices {
    const geometry::VertexCollector& vertices;
    bool contains(u32 v) const { return vertices.contains(v); }
    u32 partVertex(u32 v) const { return vertices.partVertex(v); }
};

// The part's vertices as a caller of the exported operation hands them over.
struct SetVertices {
    // `remap` is indexed by source vertex and read only for members of `used`, so other entries
    // need no value.
    const std::unordered_set<u32>& used;
    const u32* remap;
    bool contains(u32 v) const { return used.count(v) != 0; }
    u32 partVertex(u32 v) const { return remap[v]; }
};

// A position rounded to thousandths, as whole thousandths in 64 bits: a fraction is dropped toward zero
// after adding one half, and values beyond the range saturate instead of overflowing.
i64 thousandths(float coordinate) {
    // 1.25 gives 1250.5 and so 1250; -0.25 gives -249.5 and so -249. Both sides of a lookup go
    // through this function, so equal input gives equal keys.
    const double d = static_cast<double>(coordinate) * 1000.0 + 0.5;
    // Converting NaN or a value out of range to an integer is undefined, so these cases return
    // early. NaN has the lowest value to itself, which is why the negative limit is one higher.
    if (d != d) return std::numeric_limits<i64>::min();
    if (d >= 9.2e18) return std::numeric_limits<i64>::max();
    if (d <= -9.2e18) return std::numeric_limits<i64>::min() + 1;
    return static_cast<i64>(d);
}

struct RoundedKey {
    i64 x, y, z;
    bool operator==(const RoundedKey&) const = default;
};

struct RoundedKeyHash {
    // Each coordinate is mixed into the hash so far, so swapping coordinates changes the input to
    // every later step. The unsigned arithmetic wraps, which makes negative coordinates harmless.
    u64 operator()(const RoundedKey& k) const {
        u64 h = static_cast<u64>(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<u64>(k.y) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
        h ^= static_cast<u64>(k.z) + 0x9E3779B9ull + (h << 6) + (h >> 2);
        return h;
    }
};

RoundedKey keyOf(float x, float y, float z) {
    return {thousandths(x), thousandths(y), thousandths(z)};
}

// `part` is a reference, so vertices can be added to it through a const context. The double
// positions, where given, take precedence over the float ones.
struct SplitContext {
    Mesh<float>& part;
    const float* sourcePositions;
    const double* sourceDoubles;
    u64 sourceVertexCount;
    Vector3<double> offset;
};

template <class Vertices>
void splitFaces(const TopologyBody& source, const Vertices& vertices, const SplitContext& context, TopologyBody& out) {
    out.add('f');
    for (const TopologyItem& face : source.faces) {
        TopologyItem copy{face.id, {}, {}, {}};
        const auto& list = face.indexList;
        // A trailing incomplete triangle is left out: of seven numbers, the first six are used.
        for (u64 i = 0; i + 3 <= list.size(); i += 3) {
            // A triangle goes into the part only if all three corners are there. The check also
            // guards partVertex, which is called only for vertices that the part has.
            if (!vertices.contains(list[i]) || !vertices.contains(list[i + 1]) || !vertices.contains(list[i + 2]))
                continue;
            copy.indexList.insert(copy.indexList.end(), {vertices.partVertex(list[i]), vertices.partVertex(list[i + 1]),
                                                         vertices.partVertex(list[i + 2])});
        }
        // A face with no triangle in this part is dropped, though "faces" stays a member of the
        // body even if no face is left.
        if (copy.indexList.empty()) continue;
        if (!face.attributes.empty()) {
            copy.attributes = face.attributes.shifted(context.offset);
            // The attributes already hold the result of all geometry calls, so the part's face
            // gets one member however many the source had.
            copy.geometryMembers.push_back(copy.attributes);
        }
        out.faces.push_back(std::move(copy));
    }
}

// Appends a vertex at `p` with the default value of every attribute that the part carries.
u32 appendDefaultVertex(Mesh<float>& part, float x, float y, float z) {
    const bool normals = part.getNormals() != nullptr;
    const bool colors = part.getColors() != nullptr;
    const bool w = part.getW() != nullptr;
    // The count before the addition is the new vertex's number: a part with 8 vertices gets number
    // 8.
    const u32 number = static_cast<u32>(part.getVertexCount());
    part.addPosition(x, y, z);
    // Every attribute present must grow with the positions, or its array would no longer match the
    // vertex count.
    if (normals) part.addNormal(1.0f, 0.0f, 0.0f);
    if (colors) part.addColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (w) part.addW(0.0f);
    for (u32 c = 0; c < part.getUVWChannelCount(); ++c) part.addUVW(0.0f, 0.0f, 0.0f, c);
    for (u32 c = 0; c < part.getUVChannelCount(); ++c) part.addUV(0.0f, 0.0f, c);
    return number;
}

template <class Vertices>
void splitEdges(const TopologyBody& source, const Vertices& vertices, const SplitContext& context, TopologyBody& out) {
    out.add('e');
    std::unordered_map<RoundedKey, u32, RoundedKeyHash> byPosition;
    // Used only to fill the map. Vertices added later may move the positions, so this pointer must
    // not be read after that.
    const float* p = context.part.getPositions();
    byPosition.reserve(context.part.getVertexCount());
    for (u64 i = 0; i < context.part.getVertexCount(); ++i) {
        // Where several vertices share a rounded position, the last one wins: of vertices 2 and 7
        // at one place, edges find 7.
        byPosition.insert_or_assign(keyOf(p[i * 3], p[i * 3 + 1], p[i * 3 + 2]), static_cast<u32>(i));
    }
    for (const TopologyItem& edge : source.edges) {
        TopologyItem copy{edge.id, {}, {}, {}};
        copy.indexList.reserve(edge.indexList.size());
        for (const u32 u : edge.indexList) {
            if (vertices.contains(u)) {
                copy.indexList.push_back(vertices.partVertex(u));
                continue;
            }
            // Without a known source position the vertex is left out, and the chain closes up
            // around the gap.
            if (u >= context.sourceVertexCount ||
                (context.sourceDoubles == nullptr && context.sourcePositions == nullptr))
                continue;
            // The offset is subtracted in double precision before narrowing, so small details far
            // from the origin survive: 1000000.125 less 1000000 gives 0.125. `u64{u}` keeps the
            // multiplication by three from wrapping in 32 bits.
            const double q[3] = {(context.sourceDoubles != nullptr ? context.sourceDoubles[u64{u} * 3]
                                                                   : context.sourcePositions[u64{u} * 3]) -
                                     context.offset.x,
                                 (context.sourceDoubles != nullptr ? context.sourceDoubles[u64{u} * 3 + 1]
                                                                   : context.sourcePositions[u64{u} * 3 + 1]) -
                                     context.offset.y,
                                 (context.sourceDoubles != nullptr ? context.sourceDoubles[u64{u} * 3 + 2]
                                                                   : context.sourcePositions[u64{u} * 3 + 2]) -
                                     context.offset.z};
            const float x = geometry::narrowToFloat(q[0]);
            const float y = geometry::narrowToFloat(q[1]);
            const float z = geometry::narrowToFloat(q[2]);
            // New vertices enter the map too, so a corner shared by two edges is added once: the
            // first edge appends it as vertex 8, say, and the second finds 8. The 0 only holds the
            // place until the number is known.
            const auto [it, added] = byPosition.try_emplace(keyOf(x, y, z), 0u);
            if (added) it->second = appendDefaultVertex(context.part, x, y, z);
            copy.indexList.push_back(it->second);
        }
        if (!edge.attributes.empty()) {
            copy.attributes = edge.attributes.shifted(context.offset);
            copy.geometryMembers.push_back(copy.attributes);
        }
        // Unlike a face, an edge is kept even when its chain ends up empty.
        out.edges.push_back(std::move(copy));
    }
}

template <class Vertices>
int splitBody(TopologyDocument& document, int index, const Vertices& vertices, bool firstPart, bool replace,
              const SplitContext& context) {
    // Points into the document, so everything needed from it must be copied before replace
    // destroys it.
    const TopologyBody* source = document.body(index);
    if (source == nullptr) return -1;
    auto body = std::make_unique<TopologyBody>();
    if (source->has('f')) splitFaces(*source, vertices, context, *body);
    if (firstPart && source->has('v')) {
        body->add('v');
        // Copied whole, not reduced to the part's vertices. An incomplete last vertex is cut off:
        // ten floats give nine.
        body->vertices.assign(source->vertices.begin(), source->vertices.begin() + source->vertices.size() / 3 * 3);
    }
    if (firstPart && source->has('e') && !source->edges.empty()) splitEdges(*source, vertices, context, *body);
    // Replacing keeps the index that others may already hold; otherwise the part's body gets a new
    // index at the end.
    if (replace) {
        document.replace(index, std::move(body));
        return index;
    }
    return document.append(std::move(body));
}

}  // namespace

// Returns the index of the part's body, or -1 when there is no document or no such body. `part`
// may gain vertices, so its counts and pointers must be fetched again afterwards.
int splitTopologyBody(TopologyWriterStream& writer, int body, const geometry::VertexCollector& vertices, bool firstPart,
                      bool replace, Mesh<float>& part, const float* sourcePositions, const double* sourceDoubles,
                      u64 sourceVertexCount) {
    TopologyDocument* document = writer.getImpl()->document.get();
    if (document == nullptr) return -1;
    const SplitContext context{part, sourcePositions, sourceDoubles, sourceVertexCount, part.getOffset()};
    return splitBody(*document, body, CollectorVertices{vertices}, firstPart, replace, context);
}

int TopologyWriterStream::splitTopologyData(int body, std::unordered_set<u32>& usedVertices, u32* const remap,
                                            bool firstPart, bool replace, Mesh<float>* part,
                                            const float* sourcePositions) {
    TopologyDocument* document = impl_->document.get();
    if (document == nullptr || part == nullptr) return -1;
    // This caller passes no vertex count, so the limit rejects nothing and `sourcePositions`,
    // unless null, must cover every vertex that the edges name.
    const SplitContext context{*part, sourcePositions, nullptr, std::numeric_limits<u64>::max(), part->getOffset()};
    return splitBody(*document, body, SetVertices{usedVertices, remap}, firstPart, replace, context);
}

}  // namespace quellmar::stratolattice::package

namespace quellmar::stratolattice::package {

// The index that the next body begun or appended will get. Removed bodies count as well, since
// their slots remain.
u32 nextTopologyBody(TopologyWriterStream& writer) {
    const TopologyDocument* document = writer.getImpl()->document.get();
    return document != nullptr ? document->bodyCount() : 0;
}

bool topologyEdgesWithin(TopologyWriterStream& writer, int body, u64 vertexCount) {
    TopologyDocument* document = writer.getImpl()->document.get();
    const TopologyBody* source = document != nullptr ? document->body(body) : nullptr;
    // A missing body has no edge that could be out of range. Face numbers are not looked at.
    if (source == nullptr) return true;
    for (const TopologyItem& edge : source->edges) {
        for (const u32 v : edge.indexList) {
            if (v >= vertexCount) return false;
        }
    }
    return true;
}

void renumberTopologyBody(TopologyWriterStream& writer, int body, const std::vector<u32>& order) {
    TopologyDocument* document = writer.getImpl()->document.get();
    TopologyBody* target = document != nullptr ? document->body(body) : nullptr;
    if (target == nullptr) return;
    for (auto* items : {&target->faces, &target->edges}) {
        for (TopologyItem& item : *items) {
            for (u32& v : item.indexList) {
                // `order` maps old numbers to new ones: with {2, 0, 1}, the chain 0, 1 becomes 2,
                // 0. Numbers beyond its end stay as they are.
                if (v < order.size()) v = order[v];
            }
        }
    }
}

}  // namespace quellmar::stratolattice::package
