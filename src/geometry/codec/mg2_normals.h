#pragma once

#include <stratolattice/core/types.h>

#include <vector>

namespace quellmar::stratolattice::codec {

// MG2 stores a normal as a magnitude and two angles in the reference frame of the smooth normal that the
// decoder can compute from the decoded positions and triangles. Encoder and decoder share these functions
// so that both compute the same frame bit for bit.

/// Per vertex, the normalised sum of the unit normals of the triangles that use it (3 floats each).
std::vector<float> smoothNormals(const float* positions, u32 vertexCount, const u32* indices, u32 triangleCount);

/// (magnitude, phi, theta) of `normal` relative to the frame of `smooth`, for steps of `precision`.
void encodeNormal(const float* normal, const float* smooth, float precision, u32* stored);
/// The normal that `encodeNormal` stored.
void decodeNormal(const u32* stored, const float* smooth, float precision, float* normal);

}  // namespace quellmar::stratolattice::codec
