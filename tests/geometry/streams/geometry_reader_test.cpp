/*
 * Feeds package::GeometryReaderStream with pack files assembled byte by byte, so that old layouts,
 * damaged data and extreme counts can be tested without a writer that would produce them. The byte
 * helpers build entry bodies, HandMadePacks stores them in packs listed by a manifest and opens
 * the package again for reading, and the tests then address an entry by pack name and position.
 * Within a test one reader usually serves many begin calls, so the checks also cover what a
 * refused or replaced piece leaves behind. The last test counts file opens instead of looking at
 * damage.
 */
#include "geometry/streams/geometry_scene.h"

#include <stratolattice/core/file_stream.h>
#include <stratolattice/package/packfile/pack_file_read_stream.h>
#include <stratolattice/package/packfile/pack_file_write_stream.h>

#include "geometry/codec/mesh_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace quellmar::stratolattice::test {
namespace {

using package::PackFileWriteStream;

// Log messages of the reader begin with this text, so the tests compare source and message
// together.
const std::string kSource = "package::GeometryReaderStream";
const char* const kClass = "Quellmar.Stratolattice.Geometry";
const char* const kLines = "Quellmar.Stratolattice.Lines";
const char* const kPoints = "Quellmar.Stratolattice.Points";
const char* const kMesh = "Quellmar.Stratolattice.OpenCTM";

// One pack entry; its position in the vector is the index that the begin calls take.
struct Entry {
    const char* type;
    u32 version;
    std::vector<u8> bytes;
};

void put(std::vector<u8>& b, std::initializer_list<u8> bytes) {
    b.insert(b.end(), bytes);
}
void putU16(std::vector<u8>& b, u16 v) {
    // Low byte first whatever the host's byte order: 0x0102 becomes 02 01.
    put(b, {u8(v), u8(v >> 8)});
}
void putU32(std::vector<u8>& b, u32 v) {
    put(b, {u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)});
}
void putF32(std::vector<u8>& b, float f) {
    u32 v;
    // Copies the bit pattern; a cast would convert the value, making 2.5 into 2.
    std::memcpy(&v, &f, 4);
    putU32(b, v);
}

// A lines entry of versions 2 and 3: `vertices` points along x, the given indices and starts.
std::vector<u8> linesBytes(u16 vertices, std::vector<u16> indices, std::vector<u16> starts, float width = 1.0f) {
    std::vector<u8> b;
    putU16(b, vertices);
    putU16(b, static_cast<u16>(indices.size()));
    putU16(b, static_cast<u16>(starts.size()));
    // The width field exists from version 3 on, so it is left out at the default. A caller that
    // makes a version 3 entry must pass a width other than 1.
    if (width != 1.0f) putF32(b, width);
    // Zero says that no colours follow the positions.
    put(b, {0});
    for (u16 v = 0; v < vertices; ++v) {
        putF32(b, float(v));
        putF32(b, 0.0f);
        putF32(b, 0.0f);
    }
    for (const u16 i : indices) putU16(b, i);
    // Each start is the offset of a polyline's first index and the last one closes the list:
    // starts 0, 1, 3, 6 cut six indices into polylines of one, two and three.
    for (const u16 s : starts) putU16(b, s);
    return b;
}

// A package whose manifest lists packs written by hand beside it, each a plain (not gzip) pack file.
struct HandMadePacks {
    // Writes each pack beside the manifest, registers it by name, and closes the package before
    // reading, since the reader finds packs through the finished manifest.
    explicit HandMadePacks(const std::map<std::string, std::vector<Entry>>& packs) {
        scene.files.package->openForWrite(true, package::Package::CompressionDefault);
        for (const auto& [name, entries] : packs) {
            core::FileDataWriteStream file(scene.files.dir.file(name));
            PackFileWriteStream pack(&file);
            pack.open("Quellmar.Stratolattice.PackFile");
            for (const Entry& e : entries) {
                pack.beginEntry(kClass, e.type, e.version);
                pack.writeBytes(e.bytes.data(), e.bytes.size());
            }
            pack.close();
            // Taken after close, so that anything close appends is part of the size in the
            // manifest.
            const u64 size = pack.cur();
            scene.files.impl().addAssetEntry(
                package::AssetEntry(name, name, "Quellmar.Stratolattice.PackFile", size, size, ""), false);
        }
        scene.files.package->close();
        scene.read();
    }
    package::GeometryReaderStream& reader() { return *scene.reader; }
    GeometryScene scene;
};

