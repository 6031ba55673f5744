// The counts that begin a piece only reserve room: the largest ones cost no more than the library's cap, and
// memory that runs out is a refusal in the log, never an exception, after which the stream goes on.
#include "geometry/streams/geometry_scene.h"
#include "support/allocation/allocation_probe.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::test {
namespace {

using package::GeometryWriterStream;

constexpr u32 kLargest = 0xFFFFFFFFu;

struct BeginCall {
    const char* name;
    u32 kind;  // 0 mesh, 1 lines, 2 points
    bool doublePrecision;
    bool (*begin)(GeometryWriterStream&, u32 count);
};

const BeginCall kBegins[] = {
    {"beginMesh", 0, false,
     [](GeometryWriterStream& w, u32 n) { return w.beginMesh("piece", n, n, true, true, true); }},
    {"beginMeshDouble", 0, true,
     [](GeometryWriterStream& w, u32 n) { return w.beginMeshDouble("piece", n, n, true, true, true); }},
    {"beginLines", 1, false, [](GeometryWriterStream& w, u32 n) { return w.beginLines("piece", n, n, true, 2.0f); }},
    {"beginLinesDouble", 1, true,
     [](GeometryWriterStream& w, u32 n) { return w.beginLinesDouble("piece", n, n, true, 2.0f); }},
    {"beginPoints", 2, false, [](GeometryWriterStream& w, u32 n) { return w.beginPoints("piece", n, n, true, 3.0f); }},
    {"beginPointsDouble", 2, true,
     [](GeometryWriterStream& w, u32 n) { return w.beginPointsDouble("piece", n, n, true, 3.0f); }},
};

// Three vertices with every value that the begin asked for, one triangle, polyline or three points, and the end.
bool writeSmallPiece(GeometryWriterStream& w, const BeginCall& call) {
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        ok = (call.doublePrecision ? w.writeVertexPosition(double(i), double(i * i), 1.0)
                                   : w.writeVertexPosition(float(i), float(i * i), 1.0f)) &&
             ok;
        ok = w.writeVertexColor(1.0f, 0.5f, 0.25f, 1.0f) && ok;
        if (call.kind == 0) ok = w.writeVertexNormal(0.0f, 0.0f, 1.0f) && w.writeVertexUV(0.5f, 0.5f, 0) && ok;
    }
    if (call.kind == 0) return w.writeTriangle(0, 1, 2) && w.endMesh(false) && ok;
    if (call.kind == 1) {
        ok = w.beginPolyline() && w.writePolylineIndex(0) && w.writePolylineIndex(1) && w.writePolylineIndex(2) &&
             w.endPolyline() && ok;
        return w.endLines() && ok;
    }
    return w.endPoints() && ok;
}

// Triangles, segments or points of the small piece.
u32 smallPrimitives(const BeginCall& call) {
    return call.kind == 0 ? 1 : call.kind == 1 ? 2 : 3;
}

TEST(CarelessCounts, TheLargestCountsOnlyReserveRoom) {
    for (const BeginCall& call : kBegins) {
        GeometryScene scene;
        GeometryWriterStream& w = scene.writer();
        ASSERT_TRUE(call.begin(w, kLargest)) << call.name << "\n" << scene.files.log();
        EXPECT_TRUE(writeSmallPiece(w, call)) << call.name << "\n" << scene.files.log();
        ASSERT_EQ(scene.records().count("piece"), 1u) << call.name;
        ASSERT_EQ(scene.records().at("piece").size(), 1u) << call.name;
        EXPECT_EQ(scene.records().at("piece")[0].primitiveCount, smallPrimitives(call)) << call.name;
    }
}

TEST(CarelessCounts, ABeginThatFindsNoMemoryIsRefusedAndTheStreamGoesOn) {
    if (!AllocationLimit::enforced()) GTEST_SKIP() << "allocations cannot be limited under the address sanitizer";
    for (const BeginCall& call : kBegins) {
        GeometryScene scene;
        GeometryWriterStream& w = scene.writer();
        bool begun = true;
        {
            const AllocationLimit limit(1 << 20);  // less than the largest counts reserve
            begun = call.begin(w, kLargest);
        }
        EXPECT_FALSE(begun) << call.name;
        EXPECT_TRUE(scene.files.logged(std::string("package::GeometryWriterStream: Could not ") + call.name +
                                       ", not enough memory."))
            << scene.files.log();
        ASSERT_TRUE(call.begin(w, 3)) << call.name << "\n" << scene.files.log();
        EXPECT_TRUE(writeSmallPiece(w, call)) << call.name << "\n" << scene.files.log();
        EXPECT_EQ(scene.records().at("piece").size(), 1u) << call.name;
    }
}

// A growing piece that finds no memory refuses the value that did not fit; what it holds stays whole, and a
// piece whose end finds none is refused with nothing recorded.
TEST(CarelessCounts, GrowthThatFindsNoMemoryIsRefusedAndThePieceStaysWhole) {
    if (!AllocationLimit::enforced()) GTEST_SKIP() << "allocations cannot be limited under the address sanitizer";
    GeometryScene scene;
    GeometryWriterStream& w = scene.writer();
    ASSERT_TRUE(w.beginPoints("points", 0, 0, false, 1.0f));
    u32 points = 0;
    {
        const AllocationLimit limit(1 << 16);
        while (points < 100000 && w.writeVertexPosition(float(points), 0.0f, 0.0f)) ++points;
    }
    EXPECT_LT(points, 100000u);
    EXPECT_TRUE(scene.files.logged("package::GeometryWriterStream: Could not writeVertexPosition, not enough memory."));
    ASSERT_TRUE(w.endPoints()) << scene.files.log();
    u32 stored = 0;
    for (const package::GeometryRecord& r : scene.records().at("points")) stored += r.primitiveCount;
    EXPECT_EQ(stored, points);

    ASSERT_TRUE(w.beginMesh("mesh", 0, 0, false, false, false));
    for (u32 i = 0; i < 30000; ++i) w.writeVertexPosition(float(i % 100), float(i / 100), 0.0f);
    for (u32 i = 0; i + 2 < 30000; ++i) w.writeTriangle(i, i + 1, i + 2);
    bool ended = true;
    {
        const AllocationLimit limit(1 << 16);  // less than the parts that the split makes
        ended = w.endMesh(false);
    }
    EXPECT_FALSE(ended);
    EXPECT_TRUE(scene.files.logged("package::GeometryWriterStream: Could not endGeometry, not enough memory."));
    EXPECT_EQ(scene.records().count("mesh"), 0u);
    ASSERT_TRUE(kBegins[0].begin(w, 3));
    EXPECT_TRUE(writeSmallPiece(w, kBegins[0])) << scene.files.log();
    EXPECT_EQ(scene.records().at("piece").size(), 1u);
}

}  // namespace
}  // namespace quellmar::stratolattice::test
