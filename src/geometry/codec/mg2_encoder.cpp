/*
 * Quantises a mesh onto a grid and delta-codes it in memory, then writes the result in a separate
 * step. Vertices are sorted by cell and x, and the triangles, normals and maps follow that new
 * order. Each lossy part is decoded again with the decoder's own functions and compared with its
 * source, and the outcome is gathered in one `faithful` flag. Since encoding writes nothing, a
 * caller can read that flag before any output is made.
 */
#include "geometry/codec/float_int.h"
#include "geometry/codec/index_coding.h"
#include "geometry/codec/map_records.h"
#include "geometry/codec/mg2_method.h"
#include "geometry/codec/mg2_normals.h"
#include "geometry/codec/packed_block.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

namespace quellmar::stratolattice::codec {

namespace {

/// Orders floats as numbers, with both zeros equal and every NaN after +infinity, so that the sort key
/// is a total order for any input.
u32 orderedBits(float x) {
    // Without this line -0.0 would map to 0x7FFFFFFF, one below +0.0.
    if (x == 0.0f) return 0x80000000u;
    if (std::isnan(x)) return 0xFFFFFFFFu;
    const u32 bits = std::bit_cast<u32>(x);
    // Negative floats have larger bits the further they lie from zero, so inverting them restores
    // the order, and setting the top bit puts positive ones above. -2.0 gives 0x3FFFFFFF, -1.0
    // gives 0x407FFFFF and 1.0 gives 0xBF800000.
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

/// True when a decoded value lies within half a step of its source, allowing for the float rounding of
/// numbers of the given magnitude. False for anything that is not finite.
bool withinHalfStep(float decoded, float source, float step, float magnitude) {
    // With step 0.01 and magnitude 100 the slack is about 0.000048 + 0.00001, so an error of up to
    // about 0.00506 passes instead of 0.005.
    const float slack = 4.0f * FLT_EPSILON * magnitude + 1e-3f * step;
    // A NaN `decoded` makes the comparison false, so it needs no test of its own.
    return std::isfinite(source) && std::isfinite(magnitude) && std::fabs(decoded - source) <= 0.5f * step + slack;
}

// Packing both sort criteria into one integer lets a single comparison order by cell first and x
// second.
struct SortVertex {
    u64 key;  // cell in the high half, x in the low half
    u32 index;
};

/// Input vertex of each stored position, sorted by cell and then by x; fills the cells in stored order.
std::vector<u32> sortVertices(const CodecContext& context, const Mg2Grid& grid, std::vector<u32>& cells) {
    std::vector<SortVertex> sorted(context.vertexCount);
    for (u32 i = 0; i < context.vertexCount; ++i) {
        const float* p = context.vertices + 3 * u64{i};
        // Cell 2 with x = 1.0 gives the key 0x00000002BF800000.
        sorted[i] = {u64{grid.cellOf(p)} << 32 | orderedBits(p[0]), i};
    }
    // Vertices with equal keys may end up in any relative order, as std::sort is not stable. The
    // mesh stays consistent because triangles, normals and maps all go through the resulting
    // order.
    std::sort(sorted.begin(), sorted.end(), [](const SortVertex& l, const SortVertex& r) { return l.key < r.key; });
    std::vector<u32> order(context.vertexCount);
    cells.resize(context.vertexCount);
    for (u64 k = 0; k < sorted.size(); ++k) {
        order[k] = sorted[k].index;
        cells[k] = static_cast<u32>(sorted[k].key >> 32);
    }
    return order;
}

void encodePositions(const CodecContext& context, const std::vector<u32>& order, const std::vector<u32>& cells,
                     Mg2Encoding& encoding) {
    const float scale = 1.0f / context.vertexPrecision;
    encoding.positions.resize(3 * order.size());
    encoding.cellDeltas.resize(order.size());
    u32 previousCell = kNoCell;
    i32 previousDx = 0;
    for (u64 k = 0; k < order.size(); ++k) {
        const float* v = context.vertices + 3 * u64{order[k]};
        float origin[3];
        encoding.grid.originOf(cells[k], origin);
        i32 d[3];
        // Adding 0.5 before the floor rounds to the nearest step. At precision 0.5 an offset of
        // 1.3 becomes floor(2.6 + 0.5) = 3, which decodes to 1.5, within the allowed 0.25.
        for (int a = 0; a < 3; ++a) d[a] = floorToI32((v[a] - origin[a]) * scale + 0.5f);
        const u32 dx = static_cast<u32>(d[0]);
        // Sorting by x within a cell keeps these differences small and, for finite offsets that
        // fit, not negative. The subtraction is unsigned so that extreme offsets wrap, and the
        // decoder's sum wraps back.
        encoding.positions[3 * k] = cells[k] == previousCell ? dx - static_cast<u32>(previousDx) : dx;
        encoding.positions[3 * k + 1] = static_cast<u32>(d[1]);
        encoding.positions[3 * k + 2] = static_cast<u32>(d[2]);
        // The cells are sorted, so the differences are not negative; the first entry is the cell
        // itself, where the decoder starts its sum.
        encoding.cellDeltas[k] = k == 0 ? cells[0] : cells[k] - cells[k - 1];
        previousCell = cells[k];
        previousDx = d[0];
    }
}

bool positionsFaithful(const CodecContext& context, const std::vector<u32>& order, const Mg2Grid& grid,
                       const std::vector<float>& restored) {
    const float magnitude = grid.magnitude();
    for (u64 k = 0; k < order.size(); ++k) {
        const float* v = context.vertices + 3 * u64{order[k]};
        for (int a = 0; a < 3; ++a) {
            // A vertex may lie outside a preset grid, so its own size counts as well as the
            // grid's. For a NaN coordinate std::max returns the grid's magnitude, and the finite
            // test on the source then refuses it.
            const float m = std::max(magnitude, std::fabs(v[a]));
            if (!withinHalfStep(restored[3 * k + a], v[a], context.vertexPrecision, m)) return false;
        }
    }
    return true;
}

/// Encodes the normals against the smooth normals of the restored mesh; true when every normal of a
/// vertex that a triangle uses decodes within its tolerance.
bool encodeNormals(const CodecContext& context, const std::vector<u32>& order, const std::vector<float>& restored,
                   const std::vector<u32>& triangles, Mg2Encoding& encoding) {
    const u32 vertexCount = context.vertexCount;
    // Uses the restored positions and the renumbered, sorted triangles, not the input mesh,
    // because those are what the decoder has when it computes its smooth normals.
    const std::vector<float> smooth =
        smoothNormals(restored.data(), vertexCount, triangles.data(), context.triangleCount);
    std::vector<bool> used(vertexCount, false);
    // The triangles must still hold plain indices in stored order here; delta-coded values would
    // mark the wrong vertices or run past the end.
    for (const u32 index : triangles) used[index] = true;
    // A direction error of a few angle steps, scaled by the normal's length, plus half a length step.
    const float precision = context.normalPrecision;
    encoding.normals.resize(3 * u64{vertexCount});
    bool faithful = true;
    for (u64 k = 0; k < vertexCount; ++k) {
        const float* n = context.normals + 3 * u64{order[k]};
        u32* stored = &encoding.normals[3 * k];
        encodeNormal(n, &smooth[3 * k], precision, stored);
        // The normal of a vertex without triangles is still stored, since the block has one entry
        // per vertex, but its error is not judged.
        if (!used[k]) continue;
        float decoded[3];
        decodeNormal(stored, &smooth[3 * k], precision, decoded);
        const float length = std::sqrt((n[0] * n[0] + n[1] * n[1]) + n[2] * n[2]);
        const float error[3] = {decoded[0] - n[0], decoded[1] - n[1], decoded[2] - n[2]};
        const float distance = std::sqrt((error[0] * error[0] + error[1] * error[1]) + error[2] * error[2]);
        // For a unit normal at precision 0.01 this allows about 0.09; a zero normal is left with
        // just 0.01.
        const float tolerance = precision * (1.0f + 8.0f * length) + 16.0f * FLT_EPSILON * length;
        // The loop goes on after a miss, so the normals array is always filled to its end. A NaN
        // distance counts as a miss.
        faithful = faithful && std::isfinite(length) && distance <= tolerance;
    }
    return faithful;
}

/// Delta-coded steps of a map in stored order; true when they decode within half a step.
bool encodeMap(const CodecMap& map, u32 components, const std::vector<u32>& order, std::vector<i32>& steps) {
    const float scale = 1.0f / map.precision;
    steps.resize(order.size() * components);
    for (u32 c = 0; c < components; ++c) {
        i32 previous = 0;
        for (u64 k = 0; k < order.size(); ++k) {
            const i32 value = floorToI32(scale * map.values[u64{order[k]} * components + c] + 0.5f);
            // The difference is taken between rounded values, not sources, so rounding errors do
            // not add up along the chain. At precision 0.5 the values 1.5, 1.0, 3.0 round to 3, 2,
            // 6 and are stored as 3, -1, 4.
            steps[k * components + c] = static_cast<i32>(static_cast<u32>(value) - static_cast<u32>(previous));
            previous = value;
        }
    }
    std::vector<float> restored(steps.size());
    // Checks with the decoder's own function, so a value that overflowed its integer shows up as a
    // difference.
    restoreMapValues(steps.data(), order.size(), components, map.precision, restored.data());
    for (u64 k = 0; k < order.size(); ++k) {
        for (u32 c = 0; c < components; ++c) {
            const float source = map.values[u64{order[k]} * components + c];
            if (!withinHalfStep(restored[k * components + c], source, map.precision, std::fabs(source))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

Mg2Encoding encodeMg2(const CodecContext& context) {
    Mg2Encoding encoding;
    encoding.grid = setupGrid(context);
    std::vector<u32> cells;
    const std::vector<u32> order = sortVertices(context, encoding.grid, cells);
    encoding.sortedPosition.resize(order.size());
    // Inverts the order: if `order` is 2, 0, 1, the stored positions of inputs 0, 1, 2 are 1, 2,
    // 0. The triangle indices are renumbered through this table, so they must already be below the
    // vertex count.
    for (u32 k = 0; k < order.size(); ++k) encoding.sortedPosition[order[k]] = k;

    encodePositions(context, order, cells, encoding);
    std::vector<float> restored(3 * order.size());
    restorePositions(encoding.grid, context.vertexPrecision, cells.data(), encoding.positions.data(), order.size(),
                     restored.data());
    encoding.faithful = positionsFaithful(context, order, encoding.grid, restored);

    std::vector<u32> triangles(context.indices, context.indices + 3 * u64{context.triangleCount});
    for (u32& index : triangles) index = encoding.sortedPosition[index];
    // Has to come after the renumbering, as the smallest index must lead in the stored numbering.
    rotateAndSortTriangles(triangles.data(), context.triangleCount);
    if (context.normals != nullptr) {
        // The call stands left of && so that the normals are encoded even when an earlier part has
        // already failed; the maps below do the same.
        encoding.faithful = encodeNormals(context, order, restored, triangles, encoding) && encoding.faithful;
    }
    // Delta coding overwrites the plain indices, so it waits until the normals no longer need
    // them.
    encoding.triangles = std::move(triangles);
    deltaEncodeTriangles(encoding.triangles.data(), context.triangleCount);

    for (const CodecMap& map : context.uvMaps) {
        encoding.faithful = encodeMap(map, 2, order, encoding.uvMaps.emplace_back()) && encoding.faithful;
    }
    for (const CodecMap& map : context.attribMaps) {
        encoding.faithful = encodeMap(map, 4, order, encoding.attribMaps.emplace_back()) && encoding.faithful;
    }
    return encoding;
}

// `encoding` must come from this same context, unchanged since: the counts, precisions, map names
// and the presence of normals are taken from the context, and the arrays from the encoding. The
// block order is the one `readMg2Body` expects.
bool writeMg2Body(CodecWriter& out, const CodecContext& context, const Mg2Encoding& encoding, u32& error) {
    const u64 vertexCount = context.vertexCount;
    out.tag(kTagMg2Header);
    out.f32le(context.vertexPrecision);
    out.f32le(context.normalPrecision);
    for (const float c : encoding.grid.min) out.f32le(c);
    for (const float c : encoding.grid.max) out.f32le(c);
    for (const u32 d : encoding.grid.divisions) out.u32le(d);
    out.tag(kTagVertices);
    if (!writePackedBlock(out, encoding.positions.data(), vertexCount, 3, error)) return false;
    out.tag(kTagGridIndices);
    if (!writePackedBlock(out, encoding.cellDeltas.data(), vertexCount, 1, error)) return false;
    out.tag(kTagIndices);
    if (!writePackedBlock(out, encoding.triangles.data(), context.triangleCount, 3, error)) return false;
    if (context.normals != nullptr) {
        out.tag(kTagNormals);
        if (!writePackedBlock(out, encoding.normals.data(), vertexCount, 3, error)) return false;
    }
    return writeMapRecords(out, context.uvMaps, true, vertexCount, MapValues::Steps, &encoding.uvMaps, error) &&
           writeMapRecords(out, context.attribMaps, false, vertexCount, MapValues::Steps, &encoding.attribMaps, error);
}

}  // namespace quellmar::stratolattice::codec