TEST(GeometryReader, ReadsLinesOfEveryVersionAndPoints) {
    std::vector<u8> version1;
    put(version1, {2, 2, 2, 1});  // counts as unsigned varints, then colours
    // Fourteen floats: two positions of three, then two colours of four. The values below are the
    // indices 1, 0 and the starts 0, 2, in 32 bits where later versions use 16.
    for (const float f : {0.f, 0.f, 0.f, 3.f, 4.f, 0.f, 1.f, 0.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f}) putF32(version1, f);
    for (const u32 v : {1u, 0u, 0u, 2u}) putU32(version1, v);
    std::vector<u8> points;
    // One vertex and one index, then the point size, the colour flag, the position and the index
    // 0.
    putU16(points, 1);
    putU16(points, 1);
    putF32(points, 4.0f);
    put(points, {0});
    for (const float f : {7.f, 8.f, 9.f}) putF32(points, f);
    putU16(points, 0);
    HandMadePacks packs({{"a.pf",
                          {{kLines, 1, version1},
                           {kLines, 3, linesBytes(3, {0, 1, 2, 2, 1, 0}, {0, 1, 3, 6}, 2.5f)},
                           {kLines, 2, linesBytes(2, {0, 1}, {0})},
                           {kPoints, 1, points}}}});
    auto& r = packs.reader();
    ASSERT_TRUE(r.beginLines("a.pf", 0)) << packs.scene.files.log();
    EXPECT_EQ(r.readVertexCount(), 2u);
    EXPECT_EQ(r.readIndexCount(), 2u);
    EXPECT_EQ(r.readIndices()[0], 1u);
    EXPECT_EQ(r.readVertexPositions()[3], 3.0f);
    EXPECT_EQ(r.readVertexColors()[3], 1.0f);
    // Version 1 stores no width, so the reader must supply 1.
    EXPECT_EQ(r.readLineWidth(), 1.0f);
    r.endLines();

    ASSERT_TRUE(r.beginLines("a.pf", 1));
    EXPECT_EQ(r.readLineWidth(), 2.5f);
    EXPECT_EQ(r.readIndexCount(), 1u);  // polyline 0 is current
    ASSERT_TRUE(r.beginPolyline(2));
    EXPECT_EQ(std::vector<u32>(r.readIndices(), r.readIndices() + 3), (std::vector<u32>{2, 1, 0}));
    // Four starts bound three polylines, so 2 is the last valid number.
    EXPECT_FALSE(r.beginPolyline(3));
    EXPECT_EQ(r.readVertexUVs(0), nullptr);

    // No endLines precedes this begin or the beginPoints below: a begin must replace the piece
    // still open.
    ASSERT_TRUE(r.beginLines("a.pf", 2));  // a single start keeps the whole index list current
    EXPECT_EQ(r.readIndexCount(), 2u);
    ASSERT_TRUE(r.beginPoints("a.pf", 3));
    EXPECT_EQ(r.readPointSize(), 4.0f);
    EXPECT_EQ(r.readVertexPositions()[2], 9.0f);
    r.endPoints();
    EXPECT_EQ(r.readVertexPositions(), nullptr);
}

