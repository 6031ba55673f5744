/*
 * Drives a TopologyWriterStream by hand and checks the document it keeps in memory, first as
 * printed JSON and then after meshes with a body have been split. A mesh is tied to its topology
 * by the index that beginBody() returned, stored with setTopologyIndex(). Given the writer,
 * split() and splitSpatially() write bodies for the parts, and each part then holds the index of
 * its own body. Triangles and edge indices are renumbered from the mesh's vertices to the part's,
 * which the expected index lists show.
 */
#include <stratolattice/geometry/topology_writer_stream.h>

#include "geometry/model/mesh.h"
#include "geometry/topology/topology_writer_stream_impl.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::package {
namespace {

using geometry::Mesh;

// A writer with a document to build on; it has no package, so there is no file behind it.
struct Writer {
    Writer() { writer.open(false); }
    // Prints the whole document, so a body written before a split still appears ahead of those the
    // split adds.
    std::string json() const {
        std::string out;
        writer.getImpl()->document->print(out);
        return out;
    }
    TopologyWriterStream writer{nullptr};
};

// Six vertices along x; triangles (0,1,2) and (3,4,5); a body whose face "a" holds the first triangle,
// face "b" both, an edge through vertices 2, 3 and 5, and the body's own vertices.
template <typename T>
void describedMesh(Mesh<T>& mesh, TopologyWriterStream& w, double origin = 0.0) {
    for (int i = 0; i < 6; ++i) mesh.addPosition(T(origin + i), T(origin), T(origin));
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(3, 4, 5);
    // The index has to be stored before the split, since it is how the split finds the body that
    // belongs to this mesh.
    mesh.setTopologyIndex(w.beginBody());
    // All three lists are open at once and are closed in reverse order; what is written in between
    // still lands in the list of its own kind.
    w.beginFaceList();
    w.beginEdgeList();
    w.beginVertexList();
    w.beginFace("a");
    w.writeTriangle(0, 1, 2);
    w.writeFacePlaneGeometry({origin, origin, origin}, {0, 0, 1});
    w.endFace();
    w.beginFace("b");
    // Face "b" names the second triangle first and shares (0,1,2) with face "a", so a split must
    // sort a face's triangles by part and may need one face in several parts.
    w.writeTriangle(3, 4, 5);
    w.writeTriangle(0, 1, 2);
    w.endFace();
    w.beginEdge("e");
    for (const u32 v : {2u, 3u, 5u}) w.writeEdgeIndex(v);
    w.writeEdgeLineGeometry({origin + 2, origin, origin}, {1, 0, 0});
    w.endEdge();
    w.writeVertex(0.5f, 1.0f, 2.0f);
    w.endVertexList();
    w.endEdgeList();
    w.endFaceList();
    w.endBody();
}

TEST(TopologyDocument, PrintsBodiesInWritingOrder) {
    Writer w;
    EXPECT_EQ(w.writer.beginBody(), 0);
    w.writer.beginFaceList();
    w.writer.beginFace("f\"1");
    w.writer.writeTriangle(0, 1, 2);
    w.writer.writeFacePlaneGeometry({1, 2, 3}, {0, 0, 1});
    core::math::Vector3<double> axis{0, 1, 0};
    // The face already has a plane. Its point and normal reappear inside the cylinder's geometry
    // in the expected text, although only radius, center and axis are passed here.
    w.writer.writeFaceCylinderGeometry(0.25, {4, 5, 6}, axis);
    w.writer.endFace();
    w.writer.endFaceList();
    w.writer.beginEdgeList();
    w.writer.beginEdge("e");
    w.writer.writeEdgeIndex(7);
    w.writer.writeEdgeCircleGeometry(2, {0, 0, 0}, {0, 0, 1});
    w.writer.endEdge();
    w.writer.endEdgeList();
    w.writer.beginVertexList();
    // 0.1f is widened to double before it is printed, which gives 0.10000000149011612 in the
    // expected text.
    w.writer.writeVertex(0.1f, -2.0f, 3.5f);
    // Numbers print as every document of the library prints them: whole ones without an exponent.
    w.writer.writeVertex(1e7f, 4e9f, 0.0f);
    // The vertex list is still open here; ending the body is enough for the list to print
    // complete.
    w.writer.endBody();
    EXPECT_EQ(w.writer.beginBody(), 1);
    w.writer.endBody();
    EXPECT_EQ(w.json(),
              "[{\"faces\":[{\"id\":\"f\\\"1\",\"indexList\":[0,1,2],"
              "\"geometry\":{\"type\":\"plane\",\"point\":[1,2,3],\"normal\":[0,0,1]},"
              "\"geometry\":{\"type\":\"cylinder\",\"radius\":0.25,\"center\":[4,5,6],\"point\":[1,2,3],"
              "\"axis\":[0,1,0],\"normal\":[0,0,1]}}],"
              "\"edges\":[{\"id\":\"e\",\"indexList\":[7],"
              "\"geometry\":{\"type\":\"circle\",\"radius\":2,\"center\":[0,0,0],\"normal\":[0,0,1]}}],"
              "\"vertices\":[0.10000000149011612,-2,3.5,10000000,4000000000,0]},{}]");
    // Removal leaves null in the body's place, so body 1 keeps its index. The next body gets 2;
    // the freed 0 is not used again.
    w.writer.removeTopologyData(0);
    EXPECT_EQ(w.json(), "[null,{}]");
    EXPECT_EQ(w.writer.beginBody(), 2);
}

TEST(TopologySplit, DistributesFacesAndGivesTheFirstPartEdgesAndVertices) {
    Writer w;
    Mesh<float> mesh;
    describedMesh(mesh, w.writer);
    // The two triangles share no vertex, so with a limit of 3 each of them becomes a part of its
    // own.
    mesh.split(3, &w.writer);
    ASSERT_EQ(mesh.getPartCount(), 2u);
    EXPECT_EQ(mesh.getPart(0) != nullptr, true);
    // The mesh's own body stays at 0 after split(), and the parts' bodies are appended behind it.
    EXPECT_EQ(static_cast<Mesh<float>*>(mesh.getPart(0))->getTopologyIndex(), 1);
    EXPECT_EQ(static_cast<Mesh<float>*>(mesh.getPart(1))->getTopologyIndex(), 2);
    // The first part holds vertices 0-2; the edge's vertices 3 and 5 lie outside it and are appended to it.
    EXPECT_EQ(mesh.getPart(0)->getVertexCount(), 5u);
    const std::string json = w.json();
    const std::string part0 =
        "{\"faces\":[{\"id\":\"a\",\"indexList\":[0,1,2],"
        "\"geometry\":{\"type\":\"plane\",\"point\":[0,0,0],\"normal\":[0,0,1]}},"
        "{\"id\":\"b\",\"indexList\":[0,1,2]}],"
        "\"vertices\":[0.5,1,2],"
        "\"edges\":[{\"id\":\"e\",\"indexList\":[2,3,4],"
        "\"geometry\":{\"type\":\"line\",\"point\":[2,0,0],\"direction\":[1,0,0]}}]}";
    // Triangle (3,4,5) becomes (0,1,2) in the part's numbering. Face "a" has no triangle here and
    // is left out, and the edge and the vertices went to the first part.
    const std::string part1 = "{\"faces\":[{\"id\":\"b\",\"indexList\":[0,1,2]}]}";
    // The first "]},{" is the end of the original body, after its vertices; three characters on is
    // the brace that opens the first part's body.
    EXPECT_EQ(json.substr(json.find("]},{") + 3), part0 + "," + part1 + "]");
}

TEST(TopologySplit, SpatialSplitReplacesAFittingBodyAndRemovesADividedOne) {
    Writer w;
    Mesh<float> fits;
    describedMesh(fits, w.writer);
    // Six vertices are far below 65535, so nothing is divided: there is one part, and its body
    // takes over index 0 rather than being appended.
    fits.splitSpatially(65535, &w.writer);
    EXPECT_EQ(static_cast<Mesh<float>*>(fits.getPart(0))->getTopologyIndex(), 0);
    EXPECT_EQ(w.writer.getImpl()->document->bodyCount(), 1u);

    Mesh<float> divided;
    describedMesh(divided, w.writer);
    divided.splitSpatially(3, &w.writer);
    // After a division the source body is removed, unlike with split(). It leaves null at 1 while
    // the parts take 2 and 3.
    EXPECT_EQ(w.writer.getImpl()->document->body(1), nullptr);
    EXPECT_EQ(static_cast<Mesh<float>*>(divided.getPart(0))->getTopologyIndex(), 2);
    EXPECT_EQ(static_cast<Mesh<float>*>(divided.getPart(1))->getTopologyIndex(), 3);
    std::unordered_set<u32> used{0};
    u32 remap[1] = {0};
    // Body 1 no longer exists, so splitting it again yields -1 instead of a new index.
    EXPECT_EQ(w.writer.splitTopologyData(1, used, remap, true, false, static_cast<Mesh<float>*>(divided.getPart(0)),
                                         divided.getPositions()),
              -1);
}

TEST(TopologySplit, FindsEdgeVerticesByRoundedPositionAndAppendsMissingOnesOnce) {
    Writer w;
    Mesh<float> mesh(0, 0, true, true, true);
    const float positions[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1.0004f, 0, 0}, {0.0024f, -0.0016f, 5}, {7, 7, 7}};
    for (const auto& p : positions) {
        mesh.addPosition(p[0], p[1], p[2]);
        mesh.addNormal(0, 0, 1);
        mesh.addUV(0.5f, 0.5f, 0);
        mesh.addColor(0, 0, 0, 0);
    }
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(3, 4, 5);
    mesh.setTopologyIndex(w.writer.beginBody());
    w.writer.beginEdgeList();
    w.writer.beginEdge("e");
    // Vertex 4 is named twice, so the split must remember a vertex it has already appended.
    for (const u32 v : {0u, 3u, 4u, 4u}) w.writer.writeEdgeIndex(v);
    w.writer.endBody();
    mesh.split(3, &w.writer);
    auto& part = *static_cast<Mesh<float>*>(mesh.getPart(0));
    // Vertex 3 rounds to vertex 1's place; vertex 4 (0.002, -0.001, 5) matches nothing and is added once.
    ASSERT_EQ(part.getVertexCount(), 4u);
    // Indices 0, 3, 4, 4 become 0, 1, 3, 3: the part's own vertices are 0 to 2, so the appended
    // one gets 3.
    EXPECT_EQ(w.writer.getImpl()->document->body(1)->edges[0].indexList, (std::vector<u32>{0, 1, 3, 3}));
    // Rounding serves the comparison only; the appended vertex keeps its exact position. Its x is
    // at 3 * 3 = 9.
    EXPECT_EQ(part.getPositions()[9], 0.0024f);
    // An appended vertex gets fixed attributes, not those of its source: normal (1,0,0) instead of
    // (0,0,1), white instead of zeros, and UV (0,0) instead of (0.5,0.5).
    EXPECT_EQ(std::vector<float>(part.getNormals() + 9, part.getNormals() + 12), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(std::vector<float>(part.getColors() + 12, part.getColors() + 16), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(std::vector<float>(part.getUV(0) + 6, part.getUV(0) + 8), (std::vector<float>{0, 0}));
    // Each attribute array must grow along with the positions, or the part would no longer be
    // consistent.
    EXPECT_EQ(part.findInconsistency(), nullptr);
}

TEST(TopologySplit, RoundsFarPositionsWithoutOverflow) {
    // Beyond 2.1e6 a position in thousandths no longer fits 32 bits; vertex 3 repeats vertex 1's place.
    Writer w;
    Mesh<float> mesh;
    // In thousandths this is 3e9, above the signed 32-bit maximum of 2147483647. Floats of this
    // size are 0.25 apart, so far + 1 is still exact.
    const float far = 3e6f;
    const float positions[][3] = {{far, far, 0},     {far + 1, far, 0}, {far, far + 1, 0},
                                  {far + 1, far, 0}, {-far, 0, 0},      {0, -far, 0}};
    for (const auto& p : positions) mesh.addPosition(p[0], p[1], p[2]);
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(3, 4, 5);
    mesh.setTopologyIndex(w.writer.beginBody());
    w.writer.beginEdgeList();
    w.writer.beginEdge("e");
    for (const u32 v : {0u, 3u, 4u}) w.writer.writeEdgeIndex(v);
    w.writer.endBody();
    mesh.split(3, &w.writer);
    // Vertex 4 lies at -far, matches nothing and is appended as 3. Keys clamped to 32 bits would
    // make vertices 0 and 1 look alike.
    EXPECT_EQ(w.writer.getImpl()->document->body(1)->edges[0].indexList, (std::vector<u32>{0, 1, 3}));
    EXPECT_EQ(mesh.getPart(0)->getVertexCount(), 4u);
}

TEST(TopologySplit, TakesEdgeVerticesOfADoubleMeshFromItsDoubles) {
    Writer w;
    Mesh<double> mesh;
    // Floats near 1e7 are 1 apart and lose the 0.375, while a double holds it exactly. That allows
    // the exact comparisons below.
    describedMesh(mesh, w.writer, 1e7 + 0.375);
    mesh.split(3, &w.writer);
    // The parts of a double mesh are float meshes whose positions are relative to a double offset.
    auto& part = *static_cast<Mesh<float>*>(mesh.getPart(0));
    const auto offset = part.getOffset();
    // The offset is the middle of the part's own vertices: x runs from 0.375 to 2.375 above 1e7,
    // which gives 1.375.
    EXPECT_EQ(offset, (core::math::Vector3<double>(1e7 + 1.375, 1e7 + 0.375, 1e7 + 0.375)));
    // Edge vertex 3 at 1e7 + 3.375 is 2 from the offset; its float copy (1e7 + 3) would say 1.625.
    ASSERT_EQ(part.getVertexCount(), 5u);
    EXPECT_EQ(part.getPositions()[9], 2.0f);
    EXPECT_EQ(part.getPositions()[12], 4.0f);
    const std::string json = w.json();
    EXPECT_NE(json.find("\"point\":[-1,0,0]"), std::string::npos) << json;  // plane point less the offset
}

}  // namespace
}  // namespace quellmar::stratolattice::package
