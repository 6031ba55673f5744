#pragma once

#include "geometry/codec/codec_io.h"

namespace quellmar::stratolattice::codec {

inline constexpr Tag kMagic = "OCTM";
inline constexpr u32 kFormatVersion = 5;
inline constexpr Tag kMethodRaw = "RAW";
inline constexpr Tag kMethodMg1 = "MG1";
inline constexpr Tag kMethodMg2 = "MG2";
inline constexpr Tag kTagIndices = "INDX";
inline constexpr Tag kTagVertices = "VERT";
inline constexpr Tag kTagNormals = "NORM";
inline constexpr Tag kTagUVMap = "TEXC";
inline constexpr Tag kTagAttribMap = "ATTR";
inline constexpr Tag kTagMg2Header = "MG2H";
inline constexpr Tag kTagGridIndices = "GIDX";
/// Header flag: the mesh has normals.
inline constexpr u32 kFlagNormals = 1;

/// The counts of a stream's header, which fix how much its body holds.
struct StreamHeader {
    u32 method = 0;
    u32 vertexCount = 0;
    u32 triangleCount = 0;
    u32 uvMapCount = 0;
    u32 attribMapCount = 0;
    bool hasNormals = false;
};

/// Records `code` and answers false, for the decoders' early returns.
inline bool failWith(u32& error, u32 code) {
    error = code;
    return false;
}

}  // namespace quellmar::stratolattice::codec