// Receives the codec's output in however many pieces it comes and appends them to the vector
// behind sink. Returning the full count reports that everything was written.
u32 collect(const void* data, u32 count, void* sink) {
    auto* bytes = static_cast<std::vector<u8>*>(sink);
    bytes->insert(bytes->end(), static_cast<const u8*>(data), static_cast<const u8*>(data) + count);
    return count;
}

// A RAW codec stream of one triangle.
std::vector<u8> rawTriangle() {
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const u32 indices[] = {0, 1, 2};
    codec::CTMcontext context = codec::ctmNewContext(codec::CTM_EXPORT);
    codec::ctmDefineMesh(context, positions, 3, indices, 1, nullptr);
    codec::ctmCompressionMethod(context, codec::CTM_METHOD_RAW);
    std::vector<u8> bytes;
    codec::ctmSaveCustom(context, collect, &bytes, nullptr);
    codec::ctmFreeContext(context);
    return bytes;
}

TEST(GeometryReader, RefusesAMeshWhoseStreamEndsEarly) {
    const std::vector<u8> whole = rawTriangle();
    // Takes off the last coordinate and half of the one before it, so header and indices stay
    // intact and the failure shows only while the vertices are read.
    const std::vector<u8> cut(whole.begin(), whole.end() - 6);
    HandMadePacks packs({{"m.pf", {{kMesh, 1, whole}, {kMesh, 1, cut}}}});
    ASSERT_TRUE(packs.reader().beginMesh("m.pf", 0)) << packs.scene.files.log();
    EXPECT_EQ(packs.reader().readIndexCount(), 3u);
    EXPECT_FALSE(packs.reader().beginMesh("m.pf", 1));
    // The failed begin must also drop the mesh of entry 0, which was never ended.
    EXPECT_EQ(packs.reader().readVertexPositions(), nullptr);
    EXPECT_TRUE(packs.scene.files.logged(kSource + ": Open CTM decoding failed in geometry pack file m.pf."));
}

// A RAW mesh entry of one triangle with `uvMaps` UV maps and a "Color" map, made by hand so that any count
// can be made: each UV map holds (0.5, 0.25) and the colours (1, 0, 0, 1) at every vertex.
std::vector<u8> rawTriangleWithMaps(u32 uvMaps) {
    std::vector<u8> b;
    put(b, {'O', 'C', 'T', 'M', 5, 0, 0, 0, 'R', 'A', 'W', 0});
    // Three vertices, one triangle, the UV map count and one attribute map; the closing zero is
    // the comment's length, so INDX follows at once.
    for (const u32 field : {3u, 1u, uvMaps, 1u, 0u, 0u}) putU32(b, field);  // ..., flags, comment
    put(b, {'I', 'N', 'D', 'X'});
    for (const u32 index : {0u, 1u, 2u}) putU32(b, index);
    put(b, {'V', 'E', 'R', 'T'});
    for (const float c : {0, 0, 0, 1, 0, 0, 0, 1, 0}) putF32(b, c);
    for (u32 i = 0; i < uvMaps; ++i) {
        // The eight zero bytes are the lengths of two empty strings, the map's name and its file
        // name.
        put(b, {'T', 'E', 'X', 'C', 0, 0, 0, 0, 0, 0, 0, 0});
        for (int v = 0; v < 3; ++v) putF32(b, 0.5f), putF32(b, 0.25f);
    }
    // The name is preceded by its length, 5, and followed directly by the values.
    put(b, {'A', 'T', 'T', 'R', 5, 0, 0, 0, 'C', 'o', 'l', 'o', 'r'});
    for (int v = 0; v < 3; ++v) {
        for (const float c : {1, 0, 0, 1}) putF32(b, c);
    }
    return b;
}

