/*
 * Exercises the two ways of cutting a mesh into parts of limited index count: in the order of the
 * index array, or by halving the triangles in space. Several tests build a strip, split it and
 * compare the sorted world triangles of the parts with those of the source, so that part order and
 * offsets do not matter. The others pin what this comparison cannot see: vertex numbering,
 * attributes, the order of parts, the choice of axis and the refusal of malformed input. Part
 * counts follow from the maximum rounded down to whole triangles.
 */
#include "geometry/model/mesh.h"

#include "geometry/model/mesh_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quellmar::stratolattice::package::geometry {
namespace {

using testing::addStrip;
using testing::partTriangles;
using testing::worldTriangles;

std::vector<u64> partIndexCounts(Geometry& g) {
    std::vector<u64> counts;
    for (u32 i = 0; i < g.getPartCount(); ++i) counts.push_back(g.getPart(i)->getIndexCount());
    return counts;
}

TEST(MeshSplit, CutsTheIndexArrayIntoChunks) {
    struct Case {
        u32 triangles;
        u32 maximum;
        std::vector<u64> parts;
    };
    // A part holds whole triangles only, so 65534 acts as 65532: 21845 triangles have 65535
    // indices and leave 3 for a second part. An empty mesh splits successfully into no parts.
    const Case cases[] = {
        {21845, 65535, {65535}}, {43690, 65535, {65535, 65535}}, {21846, 65535, {65535, 3}}, {21845, 65534, {65532, 3}},
        {5, 0, {3, 3, 3, 3, 3}},  // a maximum below 3 counts as 3
        {0, 65535, {}},
    };
    for (const Case& c : cases) {
        Mesh<float> mesh;
        addStrip(mesh, c.triangles);
        ASSERT_TRUE(mesh.split(c.maximum, nullptr));
        EXPECT_EQ(partIndexCounts(mesh), c.parts) << c.triangles << " triangles, maximum " << c.maximum;
        // The source is read after the split: parts are copies, and the mesh keeps its own
        // triangles.
        EXPECT_EQ(partTriangles(mesh), worldTriangles(mesh));
    }
}

TEST(MeshSplit, NumbersPartVerticesInOrderOfFirstUse) {
    Mesh<float> mesh;
    for (int i = 0; i < 10; ++i) mesh.addPosition(float(i), 0.0f, 0.0f);
    mesh.addTriangle(7, 3, 9);
    mesh.addTriangle(3, 7, 5);
    mesh.split(65535, nullptr);
    Geometry& part = *mesh.getPart(0);
    // Vertices 7, 3 and 9 become 0, 1 and 2, the second triangle finds 3 and 7 again, and 5
    // becomes 3. The six vertices that no triangle uses are not copied.
    EXPECT_EQ(std::vector<u32>(part.getIndices(), part.getIndices() + 6), (std::vector<u32>{0, 1, 2, 1, 0, 3}));
    EXPECT_EQ(std::vector<float>(part.getPositions(), part.getPositions() + 12),
              (std::vector<float>{7, 0, 0, 3, 0, 0, 9, 0, 0, 5, 0, 0}));
}

TEST(MeshSplit, CopiesEveryAttributeOfTheUsedVertices) {
    Mesh<float> mesh;
    for (int i = 0; i < 4; ++i) {
        mesh.addPosition(float(i), 0.0f, 0.0f);
        mesh.addNormal(0.0f, 0.0f, float(i));
        mesh.addUV(float(i), 0.5f, 1);  // channel 0 stays empty
        mesh.addColor(float(i), 0.0f, 0.0f, 1.0f);
        mesh.addW(float(i));
        mesh.addUVW(float(i), 1.0f, 2.0f, 0);
    }
    // The order 3, 1, 2 makes copying by first use visible in each attribute, and vertex 0 stays
    // unused.
    mesh.addTriangle(3, 1, 2);
    mesh.split(65535, nullptr);
    Geometry& part = *mesh.getPart(0);
    ASSERT_EQ(part.getVertexCount(), 3u);
    EXPECT_EQ(std::vector<float>(part.getNormals(), part.getNormals() + 9),
              (std::vector<float>{0, 0, 3, 0, 0, 1, 0, 0, 2}));
    ASSERT_EQ(part.getUVChannelCount(), 2u);
    // The empty channel is filled with zeros for the three vertices, so that channel 1 keeps its
    // number in the part.
    EXPECT_EQ(std::vector<float>(part.getUV(0), part.getUV(0) + 6), (std::vector<float>(6, 0.0f)));
    EXPECT_EQ(std::vector<float>(part.getUV(1), part.getUV(1) + 6), (std::vector<float>{3, 0.5f, 1, 0.5f, 2, 0.5f}));
    // Float 4 is the red of the second part vertex, which is source vertex 1.
    EXPECT_EQ(part.getColors()[4], 1.0f);
    EXPECT_EQ(std::vector<float>(part.getW(), part.getW() + 8), (std::vector<float>{3, 0, 0, 0, 1, 0, 0, 0}));
    ASSERT_EQ(part.getUVWChannelCount(), 1u);
    EXPECT_EQ(std::vector<float>(part.getUVW(0), part.getUVW(0) + 4), (std::vector<float>{3, 1, 2, 0}));

    Mesh<float> unused(3, 3, false, true, false);  // UV channel 0 made but never filled: not stored
    addStrip(unused, 1);
    unused.split(65535, nullptr);
    EXPECT_EQ(unused.getUVChannelCount(), 1u);
    EXPECT_EQ(unused.getPart(0)->getUVChannelCount(), 0u);
}

TEST(MeshSplit, RecentresDoublePartsThatLeaveTheUnitBall) {
    Mesh<double> far;
    far.addPosition(1000.0, 0.0, 0.0);
    far.addPosition(1002.0, 2.0, 2.0);
    far.addPosition(1001.0, 1.0, 1.0);
    far.addTriangle(0, 1, 2);
    far.split(65535, nullptr);
    Geometry& part = *far.getPart(0);
    // The offset is the middle of the box: x runs from 1000 to 1002, y and z from 0 to 2.
    EXPECT_EQ(part.getOffset(), (core::math::Vector3<double>(1001, 1, 1)));
    EXPECT_EQ(std::vector<float>(part.getPositions(), part.getPositions() + 9),
              (std::vector<float>{-1, -1, -1, 1, 1, 1, 0, 0, 0}));

    Mesh<double> near;
    near.addPosition(0.5, 0.0, 0.0);
    near.addPosition(0.0, 0.5, 0.0);
    near.addPosition(0.0, 0.0, -0.5);
    near.addTriangle(0, 1, 2);
    near.split(65535, nullptr);
    // The three vertices lie 0.5 from the origin, so the part is not moved, although the middle of
    // its box is (0.25, 0.25, -0.25).
    EXPECT_EQ(near.getPart(0)->getOffset(), (core::math::Vector3<double>(0, 0, 0)));
    EXPECT_EQ(near.getPart(0)->getPositions()[0], 0.5f);
}

TEST(MeshSplit, KeepsTrianglesNear1e7ExactInBothSplits) {
    for (const bool spatial : {false, true}) {
        Mesh<double> far;
        addStrip(far, 30000, 1e7);
        // The doubles are passed in because the float copy cannot hold x + 0.5 near 1e7, where
        // floats are 1 apart.
        const auto before = worldTriangles(far, far.getPositionData());
        far.splitForWriting(65535, nullptr, spatial);
        // 30000 triangles have 90000 indices: one part of 65535 and one with the rest.
        EXPECT_EQ(partIndexCounts(far).size(), 2u);
        // Exact comparison works because coordinates relative to the middle of a part are
        // multiples of 0.25 below 16384, which a float holds without rounding.
        EXPECT_EQ(partTriangles(far), before) << (spatial ? "spatial" : "sequential");
    }
}

TEST(MeshSplitSpatially, GivesTheGreatestKeyTriangleItsOwnPartFirst) {
    Mesh<float> mesh;
    addStrip(mesh, 21846);
    mesh.splitSpatially(65535, nullptr);
    // The strip has one triangle more than a part can take. The upper side of the halving comes
    // first and gets what exceeds the whole chunk, here the triangle at x = 21845.
    EXPECT_EQ(partIndexCounts(mesh), (std::vector<u64>{3, 65535}));
    EXPECT_EQ(mesh.getPart(0)->getPositions()[0], 21845.0f);
    EXPECT_EQ(partTriangles(mesh), worldTriangles(mesh));
}

TEST(MeshSplitSpatially, ProducesCompactPartsOfWholeChunks) {
    Mesh<float> mesh;
    addStrip(mesh, 1000);
    mesh.splitSpatially(300, nullptr);  // chunk 300: 100 triangles
    ASSERT_EQ(mesh.getPartCount(), 10u);
    for (u32 i = 0; i < 10; ++i) {
        const auto box = mesh.getPart(i)->computeBoundingBox();
        EXPECT_EQ(mesh.getPart(i)->getIndexCount(), 300u);
        // 100 neighbouring triangles span 99 + 0.5 = 99.5, so a part with a gap in its run would
        // exceed the limit.
        EXPECT_LT(box.getMax().x - box.getMin().x, 100.0f) << "part " << i;
    }
    EXPECT_EQ(partTriangles(mesh), worldTriangles(mesh));
}

TEST(MeshSplitSpatially, SortsAFittingMeshByFirstIndex) {
    Mesh<float> mesh;
    for (int i = 0; i < 6; ++i) mesh.addPosition(float(i), 0.0f, 0.0f);
    mesh.addTriangle(4, 5, 0);
    mesh.addTriangle(1, 2, 3);
    mesh.addTriangle(4, 0, 1);
    mesh.splitSpatially(65535, nullptr);
    ASSERT_EQ(mesh.getPartCount(), 1u);
    // When all fits into one part, the mesh's own index array is sorted. The two triangles that
    // begin with 4 stay in the order they were added, although their second indices are 5 and 0.
    EXPECT_EQ(std::vector<u32>(mesh.getIndices(), mesh.getIndices() + 9),
              (std::vector<u32>{1, 2, 3, 4, 5, 0, 4, 0, 1}));
    Mesh<float> empty;
    empty.splitSpatially(65535, nullptr);
    // The spatial split of an empty mesh gives one part without indices, whereas the sequential
    // split gives none.
    EXPECT_EQ(partIndexCounts(empty), (std::vector<u64>{0}));
}

// Splits two triangles, all of A's vertices at `a` and all of B's at `b`, into one part each; true when A
// comes first, which it does when it lies higher on the axis that the halving chose.
bool upperIsA(core::math::Vector3<float> a, core::math::Vector3<float> b) {
    Mesh<float> mesh;
    // With its three corners on one point, a triangle has no extent of its own, and only the
    // distance between a and b decides the axis.
    for (int i = 0; i < 3; ++i) mesh.addPosition(a);
    for (int i = 0; i < 3; ++i) mesh.addPosition(b);
    mesh.addTriangle(0, 1, 2);
    mesh.addTriangle(3, 4, 5);
    // A maximum of 3 forces one triangle into each part.
    mesh.splitSpatially(3, nullptr);
    return mesh.getPartCount() == 2 && mesh.getPart(0)->getPositions()[0] == a.x &&
           mesh.getPart(0)->getPositions()[1] == a.y && mesh.getPart(0)->getPositions()[2] == a.z;
}

TEST(MeshSplitSpatially, HalvesAlongTheLongestAxisWithTiesToTheLaterOne) {
    struct Case {
        float ex, ey, ez;
        char axis;
    };
    // Equal extents go to the later axis: {4, 4, 1} is cut along y, and {4, 1, 4} along z.
    const Case cases[] = {{4, 1, 1, 'x'}, {1, 4, 1, 'y'}, {1, 1, 4, 'z'}, {4, 4, 1, 'y'},
                          {4, 4, 4, 'z'}, {4, 1, 4, 'z'}, {1, 4, 4, 'z'}};
    for (const Case& c : cases) {
        // Along x A is upper in both layouts, along y only in the first, along z only in the second.
        const bool first = upperIsA({c.ex, c.ey, 0}, {0, 0, c.ez});
        const bool second = upperIsA({c.ex, 0, c.ez}, {0, c.ey, 0});
        // For {1, 4, 1} A is upper in the first layout at y = 4, but in the second B has that y,
        // so true and false give 'y'. Two times false gives '?', which matches no case and fails
        // the check.
        const char axis = first && second ? 'x' : first ? 'y' : second ? 'z' : '?';
        EXPECT_EQ(axis, c.axis) << c.ex << " " << c.ey << " " << c.ez;
    }
}

TEST(MeshSplitSpatially, KeepsEveryTriangleWhenPositionsAreNaN) {
    Mesh<float> mesh;
    addStrip(mesh, 200);
    for (u32 v = 0; v < 600; v += 7) mesh.addPosition(std::nanf(""), 0.0f, 0.0f);
    // The strip takes vertices 0 to 599 and 86 vertices with NaN follow. The modulo keeps the new
    // indices within 600 to 679, since one beyond the vertices would get the mesh refused.
    for (u32 t = 0; t < 50; ++t) mesh.addTriangle(600 + t % 80, t, 600 + (t * 3) % 80);
    const u64 n = mesh.getIndexCount();
    mesh.splitSpatially(30, nullptr);
    u64 total = 0;
    for (u32 i = 0; i < mesh.getPartCount(); ++i) {
        total += mesh.getPart(i)->getIndexCount();
        EXPECT_LE(mesh.getPart(i)->getIndexCount(), 30u);
    }
    // NaN is unequal to itself, so triangles cannot be compared and indices are counted instead:
    // 600 from the strip and 150 added make 750.
    EXPECT_EQ(total, n);
}

// A malformed mesh is refused by both splits in both precisions, and an earlier split's parts go: halving a
// range of 7 indices above a chunk of 6 once cut off an empty half and took the range up again for ever.
template <typename T>
void expectMalformedMeshesRefused() {
    struct Case {
        const char* what;
        void (*spoil)(Mesh<T>&);
    };
    // Two strip triangles have 6 vertices, so index 6 is the first one out of range, and one
    // normal stands against 6 vertices.
    const Case cases[] = {
        {"an index count that is not a multiple of 3", [](Mesh<T>& m) { m.addIndex(0); }},
        {"an index beyond the vertices", [](Mesh<T>& m) { m.addTriangle(0, 1, 6); }},
        {"normals that are not one per vertex", [](Mesh<T>& m) { m.addNormal(0, 0, 1); }},
    };
    for (const Case& c : cases) {
        for (const bool spatial : {false, true}) {
            Mesh<T> mesh;
            addStrip(mesh, 2);
            // The intact mesh has exactly 6 indices and must split into one part, or the later
            // count of 0 would not show that the refusal removed anything.
            ASSERT_TRUE(mesh.splitForWriting(6, nullptr, spatial));
            ASSERT_EQ(mesh.getPartCount(), 1u);
            c.spoil(mesh);
            EXPECT_FALSE(mesh.splitForWriting(6, nullptr, spatial)) << c.what << (spatial ? ", spatial" : "");
            EXPECT_EQ(mesh.getPartCount(), 0u) << c.what;
        }
    }
}

TEST(MeshSplit, RefusesAMalformedMeshInsteadOfSplittingIt) {
    // Only the double mesh recentres its parts, so the refusal is checked for both precisions.
    expectMalformedMeshesRefused<float>();
    expectMalformedMeshesRefused<double>();
}

}  // namespace
}  // namespace quellmar::stratolattice::package::geometry
