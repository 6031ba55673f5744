// The counts that begin a piece only reserve room: the largest ones cost no more than the library's cap. Memory
// that runs out reaches the host as the standard library's exception, after which the stream goes on and the
// package still closes.
#include "geometry/streams/geometry_scene.h"
#include "support/allocation/allocation_probe.h"

#include <gtest/gtest.h>

#include <new>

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

// The channel list of a mesh declared with the largest count: channel 0 reserves the cap, and the other 254
// channels reserve next to nothing, so that all of them together stay near one channel's room.
TEST(CarelessCounts, TextureChannelsTogetherReserveNoMoreThanOneChannel) {
    if (!AllocationLimit::enforced()) GTEST_SKIP() << "the probe sees no allocations under the address sanitizer";
    GeometryScene scene;
    GeometryWriterStream& w = scene.writer();
    ASSERT_TRUE(w.beginMesh("mesh", kLargest, 3, false, true, false));
    resetLargestAllocation();
    for (u32 v = 0; v < 3; ++v) {
        ASSERT_TRUE(w.writeVertexPosition(float(v), float(v % 2), 0.0f));
        for (u32 c = 0; c < 255; ++c) ASSERT_TRUE(w.writeVertexUV(float(c), float(v), c));
    }
    // 255 channels of at most this much each: well below the 32 MiB that channel 0 reserved.
    EXPECT_LT(largestAllocation(), std::size_t{1} << 16);
    ASSERT_TRUE(w.writeTriangle(0, 1, 2));
    ASSERT_TRUE(w.endMesh(false)) << scene.files.log();
    std::vector<package::Fragment> fragments{GeometryScene::fragment("mesh")};
    ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
    ASSERT_TRUE(scene.read());
    ASSERT_TRUE(scene.reader->beginMesh("0.pf", 0));
    ASSERT_EQ(scene.reader->readVertexUVSetCount(), 255u);
    EXPECT_EQ(scene.reader->readVertexUVs(254)[0], 254.0f);
    scene.reader->endMesh();
}

TEST(CarelessCounts, ABeginThatFindsNoMemoryThrowsAndTheStreamGoesOn) {
    if (!AllocationLimit::enforced()) GTEST_SKIP() << "allocations cannot be limited under the address sanitizer";
    for (const BeginCall& call : kBegins) {
        GeometryScene scene;
        GeometryWriterStream& w = scene.writer();
        {
            const AllocationLimit limit(1 << 20);  // less than the largest counts reserve
            EXPECT_THROW(call.begin(w, kLargest), std::bad_alloc) << call.name;
        }
        ASSERT_TRUE(call.begin(w, 3)) << call.name << "\n" << scene.files.log();
        EXPECT_TRUE(writeSmallPiece(w, call)) << call.name << "\n" << scene.files.log();
        EXPECT_EQ(scene.records().at("piece").size(), 1u) << call.name;
        std::vector<package::Fragment> fragments{GeometryScene::fragment("piece")};
        EXPECT_TRUE(scene.finish(fragments)) << call.name << "\n" << scene.files.log();
    }
}

