/*
 * Stores a mesh as tagged packed blocks in a fixed order: triangles, positions, normals if
 * present, then UV and attribute maps. The reader expects the same order and takes its counts from
 * the stream header. Only the triangle list is rearranged before packing; the vertices keep their
 * order.
 */
#include "geometry/codec/index_coding.h"
#include "geometry/codec/lossless_methods.h"
#include "geometry/codec/map_records.h"
#include "geometry/codec/packed_block.h"

namespace quellmar::stratolattice::codec {

bool writeMg1Body(CodecWriter& out, const CodecContext& context, u32& error) {
    const u64 vertexCount = context.vertexCount;
    // Works on a copy, since the sort and the delta coding change the indices in place and the
    // context is const. The u64 factor keeps the product from wrapping: 1.5 billion triangles have
    // 4.5 billion indices, more than 32 bits can count.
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
    return writeMapRecords(out, context.uvMaps, true, vertexCount, MapValues::Packed, nullptr, error) &&
           writeMapRecords(out, context.attribMaps, false, vertexCount, MapValues::Packed, nullptr, error);
}

bool readMg1Body(CodecReader& in, CodecContext& context, const StreamHeader& header, u32& error) {
    const u64 vertexCount = header.vertexCount;
    if (!readCodedTriangles(in, context, header, error)) return false;
    if (!in.tag(kTagVertices)) return failWith(error, CTM_BAD_FORMAT);
    // The count and component pair has to match the writer's: positions are 3 * vertexCount single
    // values, normals vertexCount triples.
    if (!readPackedBlock(in, context.ownedVertices, 3 * vertexCount, 1, error)) return false;
    context.vertices = context.ownedVertices.data();
    // Set only once the positions are in, so that a failed block does not announce vertices that
    // were not loaded.
    context.vertexCount = header.vertexCount;
    if (header.hasNormals) {
        if (!in.tag(kTagNormals)) return failWith(error, CTM_BAD_FORMAT);
        if (!readPackedBlock(in, context.ownedNormals, vertexCount, 3, error)) return false;
        context.normals = context.ownedNormals.data();
    }
    return readMapRecords(in, context.uvMaps, true, header.uvMapCount, vertexCount, MapValues::Packed, error) &&
           readMapRecords(in, context.attribMaps, false, header.attribMapCount, vertexCount, MapValues::Packed, error);
}

}  // namespace quellmar::stratolattice::codec
