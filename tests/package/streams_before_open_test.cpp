// A package hands out closed streams before its first open: every call is refused as after a close, nothing
// is written beside the package, and the first open works as on a package that nobody touched.
#include <stratolattice/geometry/geometry_reader_stream.h>
#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/geometry/topology_reader_stream.h>
#include <stratolattice/materials/material_reader_stream.h>
#include <stratolattice/materials/material_writer_stream.h>
#include <stratolattice/package/model/instance_tree_node.h>
#include <stratolattice/package/model/named_item_node.h>
#include <stratolattice/package/streams/camera_and_light_instance_streams.h>
#include <stratolattice/package/streams/camera_definition_streams.h>
#include <stratolattice/package/streams/fragment_reader_stream.h>
#include <stratolattice/package/streams/fragment_writer_stream.h>
#include <stratolattice/package/streams/instance_tree_reader_stream.h>
#include <stratolattice/package/streams/instance_tree_writer_stream.h>
#include <stratolattice/package/streams/light_definition_streams.h>
#include <stratolattice/package/streams/metadata_reader_stream.h>
#include <stratolattice/package/streams/named_item_tree_streams.h>
#include <stratolattice/package/streams/override_set_streams.h>
#include <stratolattice/package/streams/set_streams.h>
#include <stratolattice/package/streams/viewpoint_streams.h>

#include "package/faults/fault_run.h"
#include "package/faults/full_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::package;

// Calls every reader getter and a reading call on each; each must refuse.
void readBeforeOpen(Package& p) {
    EXPECT_EQ(p.getCameraDefinitionReaderStream().readCameraDefinition(0), nullptr);
    EXPECT_EQ(p.getCameraInstanceReaderStream().readInstance(0), nullptr);
    EXPECT_EQ(p.getLightDefinitionReaderStream().readLightDefinition(0), nullptr);
    EXPECT_EQ(p.getLightInstanceReaderStream().readInstance(0), nullptr);
    Fragment fragment;
    EXPECT_EQ(p.getFragmentReaderStream().getFragmentCount(), 0u);
    EXPECT_FALSE(p.getFragmentReaderStream().readFragment(0, fragment));
    EXPECT_FALSE(p.getGeometryReaderStream().beginMesh("0.pf", 0));
    EXPECT_EQ(p.getInstanceTreeReaderStream().readInstanceTree(), nullptr);
    EXPECT_EQ(p.getMaterialReaderStream().getMaterialCount(), 0u);
    // The metadata reader is checked through initialize() itself, which has to fail while there is
    // nothing to read.
    EXPECT_FALSE(p.getMetadataReaderStream().initialize());
    EXPECT_FALSE(p.getSetReaderStream().beginSet(0));
    EXPECT_FALSE(p.getOverrideSetReaderStream().beginSet(0));
    EXPECT_EQ(p.getTopologyReaderStream().getTopologyCount(), 0u);
    ViewpointDefinition viewpoint;
    EXPECT_FALSE(p.getViewpointReaderStream().readViewpoint(0, viewpoint));
    EXPECT_EQ(p.getViewpointTreeReaderStream().readTree(), nullptr);
    // Opening a reader finds no archive to read.
    EXPECT_FALSE(p.getFragmentReaderStream().open());
}

