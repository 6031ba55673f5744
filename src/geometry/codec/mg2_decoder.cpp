/*
 * Rebuilds a quantised mesh from its grid, per-cell vertex offsets, triangles, normals and maps.
 * Each stage fills the context for the next: the grid turns cells and steps into positions, and
 * positions with triangles give the smooth normals that the stored normals are relative to. The
 * two restore functions also serve the encoder, which runs them to check its own output, so a
 * change to their arithmetic affects both sides.
 */
#include "geometry/codec/index_coding.h"
#include "geometry/codec/map_records.h"
#include "geometry/codec/mg2_method.h"
#include "geometry/codec/mg2_normals.h"
#include "geometry/codec/packed_block.h"

namespace quellmar::stratolattice::codec {

namespace {

bool readGrid(CodecReader& in, CodecContext& context, Mg2Grid& grid) {
    if (!in.tag(kTagMg2Header)) return false;
    const float vertexPrecision = in.f32le();
    const float normalPrecision = in.f32le();
    for (float& c : grid.min) c = in.f32le();
    for (float& c : grid.max) c = in.f32le();
    for (u32& d : grid.divisions) d = in.u32le();
    // The precisions are tested with negated comparisons so that NaN fails too. The context takes
    // them only after the whole header has passed.
    if (in.failed() || !(vertexPrecision > 0.0f) || !(normalPrecision > 0.0f)) return false;
    for (int a = 0; a < 3; ++a) {
        if (grid.max[a] < grid.min[a] || grid.divisions[a] == 0) return false;
    }
    context.vertexPrecision = vertexPrecision;
    context.normalPrecision = normalPrecision;
    // The cell size is not in the stream; it is derived here from the bounds and divisions, before
    // any cell origin is asked for.
    grid.computeSize();
    return true;
}

bool readPositions(CodecReader& in, CodecContext& context, const Mg2Grid& grid, const StreamHeader& header,
                   u32& error) {
    const u64 count = header.vertexCount;
    std::vector<u32> steps, cells;
    if (!in.tag(kTagVertices)) return failWith(error, CTM_BAD_FORMAT);
    if (!readPackedBlock(in, steps, count, 3, error)) return false;
    if (!in.tag(kTagGridIndices)) return failWith(error, CTM_BAD_FORMAT);
    if (!readPackedBlock(in, cells, count, 1, error)) return false;
    // Turns cell differences back into cell numbers: 4, 0, 3 becomes 4, 4, 7. The first entry is
    // already absolute, and the unsigned sum wraps modulo 2^32 on damaged data.
    for (u64 k = 1; k < count; ++k) cells[k] += cells[k - 1];
    context.ownedVertices.resize(3 * count);
    restorePositions(grid, context.vertexPrecision, cells.data(), steps.data(), count, context.ownedVertices.data());
    context.vertices = context.ownedVertices.data();
    context.vertexCount = header.vertexCount;
    return true;
}

bool readNormals(CodecReader& in, CodecContext& context, u32& error) {
    std::vector<u32> stored;
    if (!in.tag(kTagNormals)) return failWith(error, CTM_BAD_FORMAT);
    if (!readPackedBlock(in, stored, context.vertexCount, 3, error)) return false;
    // Needs the positions and triangles already in the context. They must equal what the encoder
    // passed to `smoothNormals`, or the stored normals would be decoded in a different frame.
    const std::vector<float> smooth =
        smoothNormals(context.vertices, context.vertexCount, context.indices, context.triangleCount);
    context.ownedNormals.resize(3 * u64{context.vertexCount});
    for (u64 k = 0; k < context.vertexCount; ++k) {
        decodeNormal(&stored[3 * k], &smooth[3 * k], context.normalPrecision, &context.ownedNormals[3 * k]);
    }
    context.normals = context.ownedNormals.data();
    return true;
}

}  // namespace

void restorePositions(const Mg2Grid& grid, float precision, const u32* cells, const u32* steps, u64 count,
                      float* positions) {
    u32 previousCell = kNoCell;
    u32 previousDx = 0;
    for (u64 k = 0; k < count; ++k) {
        const u32 cell = cells[k];
        // Only x is delta-coded, and only within a cell; the first vertex of a cell holds its full
        // offset. With precision 0.5, a cell origin at x = 10 and x steps 3 and 2 in one cell, the
        // offsets are 3 and 5 and the positions 11.5 and 12.5.
        const u32 dx = steps[3 * k] + (cell == previousCell ? previousDx : 0);
        const i32 d[3] = {static_cast<i32>(dx), static_cast<i32>(steps[3 * k + 1]), static_cast<i32>(steps[3 * k + 2])};
        float origin[3];
        grid.originOf(cell, origin);
        for (int a = 0; a < 3; ++a) positions[3 * k + a] = origin[a] + static_cast<float>(d[a]) * precision;
        previousCell = cell;
        previousDx = dx;
    }
}

void restoreMapValues(const i32* steps, u64 count, u32 components, float precision, float* values) {
    for (u32 c = 0; c < components; ++c) {
        u32 sum = 0;
        for (u64 k = 0; k < count; ++k) {
            // Each component has its own running sum, kept unsigned so that overflow wraps instead
            // of being undefined. Steps 3, -1, 4 at precision 0.5 sum to 3, 2, 6 and give 1.5,
            // 1.0, 3.0.
            sum += static_cast<u32>(steps[k * components + c]);
            values[k * components + c] = static_cast<float>(static_cast<i32>(sum)) * precision;
        }
    }
}

bool readMg2Body(CodecReader& in, CodecContext& context, const StreamHeader& header, u32& error) {
    Mg2Grid grid;
    if (!readGrid(in, context, grid)) return failWith(error, CTM_BAD_FORMAT);
    // Positions come before triangles here, unlike in MG1, and both must precede the normals,
    // which are computed from them.
    if (!readPositions(in, context, grid, header, error)) return false;
    if (!readCodedTriangles(in, context, header, error)) return false;
    if (header.hasNormals && !readNormals(in, context, error)) return false;
    const u64 vertexCount = header.vertexCount;
    return readMapRecords(in, context.uvMaps, true, header.uvMapCount, vertexCount, MapValues::Steps, error) &&
           readMapRecords(in, context.attribMaps, false, header.attribMapCount, vertexCount, MapValues::Steps, error);
}

}  // namespace quellmar::stratolattice::codec