// A growing piece that finds no memory keeps what it holds whole; a piece whose end finds none is dropped with
// nothing recorded and no topology left behind. Either way the package closes with what was stored.
TEST(CarelessCounts, GrowthThatFindsNoMemoryThrowsAndThePieceStaysWhole) {
    if (!AllocationLimit::enforced()) GTEST_SKIP() << "allocations cannot be limited under the address sanitizer";
    GeometryScene scene;
    GeometryWriterStream& w = scene.writer();
    ASSERT_TRUE(w.beginPoints("points", 0, 0, false, 1.0f));
    u32 points = 0;
    {
        const AllocationLimit limit(1 << 16);
        EXPECT_THROW(
            while (points < 100000) {
                w.writeVertexPosition(float(points), 0.0f, 0.0f);
                ++points;
            },
            std::bad_alloc);
    }
    EXPECT_LT(points, 100000u);
    ASSERT_TRUE(w.endPoints()) << scene.files.log();
    u32 stored = 0;
    for (const package::GeometryRecord& r : scene.records().at("points")) stored += r.primitiveCount;
    EXPECT_EQ(stored, points);

    ASSERT_TRUE(w.beginMesh("mesh", 0, 0, false, false, false));
    for (u32 i = 0; i < 30000; ++i) w.writeVertexPosition(float(i % 100), float(i / 100), 0.0f);
    for (u32 i = 0; i + 2 < 30000; ++i) w.writeTriangle(i, i + 1, i + 2);
    ASSERT_TRUE(w.beginTopologyFace("f"));
    ASSERT_TRUE(w.writeTopologyTriangle(0, 1, 2));
    ASSERT_TRUE(w.endTopologyFace());
    {
        const AllocationLimit limit(1 << 16);  // less than the parts that the split makes
        EXPECT_THROW(w.endMesh(false), std::bad_alloc);
    }
    EXPECT_EQ(scene.records().count("mesh"), 0u);
    ASSERT_TRUE(kBegins[0].begin(w, 3));
    EXPECT_TRUE(writeSmallPiece(w, kBegins[0])) << scene.files.log();
    EXPECT_EQ(scene.records().at("piece").size(), 1u);

    std::vector<package::Fragment> fragments{GeometryScene::fragment("points"), GeometryScene::fragment("piece")};
    ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
    ASSERT_TRUE(scene.read());
    ASSERT_TRUE(scene.topologyReader->open());
    ASSERT_TRUE(scene.topologyReader->initialize());
    EXPECT_EQ(scene.topologyReader->getTopologyCount(), 1u);
    EXPECT_EQ(scene.topologyReader->getTopologyJSON(0), "null");  // the dropped mesh's body
}

// Begins a 5 by 5 grid of 32 triangles with every vertex value and a topology face.
bool beginGrid(GeometryWriterStream& w) {
    constexpr u32 kSide = 5;
    if (!w.beginMesh("grid", kSide * kSide, 0, true, true, true)) return false;
    for (u32 v = 0; v < kSide * kSide; ++v) {
        w.writeVertexPosition(float(v % kSide), float(v / kSide), float(v % 3));
        w.writeVertexNormal(0.0f, 0.0f, 1.0f);
        w.writeVertexUV(0.25f * v, 0.5f, 0);
        w.writeVertexColor(1.0f, 0.5f, 0.25f, 1.0f);
    }
    w.beginTopologyFace("f");
    for (u32 y = 0; y + 1 < kSide; ++y) {
        for (u32 x = 0; x + 1 < kSide; ++x) {
            const u32 a = y * kSide + x;
            w.writeTriangle(a, a + 1, a + kSide);
            w.writeTriangle(a + 1, a + kSide + 1, a + kSide);
            w.writeTopologyTriangle(a, a + 1, a + kSide);
        }
    }
    return w.endTopologyFace();
}

// The bodies of the topology document read back that are not null.
u32 bodiesKept(GeometryScene& scene) {
    if (!scene.topologyReader->open() || !scene.topologyReader->initialize()) return 0;
    u32 kept = 0;
    for (u32 i = 0; i < scene.topologyReader->getTopologyCount(); ++i) {
        if (!(scene.topologyReader->getTopologyJSON(i) == "null")) ++kept;
    }
    return kept;
}

