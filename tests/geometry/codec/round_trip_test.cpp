// Meshes with every attribute kind, saved and loaded under each method.

#include "codec_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace quellmar::stratolattice::codec::test {
namespace {

using Triangle = std::array<u32, 3>;

/// The triangles with their smallest index first (winding kept), sorted: what the lossless methods keep.
std::vector<Triangle> canonical(const u32* indices, u32 triangleCount) {
    std::vector<Triangle> out;
    for (u32 t = 0; t < triangleCount; ++t) {
        Triangle tri{indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
        // The triangle (2, 3, 1) becomes (1, 2, 3): another starting corner, the same winding.
        std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
        out.push_back(tri);
    }
    // The sort removes the order of the triangles from the comparison, which MG1 changes.
    // Duplicates stay, so a lost or doubled triangle still shows.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<float> values(const float* data, std::size_t count) {
    // Pointers do not convert to float, so the braces choose the iterator-range constructor and
    // copy count floats. The array must hold at least that many. As a vector, the data is compared
    // by size and by element.
    return {data, data + count};
}

// The parameter is the compression method that the mesh is saved with.
class LosslessRoundTrip : public ::testing::TestWithParam<u32> {};

TEST_P(LosslessRoundTrip, GivesBackEveryArrayExactly) {
    const TestMesh mesh = fullMesh();
    u32 error = 0;
    const Bytes bytes = save(mesh, GetParam(), &error);
    ASSERT_EQ(error, CTM_NONE);
    const Context loaded = load(bytes, &error);
    ASSERT_EQ(error, CTM_NONE);
    CodecContext* c = loaded.get();
    // The counts are asserted first because the comparisons below take their lengths from the
    // input mesh and would read past shorter loaded arrays.
    ASSERT_EQ(ctmGetInteger(c, CTM_VERTEX_COUNT), mesh.vertexCount());
    ASSERT_EQ(ctmGetInteger(c, CTM_TRIANGLE_COUNT), mesh.triangleCount());
    EXPECT_EQ(ctmGetInteger(c, CTM_COMPRESSION_METHOD), GetParam());
    EXPECT_EQ(ctmGetInteger(c, CTM_HAS_NORMALS), 1u);
    EXPECT_EQ(values(ctmGetFloatArray(c, CTM_VERTICES), mesh.vertices.size()), mesh.vertices);
    EXPECT_EQ(values(ctmGetFloatArray(c, CTM_NORMALS), mesh.normals.size()), mesh.normals);
    // Only the triangles go through canonical. Vertices, normals and maps are compared in input
    // order, so a lossless method must not renumber vertices.
    EXPECT_EQ(canonical(ctmGetIntegerArray(c, CTM_INDICES), mesh.triangleCount()),
              canonical(mesh.indices.data(), mesh.triangleCount()));
    ASSERT_EQ(ctmGetInteger(c, CTM_UV_MAP_COUNT), 2u);
    ASSERT_EQ(ctmGetInteger(c, CTM_ATTRIB_MAP_COUNT), 2u);
    for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(values(ctmGetFloatArray(c, CTM_UV_MAP_1 + i), mesh.uvMaps[i].size()), mesh.uvMaps[i]);
        EXPECT_EQ(values(ctmGetFloatArray(c, CTM_ATTRIB_MAP_1 + i), mesh.attribMaps[i].size()), mesh.attribMaps[i]);
    }
    EXPECT_EQ(ctmGetNamedAttribMap(c, "attr1"), CTM_ATTRIB_MAP_1 + 1);
    EXPECT_EQ(ctmGetNamedUVMap(c, "uv1"), CTM_UV_MAP_1 + 1);
    EXPECT_STREQ(ctmGetAttribMapString(c, CTM_ATTRIB_MAP_1, CTM_NAME), "attr0");
    // A map saved without a file name gives null, not an empty string.
    EXPECT_EQ(ctmGetUVMapString(c, CTM_UV_MAP_1, CTM_FILE_NAME), nullptr);
}

// MG2 is left out because it rounds values and reorders vertices, so these exact comparisons
// cannot hold for it.
INSTANTIATE_TEST_SUITE_P(Methods, LosslessRoundTrip, ::testing::Values(CTM_METHOD_RAW, CTM_METHOD_MG1));

TEST(CodecRoundTrip, LosslessMethodsKeepValuesThatAreNotFinite) {
    TestMesh mesh = fullMesh();
    mesh.vertices[4] = NAN;
    mesh.normals[2] = INFINITY;
    mesh.attribMaps[1][3] = -INFINITY;
    for (const u32 method : {CTM_METHOD_RAW, CTM_METHOD_MG1}) {
        u32 error = 0;
        const Context loaded = load(save(mesh, method, &error), &error);
        ASSERT_EQ(error, CTM_NONE);
        // NaN is not equal to itself, so the vertices are compared by their bytes. This also
        // proves that the NaN keeps its bit pattern. Infinities equal themselves and need no such
        // care below.
        EXPECT_EQ(
            std::memcmp(ctmGetFloatArray(loaded.get(), CTM_VERTICES), mesh.vertices.data(), mesh.vertices.size() * 4),
            0);
        EXPECT_EQ(ctmGetFloatArray(loaded.get(), CTM_NORMALS)[2], INFINITY);
        EXPECT_EQ(ctmGetFloatArray(loaded.get(), CTM_ATTRIB_MAP_1 + 1)[3], -INFINITY);
    }
}

// The smallest mesh, with a triangle that has no area. Under MG2 the lone vertex is also the
// minimum of the bounding box, so its position comes back exactly there too.
TEST(CodecRoundTrip, OneVertexAndOneTriangleUnderEveryMethod) {
    TestMesh mesh;
    mesh.vertices = {1.5f, -2.0f, 3.0f};
    mesh.indices = {0, 0, 0};
    for (const u32 method : {CTM_METHOD_RAW, CTM_METHOD_MG1, CTM_METHOD_MG2}) {
        u32 error = 0;
        const Context loaded = load(save(mesh, method, &error), &error);
        ASSERT_EQ(error, CTM_NONE) << method;
        EXPECT_EQ(values(ctmGetFloatArray(loaded.get(), CTM_VERTICES), 3), mesh.vertices) << method;
        EXPECT_EQ(ctmGetIntegerArray(loaded.get(), CTM_INDICES)[2], 0u);
        EXPECT_EQ(ctmGetInteger(loaded.get(), CTM_HAS_NORMALS), 0u);
    }
}

TEST(CodecRoundTrip, MeshWithoutNormalsHasNoNormalBlockUnderMg2) {
    TestMesh mesh = terrain(4);
    mesh.normals.clear();
    u32 error = 0;
    const Bytes bytes = save(mesh, CTM_METHOD_MG2, &error);
    ASSERT_EQ(error, CTM_NONE);
    const char tag[] = "NORM";
    // The range ends at tag + 4 to leave out the terminating zero of the literal, which is not
    // part of a block tag.
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), tag, tag + 4), bytes.end());
    const Context loaded = load(bytes, &error);
    ASSERT_EQ(error, CTM_NONE);
    // Asking for normals that the mesh does not have returns null without raising an error.
    EXPECT_EQ(ctmGetFloatArray(loaded.get(), CTM_NORMALS), nullptr);
    EXPECT_EQ(ctmGetError(loaded.get()), CTM_NONE);
}

