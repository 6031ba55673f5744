#pragma once

#include "geometry/codec/codec_context.h"
#include "geometry/codec/mg2_grid.h"
#include "geometry/codec/stream_format.h"

#include <vector>

namespace quellmar::stratolattice::codec {

// The MG2 body: "MG2H" with the precisions and the grid, then in sorted vertex order the positions as
// integer steps inside their cells ("VERT"), the delta-coded cells ("GIDX"), the triangles coded as in
// MG1 ("INDX"), the normals as magnitude and angles ("NORM"), and the UV and attribute maps as delta-coded
// steps of their precisions ("TEXC", "ATTR").

/// The cell before the first vertex, so that the first x step is absolute.
inline constexpr u32 kNoCell = 0x7FFFFFFF;

/// Everything an MG2 save writes, worked out before any of it is written.
struct Mg2Encoding {
    Mg2Grid grid;
    std::vector<u32> sortedPosition;  // per input vertex, its position in the stored order
    std::vector<u32> positions;       // 3 per stored vertex
    std::vector<u32> cellDeltas;      // 1 per stored vertex
    std::vector<u32> triangles;       // delta-coded, 3 per triangle
    std::vector<u32> normals;         // 3 per stored vertex
    std::vector<std::vector<i32>> uvMaps;
    std::vector<std::vector<i32>> attribMaps;
    /// False when a value would not come back within its precision.
    bool faithful = true;
};

/// Encodes the context's mesh (indices already checked) and checks that the decoder will give every
/// position, used normal and map value back within its precision.
Mg2Encoding encodeMg2(const CodecContext& context);
bool writeMg2Body(CodecWriter& out, const CodecContext& context, const Mg2Encoding& encoding, u32& error);
bool readMg2Body(CodecReader& in, CodecContext& context, const StreamHeader& header, u32& error);

/// The positions that the decoder rebuilds from absolute cells and stored steps (3 floats per vertex).
void restorePositions(const Mg2Grid& grid, float precision, const u32* cells, const u32* steps, u64 count,
                      float* positions);
/// The values that the decoder rebuilds from delta-coded steps of `components` per vertex.
void restoreMapValues(const i32* steps, u64 count, u32 components, float precision, float* values);

}  // namespace quellmar::stratolattice::codec
