#pragma once

#include <stratolattice/core/types.h>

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

}  // namespace quellmar::stratolattice::codec