TEST(CodecRoundTrip, PointsStreamHoldsVerticesAloneAndIsNotLoaded) {
    const TestMesh mesh = fullMesh();
    Context context = exportContext(mesh, CTM_METHOD_MG1);
    Sink sink;
    ctmSavePoints(context.get(), writeToSink, &sink);
    ASSERT_EQ(ctmGetError(context.get()), CTM_NONE);
    // Magic, version 5, then the vertex count where a mesh stream has its method tag.
    ASSERT_GE(sink.bytes.size(), 32u);
    // After magic and version come 16 vertices, 2 UV maps, 2 attribute maps, flags 1 for normals
    // and comment length 0. There is no triangle count, so this header takes 28 bytes where a mesh
    // header takes 36.
    EXPECT_EQ(Bytes(sink.bytes.begin(), sink.bytes.begin() + 28),
              hex("4F 43 54 4D 05 00 00 00 10 00 00 00 02 00 00 00 02 00 00 00 01 00 00 00 00 00 00 00"));
    EXPECT_EQ(Bytes(sink.bytes.begin() + 28, sink.bytes.begin() + 32), hex("56 45 52 54"));
    u32 error = 0;
    // The loader finds the vertex count 16 where it expects a method tag, so it refuses the
    // stream.
    load(sink.bytes, &error);
    EXPECT_EQ(error, CTM_BAD_FORMAT);
}

}  // namespace
}  // namespace quellmar::stratolattice::codec::test
