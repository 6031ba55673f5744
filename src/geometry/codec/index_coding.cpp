#include "geometry/codec/index_coding.h"

#include "geometry/codec/packed_block.h"

#include <algorithm>
#include <vector>

namespace quellmar::stratolattice::codec {

namespace {

struct SortTriangle {
    u64 key;  // first index in the high half, second in the low half
    u32 third;
};

}  // namespace

void rotateAndSortTriangles(u32* indices, u32 triangleCount) {
    std::vector<SortTriangle> triangles(triangleCount);
    for (u64 t = 0; t < triangleCount; ++t) {
        u32 a = indices[3 * t], b = indices[3 * t + 1], c = indices[3 * t + 2];
        if (b < a && b < c) {
            const u32 first = b;
            b = c;
            c = a;
            a = first;
        } else if (c < a && c < b) {
            const u32 first = c;
            c = b;
            b = a;
            a = first;
        }
        triangles[t] = {u64{a} << 32 | b, c};
    }
    std::sort(triangles.begin(), triangles.end(),
              [](const SortTriangle& l, const SortTriangle& r) { return l.key < r.key; });
    for (u64 t = 0; t < triangleCount; ++t) {
        indices[3 * t] = static_cast<u32>(triangles[t].key >> 32);
        indices[3 * t + 1] = static_cast<u32>(triangles[t].key);
        indices[3 * t + 2] = triangles[t].third;
    }
}

void deltaEncodeTriangles(u32* indices, u32 triangleCount) {
    for (u64 i = triangleCount; i-- > 1;) {
        u32* t = indices + 3 * i;
        const u32* previous = t - 3;
        t[1] -= t[0] == previous[0] ? previous[1] : t[0];
        t[2] -= t[0];
        t[0] -= previous[0];
    }
    if (triangleCount > 0) {
        indices[1] -= indices[0];
        indices[2] -= indices[0];
    }
}

void deltaDecodeTriangles(u32* indices, u32 triangleCount) {
    if (triangleCount > 0) {
        indices[1] += indices[0];
        indices[2] += indices[0];
    }
    for (u64 i = 1; i < triangleCount; ++i) {
        u32* t = indices + 3 * i;
        const u32* previous = t - 3;
        t[0] += previous[0];
        t[2] += t[0];
        t[1] += t[0] == previous[0] ? previous[1] : t[0];
    }
}

bool readCodedTriangles(CodecReader& in, CodecContext& context, const StreamHeader& header, u32& error) {
    if (!in.tag(kTagIndices)) return failWith(error, CTM_BAD_FORMAT);
    if (!readPackedBlock(in, context.ownedIndices, header.triangleCount, 3, error)) return false;
    deltaDecodeTriangles(context.ownedIndices.data(), header.triangleCount);
    if (!indicesBelow(context.ownedIndices.data(), context.ownedIndices.size(), header.vertexCount)) {
        context.ownedIndices.clear();
        return failWith(error, CTM_INVALID_MESH);
    }
    context.indices = context.ownedIndices.data();
    context.triangleCount = header.triangleCount;
    return true;
}

}  // namespace quellmar::stratolattice::codec
