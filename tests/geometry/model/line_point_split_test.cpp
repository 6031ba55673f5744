/*
 * Checks that cutting line sets and point sets into parts loses, reorders or moves nothing. The
 * line tests list the segments in world coordinates before and after a split, so renumbered
 * vertices drop out of the comparison, while other tests pin numbering, offsets, colours and sizes
 * directly. Polylines are read through an array of starts that has one entry more than there are
 * polylines. A new split replaces the parts of the one before, and a refused split leaves none.
 */
#include "geometry/model/line_set.h"
#include "geometry/model/point_set.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace quellmar::stratolattice::package::geometry {
namespace {

using Segment = std::pair<std::vector<float>, std::vector<float>>;

// Every segment of every polyline of a line piece, as world positions.
std::vector<Segment> segmentsOf(LineSetBase& lines) {
    std::vector<Segment> out;
    // A double line set gives null here, so the helper suits float sets and split parts only. Part
    // positions are relative to the offset, which is added back below.
    const float* p = lines.getPositions();
    const auto& o = lines.getOffset();
    auto at = [&](u32 v) {
        return std::vector<float>{float(p[v * 3] + o.x), float(p[v * 3 + 1] + o.y), float(p[v * 3 + 2] + o.z)};
    };
    // Adding on the left avoids an unsigned count - 1, which would wrap at 0. The starts {0} of an
    // empty part give no pass.
    for (u64 i = 0; i + 1 < lines.getPolylineStartCount(); ++i) {
        // j begins at the second vertex, so starts {0, 4} yield the segments 0-1, 1-2 and 2-3, a
        // single vertex yields none, and no segment joins two polylines.
        for (u32 j = lines.getPolylineStarts()[i] + 1; j < lines.getPolylineStarts()[i + 1]; ++j) {
            out.emplace_back(at(lines.getIndices()[j - 1]), at(lines.getIndices()[j]));
        }
    }
    return out;
}

// A line set over vertices 0..n-1 at (i, 0, 0) with one polyline per length, consecutive vertices each.
std::unique_ptr<LineSet<float>> polylines(const std::vector<u32>& lengths, u32 vertexCount = 64) {
    auto lines = std::make_unique<LineSet<float>>();
    for (u32 i = 0; i < vertexCount; ++i) lines->addPosition(float(i), 0.0f, 0.0f);
    u32 v = 0;
    for (const u32 length : lengths) {
        // v runs on across polylines: lengths {4, 6} use vertices 0-3 and 4-9. The modulo keeps
        // indices valid if the lengths add up to more than vertexCount.
        for (u32 k = 0; k < length; ++k) lines->addIndex(v++ % vertexCount);
        lines->closePolyline();
    }
    return lines;
}

std::vector<std::vector<u32>> partStarts(Geometry& g) {
    std::vector<std::vector<u32>> out;
    for (u32 i = 0; i < g.getPartCount(); ++i) {
        // The cast is unchecked, so g must be a line set.
        auto& part = static_cast<LineSetBase&>(*g.getPart(i));
        out.emplace_back(part.getPolylineStarts(), part.getPolylineStarts() + part.getPolylineStartCount());
    }
    return out;
}

TEST(LineSetSplit, GroupsWholePolylinesAndCutsLongOnesAtSharedJoints) {
    struct Case {
        std::vector<u32> lengths;
        u32 maximum;
        std::vector<std::vector<u32>> starts;
    };
    // Starts count from 0 in each part. For {4, 4, 4} and 10, two polylines make 8 and a third
    // would make 12, so it opens a new part, while {4, 6} fills 10 exactly. For {2, 12} and 5, the
    // long polyline does not use the room left beside the first one but is cut into runs 0-4, 4-8
    // and 8-11, of 5, 5 and 4 vertices.
    const Case cases[] = {
        {{4, 4, 4}, 10, {{0, 4, 8}, {0, 4}}},
        {{4, 6}, 10, {{0, 4, 10}}},
        {{}, 10, {{0}}},                     // no polyline: one empty part
        {{7}, 3, {{0, 3}, {0, 3}, {0, 3}}},  // runs 0-2, 2-4, 4-6
        {{2, 12}, 5, {{0, 2}, {0, 5}, {0, 5}, {0, 4}}},
        {{3, 3}, 0, {{0, 2}, {0, 2}, {0, 2}, {0, 2}}},  // a maximum below 2 counts as 2
    };
    for (const Case& c : cases) {
        auto owned = polylines(c.lengths);
        LineSet<float>& lines = *owned;
        const auto before = segmentsOf(lines);
        lines.split(c.maximum, nullptr);
        EXPECT_EQ(partStarts(lines), c.starts) << "maximum " << c.maximum;
        std::vector<Segment> after;
        for (u32 i = 0; i < lines.getPartCount(); ++i) {
            const auto s = segmentsOf(static_cast<LineSetBase&>(*lines.getPart(i)));
            after.insert(after.end(), s.begin(), s.end());
        }
        // Joints are stored twice but segments are not: the 12 vertices cut into 5, 5 and 4 still
        // give 4 + 4 + 3 = 11 segments.
        EXPECT_EQ(after, before) << "maximum " << c.maximum;
    }
}

TEST(LineSetSplit, StoresASharedVertexOncePerPart) {
    LineSet<float> lines;
    for (int i = 0; i < 4; ++i) lines.addPosition(float(i), 0.0f, 0.0f);
    for (const u32 v : {0u, 1u}) lines.addIndex(v);
    lines.closePolyline();
    for (const u32 v : {1u, 2u}) lines.addIndex(v);
    lines.closePolyline();
    for (const u32 v : {2u, 3u}) lines.addIndex(v);
    lines.closePolyline();
    lines.addIndex(3);  // after the last closed polyline: not copied
    // Two polylines of 2 indices fill the maximum of 4 and the third goes to a second part. Vertex
    // 1 ends the first and begins the second, so part 0 has 4 indices but 3 vertices.
    lines.split(4, nullptr);
    ASSERT_EQ(lines.getPartCount(), 2u);
    EXPECT_EQ(lines.getPart(0)->getVertexCount(), 3u);
    EXPECT_EQ(std::vector<u32>(lines.getPart(0)->getIndices(), lines.getPart(0)->getIndices() + 4),
              (std::vector<u32>{0, 1, 1, 2}));
    // Sharing ends at the border of a part: vertex 2 is stored in both. The loose index would have
    // made the index count 3.
    EXPECT_EQ(lines.getPart(1)->getVertexCount(), 2u);
    EXPECT_EQ(lines.getPart(1)->getIndexCount(), 2u);
}

TEST(LineSetSplit, RecentresDoublePartsAndKeepsColoursAndWidth) {
    LineSet<double> lines(2, 2, true, 2.5f);
    lines.addPosition(1000.0, 0.0, 0.0);
    lines.addPosition(1002.0, 2.0, 2.0);
    lines.addColor(1, 0, 0, 1);
    lines.addColor(0, 1, 0, 1);
    // The indices run backwards, so that part vertices numbered by first use differ in order from
    // the source.
    lines.addIndex(1);
    lines.addIndex(0);
    lines.closePolyline();
    lines.splitSpatially(65534, nullptr);
    ASSERT_EQ(lines.getPartCount(), 1u);
    auto& part = static_cast<LineSetBase&>(*lines.getPart(0));
    // The offset is the middle of the box, (1000 + 1002) / 2 = 1001 along x. Source vertex 1 comes
    // first, at 1002 - 1001 = 1, and its green colour moves with it.
    EXPECT_EQ(part.getOffset(), (core::math::Vector3<double>(1001, 1, 1)));
    EXPECT_EQ(std::vector<float>(part.getPositions(), part.getPositions() + 6),
              (std::vector<float>{1, 1, 1, -1, -1, -1}));
    EXPECT_EQ(std::vector<float>(part.getColors(), part.getColors() + 8), (std::vector<float>{0, 1, 0, 1, 1, 0, 0, 1}));
    EXPECT_EQ(part.getLineWidth(), 2.5f);
}

TEST(LineSetSplit, RefusesAnIndexBeyondTheVerticesOrShortColours) {
    const auto lines = polylines({4}, 4);
    // A good split comes first, so that the count of 0 below proves that a refusal drops existing
    // parts.
    ASSERT_TRUE(lines->split(10, nullptr));
    lines->addIndex(0);
    // Four vertices end at index 3, so 4 is the first one out of range.
    lines->addIndex(4);
    lines->closePolyline();
    EXPECT_FALSE(lines->split(10, nullptr));
    EXPECT_EQ(lines->getPartCount(), 0u);

    PointSet<double> points;
    points.addPosition(0.0, 0.0, 0.0);
    points.addPosition(1.0, 0.0, 0.0);
    points.addColor(1, 1, 1, 1);
    EXPECT_FALSE(points.splitSpatially(8, nullptr));
    EXPECT_EQ(points.getPartCount(), 0u);
}

TEST(PointSetSplit, TakesConsecutiveRunsWithTheirColours) {
    PointSet<float> points(7, 7, true, 3.0f);
    for (int i = 0; i < 7; ++i) {
        points.addPosition(float(i), 0.0f, 0.0f);
        points.addColor(float(i), 0, 0, 1);
    }
    points.split(3, nullptr);
    ASSERT_EQ(points.getPartCount(), 3u);
    const u64 sizes[] = {3, 3, 1};
    for (u32 i = 0; i < 3; ++i) {
        auto& part = static_cast<PointSetBase&>(*points.getPart(i));
        ASSERT_EQ(part.getVertexCount(), sizes[i]);
        for (u32 k = 0; k < sizes[i]; ++k) {
            // Indices restart at 0 in each part, while position and colour still tell the source
            // point: the last part holds point 2 * 3 + 0 = 6.
            EXPECT_EQ(part.getIndices()[k], k);
            EXPECT_EQ(part.getPositions()[k * 3], float(i * 3 + k));
            EXPECT_EQ(part.getColors()[k * 4], float(i * 3 + k));
        }
        EXPECT_EQ(part.getPointSize(), 3.0f);
    }
    points.split(0, nullptr);  // a maximum of 0 counts as 1
    // Seven and not ten: the three parts of the split before are gone.
    EXPECT_EQ(points.getPartCount(), 7u);
    PointSet<float> empty;
    empty.splitSpatially(3, nullptr);
    // An empty point set gives no part, whereas a line set without polylines gives one empty part.
    EXPECT_EQ(empty.getPartCount(), 0u);
}

TEST(PointSetSplit, RecentresDoubleRuns) {
    PointSet<double> points;
    points.addPosition(1e7, 1e7, 5.0);
    points.addPosition(1e7 + 2, 1e7 + 4, 5.0);
    points.split(10, nullptr);
    Geometry& part = *points.getPart(0);
    // The middle of the two points is exact in double, and the small differences left over are
    // exact in float. Both z are 5, which leaves 0.
    EXPECT_EQ(part.getOffset(), (core::math::Vector3<double>(1e7 + 1, 1e7 + 2, 5)));
    EXPECT_EQ(std::vector<float>(part.getPositions(), part.getPositions() + 6),
              (std::vector<float>{-1, -2, 0, 1, 2, 0}));
}

}  // namespace
}  // namespace quellmar::stratolattice::package::geometry
