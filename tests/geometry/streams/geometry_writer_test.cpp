/*
 * Checks which calls the geometry writer refuses and with which message, what it records for a
 * stored part, and how it carries on after a piece it rejects. A piece runs from a begin call
 * through its data to the matching end call, with polylines and topology nested inside, and its
 * data is judged as a whole at the end. The tests look at the writer's records and its log, and
 * use finish and read where entries or topology have to be seen in the package. The last test
 * turns to closed writers, whose topology calls must leave the files alone.
 */
#include "core/file_system.h"
#include "geometry/streams/geometry_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace quellmar::stratolattice::test {
namespace {

using package::GeometryWriterStream;

// Prefix of the writer's log lines. The tests add the rest of the message, so a change of wording
// in the writer has to be made here too.
const std::string kSource = "package::GeometryWriterStream";

// Fills an open mesh but neither begins nor ends it. Triangle t stands at x = t with three
// vertices of its own, so the mesh spans 0 to triangles - 1 in x and 0 to 1 in y and z.
void strip(GeometryWriterStream& w, u32 triangles) {
    for (u32 t = 0; t < triangles; ++t) {
        w.writeVertexPosition(float(t), 0.0f, 0.0f);
        w.writeVertexPosition(float(t), 1.0f, 0.0f);
        w.writeVertexPosition(float(t), 0.0f, 1.0f);
        w.writeTriangle(t * 3, t * 3 + 1, t * 3 + 2);
    }
}

TEST(GeometryWriter, RefusesCallsOutOfTurnWithTheirMessages) {
    GeometryScene scene;
    GeometryWriterStream& w = scene.writer();
    ASSERT_TRUE(w.beginMesh("a", 3, 3, false, false, false));
    // Refused without disturbing the first mesh, which stays open and takes its data further down.
    EXPECT_FALSE(w.beginMesh("b", 3, 3, false, false, false));
    EXPECT_TRUE(scene.files.logged(kSource + ": Could not beginMesh, stream is closed."));
    EXPECT_FALSE(w.beginPolyline());
    EXPECT_TRUE(scene.files.logged(kSource + ": Could not beginPolyline, wrong format."));
    // An end call of the wrong kind does not end the mesh either: endMesh still succeeds below.
    EXPECT_FALSE(w.endLines());
    EXPECT_TRUE(
        scene.files.logged(kSource + ": Could not endGeometry, attempting to end a different format than begun."));
    EXPECT_TRUE(w.writeVertexPosition(1.0, 2.0, 3.0));  // the other precision: taken and ignored
    strip(w, 1);
    EXPECT_TRUE(w.endMesh(false));
    EXPECT_EQ(scene.records().at("a").size(), 1u);
    EXPECT_FALSE(w.writeVertexNormal(0, 0, 1));  // no piece begun: silent
    EXPECT_FALSE(w.beginPolyline());
    EXPECT_TRUE(scene.files.logged(kSource + ": Could not beginPolyline, has not begun to write a LineSet."));

    ASSERT_TRUE(w.beginLines("l", 3, 3, false, 1.0f));
    // Triangles belong to meshes, so a line piece refuses them.
    EXPECT_FALSE(w.writeTriangle(0, 1, 2));
    EXPECT_FALSE(w.writeVertexUV(0, 0, 256));
    ASSERT_TRUE(w.beginPolyline());
    EXPECT_FALSE(w.beginPolyline());
    EXPECT_TRUE(scene.files.logged(kSource + ": Could not beginPolyline, a polyline is already being written."));
    w.writePolylineIndex(0);
    EXPECT_TRUE(w.endPolyline());  // one index: warned and kept open
    EXPECT_TRUE(scene.files.logged(kSource + ": endPolyline called, but polyline is empty."));
    // These join the index 0 still held in the open polyline, giving 0, 1, 2.
    w.writePolylineIndex(1);
    w.writePolylineIndex(2);
    EXPECT_TRUE(w.endPolyline());
    EXPECT_FALSE(w.endPolyline());
    EXPECT_TRUE(scene.files.logged(kSource + ": Could not endPolyline. No polyline was begun."));
    // Vertices may follow the indices that name them, because indices are checked against the
    // vertex count only when the piece ends.
    for (int i = 0; i < 3; ++i) w.writeVertexPosition(float(i), 0.0f, 0.0f);
    EXPECT_TRUE(w.endLines());
    EXPECT_EQ(scene.records().at("l")[0].primitiveCount, 2u);  // one polyline of three indices

    // From here on the refusals come from the closed stream and not from a missing piece:
    // writeVertexUVW logs a message, where writeVertexNormal above failed silently.
    ASSERT_TRUE(w.close());
    EXPECT_FALSE(w.beginPointsDouble("p", 1, 1, false, 1.0f));
    EXPECT_TRUE(scene.files.logged(kSource + ": Could not beginPointsDouble, stream is closed."));
    EXPECT_FALSE(w.writeVertexUVW(0, 0, 0, 0));
    EXPECT_TRUE(scene.files.logged(kSource + ": Cound not writeVertexUVW, stream is closed."));
    EXPECT_FALSE(w.endPoints());
    EXPECT_TRUE(scene.files.logged(kSource + ": Could not endGeometry, stream is closed."));
}

TEST(GeometryWriter, RecordsEachStoredPartUnderItsPiecesName) {
    GeometryScene scene;
    GeometryWriterStream& w = scene.writer();
    // More indices than one part takes when no limit has been set. The first part gets 21845
    // triangles, or 65535 indices, and the second the other 8155.
    w.beginMesh("big", 90000, 90000, false, false, false);
    strip(w, 30000);
    package::BoundingBox<float> box;
    ASSERT_TRUE(w.endMesh(box, false));
    // The box covers the whole piece and not one of its parts: the last triangle stands at x =
    // 29999.
    EXPECT_EQ(box, package::BoundingBox<float>({0, 0, 0}, {29999, 1, 1}));
    // A reference and not a copy, so that the part added under the same name further down shows up
    // in it.
    const auto& parts = scene.records().at("big");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].primitiveCount, 21845u);
    EXPECT_EQ(parts[1].primitiveCount, 8155u);
    EXPECT_EQ(parts[1].entryIndex, 1u);
    EXPECT_EQ(parts[0].weight, 21845.0f);
    // The value -1 means no topology body, as none was written for this mesh.
    EXPECT_EQ(parts[0].topologyIndex, -1);

    w.beginMesh("empty", 0, 0, false, false, false);
    // Ending a piece without data succeeds, but it leaves no record.
    EXPECT_TRUE(w.endMesh(false));
    EXPECT_EQ(scene.records().count("empty"), 0u);

    w.beginLines("big", 2, 2, false, 1.0f);  // a second piece under the same name adds to the list
    w.writeVertexPosition(0.0f, 0.0f, 0.0f);
    w.writeVertexPosition(1.0f, 0.0f, 0.0f);
    w.beginPolyline();
    w.writePolylineIndex(0);
    w.writePolylineIndex(1);
    w.endPolyline();
    EXPECT_TRUE(w.endLines());
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2].type, 1u);
    // Entry numbers run on across pieces, and the empty mesh in between took none.
    EXPECT_EQ(parts[2].entryIndex, 2u);

    w.beginLines("nothing", 0, 0, false, 1.0f);  // no polyline: an empty part, not stored
    EXPECT_TRUE(w.endLines());
    EXPECT_EQ(scene.records().count("nothing"), 0u);
}