// The colour map's id follows the 256 UV map ids; it must never be taken for a UV map, nor a 257th UV map
// for the colours.
TEST(GeometryReader, TellsUVMapsFromAttributeMapsAtTheLimitOfTheirIds) {
    // Entry 0 sits exactly at the limit of 256 UV maps and must be read; entry 1 is one past it
    // and must be refused.
    HandMadePacks packs({{"m.pf", {{kMesh, 1, rawTriangleWithMaps(256)}, {kMesh, 1, rawTriangleWithMaps(257)}}}});
    package::GeometryReaderStream& reader = packs.reader();
    ASSERT_TRUE(reader.beginMesh("m.pf", 0)) << packs.scene.files.log();
    EXPECT_EQ(reader.readVertexUVSetCount(), 256u);
    // Two floats a vertex put the second coordinate of vertex 2 at 2 * 2 + 1 = 5.
    EXPECT_EQ(reader.readVertexUVs(255)[5], 0.25f);
    EXPECT_EQ(reader.readVertexUVs(256), nullptr);
    ASSERT_NE(reader.readVertexColors(), nullptr);
    // Four floats a vertex put the red of vertex 2 at 2 * 4 = 8.
    EXPECT_EQ(reader.readVertexColors()[8], 1.0f);
    EXPECT_FALSE(reader.beginMesh("m.pf", 1));
    EXPECT_TRUE(packs.scene.files.logged(kSource + ": Open CTM decoding failed in geometry pack file m.pf."));
}

TEST(GeometryReader, RefusesEntriesThatAreMissingForeignNewerOrDamaged) {
    std::vector<u8> truncated = linesBytes(2, {0, 1}, {0, 2});
    // The whole entry has 39 bytes: 7 of counts and flag, 24 of positions, 8 of indices and
    // starts. Twenty bytes end just inside the second vertex.
    truncated.resize(20);
    // Entries 0 and 1 carry too new a version, 2 to 5 are damaged lines, 6 is no codec stream and
    // 7 is whole.
    HandMadePacks packs({{"a.pf",
                          {{kLines, 4, linesBytes(2, {0, 1}, {0, 2})},
                           {kMesh, 2, {}},
                           {kLines, 2, linesBytes(2, {0, 2}, {0, 2})},
                           {kLines, 2, linesBytes(3, {0, 1, 2}, {0, 2, 1})},
                           {kLines, 2, linesBytes(3, {0, 1, 2}, {0, 4})},
                           {kLines, 2, truncated},
                           {kMesh, 1, {'n', 'o', 't', ' ', 'a', ' ', 'm', 'e', 's', 'h'}},
                           {kLines, 2, linesBytes(2, {0, 1}, {0, 2})}}},
                         {"empty.pf", {}}});
    auto& r = packs.reader();
    const auto& logged = [&](const std::string& text) { return packs.scene.files.logged(kSource + text); };
    EXPECT_FALSE(r.beginLines("missing", 0));
    EXPECT_TRUE(logged(": Requested asset entry \"missing\" does not exist."));
    EXPECT_FALSE(r.beginLines("a.pf", 9));
    EXPECT_TRUE(logged(": Entry 9 not found in geometry pack file a.pf."));
    EXPECT_FALSE(r.beginMesh("a.pf", 7));
    EXPECT_TRUE(logged(": Entry 7 in geometry pack file a.pf contained data of type LineSet. Expected type Mesh."));
    EXPECT_FALSE(r.beginLines("a.pf", 0));
    EXPECT_TRUE(
        logged(": Could not parse entry 0 in geometry pack file a.pf. Entry was encoded by a newer version of the QZR "
               "Toolkit."));
    // The body is empty, yet the message is about the version: that check has to come before any
    // decoding.
    EXPECT_FALSE(r.beginMesh("a.pf", 1));
    EXPECT_TRUE(
        logged(": Could not parse entry 1 in geometry pack file a.pf. Entry was encoded by a newer version of the QZR "
               "Toolkit."));
    for (const u32 damaged : {2u, 3u, 4u, 5u}) {  // index beyond the vertices, starts out of order or range, cut short
        EXPECT_FALSE(r.beginLines("a.pf", damaged)) << damaged;
        EXPECT_EQ(r.readIndices(), nullptr) << damaged;
    }
    EXPECT_FALSE(r.beginMesh("a.pf", 6));
    EXPECT_TRUE(logged(": Open CTM decoding failed in geometry pack file a.pf."));
    // The same reader must still read a whole entry after all the refusals above.
    EXPECT_TRUE(r.beginLines("a.pf", 7));
    // A pack without entries is reported as one that cannot be opened, not as a missing entry.
    EXPECT_FALSE(r.beginLines("empty.pf", 0));
    EXPECT_TRUE(logged(": Could not open pack file empty.pf."));
}

