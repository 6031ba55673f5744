#pragma once

#include "geometry/codec/mesh_codec.h"

#include <string>
#include <vector>

namespace quellmar::stratolattice::codec {

inline constexpr float kDefaultVertexPrecision = 1.0f / 1024.0f;
inline constexpr float kDefaultNormalPrecision = 1.0f / 256.0f;
inline constexpr float kDefaultUVPrecision = 1.0f / 4096.0f;
inline constexpr float kDefaultAttribPrecision = 1.0f / 256.0f;
/// The most maps of one kind: the ids of a kind span 256 values, from its first id on.
inline constexpr u32 kMaxMaps = 0x100;

/// A UV map (2 values per vertex) or an attribute map (4 per vertex). Its values are borrowed from the
/// caller in export mode and point into `owned` in import mode.
struct CodecMap {
    std::string name;      // empty: none
    std::string fileName;  // UV maps only; empty: none
    float precision = 1.0f / 1024.0f;
    const float* values = nullptr;
    std::vector<float> owned;
};

/// The record behind a CTMcontext handle.
struct CodecContext {
    u32 mode = 0;
    const float* vertices = nullptr;
    u32 vertexCount = 0;
    const u32* indices = nullptr;
    u32 triangleCount = 0;
    const float* normals = nullptr;
    std::vector<CodecMap> uvMaps;
    std::vector<CodecMap> attribMaps;
    u32 error = CTM_NONE;
    u32 method = CTM_METHOD_MG1;
    float vertexPrecision = kDefaultVertexPrecision;
    float normalPrecision = kDefaultNormalPrecision;
    std::string comment;  // empty: none
    CTMreadfn readFunction = nullptr;
    CTMwritefn writeFunction = nullptr;
    void* userData = nullptr;
    bool gridPreset = false;
    float presetBox[6] = {};
    u32 presetVertexCount = 0;
    // What a load decoded; the pointers above lead here in import mode.
    std::vector<float> ownedVertices;
    std::vector<u32> ownedIndices;
    std::vector<float> ownedNormals;

    void fail(u32 code) { error = code; }
    /// Drops the mesh, its maps and every owned array.
    void clearMesh();
};

/// True when every one of the `count` indices is below `vertexCount`.
bool indicesBelow(const u32* indices, u64 count, u32 vertexCount);

/// The map that `map` names among `maps`, whose ids begin at `firstId`; null when the id lies outside that
/// kind's range or beyond its maps.
CodecMap* findMap(std::vector<CodecMap>& maps, u32 firstId, u32 map);

}  // namespace quellmar::stratolattice::codec