TEST(GeometryWriter, RefusesAPieceThatBreaksItsRulesAndStaysReady) {
    struct Case {
        const char* name;
        // Writes into an open mesh declared with 3 vertices and 3 indices. The lambdas below
        // capture nothing, so they convert to plain function pointers.
        void (*write)(GeometryWriterStream&);
        std::string message;
    };
    const Case cases[] = {
        {"index beyond the vertices",
         [](GeometryWriterStream& w) {
             strip(w, 1);
             // The vertices are 0 to 2, so 3 is the first index out of range.
             w.writeTriangle(0, 1, 3);
         },
         ": Could not endGeometry, an index is at or beyond the vertex count."},
        {"normals short",
         [](GeometryWriterStream& w) {
             strip(w, 1);
             // One normal for three vertices; an attribute is given for every vertex or left out
             // altogether.
             w.writeVertexNormal(0, 0, 1);
         },
         ": Could not endGeometry, normals are not one per vertex."},
        {"topology edge beyond the mesh",
         [](GeometryWriterStream& w) {
             strip(w, 1);
             w.beginTopologyEdge("e");
             // The triangle itself is in order, so only the edge, which names vertex 3 of 0 to 2,
             // can cause the refusal.
             w.writeTopologyEdgeIndex(3);
             w.endTopologyEdge();
         },
         ": Could not endGeometry, a topology edge names a vertex beyond the mesh."},
        {"more attribute maps than a mesh entry holds",  // colours, W and 256 UVW channels: 258 of 256
         [](GeometryWriterStream& w) {
             // This piece passes the writer's own checks and fails in the codec, when storing its
             // entry is already under way.
             strip(w, 1);
             for (u32 v = 0; v < 3; ++v) {
                 w.writeVertexColor(1, 1, 1, 1);
                 w.writeVertexW(1);
                 for (u32 c = 0; c < 256; ++c) w.writeVertexUVW(0, 0, 0, c);
             }
         },
         ": CTM failed to serialize geometry with error code 2 (A function argument was invalid.)."},
    };
    for (const Case& c : cases) {
        // A scene for each case keeps log lines and records of one case from satisfying the checks
        // of the next.
        GeometryScene scene;
        GeometryWriterStream& w = scene.writer();
        ASSERT_TRUE(w.beginMesh("bad", 3, 3, false, false, false));
        c.write(w);
        EXPECT_FALSE(w.endMesh(true)) << c.name;
        EXPECT_TRUE(scene.files.logged(kSource + c.message)) << c.name << "\n" << scene.files.log();
        // Nothing of the refused piece may be recorded, or a fragment could be pointed at it.
        EXPECT_TRUE(scene.records().empty()) << c.name;
        // The same writer takes the next piece, so the failed end call must also have closed the
        // bad one.
        ASSERT_TRUE(w.beginMesh("good", 3, 3, false, false, false)) << c.name;
        strip(w, 1);
        EXPECT_TRUE(w.endMesh(false)) << c.name;
        // The next piece's record names its own entry, also after an entry that the codec cut short.
        std::vector<package::Fragment> fragments{GeometryScene::fragment("good")};
        ASSERT_TRUE(scene.finish(fragments)) << c.name << "\n" << scene.files.log();
        ASSERT_TRUE(scene.read()) << c.name;
        ASSERT_EQ(fragments.size(), 1u) << c.name;
        const package::PackFileReference& stored = fragments[0].getGeometryReference();
        ASSERT_TRUE(scene.reader->beginMesh(stored.getManifestID(), stored.getIndex())) << c.name;
        EXPECT_EQ(scene.reader->readVertexCount(), 3u) << c.name;
        EXPECT_EQ(scene.reader->readIndexCount(), 3u) << c.name;
        scene.reader->endMesh();
    }
}

