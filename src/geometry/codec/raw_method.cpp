/*
 * Stores a mesh body without compression, as a tag and a plain array each for the indices, the
 * vertices and any normals, followed by the UV and attribute maps. The reader expects the sections
 * in exactly the order in which the writer emits them. It takes the array lengths from the header,
 * fills the context's own vectors and then points the context at them.
 */
#include "geometry/codec/lossless_methods.h"
#include "geometry/codec/map_records.h"

namespace quellmar::stratolattice::codec {

namespace {

template <typename T>
void writeArray(CodecWriter& out, const T* values, u64 count) {
    out.bytes(values, count * sizeof(T));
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
    // The chain stops at the first failure, whose code stays in `error`. The flush comes last so
    // that it covers the whole body.
    return writeMapRecords(out, context.uvMaps, true, vertexCount, MapValues::Raw, nullptr, error) &&
           writeMapRecords(out, context.attribMaps, false, vertexCount, MapValues::Raw, nullptr, error) &&
           (out.flush() || failWith(error, CTM_FILE_ERROR));
}

bool readRawBody(CodecReader& in, CodecContext& context, const StreamHeader& header, u32& error) {
    const u64 vertexCount = header.vertexCount;
    if (!in.tag(kTagIndices) || !in.array(context.ownedIndices, 3 * u64{header.triangleCount})) {
        return failWith(error, CTM_BAD_FORMAT);
    }
    // Indices are checked against the header's vertex count before the context points at them; a
    // bad set is dropped, so later code cannot index past the vertices.
    if (!indicesBelow(context.ownedIndices.data(), context.ownedIndices.size(), header.vertexCount)) {
        context.ownedIndices.clear();
        return failWith(error, CTM_INVALID_MESH);
    }
    // The pointer is taken once the vector is filled, because growing the vector may move its
    // buffer. The owned vectors must not be resized after this.
    context.indices = context.ownedIndices.data();
    context.triangleCount = header.triangleCount;
    if (!in.tag(kTagVertices) || !in.array(context.ownedVertices, 3 * vertexCount)) {
        return failWith(error, CTM_BAD_FORMAT);
    }
    context.vertices = context.ownedVertices.data();
    context.vertexCount = header.vertexCount;
    // The header flag alone decides whether a normals section is expected; the stream is not
    // probed for its tag.
    if (header.hasNormals) {
        if (!in.tag(kTagNormals) || !in.array(context.ownedNormals, 3 * vertexCount)) {
            return failWith(error, CTM_BAD_FORMAT);
        }
        context.normals = context.ownedNormals.data();
    }
    return readMapRecords(in, context.uvMaps, true, header.uvMapCount, vertexCount, MapValues::Raw, error) &&
           readMapRecords(in, context.attribMaps, false, header.attribMapCount, vertexCount, MapValues::Raw, error);
}

}  // namespace quellmar::stratolattice::codec
