#pragma once

#include "geometry/codec/codec_context.h"
#include "geometry/codec/stream_format.h"

namespace quellmar::stratolattice::codec {

// The triangle coding of MG1 and MG2: triangles are rotated so that their smallest index leads (the
// winding stays), sorted by first and then second index, and delta-coded against their predecessor.
// All arithmetic is modulo 2^32, so any indices survive the coding.

/// Rotates and sorts the `triangleCount` triangles in place.
void rotateAndSortTriangles(u32* indices, u32 triangleCount);
/// Delta-codes rotated and sorted triangles in place.
void deltaEncodeTriangles(u32* indices, u32 triangleCount);
/// Undoes `deltaEncodeTriangles` in place.
void deltaDecodeTriangles(u32* indices, u32 triangleCount);

/// Reads the "INDX" block into the context's own indices and decodes it; false with the error code in
/// `error`, and no indices kept, when the block is damaged or names a vertex beyond the header's count.
bool readCodedTriangles(CodecReader& in, CodecContext& context, const StreamHeader& header, u32& error);

}  // namespace quellmar::stratolattice::codec
