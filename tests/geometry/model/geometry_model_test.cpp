/*
 * Pins how meshes, line sets and point sets store appended vertex data, detect data that does not
 * fit together, and derive weights and boxes from it. The tests append through the add methods and
 * read back through raw pointers, so they also fix the layout: two floats for a UV, four for a W
 * or UVW. Cases in double precision sit near 1e7 or 1e300, where a float would round or overflow.
 * The memory test arms an allocation probe around a single append and disarms it before its
 * assertions.
 */
#include "geometry/model/geometry_entry_types.h"
#include "geometry/model/line_set.h"
#include "geometry/model/mesh.h"
#include "geometry/model/point_set.h"
#include "support/allocation/allocation_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>

namespace quellmar::stratolattice::package::geometry {
namespace {

TEST(GeometryChannels, UvChannelBeyondTheListCreatesEmptyChannelsBelowIt) {
    Mesh<float> mesh;
    EXPECT_TRUE(mesh.addUV(0.5f, 0.25f, 2));
    ASSERT_EQ(mesh.getUVChannelCount(), 3u);
    // Channel 3 is one past the end and gives null, while channel 1 was created empty and still
    // gives a pointer, so a caller must ask getUVCount before reading from it.
    EXPECT_EQ(mesh.getUV(3), nullptr);
    EXPECT_NE(mesh.getUV(1), nullptr);
    EXPECT_EQ(mesh.getUVCount(0), 0u);
    EXPECT_EQ(mesh.getUVCount(1), 0u);
    ASSERT_EQ(mesh.getUVCount(2), 1u);
    EXPECT_EQ(mesh.getUV(2)[0], 0.5f);
    EXPECT_EQ(mesh.getUV(2)[1], 0.25f);
}

TEST(GeometryChannels, WAndUvwKeepFourFloatsAVertex) {
    Mesh<float> mesh;
    mesh.addW(0.7f);
    mesh.addUVW(1, 2, 3, 0);
    // addW takes one value but a vertex occupies four floats, so the other three must read as
    // zero.
    EXPECT_EQ(std::vector<float>(mesh.getW(), mesh.getW() + 4), (std::vector<float>{0.7f, 0, 0, 0}));
    EXPECT_EQ(std::vector<float>(mesh.getUVW(0), mesh.getUVW(0) + 4), (std::vector<float>{1, 2, 3, 0}));
}

TEST(GeometryChannels, ChannelNumbersAbove255AreRefused) {
    Mesh<float> mesh;
    EXPECT_TRUE(mesh.addUV(0, 0, 255));
    // A refusal adds nothing: channel 255 has already made 256 channels, and the count stays
    // there. For 0xFFFFFFFF a list size computed as channel + 1 in 32 bits would wrap to 0.
    EXPECT_FALSE(mesh.addUV(0, 0, 256));
    EXPECT_FALSE(mesh.addUVW(0, 0, 0, 0xFFFFFFFFu));
    EXPECT_EQ(mesh.getUVChannelCount(), 256u);
    EXPECT_EQ(mesh.getUVWChannelCount(), 0u);
}

// Each allocation of a value for a new channel fails in turn: the list keeps its channels, and a mesh that
// gives up the value stores no empty channel for it.
TEST(GeometryChannels, ANewChannelThatFindsNoMemoryLeavesTheListAsItWas) {
    for (const bool uvw : {false, true}) {
        Mesh<float> mesh(3, 3, false, false, false);  // no channel 0 whose room a new channel would copy
        u32 failures = 0;
        // n is the allocation that is to fail, counted from 1. Each pass moves the failure one
        // further until the append needs fewer than n allocations and succeeds. All passes use the
        // same mesh, so a failed append must leave it fit for the next.
        for (std::size_t n = 1;; ++n) {
            test::failAllocation(n);
            bool threw = false;
            try {
                uvw ? mesh.addUVW(1, 2, 3, 5) : mesh.addUV(1, 2, 5);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            // The outcome is read and the probe disarmed ahead of the assertions, which may
            // allocate themselves.
            const bool failed = test::allocationFailed();
            test::failAllocation(0);
            if (!failed) break;
            ++failures;
            ASSERT_TRUE(threw) << n;
            EXPECT_EQ(mesh.getUVChannelCount(), 0u) << uvw << " " << n;
            EXPECT_EQ(mesh.getUVWChannelCount(), 0u) << uvw << " " << n;
        }
        EXPECT_GE(failures, 2u) << uvw;  // the new channel's values and the list
        // Channel 5 brings the empty channels 0 to 4 with it, which makes 6.
        EXPECT_EQ(uvw ? mesh.getUVWChannelCount() : mesh.getUVChannelCount(), 6u);
        EXPECT_EQ(uvw ? mesh.getUVW(5)[2] : mesh.getUV(5)[1], uvw ? 3.0f : 2.0f);
    }
}

TEST(GeometryConsistency, FindsIndicesAndAttributesThatDoNotFitTheVertices) {
    struct Case {
        const char* name;
        void (*fill)(Mesh<float>&);
        bool consistent;
    };
    // Each fill runs on a mesh with 3 vertices and one triangle. Valid indices end at 2, so 3 is
    // the first one out of range, and a single extra index makes 4, which is no multiple of 3.
    const Case cases[] = {
        {"complete",
         [](Mesh<float>& m) {
             m.addNormal(0, 0, 1);
             m.addNormal(0, 0, 1);
             m.addNormal(0, 0, 1);
         },
         true},
        {"empty channel below a filled one",
         [](Mesh<float>& m) {
             // Three UVs match the three vertices, and channel 0, created empty on the way, must
             // not count as short.
             for (int i = 0; i < 3; ++i) m.addUV(0, 0, 1);
         },
         true},
        {"index beyond the vertices", [](Mesh<float>& m) { m.addTriangle(0, 1, 3); }, false},
        {"index count not a multiple of 3", [](Mesh<float>& m) { m.addIndex(0); }, false},
        {"normals short", [](Mesh<float>& m) { m.addNormal(0, 0, 1); }, false},
        {"colours short", [](Mesh<float>& m) { m.addColor(1, 1, 1, 1); }, false},
        {"W short", [](Mesh<float>& m) { m.addW(1); }, false},
        {"UV channel long",
         [](Mesh<float>& m) {
             // Four UVs for three vertices: too many is as inconsistent as too few.
             for (int i = 0; i < 4; ++i) m.addUV(0, 0, 0);
         },
         false},
        {"UVW channel short", [](Mesh<float>& m) { m.addUVW(0, 0, 0, 3); }, false},
    };
    for (const Case& c : cases) {
        Mesh<float> mesh;
        for (int i = 0; i < 3; ++i) mesh.addPosition(float(i), 0.0f, 0.0f);
        mesh.addTriangle(0, 1, 2);
        c.fill(mesh);
        // Null means that everything fits. Which fault a non-null result names is not checked.
        EXPECT_EQ(mesh.findInconsistency() == nullptr, c.consistent) << c.name;
    }
}

TEST(GeometryEntryTypes, MapExactNamesToKinds) {
    EXPECT_EQ(geometryTypeFromEntryType("Quellmar.Stratolattice.OpenCTM"), 0u);
    EXPECT_EQ(geometryTypeFromEntryType("Quellmar.Stratolattice.Lines"), 1u);
    EXPECT_EQ(geometryTypeFromEntryType("Quellmar.Stratolattice.Points"), 2u);
    // Case matters, and 255 is the answer for a name that is not known, the empty one included.
    EXPECT_EQ(geometryTypeFromEntryType("Quellmar.Stratolattice.lines"), 255u);
    EXPECT_EQ(geometryTypeFromEntryType(""), 255u);
}

TEST(MeshWeight, IsTwiceTheTriangleArea) {
    Mesh<float> mesh;
    EXPECT_EQ(mesh.computeWeight(), 0.0f);
    mesh.addPosition(0.0f, 0.0f, 0.0f);
    mesh.addPosition(1.0f, 0.0f, 0.0f);
    mesh.addPosition(0.0f, 1.0f, 0.0f);
    mesh.addTriangle(0, 1, 2);
    EXPECT_EQ(mesh.computeWeight(), 1.0f);

    Mesh<double> far;
    far.addPosition(1e7, 1e7, 0.0);
    far.addPosition(1e7 + 2, 1e7, 0.0);
    far.addPosition(1e7, 1e7 + 3, 0.0);
    far.addTriangle(0, 1, 2);
    // The edges (2, 0, 0) and (0, 3, 0) have a cross product of length 6. Multiplying the raw
    // coordinates in float would lose it, since floats near 1e14 are about 8 million apart.
    EXPECT_EQ(far.computeWeight(), 6.0f);
}

TEST(MeshPositions, IgnoreTheOtherPrecision) {
    Mesh<float> single;
    // The literal 1.0 is a double and picks the double overload, which a float mesh drops without
    // an error, so the suffix f decides whether a vertex is stored.
    single.addPosition(1.0, 2.0, 3.0);
    single.addPosition(core::math::Vector3<double>(1, 2, 3));
    EXPECT_EQ(single.getVertexCount(), 0u);
    Mesh<double> twice;
    twice.addPosition(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(twice.getVertexCount(), 0u);
}

TEST(MeshPositions, DoubleMeshRebuildsItsFloatCopyAfterAnAppend) {
    Mesh<double> mesh;
    mesh.addPosition(1.0, 2.0, 3.0);
    // This read builds the float copy with one vertex, so the next append has to make it stale, or
    // p below would cover only three floats.
    EXPECT_EQ(mesh.getPositions()[2], 3.0f);
    mesh.addPosition(core::math::Vector3<double>(4, 5, 6));
    const float* p = mesh.getPositions();
    EXPECT_EQ(std::vector<float>(p, p + 6), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    mesh.addPosition(7.0, 8.0, 1e300);
    // A double beyond the float range is clamped to the largest float and does not become
    // infinity.
    EXPECT_EQ(mesh.getPositions()[8], std::numeric_limits<float>::max());
}

TEST(MeshBox, SpansAllPositionsSkippingNaN) {
    Mesh<float> mesh;
    EXPECT_EQ(mesh.computeBoundingBox(), BoundingBox<float>());
    mesh.addPosition(1.0f, -2.0f, std::nanf(""));
    mesh.addPosition(-1.0f, 5.0f, 3.0f);
    const auto box = mesh.computeBoundingBox();
    // NaN is skipped by component, not by vertex: y = -2 beside it still sets the minimum, while z
    // comes from the second vertex alone.
    EXPECT_EQ(box, BoundingBox<float>({-1, -2, 3}, {1, 5, 3}));

    Mesh<double> far;
    far.addPosition(1e7 + 0.25, 0.0, 0.0);
    far.addPosition(1e7 + 4.25, 1.0, 1.0);
    // Floats near 1e7 are 1 apart, so the ends at 0.25 and 4.25 above it round to 1e7 and 1e7 + 4.
    // The stored doubles keep their fraction.
    EXPECT_EQ(far.computeBoundingBox(), BoundingBox<float>({1e7f, 0, 0}, {1e7f + 4, 1, 1}));
    EXPECT_EQ(far.getPositionData()[0], 1e7 + 0.25);
}

TEST(LineSetWeight, IsTwiceThePolylineLengths) {
    LineSet<double> lines;
    lines.addPosition(0.0, 0.0, 0.0);
    lines.addPosition(3.0, 4.0, 0.0);
    lines.addIndex(0);
    lines.addIndex(1);
    lines.closePolyline();
    // A polyline of one vertex has no segment and adds no weight, but it still takes an entry in
    // the starts.
    lines.addIndex(1);
    lines.closePolyline();
    // The one segment has length 5, doubled 10. Unlike a double mesh, a double line set offers no
    // float positions. The starts are 0, 2 and 3, the last one being the end of the last polyline.
    EXPECT_EQ(lines.computeWeight(), 10.0f);
    EXPECT_EQ(lines.getPositions(), nullptr);
    EXPECT_EQ(lines.getPolylineStartCount(), 3u);
}

TEST(PointSetModel, NumbersItsPointsAndWeighsByCountAndSize) {
    PointSet<float> points(5, 5, false, 2.0f);
    for (int i = 0; i < 5; ++i) points.addPosition(float(i), 0.0f, 0.0f);
    // No index was added: the point set supplies one per point, in order.
    EXPECT_EQ(std::vector<u32>(points.getIndices(), points.getIndices() + 5), (std::vector<u32>{0, 1, 2, 3, 4}));
    EXPECT_EQ(points.computeWeight(), 20.0f);

    PointSet<double> far;
    EXPECT_EQ(far.computeBoundingBox(), BoundingBox<float>());
    far.addPosition(-1e300, 0.0, 0.0);
    // lowest() is the most negative float, whereas min() would be the smallest positive normal
    // one.
    EXPECT_EQ(far.computeBoundingBox().getMin().x, std::numeric_limits<float>::lowest());
}

}  // namespace
}  // namespace quellmar::stratolattice::package::geometry