// A file map that opens side files of one folder and counts the opens.
class CountingMap final : public package::IReadFileMap {
public:
    explicit CountingMap(const TempDir& dir) : dir_(dir) {}
    core::IDataReadStream* open(const core::UTF8String& name) override {
        // Counted before the attempt, so a failed open counts too.
        ++opens[name.string()];
        auto stream = std::make_unique<core::FileDataReadStream>(core::UTF8String(dir_.file(name.string())));
        if (!stream->openForRead()) return nullptr;
        core::IDataReadStream* raw = stream.get();
        // The map keeps ownership and callers get the raw pointer, which is also the key that
        // close looks up.
        streams_.emplace(raw, std::move(stream));
        return raw;
    }
    // True only for a stream that this map opened and has not closed yet.
    bool close(core::IDataReadStream* stream) override { return streams_.erase(stream) == 1; }
    std::map<std::string, int> opens;

private:
    // Held by reference, so the folder must outlive the map.
    const TempDir& dir_;
    std::map<core::IDataReadStream*, std::unique_ptr<core::FileDataReadStream>> streams_;
};

TEST(GeometryReader, KeepsPackFilesOpenAsTheCacheLevelSays) {
    HandMadePacks packs({{"a.pf", {{kLines, 2, linesBytes(2, {0, 1}, {0, 2})}}},
                         {"b.pf", {{kLines, 2, linesBytes(2, {1, 0}, {0, 2})}}}});
    struct Case {
        package::GeometryReaderStream::CacheLevel level;
        bool closeInactive;
        // Expected opens of a.pf over three rounds that alternate between two packs: 3 if just the
        // current pack stays open, 1 if both do.
        int opens;
    };
    for (const Case& c : {Case{package::GeometryReaderStream::CacheCurrent, false, 3},
                          Case{package::GeometryReaderStream::CacheAll, false, 1},
                          Case{package::GeometryReaderStream::CacheAll, true, 1}}) {
        CountingMap map(packs.scene.files.dir);
        // The reader made by HandMadePacks uses the package, so it goes before the package is
        // opened anew with the counting map.
        packs.scene.reader.reset();
        packs.scene.files.reopen(&map);
        ASSERT_TRUE(packs.scene.files.package->openForRead(false));
        package::GeometryReaderStream reader(packs.scene.files.package.get());
        reader.setPackFileCacheLevel(c.level, c.closeInactive);
        // Starts as the opposite of the expected value, so the check below fails unless the getter
        // really sets it.
        bool closeInactive = !c.closeInactive;
        EXPECT_EQ(reader.getPackFileCacheLevel(closeInactive), c.level);
        EXPECT_EQ(closeInactive, c.closeInactive);
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(reader.beginLines("a.pf", 0)) << packs.scene.files.log();
            // The packs hold the indices 0, 1 and 1, 0, so the first index tells which one was
            // read.
            EXPECT_EQ(reader.readIndices()[0], 0u);
            ASSERT_TRUE(reader.beginLines("b.pf", 0));
            EXPECT_EQ(reader.readIndices()[0], 1u);
        }
        EXPECT_EQ(map.opens["a.pf"], c.opens) << c.level << " " << c.closeInactive;
        reader.close();
        packs.scene.files.package->close();
    }
}

}  // namespace
}  // namespace quellmar::stratolattice::test