// Each allocation of an end call fails in turn, inside the split, the topology's cut or the codec: every one
// reaches the host as the exception, the piece is dropped, and the parts stored afterwards read back whole.
TEST(CarelessCounts, EachAllocationOfAnEndThatFailsReachesTheHost) {
    for (const auto level : {GeometryWriterStream::CompressionRaw, GeometryWriterStream::CompressionMG1,
                             GeometryWriterStream::CompressionMG2}) {
        GeometryScene scene;
        GeometryWriterStream& w = scene.writer();
        w.setMeshCompressionLevel(level);
        w.setMaxMeshIndex(24);  // several parts, so that a failure may fall between two of them
        u32 failures = 0;
        for (std::size_t n = 1;; ++n) {
            ASSERT_TRUE(beginGrid(w));
            failAllocation(n);
            bool ended = false;
            bool threw = false;
            try {
                ended = w.endMesh(false);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            const bool failed = allocationFailed();
            failAllocation(0);
            if (!failed) {
                EXPECT_TRUE(ended) << level << "\n" << scene.files.log();
                break;
            }
            ++failures;
            ASSERT_TRUE(threw) << "allocation " << n << " of level " << level << " was not passed on\n"
                               << scene.files.log();
            ASSERT_EQ(scene.records().count("grid"), 0u) << n;
        }
        EXPECT_GT(failures, 20u) << level;
        const auto& parts = scene.records().at("grid");
        ASSERT_EQ(parts.size(), 4u) << level;  // 32 triangles, eight a part
        std::vector<package::Fragment> fragments{GeometryScene::fragment("grid")};
        ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
        ASSERT_TRUE(scene.read());
        u32 triangles = 0;
        for (const package::Fragment& f : fragments) {
            ASSERT_TRUE(
                scene.reader->beginMesh(f.getGeometryReference().getManifestID(), f.getGeometryReference().getIndex()))
                << level << "\n"
                << scene.files.log();
            EXPECT_EQ(scene.reader->readIndexCount(), f.getPrimitiveCount() * 3);
            triangles += scene.reader->readIndexCount() / 3;
            scene.reader->endMesh();
        }
        EXPECT_EQ(triangles, 32u) << level;
        // The bodies of the parts of dropped pieces are gone with them: the document keeps what a grid written
        // without a failure keeps.
        GeometryScene clean;
        clean.writer().setMaxMeshIndex(24);
        ASSERT_TRUE(beginGrid(clean.writer()));
        ASSERT_TRUE(clean.writer().endMesh(false));
        std::vector<package::Fragment> cleanFragments{GeometryScene::fragment("grid")};
        ASSERT_TRUE(clean.finish(cleanFragments) && clean.read()) << clean.files.log();
        const u32 kept = bodiesKept(clean);
        ASSERT_GT(kept, 0u) << clean.files.log();
        EXPECT_EQ(bodiesKept(scene), kept) << level;
    }
}

// Each allocation of a reader's begin fails in turn, in opening the pack or in decoding its entry: every one
// reaches the host as the exception, and the same call made again reads the mesh whole.
TEST(CarelessCounts, EachAllocationOfAReadThatFailsReachesTheHostAndTheReadGoesOn) {
    for (const auto level : {GeometryWriterStream::CompressionRaw, GeometryWriterStream::CompressionMG2}) {
        GeometryScene scene;
        scene.writer().setMeshCompressionLevel(level);
        ASSERT_TRUE(beginGrid(scene.writer()));
        ASSERT_TRUE(scene.writer().endMesh(false)) << scene.files.log();
        std::vector<package::Fragment> fragments{GeometryScene::fragment("grid")};
        ASSERT_TRUE(scene.finish(fragments) && scene.read()) << scene.files.log();
        const package::PackFileReference& stored = fragments[0].getGeometryReference();
        u32 failures = 0;
        for (std::size_t n = 1;; ++n) {
            package::GeometryReaderStream reader(scene.files.package.get());
            failAllocation(n);
            bool begun = false;
            bool threw = false;
            try {
                begun = reader.beginMesh(stored.getManifestID(), stored.getIndex());
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            const bool failed = allocationFailed();
            failAllocation(0);
            if (failed) {
                ++failures;
                ASSERT_TRUE(threw) << "allocation " << n << " of level " << level << " was not passed on";
                EXPECT_EQ(reader.readVertexCount(), 0u) << "a begin that threw left a mesh behind, " << n;
                begun = reader.beginMesh(stored.getManifestID(), stored.getIndex());
            }
            ASSERT_TRUE(begun) << "after allocation " << n << " of level " << level << "\n" << scene.files.log();
            EXPECT_EQ(reader.readVertexCount(), 25u) << n;
            EXPECT_EQ(reader.readIndexCount(), 96u) << n;
            reader.endMesh();
            if (!failed) break;
        }
        EXPECT_GT(failures, 5u) << level;
    }
}

}  // namespace
}  // namespace quellmar::stratolattice::test
