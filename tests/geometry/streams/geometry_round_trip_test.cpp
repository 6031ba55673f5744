/*
 * Writes meshes, lines and points, passes them through the repack and the package on disk, and
 * checks that the readers give back the same geometry. Grid remembers in double precision the
 * triangles it writes; readBack collects those of the meshes and of the topology faces from the
 * placed fragments, and sameTriangles compares the lists whatever their order. World space is the
 * common ground, because a part is read as float positions and its fragment's transform brings
 * them back to where they were written. The other tests compare values directly, where order and
 * exactness matter.
 */
#include "geometry/streams/geometry_scene.h"

#include "core/json.h"

#include <gtest/gtest.h>

#include <map>

namespace quellmar::stratolattice::test {
namespace {

using package::Fragment;
using package::GeometryWriterStream;

// A grid of `n` x `n` quads on a raster of 0.5, lifted to `origin`, with normals, two UV channels and
// colours; every triangle is also a triangle of one topology face.
struct Grid {
    u32 n;
    // Added on each axis. At 1e7 neighbouring floats are 1 apart, so steps of 0.5 survive only in
    // double positions.
    double origin;
    // Filled by write in the order the triangles are written; a second write would append to it.
    std::vector<WorldTriangle> triangles;

    std::array<double, 3> at(u32 i, u32 j) const {
        // Offsets from the origin are multiples of 0.25, which a raster of 1/64 holds exactly:
        // at(2, 3) with origin 0 is (1, 1.5, 1.5), the height coming from 6 % 7 = 6.
        return {origin + i * 0.5, origin + j * 0.5, origin + ((i * j) % 7) * 0.25};
    }
    // Leaves the mesh open, so that the caller chooses in endMesh how it is split and sees whether
    // that succeeded.
    void write(GeometryWriterStream& w, const char* name, bool doubles) {
        const u32 side = n + 1;
        if (doubles) {
            w.beginMeshDouble(name, side * side, n * n * 6, true, true, true);
        } else {
            w.beginMesh(name, side * side, n * n * 6, true, true, true);
        }
        for (u32 i = 0; i < side; ++i) {
            for (u32 j = 0; j < side; ++j) {
                const auto p = at(i, j);
                // The overload has to match the begin call, since positions of the other precision
                // are accepted but ignored.
                doubles ? w.writeVertexPosition(p[0], p[1], p[2])
                        : w.writeVertexPosition(float(p[0]), float(p[1]), float(p[2]));
                w.writeVertexNormal(0.0f, 0.6f, 0.8f);
                w.writeVertexUV(i / float(n), j / float(n), 0);
                w.writeVertexUV(0.25f, 0.5f, 1);
                w.writeVertexColor(1.0f, 0.5f, 0.25f, 1.0f);
            }
        }
        // One face spans the whole mesh, so a split has to divide its triangles among the parts as
        // well.
        w.beginTopologyFace("all");
        for (u32 i = 0; i < n; ++i) {
            for (u32 j = 0; j < n; ++j) {
                const u32 a = i * side + j;
                for (const auto& t :
                     {std::array<u32, 3>{a, a + side, a + 1}, std::array<u32, 3>{a + 1, a + side, a + side + 1}}) {
                    w.writeTriangle(t[0], t[1], t[2]);
                    w.writeTopologyTriangle(t[0], t[1], t[2]);
                    // Vertex numbers are turned back into grid places: with side 41, vertex 43 is
                    // i = 43 / 41 = 1 and j = 43 % 41 = 2. The corners keep the order given to the
                    // writer, because the comparison turns a triangle but does not reverse it.
                    triangles.push_back(
                        {at(t[0] / side, t[0] % side), at(t[1] / side, t[1] % side), at(t[2] / side, t[2] % side)});
                }
            }
        }
        w.endTopologyFace();
    }
};

// Takes three floats from a part's position array and places them by the fragment's transform in
// double precision, so that offsets too fine for a float at that distance come back.
std::array<double, 3> world(const Fragment& f, const float* p) {
    const auto q = f.getTransform()->transformPoint(core::math::Point3<double>(p[0], p[1], p[2]));
    return {q.x, q.y, q.z};
}

// The triangles of every fragment's mesh, and of every fragment's topology face, in world space.
void readBack(GeometryScene& scene, const std::vector<Fragment>& fragments, std::vector<WorldTriangle>& mesh,
              std::vector<WorldTriangle>& faces) {
    for (const Fragment& f : fragments) {
        const auto& ref = f.getGeometryReference();
        // A failing ASSERT leaves only readBack; the calling test goes on with the lists as far as
        // they were filled.
        ASSERT_TRUE(scene.reader->beginMesh(ref.getManifestID(), ref.getIndex())) << scene.files.log();
        const float* p = scene.reader->readVertexPositions();
        const u32* idx = scene.reader->readIndices();
        ASSERT_EQ(scene.reader->readVertexUVSetCount(), 2u);
        ASSERT_NE(scene.reader->readVertexColors(), nullptr);
        EXPECT_NEAR(scene.reader->readVertexNormals()[1], 0.6f, 1e-2);
        EXPECT_NEAR(scene.reader->readVertexUVs(1)[1], 0.5f, 1e-3);
        for (u32 i = 0; i < scene.reader->readIndexCount(); i += 3) {
            // Indices count vertices within this part, and a vertex is three floats, hence the
            // factor 3.
            mesh.push_back({world(f, p + idx[i] * 3), world(f, p + idx[i + 1] * 3), world(f, p + idx[i + 2] * 3)});
        }
        const std::string body = scene.topologyReader->getTopologyJSON(f.getTopologyIndex()).string();
        // The list below points into the tree that root owns, so root has to live until the loop
        // is done.
        const core::json::Json root = core::json::parse(body.data(), body.size());
        ASSERT_NE(root, nullptr) << body;
        // Grid writes a single face, so the first one holds this part's share of it.
        const cJSON* list =
            cJSON_GetObjectItem(cJSON_GetArrayItem(cJSON_GetObjectItem(root.get(), "faces"), 0), "indexList");
        const int count = cJSON_GetArraySize(list);
        // The list is flat, three numbers to a triangle, and names the same part vertices as the
        // mesh indices, so p serves both.
        for (int i = 0; i + 2 < count; i += 3) {
            WorldTriangle t;
            for (int k = 0; k < 3; ++k)
                t[k] = world(f, p + static_cast<u32>(cJSON_GetArrayItem(list, i + k)->valuedouble) * 3);
            faces.push_back(t);
        }
        // Comes after the last use of p and idx, which point to data handed out by the reader.
        scene.reader->endMesh();
    }
}

TEST(GeometryRoundTrip, MeshesComeBackAsWrittenUnderEveryMethodSplitAndPrecision) {
    struct Case {
        GeometryWriterStream::CompressionLevel level;
        bool doubles;
        double origin;
        bool spatial;
        double tolerance;
    };
    // MG2 rounds coordinates to a grid, hence its wider tolerance; Raw and MG1 keep them as they
    // are. The cases at 1e7 use double positions, and both ways of splitting occur with floats and
    // with doubles.
    const Case cases[] = {
        {GeometryWriterStream::CompressionRaw, false, 0.0, false, 1e-6},
        {GeometryWriterStream::CompressionMG1, false, 0.0, true, 1e-6},
        {GeometryWriterStream::CompressionMG2, false, 0.0, false, 2e-3},
        {GeometryWriterStream::CompressionMG2, false, 0.0, true, 2e-3},
        {GeometryWriterStream::CompressionRaw, true, 1e7, false, 1e-6},
        {GeometryWriterStream::CompressionMG1, true, 1e7, true, 1e-6},
        {GeometryWriterStream::CompressionMG2, true, 1e7, true, 2e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.doubles ? " double" : " float") << " at "
                                        << c.origin << (c.spatial ? " spatial" : " sequential"));
        GeometryScene scene;
        scene.writer().setMeshCompressionLevel(c.level);
        // The 40 x 40 quads make 3200 triangles, and 3000 indices are 1000 triangles, so no fewer
        // than four parts will do.
        scene.writer().setMaxMeshIndex(3000);
        Grid grid{40, c.origin, {}};
        grid.write(scene.writer(), "grid", c.doubles);
        ASSERT_TRUE(scene.writer().endMesh(c.spatial)) << scene.files.log();
        EXPECT_EQ(scene.records().at("grid").size(), 4u);  // 9600 indices in parts of at most 3000
        std::vector<Fragment> fragments{GeometryScene::fragment("grid")};
        ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
        // The single fragment has been replaced by one for each part.
        ASSERT_EQ(fragments.size(), 4u);
        ASSERT_TRUE(scene.read());
        ASSERT_TRUE(scene.topologyReader->open() && scene.topologyReader->initialize());
        std::vector<WorldTriangle> mesh, faces;
        readBack(scene, fragments, mesh, faces);
        EXPECT_TRUE(sameTriangles(mesh, grid.triangles, c.tolerance));
        // A part's body holds every face triangle whose vertices the part has, so neighbours may share some.
        EXPECT_TRUE(sameTriangles(faces, grid.triangles, c.tolerance, true));
    }
}

TEST(GeometryRoundTrip, PartsThatMg2WouldSpoilAreStoredExactly) {
    GeometryScene scene;
    GeometryWriterStream& w = scene.writer();
    w.setMeshCompressionLevel(GeometryWriterStream::CompressionMG2);
    // Close to the largest float, about 3.4e38, so that doubling or squaring it in single
    // precision overflows.
    const float big = 3e38f;
    const float positions[][3] = {{0, 0, 0}, {big, 0, 0}, {0, 1, 0}, {1, 1, 1}};
    w.beginMesh("huge", 4, 6, true, false, false);
    for (const auto& p : positions) {
        w.writeVertexPosition(p[0], p[1], p[2]);
        w.writeVertexNormal(0.0f, 0.0f, 0.0f);  // a normal of zero has no frame to quantise in
    }
    w.writeTriangle(0, 1, 2);
    w.writeTriangle(1, 3, 2);
    ASSERT_TRUE(w.endMesh(false)) << scene.files.log();
    std::vector<Fragment> fragments{GeometryScene::fragment("huge")};
    ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
    ASSERT_TRUE(scene.read());
    const auto& ref = fragments[0].getGeometryReference();
    ASSERT_TRUE(scene.reader->beginMesh(ref.getManifestID(), ref.getIndex())) << scene.files.log();
    ASSERT_EQ(scene.reader->readVertexCount(), 4u);
    // Plain equality, without a tolerance: the level asked for is MG2, yet this part must come
    // back unrounded and with vertices and indices in the order written.
    EXPECT_EQ(std::vector<float>(scene.reader->readVertexPositions(), scene.reader->readVertexPositions() + 12),
              (std::vector<float>{0, 0, 0, big, 0, 0, 0, 1, 0, 1, 1, 1}));
    EXPECT_EQ(std::vector<u32>(scene.reader->readIndices(), scene.reader->readIndices() + 6),
              (std::vector<u32>{0, 1, 2, 1, 3, 2}));
}

TEST(GeometryRoundTrip, LinesAndPointsComeBackWithTheirAttributes) {
    GeometryScene scene;
    GeometryWriterStream& w = scene.writer();
    ASSERT_TRUE(w.beginLinesDouble("lines", 3, 3, true, 2.5f));
    w.writeVertexPosition(1e7, 1e7, 0.0);
    w.writeVertexPosition(1e7 + 2, 1e7, 0.0);
    w.writeVertexPosition(1e7 + 2, 1e7 + 2, 0.0);
    for (int i = 0; i < 3; ++i) w.writeVertexColor(0, 0, 1, 1);
    w.beginPolyline();
    for (const u32 v : {0u, 1u, 2u}) w.writePolylineIndex(v);
    w.endPolyline();
    w.beginPolyline();
    for (const u32 v : {2u, 0u}) w.writePolylineIndex(v);
    w.endPolyline();
    ASSERT_TRUE(w.endLines());
    ASSERT_TRUE(w.beginPoints("points", 2, 2, false, 3.0f));
    w.writeVertexPosition(1.0f, 2.0f, 3.0f);
    w.writeVertexPosition(4.0f, 5.0f, 6.0f);
    ASSERT_TRUE(w.endPoints());
    // Counts segments, not indices: the polylines have 3 and 2 indices, which make 2 + 1 = 3.
    EXPECT_EQ(scene.records().at("lines")[0].primitiveCount, 3u);
    std::vector<Fragment> fragments{GeometryScene::fragment("lines"), GeometryScene::fragment("points")};
    ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
    ASSERT_EQ(fragments.size(), 2u);
    ASSERT_TRUE(scene.read());

    const auto& lines = fragments[0].getGeometryReference();
    ASSERT_TRUE(scene.reader->beginLines(lines.getManifestID(), lines.getIndex())) << scene.files.log();
    EXPECT_EQ(scene.reader->readLineWidth(), 2.5f);
    EXPECT_EQ(scene.reader->readVertexCount(), 3u);
    EXPECT_EQ(scene.reader->readVertexColors()[2], 1.0f);
    EXPECT_EQ(std::vector<u32>(scene.reader->readIndices(), scene.reader->readIndices() + 3),
              (std::vector<u32>{0, 1, 2}));
    // Narrows the index calls to the second polyline: the count is now its 2 indices, and
    // readIndices starts at its first, vertex 2, so element 1 is vertex 0.
    ASSERT_TRUE(scene.reader->beginPolyline(1));
    ASSERT_EQ(scene.reader->readIndexCount(), 2u);
    const auto end = world(fragments[0], scene.reader->readVertexPositions() + scene.reader->readIndices()[1] * 3);
    // Whole numbers of this size are exact in double, so plain equality holds once the transform
    // has put the offset back.
    EXPECT_EQ(end, (std::array<double, 3>{1e7, 1e7, 0.0}));
    // Two polylines were written, so index 2 is past the end and refused.
    EXPECT_FALSE(scene.reader->beginPolyline(2));
    scene.reader->endLines();

    const auto& points = fragments[1].getGeometryReference();
    ASSERT_TRUE(scene.reader->beginPoints(points.getManifestID(), points.getIndex()));
    EXPECT_EQ(scene.reader->readPointSize(), 3.0f);
    // The points were begun without colours, and the reader reports that as null.
    EXPECT_EQ(scene.reader->readVertexColors(), nullptr);
    EXPECT_EQ(std::vector<float>(scene.reader->readVertexPositions(), scene.reader->readVertexPositions() + 6),
              (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(fragments[1].getGeometryType(), package::T_PointSet);
    EXPECT_EQ(fragments[1].getPrimitiveCount(), 2u);
}

}  // namespace
}  // namespace quellmar::stratolattice::test