TEST(GeometryWriter, GivesMeshPartsTheTopologyBodiesOfTheirSplit) {
    GeometryScene scene;
    GeometryWriterStream& w = scene.writer();
    // Allows one triangle to a part, so the two triangles of the mesh, and with them those of its
    // face, end up in different parts.
    w.setMaxMeshIndex(3);
    w.beginMesh("m", 6, 6, false, false, false);
    strip(w, 2);
    w.beginTopologyFace("f");
    w.writeTopologyTriangle(0, 1, 2);
    w.writeTopologyTriangle(3, 4, 5);
    w.endTopologyFace();
    ASSERT_TRUE(w.endMesh(true));
    const auto& parts = scene.records().at("m");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].topologyIndex, 1);  // the mesh's body 0 was divided and removed
    EXPECT_EQ(parts[1].topologyIndex, 2);
    w.beginMesh("plain", 3, 3, false, false, false);
    strip(w, 1);
    w.endMesh(false);
    // A mesh without topology gets no body, so the count read below stays at 3.
    EXPECT_EQ(scene.records().at("plain")[0].topologyIndex, -1);
    std::vector<package::Fragment> fragments{GeometryScene::fragment("m")};
    ASSERT_TRUE(scene.finish(fragments));
    ASSERT_TRUE(scene.read());
    ASSERT_TRUE(scene.topologyReader->open());
    ASSERT_TRUE(scene.topologyReader->initialize());
    // Bodies 0, 1 and 2: a removed body keeps its place as null, so the numbers already recorded
    // for the parts stay valid. Number 3 is past the end.
    EXPECT_EQ(scene.topologyReader->getTopologyCount(), 3u);
    EXPECT_EQ(scene.topologyReader->getTopologyJSON(0), "null");
    // The part's body keeps the name of the face it was divided from.
    EXPECT_NE(scene.topologyReader->getTopologyJSON(1).find("\"f\""), -1);
    EXPECT_EQ(scene.topologyReader->getTopologyJSON(3), "");
}

