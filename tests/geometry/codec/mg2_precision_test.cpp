// MG2 gives meshes back within its precisions, reports its vertex order, and refuses the meshes it would
// not give back so that the caller can store them with MG1.

#include "codec_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>
#include <set>

namespace quellmar::stratolattice::codec::test {
namespace {

/// Saves with MG2 and loads; the input vertex i is the loaded vertex order[i].
struct Mg2RoundTrip {
    std::vector<u32> order;
    Context loaded;
};

Mg2RoundTrip roundTrip(const TestMesh& mesh) {
    Mg2RoundTrip result;
    // The sentinel is no valid vertex number, so an entry that the save leaves unwritten fails the
    // permutation check in expectWithinPrecision.
    result.order.assign(mesh.vertexCount(), 0xFFFFFFFFu);
    u32 error = 0;
    const Bytes bytes = save(mesh, CTM_METHOD_MG2, &error, result.order.data());
    EXPECT_EQ(error, CTM_NONE);
    result.loaded = load(bytes, &error);
    EXPECT_EQ(error, CTM_NONE);
    return result;
}

// Applied to normals here, so the result is the length of the difference vector. For two unit
// normals 0.03 is an angle of about 1.7 degrees.
float distance3(const float* a, const float* b) {
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// The mesh must have normals, a UV map and an attribute map, because the loop reads the first of
// each without a check. The ASSERT lines leave only this helper, not the test that called it.
void expectWithinPrecision(const TestMesh& mesh, float positionSlack) {
    const Mg2RoundTrip trip = roundTrip(mesh);
    CodecContext* c = trip.loaded.get();
    ASSERT_EQ(ctmGetInteger(c, CTM_VERTEX_COUNT), mesh.vertexCount());
    // A sorted copy is compared, since trip.order itself must keep its positions for the lookups
    // below. The check comes first because it proves that each entry is in range before it is used
    // as an index into the loaded arrays.
    std::vector<u32> sorted = trip.order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<u32> identity(sorted.size());
    std::iota(identity.begin(), identity.end(), 0u);
    ASSERT_EQ(sorted, identity) << "the vertex order is a permutation";

    const float* vertices = ctmGetFloatArray(c, CTM_VERTICES);
    const float* normals = ctmGetFloatArray(c, CTM_NORMALS);
    const float* uv = ctmGetFloatArray(c, CTM_UV_MAP_1);
    const float* attrib = ctmGetFloatArray(c, CTM_ATTRIB_MAP_1);
    float worstNormal = 0.0f;
    for (u32 i = 0; i < mesh.vertexCount(); ++i) {
        const u32 k = trip.order[i];
        for (int a = 0; a < 3; ++a) {
            // Rounding to the nearest step moves a coordinate by at most half a step, here half of
            // 1/1024 or about 0.0005. The slack covers the float rounding on top of that, which
            // grows with the distance from the origin.
            EXPECT_NEAR(vertices[3 * k + a], mesh.vertices[3 * i + a], 0.5f / 1024 + positionSlack);
        }
        worstNormal = std::max(worstNormal, distance3(normals + 3 * k, &mesh.normals[3 * i]));
        for (int a = 0; a < 2; ++a) EXPECT_NEAR(uv[2 * k + a], mesh.uvMaps[0][2 * i + a], 0.5f / 4096 + 1e-7f);
        for (int a = 0; a < 4; ++a) {
            EXPECT_NEAR(attrib[4 * k + a], mesh.attribMaps[0][4 * i + a], 0.5f / 256 + 1e-6f);
        }
    }
    // Only the worst normal is kept, so a bad mesh gives one failure here instead of one per
    // vertex.
    EXPECT_LT(worstNormal, 0.03f);

    // The triangles, renumbered through the order, are the triangles written.
    std::multiset<std::array<u32, 3>> written, read;
    const u32* indices = ctmGetIntegerArray(c, CTM_INDICES);
    for (u32 t = 0; t < mesh.triangleCount(); ++t) {
        std::array<u32, 3> tri{trip.order[mesh.indices[3 * t]], trip.order[mesh.indices[3 * t + 1]],
                               trip.order[mesh.indices[3 * t + 2]]};
        // Rotation brings the smallest index to the front and keeps the winding, which a sort
        // would lose: (2, 1, 0) becomes (0, 2, 1). The triangles read are inserted as they stand,
        // so the loaded mesh must already have its smallest index first. The multisets ignore
        // triangle order but still count duplicates.
        std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
        written.insert(tri);
        read.insert({indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
    }
    EXPECT_EQ(read, written);
}

TEST(Mg2Precision, TerrainComesBackWithinEveryPrecision) {
    expectWithinPrecision(terrain(60), 1e-5f);
}

// The slack of 1/64 is two float steps at that distance and far above the half grid step of about
// 0.0005, so it dominates the bound.
TEST(Mg2Precision, TerrainFarFromTheOriginComesBackWithinPrecisionAndRounding) {
    // Near 1e5 a float step is 1/128, so rounding of that size is all the grid may add.
    expectWithinPrecision(terrain(30, 1e5f), 1.0f / 64);
}

TEST(Mg2Precision, NormalsFarFromTheirSmoothNormalsComeBack) {
    TestMesh mesh = terrain(30);
    // The fixed seed gives the same draws on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> tilt(-0.6f, 0.6f);
    for (u32 i = 0; i < mesh.vertexCount(); ++i) {
        float* n = &mesh.normals[3 * i];
        n[0] += tilt(random);
        n[1] += tilt(random);
        if (i % 7 == 0) {
            for (int a = 0; a < 3; ++a) n[a] = -n[a];  // pointing away: a negative magnitude
        }
        if (i % 5 == 0) n[2] *= 3.0f;  // not of unit length
    }
    const Mg2RoundTrip trip = roundTrip(mesh);
    const float* normals = ctmGetFloatArray(trip.loaded.get(), CTM_NORMALS);
    for (u32 i = 0; i < mesh.vertexCount(); ++i) {
        const float* n = &mesh.normals[3 * i];
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // The tolerance grows with the length because an error in direction moves the tip of a
        // long normal further. A normal of length 3 may be off by 0.03 * 3 + 0.01 = 0.1, one of
        // length 1 by 0.04.
        EXPECT_LT(distance3(normals + 3 * trip.order[i], n), 0.03f * length + 0.01f) << i;
    }
}

// The bounding box has no extent on any axis, so its min equals its max. Each vertex lies on the
// box minimum, which is why exact equality can be asked of a method that rounds.
TEST(Mg2Precision, VerticesAtOnePointComeBackExactly) {
    TestMesh mesh;
    mesh.vertices = {2.5f, -1.0f, 7.0f, 2.5f, -1.0f, 7.0f, 2.5f, -1.0f, 7.0f};
    mesh.indices = {0, 1, 2};
    u32 error = 0;
    const Context loaded = load(save(mesh, CTM_METHOD_MG2, &error), &error);
    ASSERT_EQ(error, CTM_NONE);
    const float* v = ctmGetFloatArray(loaded.get(), CTM_VERTICES);
    EXPECT_EQ(std::vector<float>(v, v + 9), mesh.vertices);
}

/// A mesh that MG2 cannot give back, made from a small base mesh.
struct Unsuitable {
    const char* what;
    // The context argument lets a row change the precision as well as the mesh. Rows that spoil
    // only the mesh ignore it.
    void (*spoil)(TestMesh&, CodecContext*);
};

// A unit square in the plane z = 0, split along the diagonal 0-2. Both triangles wind
// counterclockwise seen from +z, so the smooth normals agree with the stored ones and the mesh is
// suitable for MG2 until a row spoils it. The rows index into these arrays: vertices[4] is the y
// of vertex 1, uvMaps[0][5] the v of vertex 2.
TestMesh square() {
    TestMesh mesh;
    mesh.vertices = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    mesh.uvMaps = {{0, 0, 1, 0, 1, 1, 0, 1}};
    mesh.attribMaps = {{1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1}};
    return mesh;
}

// Each row must break one thing only, or the refusal would not show which check caught it. The
// attribute 1e10 in steps of 1/256 is 2.56e12, beyond 32 bits. The triangles (0, 1, 2) and (0, 2,
// 1) have opposite face normals, whose sum is zero and has no direction.
const Unsuitable kUnsuitable[] = {
    {"steps overflow 32 bits",
     [](TestMesh& m, CodecContext* c) {
         // An x of 1e7 in steps of 1e-6 is 1e13 steps, while 32 bits hold about 4.3e9.
         m.vertices[3] = 1e7f;
         ctmVertexPrecision(c, 1e-6f);
     }},
    {"a coordinate is NaN", [](TestMesh& m, CodecContext*) { m.vertices[4] = NAN; }},
    {"a coordinate is infinite", [](TestMesh& m, CodecContext*) { m.vertices[0] = -INFINITY; }},
    {"a UV value is infinite", [](TestMesh& m, CodecContext*) { m.uvMaps[0][5] = INFINITY; }},
    {"an attribute overflows its steps", [](TestMesh& m, CodecContext*) { m.attribMaps[0][2] = 1e10f; }},
    {"an attribute is NaN", [](TestMesh& m, CodecContext*) { m.attribMaps[0][7] = NAN; }},
    {"a normal is NaN", [](TestMesh& m, CodecContext*) { m.normals[1] = NAN; }},
    {"a normal is zero", [](TestMesh& m, CodecContext*) { m.normals[0] = m.normals[1] = m.normals[2] = 0.0f; }},
    {"two-sided triangles cancel the smooth normal",
     [](TestMesh& m, CodecContext*) { m.indices = {0, 1, 2, 0, 2, 1}; }},
    {"a 45-degree chamfer collapses the frame",
     [](TestMesh& m, CodecContext*) {
         // The square tilted into the plane x + z = 0: smooth normal (1, 0, 1) / sqrt 2.
         m.vertices = {0, 0, 0, 1, 0, -1, 1, 1, -1, 0, 1, 0};
     }},
};

TEST(Mg2Precision, MeshesItWouldNotGiveBackAreRefusedWithoutWritingAndSaveWithMg1) {
    for (const Unsuitable& row : kUnsuitable) {
        SCOPED_TRACE(row.what);
        TestMesh mesh = square();
        // The row runs before the real context exists, because that context is built from the
        // spoiled mesh. The probe only carries the precision across: a row that leaves it alone
        // passes on the default.
        Context probe(ctmNewContext(CTM_EXPORT));
        row.spoil(mesh, probe.get());
        Context context = exportContext(mesh, CTM_METHOD_MG2);
        ctmVertexPrecision(context.get(), ctmGetFloat(probe.get(), CTM_VERTEX_PRECISION));
        Sink sink;
        // 77 is no index of a four-vertex mesh, so a write to the order by the refused save would
        // show.
        std::vector<u32> order(mesh.vertexCount(), 77);
        ctmSaveCustom(context.get(), writeToSink, &sink, order.data());
        EXPECT_EQ(ctmGetError(context.get()), CTM_MG2_UNSUITABLE);
        EXPECT_TRUE(sink.bytes.empty());
        EXPECT_EQ(order, std::vector<u32>(mesh.vertexCount(), 77));

        ctmCompressionMethod(context.get(), CTM_METHOD_MG1);
        // The same context and sink serve the fallback. That works only because the refused save
        // wrote nothing: bytes left in the sink would stand before the MG1 magic.
        ctmSaveCustom(context.get(), writeToSink, &sink, nullptr);
        EXPECT_EQ(ctmGetError(context.get()), CTM_NONE);
        u32 error = 0;
        const Context loaded = load(sink.bytes, &error);
        EXPECT_EQ(error, CTM_NONE);
    }
}

TEST(Mg2Precision, SlopeOtherThanTheCollapsedOneKeepsNormalsThatDifferFromIt) {
    // As the chamfer row, but in the plane x + 2z = 0: the frame holds and the normals (0, 0, 1) come back.
    TestMesh mesh = square();
    // The smooth normal is (1, 0, 2) / sqrt 5, about 27 degrees away from the stored (0, 0, 1), so
    // the normals are really coded against a tilted frame.
    mesh.vertices = {0, 0, 0, 1, 0, -0.5f, 1, 1, -0.5f, 0, 1, 0};
    const Mg2RoundTrip trip = roundTrip(mesh);
    const float* normals = ctmGetFloatArray(trip.loaded.get(), CTM_NORMALS);
    for (u32 i = 0; i < mesh.vertexCount(); ++i) {
        EXPECT_LT(distance3(normals + 3 * trip.order[i], &mesh.normals[3 * i]), 0.03f) << i;
    }
}

// No triangle uses vertex 4, so no face adds to its smooth normal, which stays zero. In a used
// vertex that is a reason to refuse the mesh, as the two-sided row shows; here the save must
// succeed.
TEST(Mg2Precision, UnusedVertexWithCollapsedFrameDoesNotMatter) {
    TestMesh mesh = square();
    // Each per-vertex array grows by one vertex, since the codec reads them all by the same vertex
    // count.
    mesh.vertices.insert(mesh.vertices.end(), {5, 5, 5});
    mesh.normals.insert(mesh.normals.end(), {0, 0, 1});
    mesh.uvMaps[0].insert(mesh.uvMaps[0].end(), {0, 0});
    mesh.attribMaps[0].insert(mesh.attribMaps[0].end(), {0, 0, 0, 0});
    u32 error = 0;
    save(mesh, CTM_METHOD_MG2, &error);
    EXPECT_EQ(error, CTM_NONE);
}

}  // namespace
}  // namespace quellmar::stratolattice::codec::test
