/*
 * Checks how stored geometry parts are gathered into numbered pack files for the fragments that
 * use them, and which bytes line and point entries hold. Helpers write meshes by name through the
 * scene's writer, and fragments refer to them by the same name. GeometryScene::finish then
 * rewrites the fragment list in place, so that a fragment points at a pack and an entry index, and
 * closes the package; read() has to come after it. The entry layout test stops earlier: it closes
 * just the writer and looks into the temporary pack.
 */
#include "geometry/streams/geometry_scene.h"

#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/package/packfile/pack_file_read_stream.h>

#include "core/file_system.h"

#include <gtest/gtest.h>

#include <random>

namespace quellmar::stratolattice::test {
namespace {

using package::Fragment;
using package::GeometryWriterStream;

// A mesh of `triangles` separate triangles at random places, so that its entry hardly compresses.
void noise(GeometryWriterStream& w, const char* name, u32 triangles, u32 seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    // No vertex is shared: 10 triangles declare 30 vertices and 30 indices, and triangle t owns
    // vertices 3t to 3t + 2.
    w.beginMesh(name, triangles * 3, triangles * 3, false, false, false);
    for (u32 v = 0; v < triangles * 3; ++v)
        w.writeVertexPosition(coordinate(random), coordinate(random), coordinate(random));
    for (u32 t = 0; t < triangles; ++t) w.writeTriangle(t * 3, t * 3 + 1, t * 3 + 2);
    w.endMesh(false);
}

// Gives one string per fragment, pack name and entry index joined by @, such as 0.pf@2 for the
// third entry of the first pack, so that a whole placement can be compared at once.
std::vector<std::string> packsOf(const std::vector<Fragment>& fragments) {
    std::vector<std::string> out;
    for (const Fragment& f : fragments) {
        out.push_back(f.getGeometryReference().getManifestID().string() + "@" +
                      std::to_string(f.getGeometryReference().getIndex()));
    }
    return out;
}

TEST(GeometryRepack, StoresEachUsedPartOnceInFragmentOrder) {
    GeometryScene scene;
    noise(scene.writer(), "unused", 10, 1);
    noise(scene.writer(), "a", 10, 2);
    // The limit affects b alone, as the two meshes above have already ended. Its 10 triangles make
    // 30 indices, which 15 per part divides into two parts of 5 triangles; the other meshes stay
    // whole.
    scene.writer().setMaxMeshIndex(15);
    noise(scene.writer(), "b", 10, 3);  // two parts
    const core::math::TranslationTransform moved({10, 0, 0});
    std::vector<Fragment> fragments{GeometryScene::fragment("b"), GeometryScene::fragment("nothing"),
                                    GeometryScene::fragment("a", &moved), GeometryScene::fragment("b")};
    // Set before the repack, when index 3 is the second use of b. Afterwards index 3 is the first
    // part of that same use, because the fragment without geometry has left the list and the first
    // b has become two fragments.
    fragments[3].setBoundingBox(package::BoundingBox<double>({1, 2, 3}, {4, 5, 6}));
    ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
    // Entries are numbered by first use: b takes 0 and 1, a takes 2, and the second b points back
    // at 0 and 1 without storing them again.
    EXPECT_EQ(packsOf(fragments), (std::vector<std::string>{"0.pf@0", "0.pf@1", "0.pf@2", "0.pf@0", "0.pf@1"}));
    EXPECT_EQ(fragments[1].getPrimitiveCount(), 5u);
    // An empty world box becomes the part's box placed by the fragment; a set one stays.
    const auto& partBox = fragments[2].getObjectBoundingBox();
    EXPECT_EQ(fragments[2].getBoundingBoxd().getMin().x, double(partBox.getMin().x) + 10);
    EXPECT_EQ(fragments[3].getBoundingBoxd(), package::BoundingBox<double>({1, 2, 3}, {4, 5, 6}));
    EXPECT_FALSE(core::File::exists(scene.files.dir.file("geometry.pack.tmp")));

    ASSERT_TRUE(scene.read());
    package::AssetEntry asset;
    ASSERT_TRUE(scene.files.package->getAssetEntry("0.pf", asset));
    EXPECT_EQ(asset.getType(), "Quellmar.Stratolattice.PackFile");
    EXPECT_EQ(asset.size(), static_cast<u64>(core::File::size(scene.files.dir.file("0.pf"))));
    package::TypeSet types;
    ASSERT_TRUE(scene.files.package->getTypeSet(asset.getLinkedTypeSetID(), types));
    // The three entries are meshes of one type and share a single type set entry.
    ASSERT_EQ(types.getTypeSetEntryCount(), 1);
    EXPECT_EQ(types.entries()[0].getType(), "Quellmar.Stratolattice.OpenCTM");
    core::FileDataReadStream file(core::UTF8String(scene.files.dir.file("0.pf")));
    core::GZipDataReadStream gzip(&file);
    package::PackFileReadStream pack(&gzip);
    ASSERT_TRUE(pack.open());
    // Two parts of b and one of a. The mesh called unused was written first, but no fragment names
    // it, so it is not carried over.
    EXPECT_EQ(pack.getEntryCounts(), 3u);
    // Seeking to the end of the unzipped stream yields its full length, whereas size() above is
    // the length of the file on disk.
    EXPECT_EQ(asset.getUncompressedSize(), static_cast<u64>(gzip.seek(0, core::SeekEnd)));
}

// A height field of `quads` × `quads` quads with noisy heights: its entry compresses to about a quarter.
void field(GeometryWriterStream& w, const char* name, u32 quads, u32 seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> height(0, 255);
    // A row of q quads has q + 1 corners: 30 quads give side 31, so 961 vertices and 5400 indices.
    const u32 side = quads + 1;
    w.beginMesh(name, side * side, quads * quads * 6, false, false, false);
    for (u32 v = 0; v < side * side; ++v)
        w.writeVertexPosition(float(v % side), float(v / side), height(random) / 64.0f);
    for (u32 y = 0; y < quads; ++y) {
        for (u32 x = 0; x < quads; ++x) {
            // Vertices run row by row. With side 31, the quad at x = 2, y = 1 has corner 33 and
            // uses 33, 34, 64 and 65; its two triangles share the diagonal from 34 to 64.
            const u32 corner = y * side + x;
            w.writeTriangle(corner, corner + 1, corner + side);
            w.writeTriangle(corner + 1, corner + side + 1, corner + side);
        }
    }
    w.endMesh(false);
}

// Each pack closes once it has passed the limit, and not much later: by no more than about its last entry,
// which counts at the pack's ratio.
TEST(GeometryRepack, StartsANewPackOnceTheLimitIsPassed) {
    const struct {
        void (*piece)(GeometryWriterStream&, const char*, u32, u32);
        u32 size;
        u32 count;
        // Compared below with the size of the pack file, so it counts compressed bytes.
        u64 limit;
    } cases[] = {
        {field, 30, 8, 30000},    // entries of about 9 KB compressed: several to a pack
        {noise, 2000, 5, 40000},  // about 80 KB, little of it compressible: one to a pack
    };
    for (const auto& c : cases) {
        GeometryScene scene;
        scene.writer().setMaxPackFileSize(c.limit);
        std::vector<Fragment> fragments;
        for (u32 i = 0; i < c.count; ++i) {
            const std::string name = "n" + std::to_string(i);
            c.piece(scene.writer(), name.c_str(), c.size, i);
            fragments.push_back(GeometryScene::fragment(name.c_str()));
        }
        ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
        ASSERT_TRUE(scene.read());
        const auto packs = packsOf(fragments);
        EXPECT_EQ(packs.front(), "0.pf@0");
        // stoi stops at the dot: 2.pf@1 gives 2, the number of the last pack in use.
        const u32 last = std::stoi(packs.back());
        EXPECT_GT(last, 0u) << c.limit;
        // The last pack is left out, since it ends when the geometry runs out and may lie below
        // the limit.
        for (u32 i = 0; i < last; ++i) {
            const std::string name = std::to_string(i) + ".pf";
            package::AssetEntry asset;
            ASSERT_TRUE(scene.files.package->getAssetEntry(name.c_str(), asset)) << name;
            core::FileDataReadStream file(core::UTF8String(scene.files.dir.file(name)));
            core::GZipDataReadStream gzip(&file);
            package::PackFileReadStream pack(&gzip);
            ASSERT_TRUE(pack.open());
            u32 lastEntry = 0;
            ASSERT_TRUE(pack.getEntrySize(pack.getEntryCounts() - 1, lastEntry));
            const double ratio = double(asset.size()) / double(asset.getUncompressedSize());
            EXPECT_GT(asset.size(), c.limit) << name;
            // With a ratio of 0.25, a last entry of 36000 bytes counts for 9000, and the factor
            // 1.25 allows 11250 beyond the limit; a limit of 30000 then bounds the pack at 41250.
            EXPECT_LT(double(asset.size() - c.limit), 1.25 * ratio * lastEntry) << name << " of " << c.limit;
        }
        for (const Fragment& f : fragments) {  // every part reads back from its pack
            EXPECT_TRUE(
                scene.reader->beginMesh(f.getGeometryReference().getManifestID(), f.getGeometryReference().getIndex()));
        }
    }
}

TEST(GeometryRepack, WritesAnEmptyFirstPackWhenNoFragmentHasGeometry) {
    GeometryScene scene;
    noise(scene.writer(), "a", 3, 1);
    // Names a geometry that was never written, although the package does hold another one.
    std::vector<Fragment> fragments{GeometryScene::fragment("b")};
    ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
    EXPECT_TRUE(fragments.empty());
    ASSERT_TRUE(scene.read());
    package::AssetEntry asset;
    // Geometry was written, so the first pack is still made and listed as an asset, even with no
    // entry to hold.
    ASSERT_TRUE(scene.files.package->getAssetEntry("0.pf", asset));
    EXPECT_EQ(asset.getLinkedTypeSetID(), "");
    EXPECT_TRUE(core::File::exists(scene.files.dir.file("0.pf")));

    // With no geometry written at all, the repack makes no pack and leaves no temporary file.
    GeometryScene none;
    std::vector<Fragment> nothing;
    ASSERT_TRUE(none.finish(nothing));
    EXPECT_FALSE(core::File::exists(none.files.dir.file("0.pf")));
    EXPECT_FALSE(core::File::exists(none.files.dir.file("geometry.pack.tmp")));
}

TEST(GeometryEntries, StoreLinesAndPointsInTheirFieldLayout) {
    GeometryScene scene;
    GeometryWriterStream& w = scene.writer();
    w.beginLines("l", 2, 2, true, 2.5f);
    w.writeVertexPosition(1.0f, 2.0f, 3.0f);
    w.writeVertexPosition(4.0f, 5.0f, 6.0f);
    w.writeVertexColor(1, 0, 0, 1);
    w.writeVertexColor(0, 1, 0, 1);
    w.beginPolyline();
    // The indices run backwards to make the renumbering show: vertices are stored in order of
    // first use, so (4, 5, 6) moves to the front with its colour, and the indices 1, 0 are stored
    // as 0, 1.
    w.writePolylineIndex(1);
    w.writePolylineIndex(0);
    w.endPolyline();
    w.endLines();
    w.beginPoints("p", 1, 1, false, 0.5f);
    w.writeVertexPosition(1.0f, 0.0f, 0.0f);
    w.endPoints();
    // Closing the writer alone, without finish, keeps the temporary pack in place. It is read
    // below without a gzip layer, unlike the finished packs.
    ASSERT_TRUE(w.close());

    core::FileDataReadStream file(core::UTF8String(scene.files.dir.file("geometry.pack.tmp")));
    package::PackFileReadStream pack(&file);
    ASSERT_TRUE(pack.open());
    // Returns an entry's bytes and hands out its type and version through the references. It uses
    // EXPECT, since a failing ASSERT returns without a value and so cannot stand in a lambda that
    // returns one.
    const auto entry = [&](u32 index, std::string& type, int& version) {
        const package::TypeSetEntry* t = nullptr;
        u32 size = 0;
        // The seek has to come before readBytes, which reads on from the position it leaves; the
        // size tells how much belongs to this entry.
        EXPECT_TRUE(pack.seekToEntry(index, t) && pack.getEntrySize(index, size));
        type = t->getType().string();
        version = t->getVersion();
        std::vector<u8> bytes(size);
        pack.readBytes(bytes.data(), size);
        return bytes;
    };
    std::string type;
    int version = 0;
    const std::vector<u8> lines = entry(0, type, version);
    EXPECT_EQ(type, "Quellmar.Stratolattice.Lines");
    EXPECT_EQ(version, 3);
    const std::vector<u8> expectedLines{
        2,    0,    2,    0,    2, 0,                                                  // vertices, indices, starts
        0x00, 0x00, 0x20, 0x40,                                                        // width 2.5
        1,                                                                             // colours follow
        0,    0,    0x80, 0x40, 0, 0, 0xA0, 0x40, 0, 0, 0xC0, 0x40,                    // (4, 5, 6): first used
        0,    0,    0x80, 0x3F, 0, 0, 0,    0x40, 0, 0, 0x40, 0x40,                    // (1, 2, 3)
        0,    0,    0,    0,    0, 0, 0x80, 0x3F, 0, 0, 0,    0,    0, 0, 0x80, 0x3F,  // green
        0,    0,    0x80, 0x3F, 0, 0, 0,    0,    0, 0, 0,    0,    0, 0, 0x80, 0x3F,  // red
        0,    0,    1,    0,                                                           // indices 0, 1
        0,    0,    2,    0};                                                          // starts 0, 2
    EXPECT_EQ(lines, expectedLines);
    // This call overwrites type and version, so the checks on the first entry have to come before
    // it.
    const std::vector<u8> points = entry(1, type, version);
    EXPECT_EQ(type, "Quellmar.Stratolattice.Points");
    EXPECT_EQ(version, 1);
    const std::vector<u8> expectedPoints{1, 0, 1, 0, 0, 0, 0, 0x3F, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(points, expectedPoints);
}

}  // namespace
}  // namespace quellmar::stratolattice::test