// Every topology call once, in an order that would begin and fill a body; the number that answered true.
int strayTopologyCalls(GeometryWriterStream& w) {
    const core::math::Point3<double> point{0, 0, 0};
    const core::math::Vector3<double> axis{0, 0, 1};
    // Initialisers in braces are evaluated from left to right, so the calls run in the order
    // listed. Storing the answers lets the later calls run after a refusal, where a chain of &&
    // would stop.
    const bool answers[] = {
        w.writeTopologyVertex(1, 2, 3),
        w.beginTopologyFace("stray face"),
        w.writeTopologyTriangle(0, 1, 2),
        w.writeTopologyFacePlaneGeometry(point, axis),
        w.writeTopologyFaceCylinderGeometry(1, point, axis),
        w.endTopologyFace(),
        w.beginTopologyEdge("stray edge"),
        w.writeTopologyEdgeIndex(0),
        w.writeTopologyEdgeLineGeometry(point, axis),
        w.writeTopologyEdgeCircleGeometry(1, point, axis),
        w.endTopologyEdge(),
    };
    return static_cast<int>(std::count(std::begin(answers), std::end(answers), true));
}

// A package is read without being changed: its writer is closed, so topology calls touch no file, before the
// package is opened, while it is open for reading and after it closed.
TEST(GeometryWriter, AClosedWriterRefusesTopologyCallsAndLeavesTheTopologyFileAsItIs) {
    GeometryScene scene;
    // Gives the package a topology file with content, so that a later change to it can be noticed.
    for (const char* name : {"a", "b"}) {
        GeometryWriterStream& w = scene.writer();
        ASSERT_TRUE(w.beginMesh(name, 3, 3, false, false, false));
        strip(w, 1);
        w.beginTopologyFace("f");
        w.writeTopologyTriangle(0, 1, 2);
        w.endTopologyFace();
        w.writeTopologyVertex(0, 0, 0);
        ASSERT_TRUE(w.endMesh(false));
    }
    std::vector<package::Fragment> fragments{GeometryScene::fragment("a"), GeometryScene::fragment("b")};
    ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
    // Read after finish has closed the package, as the reference for the comparison below.
    const std::string stored = scene.files.dir.read("Topology.json.gz");
    ASSERT_FALSE(stored.empty());

    scene.files.reopen();  // not yet opened
    EXPECT_EQ(strayTopologyCalls(scene.files.package->getGeometryWriterStream()), 0);
    EXPECT_TRUE(scene.files.logged(kSource + ": Could not beginTopologyFace, stream is closed."));
    EXPECT_TRUE(scene.files.logged(kSource + ": Could not writeTopologyEdgeCircleGeometry, stream is closed."));
    scene.files.reopen();
    ASSERT_TRUE(scene.files.package->openForRead(true));
    EXPECT_EQ(strayTopologyCalls(scene.files.package->getGeometryWriterStream()), 0);
    EXPECT_TRUE(scene.files.package->close());
    EXPECT_EQ(strayTopologyCalls(scene.files.package->getGeometryWriterStream()), 0);
    // Destroyed before the comparison, so that whatever is written on destruction would show in
    // the file.
    scene.files.package.reset();
    EXPECT_EQ(scene.files.dir.read("Topology.json.gz"), stored);

    PackageFixture fresh;  // no topology file is made where there was none
    EXPECT_EQ(strayTopologyCalls(fresh.package->getGeometryWriterStream()), 0);
    // Destroyed first here as well, since a file could otherwise appear only after the check.
    fresh.package.reset();
    EXPECT_FALSE(core::File::exists(fresh.dir.file("Topology.json.gz")));
}

}  // namespace
}  // namespace quellmar::stratolattice::test
