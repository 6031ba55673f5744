/*
 * Writes topology through a complete package, closes it, and reads the bodies back from the
 * compressed side file Topology.json.gz. Each test fills a GeometryScene, calls finish() to close
 * the package and update the fragments, and then read() to open it again. The topology reader must
 * be opened and then initialized before it has bodies to give. The later tests check what remains
 * usable when the file is absent, damaged or cannot be created.
 */
#include "geometry/streams/geometry_scene.h"

#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/gzip_stream.h>

#include "core/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quellmar::stratolattice::test {
namespace {

std::string inflate(const std::string& path) {
    core::FileDataReadStream file{core::UTF8String(path)};
    core::GZipDataReadStream gzip(&file);
    gzip.openForRead();
    std::string text(1 << 16, '\0');
    std::string all;
    // A read of 0 bytes marks the end; shorter reads before it are appended as they come.
    for (u64 n; (n = gzip.read(text.data(), text.size())) != 0;) all.append(text.data(), n);
    return all;
}

TEST(TopologyStreams, WriteNothingWithoutBodiesAndASideFileEvenWhenEmbedded) {
    GeometryScene scene(false);
    package::TopologyWriterStream& writer = *scene.files.impl().topologyWriter;
    // Opening the writer is what creates the file. Without this call and without a body there
    // would be no Topology asset, as the missing-document test below shows.
    ASSERT_TRUE(writer.open(false));
    std::vector<package::Fragment> none;
    ASSERT_TRUE(scene.finish(none)) << scene.files.log();
    EXPECT_EQ(inflate(scene.files.dir.file("Topology.json.gz")), "");
    ASSERT_TRUE(scene.read());
    EXPECT_EQ(scene.files.package->getAssetCount("Topology"), 1);
}

TEST(TopologyStreams, ReadBodiesBackFromALargeDocument) {
    GeometryScene scene;
    package::GeometryWriterStream& w = scene.writer();
    w.beginMesh("m", 3, 3, false, false, false);
    // The points (0,0), (1,1) and (2,4) are not on one line, so the triangle has an area.
    for (int i = 0; i < 3; ++i) w.writeVertexPosition(float(i), float(i * i), 0.0f);
    w.writeTriangle(0, 1, 2);
    // No body is begun explicitly; the first topology call within the mesh is enough to start one.
    w.beginTopologyFace("f");
    w.writeTopologyTriangle(0, 1, 2);
    w.writeTopologyFacePlaneGeometry({0, 0, 0}, {0, 0, 1});
    w.endTopologyFace();
    for (u32 v = 0; v < 400000; ++v) w.writeTopologyVertex(0.1f * v, 0.2f, 0.3f);  // about 11 MB of text
    ASSERT_TRUE(w.endMesh(false));
    // finish() writes the topology index into this fragment, which is used below to find the
    // part's body.
    std::vector<package::Fragment> fragments{GeometryScene::fragment("m")};
    ASSERT_TRUE(scene.finish(fragments)) << scene.files.log();
    EXPECT_GT(core::File::size(scene.files.dir.file("Topology.json.gz")), 0);

    ASSERT_TRUE(scene.read());
    package::TopologyReaderStream& r = *scene.topologyReader;
    // Before open() the queries give an empty answer and do not fail; only prepare() reports the
    // closed reader.
    EXPECT_EQ(r.getTopologyCount(), 0u);  // not initialized
    EXPECT_EQ(r.getTopologyJSON(0), "");
    EXPECT_FALSE(r.prepare());
    EXPECT_TRUE(scene.files.logged("Could not prepare TopologyReaderStream, this reader is closed."));
    ASSERT_TRUE(r.open());
    ASSERT_TRUE(r.initialize());
    ASSERT_EQ(r.getTopologyCount(), 2u);  // the mesh's body stays beside its part's
    const std::string part = r.getTopologyJSON(static_cast<u32>(fragments[0].getTopologyIndex())).string();
    EXPECT_NE(part.find("\"plane\""), std::string::npos);
    // The last x is 0.1f * 399999, whose nearest float is 39999.90234375, so the shorter text is
    // found within it.
    EXPECT_NE(part.find("39999.9"), std::string::npos);  // the last vertex made it through
    EXPECT_TRUE(r.close());
    // Closing counts as success only while the reader is open.
    EXPECT_FALSE(r.close());
}

TEST(TopologyStreams, ReaderReportsAMissingOrDamagedDocument) {
    GeometryScene scene;
    std::vector<package::Fragment> none;
    ASSERT_TRUE(scene.finish(none)) << scene.files.log();
    ASSERT_TRUE(scene.read());
    // No topology was written, so the package has no document and open() already fails.
    EXPECT_FALSE(scene.topologyReader->open());
    EXPECT_TRUE(scene.files.logged("package::TopologyReaderStream: Could not open topology file Topology.json."));

    GeometryScene damaged;
    package::GeometryWriterStream& w = damaged.writer();
    w.beginMesh("m", 0, 0, false, false, false);
    // An empty face is enough to give the mesh a body, and so to make the package name a topology
    // document.
    w.beginTopologyFace("f");
    w.endTopologyFace();
    ASSERT_TRUE(w.endMesh(false));
    // The package has to be finished first, or closing it would write over the damaged file made
    // below.
    ASSERT_TRUE(damaged.finish(none));
    {
        core::GZipDataWriteStream out(
            new core::FileDataWriteStream(core::UTF8String(damaged.files.dir.file("Topology.json.gz"))));
        out.openForWrite();
        // The gzip layer stays intact and only the JSON is cut off, so it is the parser that meets
        // the damage, not the decompression.
        out.write("[{\"faces\":", 10);
        out.closeForWrite();
    }
    ASSERT_TRUE(damaged.read());
    ASSERT_TRUE(damaged.topologyReader->open());
    // Invalid JSON does not make initialize() fail; it shows as a count of zero and a message in
    // the log.
    ASSERT_TRUE(damaged.topologyReader->initialize());
    EXPECT_EQ(damaged.topologyReader->getTopologyCount(), 0u);
    EXPECT_TRUE(damaged.files.logged("package::TopologyReaderStream: Topology file is not valid JSON."));
}

// A document that cannot be made is refused where it starts: the topology calls are false, the mesh is stored
// naming no body, and the package's close is false with a warning that names the file.
TEST(TopologyStreams, AFileThatCannotBeMadeFailsTheCloseAndLeavesTheMeshWithoutABody) {
    GeometryScene scene;
    // A directory of that name makes opening the file for writing fail. It must exist before the
    // first topology call, which is when the file is opened.
    std::filesystem::create_directory(scene.files.dir.file("Topology.json.gz"));
    package::GeometryWriterStream& w = scene.writer();
    // The second mesh shows that the failure is remembered: its topology calls are refused too,
    // without another attempt at the file.
    for (const char* name : {"first", "second"}) {
        ASSERT_TRUE(w.beginMesh(name, 3, 3, false, false, false));
        for (int i = 0; i < 3; ++i) w.writeVertexPosition(float(i), float(i * i), 0.0f);
        w.writeTriangle(0, 1, 2);
        EXPECT_FALSE(w.beginTopologyFace("f"));
        EXPECT_FALSE(w.writeTopologyTriangle(0, 1, 2));
        EXPECT_FALSE(w.endTopologyFace());
        EXPECT_FALSE(w.beginTopologyEdge("e"));
        EXPECT_FALSE(w.writeTopologyVertex(0.0f, 0.0f, 0.0f));
        ASSERT_TRUE(w.endMesh(false)) << scene.files.log();
    }
    std::vector<package::Fragment> fragments{GeometryScene::fragment("first"), GeometryScene::fragment("second")};
    // The result reports the lost topology, but the fragments are still delivered and the package
    // is still written.
    EXPECT_FALSE(scene.finish(fragments));
    ASSERT_EQ(fragments.size(), 2u);
    for (const package::Fragment& fragment : fragments) EXPECT_EQ(fragment.getTopologyIndex(), -1);
    const std::string path = scene.files.dir.file("Topology.json.gz");
    EXPECT_TRUE(scene.files.logged("package::DirectArchiveWriter: Could not open " + path + " for writing."))
        << scene.files.log();
    // The first and the last occurrence are the same, so the path appears in the log exactly once.
    EXPECT_EQ(scene.files.log().find(path), scene.files.log().rfind(path));  // one try, one warning

    ASSERT_TRUE(scene.read());
    EXPECT_EQ(scene.files.package->getAssetCount("Topology"), 0);
    // The geometry of the second mesh can still be loaded, so the failure stayed within the
    // topology.
    EXPECT_TRUE(scene.reader->beginMesh(fragments[1].getGeometryReference().getManifestID(),
                                        fragments[1].getGeometryReference().getIndex()));
}

}  // namespace
}  // namespace quellmar::stratolattice::test
