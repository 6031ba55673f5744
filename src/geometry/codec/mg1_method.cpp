#include "geometry/codec/index_coding.h"
#include "geometry/codec/lossless_methods.h"
#include "geometry/codec/packed_block.h"

namespace quellmar::stratolattice::codec {

namespace {

bool readMaps(CodecReader& in, std::vector<CodecMap>& maps, bool uv, u32 mapCount, u64 vertexCount, u32& error) {
    const Tag& tag = uv ? kTagUVMap : kTagAttribMap;
    for (u32 i = 0; i < mapCount; ++i) {
        if (!in.tag(tag)) return failWith(error, CTM_BAD_FORMAT);
        CodecMap& map = readMapNames(in, maps, uv);
        if (in.failed()) return failWith(error, CTM_BAD_FORMAT);
        if (!readPackedBlock(in, map.owned, vertexCount, uv ? 2 : 4, error)) return false;
        map.values = map.owned.data();
    }
    return true;
}

}  // namespace

bool writeMg1Body(CodecWriter& out, const CodecContext& context, u32& error) {
    const u64 vertexCount = context.vertexCount;
    std::vector<u32> triangles(context.indices, context.indices + 3 * u64{context.triangleCount});
    rotateAndSortTriangles(triangles.data(), context.triangleCount);
    deltaEncodeTriangles(triangles.data(), context.triangleCount);
    out.tag(kTagIndices);
    if (!writePackedBlock(out, triangles.data(), context.triangleCount, 3, error)) return false;
    out.tag(kTagVertices);
    if (!writePackedBlock(out, context.vertices, 3 * vertexCount, 1, error)) return false;
    if (context.normals != nullptr) {
        out.tag(kTagNormals);
        if (!writePackedBlock(out, context.normals, vertexCount, 3, error)) return false;
    }
    for (const CodecMap& map : context.uvMaps) {
        out.tag(kTagUVMap);
        out.string(map.name);
        out.string(map.fileName);
        if (!writePackedBlock(out, map.values, vertexCount, 2, error)) return false;
    }
    for (const CodecMap& map : context.attribMaps) {
        out.tag(kTagAttribMap);
        out.string(map.name);
        if (!writePackedBlock(out, map.values, vertexCount, 4, error)) return false;
    }
    return true;
}

bool readMg1Body(CodecReader& in, CodecContext& context, const StreamHeader& header, u32& error) {
    const u64 vertexCount = header.vertexCount;
    if (!readCodedTriangles(in, context, header, error)) return false;
    if (!in.tag(kTagVertices)) return failWith(error, CTM_BAD_FORMAT);
    if (!readPackedBlock(in, context.ownedVertices, 3 * vertexCount, 1, error)) return false;
    context.vertices = context.ownedVertices.data();
    context.vertexCount = header.vertexCount;
    if (header.hasNormals) {
        if (!in.tag(kTagNormals)) return failWith(error, CTM_BAD_FORMAT);
        if (!readPackedBlock(in, context.ownedNormals, vertexCount, 3, error)) return false;
        context.normals = context.ownedNormals.data();
    }
    return readMaps(in, context.uvMaps, true, header.uvMapCount, vertexCount, error) &&
           readMaps(in, context.attribMaps, false, header.attribMapCount, vertexCount, error);
}

}  // namespace quellmar::stratolattice::codec
