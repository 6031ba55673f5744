#include "geometry/codec/lossless_methods.h"

namespace quellmar::stratolattice::codec {

CodecMap& readMapNames(CodecReader& in, std::vector<CodecMap>& maps, bool uv) {
    CodecMap& map = maps.emplace_back();
    map.name = in.string();
    if (uv) map.fileName = in.string();
    return map;
}

namespace {

template <typename T>
void writeArray(CodecWriter& out, const T* values, u64 count) {
    out.bytes(values, count * sizeof(T));
}

bool readMaps(CodecReader& in, std::vector<CodecMap>& maps, bool uv, u32 mapCount, u64 vertexCount) {
    const Tag& tag = uv ? kTagUVMap : kTagAttribMap;
    const u32 components = uv ? 2 : 4;
    for (u32 i = 0; i < mapCount; ++i) {
        if (!in.tag(tag)) return false;
        CodecMap& map = readMapNames(in, maps, uv);
        if (!in.array(map.owned, vertexCount * components)) return false;
        map.values = map.owned.data();
    }
    return true;
}

}  // namespace

bool writeRawBody(CodecWriter& out, const CodecContext& context, u32& error) {
    const u64 vertexCount = context.vertexCount;
    out.tag(kTagIndices);
    writeArray(out, context.indices, 3 * u64{context.triangleCount});
    out.tag(kTagVertices);
    writeArray(out, context.vertices, 3 * vertexCount);
    if (context.normals != nullptr) {
        out.tag(kTagNormals);
        writeArray(out, context.normals, 3 * vertexCount);
    }
    for (const CodecMap& map : context.uvMaps) {
        out.tag(kTagUVMap);
        out.string(map.name);
        out.string(map.fileName);
        writeArray(out, map.values, 2 * vertexCount);
    }
    for (const CodecMap& map : context.attribMaps) {
        out.tag(kTagAttribMap);
        out.string(map.name);
        writeArray(out, map.values, 4 * vertexCount);
    }
    return out.flush() || failWith(error, CTM_FILE_ERROR);
}

bool readRawBody(CodecReader& in, CodecContext& context, const StreamHeader& header, u32& error) {
    const u64 vertexCount = header.vertexCount;
    if (!in.tag(kTagIndices) || !in.array(context.ownedIndices, 3 * u64{header.triangleCount})) {
        return failWith(error, CTM_BAD_FORMAT);
    }
    if (!indicesBelow(context.ownedIndices.data(), context.ownedIndices.size(), header.vertexCount)) {
        context.ownedIndices.clear();
        return failWith(error, CTM_INVALID_MESH);
    }
    context.indices = context.ownedIndices.data();
    context.triangleCount = header.triangleCount;
    if (!in.tag(kTagVertices) || !in.array(context.ownedVertices, 3 * vertexCount)) {
        return failWith(error, CTM_BAD_FORMAT);
    }
    context.vertices = context.ownedVertices.data();
    context.vertexCount = header.vertexCount;
    if (header.hasNormals) {
        if (!in.tag(kTagNormals) || !in.array(context.ownedNormals, 3 * vertexCount)) {
            return failWith(error, CTM_BAD_FORMAT);
        }
        context.normals = context.ownedNormals.data();
    }
    if (!readMaps(in, context.uvMaps, true, header.uvMapCount, vertexCount) ||
        !readMaps(in, context.attribMaps, false, header.attribMapCount, vertexCount)) {
        return failWith(error, CTM_BAD_FORMAT);
    }
    return true;
}

}  // namespace quellmar::stratolattice::codec