// Calls every writer getter and a writing call on each; each must refuse or keep nothing.
void writeBeforeOpen(Package& p) {
    // Also run on a package that is open for reading and on one closed after reading, so the
    // expectations may not depend on the package being untouched.
    unsigned index = 0;
    EXPECT_FALSE(p.getCameraDefinitionWriterStream().writeCameraDefinition(
        CameraDefinition(CameraDefinition::Projection{}), index));
    EXPECT_FALSE(
        p.getLightDefinitionWriterStream().writeLightDefinition(LightDefinition(LightDefinition::LightType{}), index));
    p.getFragmentWriterStream().writeFragment(Fragment());
    EXPECT_EQ(p.getFragmentWriterStream().getFragmentCount(), 0u);
    GeometryWriterStream& geometry = p.getGeometryWriterStream();
    // The later steps are called although beginMesh was refused, because a host may ignore the
    // result; each step has to refuse by itself.
    EXPECT_FALSE(geometry.beginMesh("mesh", 3, 3, false, false, false));
    EXPECT_FALSE(geometry.writeVertexPosition(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(geometry.endMesh(false));
    EXPECT_FALSE(geometry.beginTopologyFace("face"));
    EXPECT_FALSE(geometry.endTopologyFace());
    // The tree belongs to this function, not to the writer, and destroyRoot frees it on every way
    // out.
    std::unique_ptr<InstanceTreeNode, bool (*)(InstanceTreeNode*)> root(InstanceTreeNode::createRoot(nullptr),
                                                                        &InstanceTreeNode::destroyRoot);
    // There is no result to check here. Whether anything was kept shows only later, when the
    // callers compare the files and the scene.
    p.getInstanceTreeWriterStream().writeInstanceTree(*root);
    EXPECT_FALSE(p.getMaterialWriterStream().writeSingleMaterial("{}", "m"));
    SetWriterStream& sets = p.getSetWriterStream();
    sets.beginSet("walls");
    sets.addDatabaseId(7);
    sets.endSet();
    // beginSet, addDatabaseId and endSet return nothing, so the closed state is what can be
    // checked on the spot.
    EXPECT_FALSE(sets.isOpen());
    // These three open their writer when taken, but only while a package is being written.
    EXPECT_FALSE(p.getOverrideSetWriterStream().isOpen());
    // Each call takes the stream from the package again, so every one of them gives the getter
    // another chance to open the writer, and none may succeed.
    p.getOverrideSetWriterStream().beginSet();
    p.getOverrideSetWriterStream().setDefaultFlags(4);
    u32 set = 0;
    EXPECT_FALSE(p.getOverrideSetWriterStream().endSet(set));
    EXPECT_FALSE(p.getViewpointWriterStream().writeViewpoint(ViewpointDefinition(), index));
    std::unique_ptr<INamedItemNode, bool (*)(INamedItemNode*)> tree(INamedItemNode::createRoot(),
                                                                    &INamedItemNode::destroyRoot);
    EXPECT_FALSE(p.getViewpointTreeWriterStream().writeTree(tree.get()));
}

TEST(StreamsBeforeOpen, RefuseEveryCallAndLeaveTheFirstOpenAsItWas) {
    test::TempDir source;
    // Both packages get their texture from this one file, so a difference between the two scenes
    // can't come from the source.
    source.write("wood.png", "texels of wood");
    test::PackageFixture untouched;
    ASSERT_TRUE(test::writeScene(untouched, nullptr, true, source.file("wood.png")).closed) << untouched.log();
    // The reference: the scene as read from a package that had no calls before its first open.
    const std::string scene = test::readScene(untouched);

    test::PackageFixture f;
    readBeforeOpen(*f.package);
    writeBeforeOpen(*f.package);
    // Closing a package that was never opened counts as success.
    EXPECT_TRUE(f.package->close());
    std::vector<std::string> files;
    for (const auto& file : std::filesystem::directory_iterator(f.dir.path())) {
        files.push_back(file.path().filename().string());
    }
    // The log is the one file allowed. Any other name means that a refused call created something
    // on disk.
    EXPECT_EQ(files, std::vector<std::string>{"qzr.log"});

    // The first open makes its streams anew: the refused calls leave no trace in what it writes.
    const std::size_t refusals = f.messages.size();
    ASSERT_TRUE(f.package->openForWrite(true, Package::CompressionDefault));
    EXPECT_TRUE(test::writeFullScene(*f.package, source.file("wood.png")));
    EXPECT_TRUE(f.package->close()) << f.log();
    EXPECT_EQ(f.messages.size(), refusals) << f.log();
    // Compares what the readers see, not raw files, with the scene of the untouched package.
    EXPECT_EQ(test::readScene(f), scene);
}

// Every file of the folder but the log, by name.
std::map<std::string, std::string> folderFiles(const test::TempDir& dir) {
    // Keyed by the path relative to the folder and sorted by the map, so two snapshots compare
    // equal whatever order the directory is walked in.
    std::map<std::string, std::string> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(dir.path())) {
        // The log is left out because refused calls write to it; with it, the snapshots would
        // differ even when the package is unchanged.
        if (!file.is_regular_file() || file.path().filename() == "qzr.log") continue;
        std::ostringstream bytes;
        // Binary mode keeps the bytes exact. An empty file inserts nothing and ends up as an empty
        // string, so it still counts as present.
        bytes << std::ifstream(file.path(), std::ios::binary).rdbuf();
        files[file.path().lexically_relative(dir.path()).string()] = bytes.str();
    }
    return files;
}

// A reader's writers are closed: whatever the host calls on them, the package it reads stays as it was.
TEST(StreamsBeforeOpen, WritersOfAReadingPackageLeaveItsFilesAsTheyWere) {
    for (const bool external : {true, false}) {
        SCOPED_TRACE(external ? "external" : "embedded");
        test::TempDir source;
        source.write("wood.png", "texels of wood");
        test::PackageFixture f;
        ASSERT_TRUE(test::writeScene(f, nullptr, external, source.file("wood.png")).closed) << f.log();
        // Taken before the package is opened again, so that any later change to a file, or a new
        // one, shows up.
        const auto stored = folderFiles(f.dir);
        const std::string scene = test::readScene(f);

        f.reopen();
        ASSERT_TRUE(f.package->openForRead(true));
        // First while the package is open for reading, then once more after close(), when its
        // streams must refuse just the same.
        writeBeforeOpen(*f.package);
        EXPECT_TRUE(f.package->close());
        writeBeforeOpen(*f.package);
        f.reopen();
        // The bytes are compared first, then the scene is read once more, which also shows that
        // the package can still be opened.
        EXPECT_EQ(folderFiles(f.dir), stored);
        EXPECT_EQ(test::readScene(f), scene);
    }
}

}  // namespace
