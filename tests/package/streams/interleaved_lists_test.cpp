/*
 * Fills five lists of one embedded package in turns and reads them back after the package is
 * closed. All values are derived from the round number r, so the reading half can work out what to
 * expect without keeping a copy. The lists also refer to each other: a viewpoint stores the index
 * of the override set made in the same round, and a tree leaf that of the camera. Mixing data
 * between the lists would therefore show up as a wrong number.
 */
#include <stratolattice/package/streams/camera_definition_streams.h>
#include <stratolattice/package/streams/named_item_tree_streams.h>
#include <stratolattice/package/streams/override_set_streams.h>
#include <stratolattice/package/streams/set_streams.h>
#include <stratolattice/package/streams/viewpoint_streams.h>

#include "package/streams/list_fixture.h"
#include "support/failing_stream.h"

#include <memory>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;
using namespace package;

// Together these give 48000 IDs for the sets and as many flag overrides.
constexpr unsigned kRounds = 400;
constexpr unsigned kIdsPerSet = 120;

// Every list of an embedded package is filled a little at a time, side by side, until each holds far more
// than an archive entry's first block; all of them must read back whole.
TEST(InterleavedLists, EmbeddedListsFilledSideBySideReadBackWhole) {
    ListFixture fx;
    FailingWriteStream host(0);  // a host stream that cannot be read
    fx.reopen();
    ASSERT_TRUE(fx.package->openForWrite(&host, false, Package::CompressionFast)) << fx.log();
    // All five writers are taken before the loop, so that their lists are open at the same time.
    auto& sets = fx.writer(fx.impl().setWriter);
    auto& overrides = fx.writer(fx.impl().overrideSetWriter);
    auto& viewpoints = fx.writer(fx.impl().viewpointWriter);
    auto& cameras = fx.writer(fx.impl().cameraDefinitionWriter);
    auto& tree = fx.writer(fx.impl().viewpointTreeWriter, "scene/ViewpointTree.bin", "ViewpointTree.bin");
    INamedItemNode* root = INamedItemNode::createRoot();
    for (unsigned r = 0; r < kRounds; ++r) {
        sets.beginSet("set" + std::to_string(r));
        // Within a set the IDs reach at most 119 * 7919 = 942361 above the start, less than the
        // 1000003 between sets. No ID occurs twice, and data from a neighbouring set cannot pass
        // as right.
        for (unsigned i = 0; i < kIdsPerSet; ++i) sets.addDatabaseId(u64(r) * 1000003u + i * 7919u);
        sets.endSet();
        overrides.beginSet();
        overrides.beginFlagOverrides();
        // The shift binds tighter than the |, which puts the round above bit 40 and i * 131, at
        // most 15589, below it. Flags of r + 1 are never 0, so a value that was not read stands
        // out.
        for (unsigned i = 0; i < kIdsPerSet; ++i) overrides.addFlagOverride(u64(r) << 40 | i * 131u, r + 1);
        unsigned index = 0;
        ASSERT_TRUE(overrides.endSet(index));
        ViewpointDefinition v;
        // Has to come before the next write, which reuses `index` for its own result. Each list
        // gains one entry per round, so the value is r in every case.
        v.setOverrideSet(index);
        const std::vector<ClipPlane> planes(40, ClipPlane({0, 0, 1}, r));
        v.setClipPlanes(40, planes.data());
        ASSERT_TRUE(viewpoints.writeViewpoint(v, index));
        ASSERT_TRUE(cameras.writeCameraDefinition(CameraDefinition(ICameraDefinition::Projection{r % 2}), index));
        // The UUID is new on every run, so it cannot be compared later; for the tree only the
        // number of children is checked.
        root->createLeafNode("viewpoint " + std::to_string(r), core::UUID::generate(), index);
    }
    // The tree is written in one go after the loop, although its writer has been open all along
    // beside the growing lists.
    ASSERT_TRUE(tree.writeTree(root));
    INamedItemNode::destroyRoot(root);
    ASSERT_TRUE(fx.closePackage()) << fx.log();

    core::MemDataReadStream data(host.bytes());
    fx.reopen();
    ASSERT_TRUE(fx.package->openForRead(&data, false)) << fx.log();
    auto& setReader = fx.reader(fx.impl().setReader);
    auto& overrideReader = fx.reader(fx.impl().overrideSetReader);
    auto& viewpointReader = fx.reader(fx.impl().viewpointReader);
    auto& cameraReader = fx.reader(fx.impl().cameraDefinitionReader);
    ASSERT_EQ(setReader.getSetCount(), kRounds);
    ASSERT_EQ(overrideReader.getSetCount(), kRounds);
    ASSERT_EQ(viewpointReader.getCount(), kRounds);
    ASSERT_EQ(cameraReader.getCameraDefinitionCount(), kRounds);
    // The first, middle and last round: 0, 200 and 399. In each, the last ID, override and clip
    // plane is read, which is right only if all before it have their proper length.
    for (const unsigned r : {0u, kRounds / 2, kRounds - 1}) {
        ASSERT_TRUE(setReader.beginSet(r));
        EXPECT_EQ(setReader.getSetName(), "set" + std::to_string(r));
        EXPECT_EQ(setReader.getDatabaseId(kIdsPerSet - 1), u64(r) * 1000003u + (kIdsPerSet - 1) * 7919u);
        ASSERT_TRUE(overrideReader.beginSet(r));
        u64 id = 0;
        u32 flags = 0;
        ASSERT_TRUE(overrideReader.getFlagOverride(kIdsPerSet - 1, id, flags));
        EXPECT_EQ(id, u64(r) << 40 | (kIdsPerSet - 1) * 131u);
        EXPECT_EQ(flags, r + 1);
        ViewpointDefinition v;
        ASSERT_TRUE(viewpointReader.readViewpoint(r, v));
        EXPECT_EQ(v.getOverrideSet(), r);
        ASSERT_EQ(v.getNumClipPlanes(), 40u);
        EXPECT_EQ(v.getClipPlane(39).getDistance(), r);
        const std::unique_ptr<CameraDefinition> camera{cameraReader.readCameraDefinition(r)};
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->getProjection(), ICameraDefinition::Projection{r % 2});
    }
    // The returned tree belongs to the caller and is released with destroyRoot, like the one built
    // for writing.
    INamedItemNode* back =
        fx.reader(fx.impl().viewpointTreeReader, "scene/ViewpointTree.bin", "ViewpointTree.bin").readTree();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getChildCount(), kRounds);
    INamedItemNode::destroyRoot(back);
}

}  // namespace
