/*
 * Writes small scenes through a package's geometry, material, fragment and instance tree writers,
 * reads them back and checks that fragments and tree nodes still point at each other. Geometry and
 * materials are written first, then the tree is handed over, and closing the package sorts the
 * fragments and stores the lists. The parameterized tests run on both an embedded and an external
 * package. Others replace the stored tree records or the manifest to reach damaged, older and
 * newer data. The last ones block output files with folders to check that a failed write reaches
 * the result of the close.
 */
#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/transform.h>
#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/materials/material_writer_stream.h>
#include <stratolattice/package/model/instance.h>
#include <stratolattice/package/model/instance_tree_algorithm.h>
#include <stratolattice/package/streams/camera_and_light_instance_streams.h>
#include <stratolattice/package/streams/fragment_reader_stream.h>
#include <stratolattice/package/streams/fragment_writer_stream.h>
#include <stratolattice/package/streams/instance_tree_reader_stream.h>
#include <stratolattice/package/streams/instance_tree_writer_stream.h>

#include "geometry/streams/geometry_writer_stream_impl.h"
#include "package/container/package_fixture.h"
#include "package/streams/instance_tree_streams_impl.h"
#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace quellmar::stratolattice::test {
namespace {

using namespace package;
using core::math::IdentityTransform;
using core::math::TranslationTransform;
using core::math::Vector3;

using TreePtr = std::unique_ptr<InstanceTreeNode, package::TreeDeleter>;

// The two materials differ in the transparent flag alone, which is what moves the glass fragment
// behind the opaque ones.
const char* const kTransparentMaterial = R"({"userassets":["a"],"materials":{"a":{"transparent":true}}})";
const char* const kOpaqueMaterial = R"({"userassets":["a"],"materials":{"a":{"transparent":false}}})";

// A step is a child's index counted from 0, starting below the root: {1, 0} is the first child of
// the root's second child.
InstanceTreeNode::PathID path(std::initializer_list<unsigned> steps) {
    const std::vector<unsigned> v(steps);
    return {v.data(), static_cast<unsigned>(v.size())};
}

// A null node gives an empty list, so a node missing from the tree fails the comparison in a test
// instead of crashing it.
std::vector<u32> entriesOf(const InstanceTreeNode* node) {
    std::vector<u32> entries(node != nullptr ? node->getFragmentEntryCount() : 0);
    for (u32 i = 0; i < entries.size(); ++i) node->getFragmentEntry(i, entries[i]);
    return entries;
}

// root
//  +- 0 inner (db 1)            +- 0 geometry (db 2): small/paint
//  |                            +- 1 geometry (db 3): big/glass, big/paint
//  +- 1 inner, hidden (db 5)    +- 0 light (db 6)
//  |                            +- 1 geometry (db 7): small/paint
//  +- 2 camera (db 4)
TreePtr hostTree() {
    // Child indices follow the order of the create calls, so moving a call changes the paths that
    // the tests expect. The smart pointer holds the root alone; the other pointers serve for
    // building.
    TreePtr root(InstanceTreeNode::createRoot(nullptr));
    const TranslationTransform away(Vector3<double>{0, 0, 5});
    InstanceTreeNode* a = root->createInnerNode(nullptr);
    a->setDatabaseID(1);
    InstanceTreeNode* g1 = a->createGeometryNode(nullptr);
    g1->setDatabaseID(2);
    g1->addFragment("small", "paint", IdentityTransform());
    InstanceTreeNode* g2 = a->createGeometryNode(nullptr);
    g2->setDatabaseID(3);
    // Two fragments with the same geometry and transform but different materials: they share a
    // piece, yet end up at opposite ends of the sorted list.
    g2->addFragment("big", "glass", away);
    g2->addFragment("big", "paint", away);
    InstanceTreeNode* b = root->createInnerNode(nullptr);
    b->setDatabaseID(5);
    b->setVisible(false);
    InstanceTreeNode* light = b->createLightNode(nullptr);
    light->setDatabaseID(6);
    // The light and the geometry below are visible by their own flag under a hidden parent. That
    // lets the tests tell a node's own flag, which the tree keeps, from the resulting visibility,
    // which fragments and instances carry.
    light->setVisible(true);
    light->setLightInstance(0, IdentityTransform());
    // Node and fragment are both moved by 5, but the expected world box ends at z = 5, not 10: the
    // fragment's transform is taken as complete and the node's is not added to it.
    InstanceTreeNode* g3 = b->createGeometryNode(&away);
    g3->setDatabaseID(7);
    g3->setVisible(true);
    g3->addFragment("small", "paint", away);
    InstanceTreeNode* camera = root->createCameraNode(nullptr);
    camera->setDatabaseID(4);
    camera->setCameraInstance(0, IdentityTransform());
    return root;
}

// Writes a right triangle with legs of length 1 in the plane z = 0, so its box is (0, 0, 0) to (1,
// 1, 0) before any transform.
void writeTriangle(GeometryWriterStream& writer, const char* name, float weight) {
    writer.beginMesh(name, 3, 3, false, false, false);
    writer.writeVertexPosition(0.0f, 0.0f, 0.0f);
    writer.writeVertexPosition(1.0f, 0.0f, 0.0f);
    writer.writeVertexPosition(0.0f, 1.0f, 0.0f);
    writer.writeTriangle(0, 1, 2);
    writer.endMesh(false);
    // The weight is overwritten once the mesh is ended and its records stand under its name. This
    // fixes the sort order by hand, as both names have the same triangle and would otherwise give
    // nothing to sort by.
    for (GeometryRecord& r : writer.getImpl()->records[name]) r.weight = weight;
}

// The parameter goes to openForWrite as its first argument and chooses between external and
// embedded storage.
class SceneTree : public ::testing::TestWithParam<bool> {
protected:
    // False when the package cannot be opened or when its close fails; the writers' own results
    // show up in the close.
    bool writeScene() {
        if (!files.package->openForWrite(GetParam(), Package::CompressionDefault)) return false;
        Package& p = *files.package;
        writeTriangle(p.getGeometryWriterStream(), "big", 10);
        writeTriangle(p.getGeometryWriterStream(), "small", 1);
        p.getMaterialWriterStream().writeSingleMaterial(kOpaqueMaterial, "paint");
        p.getMaterialWriterStream().writeSingleMaterial(kTransparentMaterial, "glass");
        // The tree is a temporary that is gone after this statement, well before the close, so the
        // writer has to keep its own copy.
        p.getInstanceTreeWriterStream().writeInstanceTree(*hostTree());
        return p.close();
    }

    // Returns null when the package does not open or gives no tree. The package stays open
    // afterwards, so that fragments and instances can be read next to the tree.
    TreePtr readTree() {
        files.reopen();
        if (!files.package->openForRead(true)) return nullptr;
        return TreePtr(files.package->getInstanceTreeReaderStream().readInstanceTree());
    }

    // A failed read is reported as a test failure, but the test goes on with a default fragment.
    Fragment fragmentAt(u32 entry) {
        Fragment f;
        EXPECT_TRUE(files.package->getFragmentReaderStream().readFragment(entry, f)) << files.log();
        return f;
    }

    // The fixture's package is written, reopened and read within one test, so the helpers above
    // depend on being called in that order.
    PackageFixture files;
};

TEST_P(SceneTree, FragmentsComeOpaqueFirstHeaviestFirstAndTheTreeLeadsToThem) {
    ASSERT_TRUE(writeScene()) << files.log();
    const TreePtr root = readTree();
    ASSERT_NE(root, nullptr) << files.log();
    ASSERT_EQ(files.package->getFragmentReaderStream().getFragmentCount(), 4u);

    // big/paint (weight 10), small/paint of 0:0, small/paint of 1:1, then the transparent big/glass.
    const std::vector<std::pair<InstanceTreeNode::PathID, std::string>> expected = {
        {path({0, 1}), "paint"}, {path({0, 0}), "paint"}, {path({1, 1}), "paint"}, {path({0, 1}), "glass"}};
    // The link is checked both ways: the fragment names its node by path, and that node must list
    // the fragment's entry.
    for (u32 entry = 0; entry < expected.size(); ++entry) {
        SCOPED_TRACE(entry);
        const Fragment f = fragmentAt(entry);
        EXPECT_EQ(f.getInstanceNodeID(), expected[entry].first);
        EXPECT_EQ(std::string(f.getMaterialID()), expected[entry].second);
        EXPECT_EQ(f.isVisible(), entry != 2) << "the fragment under the hidden node is hidden";
        const InstanceTreeNode* node = InstanceTreeAlgorithm::getNode(*root, f.getInstanceNodeID());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(f.getDatabaseID(), node->getDatabaseID());
        const std::vector<u32> entries = entriesOf(node);
        EXPECT_NE(std::find(entries.begin(), entries.end(), entry), entries.end());
    }
    // This node's fragments are not neighbours in the sorted list. Its opaque one weighs 10 and
    // comes first, while the glass one weighs the same but comes last, which gives 0 and 3.
    EXPECT_EQ(entriesOf(InstanceTreeAlgorithm::getNode(*root, path({0, 1}))), (std::vector<u32>{0, 3}));
    EXPECT_EQ(entriesOf(InstanceTreeAlgorithm::getNode(*root, path({0, 0}))), (std::vector<u32>{1}));
    EXPECT_EQ(entriesOf(InstanceTreeAlgorithm::getNode(*root, path({1, 1}))), (std::vector<u32>{2}));
    EXPECT_EQ(fragmentAt(0).getGeometryReference(), fragmentAt(3).getGeometryReference()) << "instances share a piece";
    EXPECT_EQ(fragmentAt(1).getGeometryReference(), fragmentAt(2).getGeometryReference());
    EXPECT_NE(fragmentAt(0).getGeometryReference(), fragmentAt(1).getGeometryReference());
    // Paint was written first and glass second, so glass is material entry 1.
    EXPECT_EQ(fragmentAt(3).getMaterialEntry(), 1u);
}

TEST_P(SceneTree, TreeKeepsShapeFlagsAndIdsAndTheWorldBoxCoversTheFragments) {
    ASSERT_TRUE(writeScene()) << files.log();
    const TreePtr root = readTree();
    ASSERT_NE(root, nullptr) << files.log();
    // A fresh copy of the tree to compare with, as the one that was written no longer exists.
    const TreePtr written = hostTree();
    // The walk below goes over the written nodes and would miss extra nodes in the tree read back;
    // the equal size rules them out.
    EXPECT_EQ(InstanceTreeAlgorithm::size(*root), InstanceTreeAlgorithm::size(*written));
    InstanceTreeAlgorithm::forEachNode(*written, [&](const InstanceTreeNode& w) {
        const InstanceTreeNode* r = InstanceTreeAlgorithm::getNode(*root, w.getPathID());
        ASSERT_NE(r, nullptr) << w.getPathID().toString().string();
        EXPECT_EQ(r->getNodeType(), w.getNodeType());
        EXPECT_EQ(r->isVisible(), w.isVisible());
        EXPECT_EQ(r->getDatabaseID(), w.getDatabaseID());
        EXPECT_EQ(r->getChildCount(), w.getChildCount());
        // Compares the kind of transform, not its values.
        EXPECT_EQ(r->getLocalTransform()->type(), w.getLocalTransform()->type());
    });
    // A starting value that the call has to replace by 0.
    unsigned entry = 9;
    EXPECT_TRUE(InstanceTreeAlgorithm::getNode(*root, path({2}))->getCameraInstanceEntry(entry));
    EXPECT_EQ(entry, 0u);
    EXPECT_TRUE(InstanceTreeAlgorithm::getNode(*root, path({1, 0}))->getLightInstanceEntry(entry));
    // Entry now holds what the light node gave, so this follows the link from the tree into the
    // list of lights.
    std::unique_ptr<Instance> light(files.package->getLightInstanceReaderStream().readInstance(entry));
    ASSERT_NE(light, nullptr) << files.log();
    EXPECT_FALSE(light->isVisible()) << "its parent is hidden";
    EXPECT_EQ(light->getInstanceNodeID(), path({1, 0}));

    BoundingBox<double> world;
    // The stored world box must equal the union of the fragments' own boxes.
    for (u32 i = 0; i < 4; ++i) world = world.merge(fragmentAt(i).getBoundingBoxd());
    EXPECT_EQ(files.package->getMetadata().getWorldBoundingBox(), world);
    // The unmoved triangle reaches from (0, 0, 0) to (1, 1, 0) and the moved ones lie at z = 5, so
    // together they give (0, 0, 0) to (1, 1, 5).
    EXPECT_EQ(world, BoundingBox<double>({0, 0, 0}, {1, 1, 5}));
}

// A fragment that the host hands to the fragment writer itself joins the node of its path: before every tree
// fragment, between them, after them, or at a path no node has.
TEST_P(SceneTree, FragmentsWrittenBesideTheTreeAreListedUnderTheNodeOfTheirPath) {
    // The number is how many fragments share the path once the extra one is in. For {0, 1} that is
    // the tree's two plus one, so 3; no node has the path {3}, so the extra one stands alone.
    const std::vector<std::pair<InstanceTreeNode::PathID, size_t>> cases = {
        {path({0, 0}), 2}, {path({0, 1}), 3}, {path({1, 1}), 2}, {path({3}), 1}};
    for (const auto& [extra, sharing] : cases) {
        SCOPED_TRACE(extra.toString().string());
        PackageFixture each;
        ASSERT_TRUE(each.package->openForWrite(GetParam(), Package::CompressionDefault));
        Package& p = *each.package;
        writeTriangle(p.getGeometryWriterStream(), "big", 10);
        writeTriangle(p.getGeometryWriterStream(), "small", 1);
        p.getMaterialWriterStream().writeSingleMaterial(kOpaqueMaterial, "paint");
        p.getMaterialWriterStream().writeSingleMaterial(kTransparentMaterial, "glass");
        const IdentityTransform identity;
        // Handed over before the tree, so it cannot rely on the tree's nodes being known yet.
        p.getFragmentWriterStream().writeFragment(Fragment("paint", &identity, extra, "big", {}, 9));
        p.getInstanceTreeWriterStream().writeInstanceTree(*hostTree());
        ASSERT_TRUE(p.close()) << each.log();

        each.reopen();
        ASSERT_TRUE(each.package->openForRead(true)) << each.log();
        const TreePtr root(each.package->getInstanceTreeReaderStream().readInstanceTree());
        ASSERT_NE(root, nullptr) << each.log();
        FragmentReaderStream& reader = each.package->getFragmentReaderStream();
        // Four fragments from the tree and the one written directly.
        ASSERT_EQ(reader.getFragmentCount(), 5u);
        // Entries are collected in rising order, so the comparison below also requires a node's
        // list to be in rising order.
        std::map<InstanceTreeNode::PathID, std::vector<u32>> byPath;
        for (u32 entry = 0; entry < 5; ++entry) {
            Fragment f;
            ASSERT_TRUE(reader.readFragment(entry, f));
            byPath[f.getInstanceNodeID()].push_back(entry);
        }
        EXPECT_EQ(byPath[extra].size(), sharing);
        // The extra fragment at {3} is not reached by this walk, as it has no node; the count
        // above covers it.
        InstanceTreeAlgorithm::forEachNode(*root, [&](const InstanceTreeNode& node) {
            if (node.getNodeType() != InstanceTreeNode::GeometryNode) return;
            EXPECT_EQ(entriesOf(&node), byPath[node.getPathID()]) << node.getPathID().toString().string();
        });
    }
}

// The writer copies the tree when it is handed over: a second tree replaces the first, the copies take the
// database id that a node has then, a fragment reset to the default (which names no piece) is left out, and
// the root keeps its flag and id.
TEST_P(SceneTree, TheTreeIsCopiedAsItIsWhenHandedOver) {
    ASSERT_TRUE(files.package->openForWrite(GetParam(), Package::CompressionDefault));
    Package& p = *files.package;
    writeTriangle(p.getGeometryWriterStream(), "small", 1);
    // Replaced by the second tree below. If both were kept, the size and the fragment count
    // checked later would be larger.
    p.getInstanceTreeWriterStream().writeInstanceTree(*hostTree());
    TreePtr host(InstanceTreeNode::createRoot(nullptr));
    host->setVisible(false);
    host->setDatabaseID(5);
    const TranslationTransform away(Vector3<double>{0, 0, 5});
    InstanceTreeNode* node = host->createGeometryNode(nullptr);
    // Of these three fragments the first is reset below, which leaves one moved by 5 and one
    // unmoved.
    node->addFragment("small", "paint", away);
    node->addFragment("small", "paint", away);
    node->addFragment("small", "paint", IdentityTransform());
    *node->getFragment(0) = Fragment();
    node->setDatabaseID(8);
    p.getInstanceTreeWriterStream().writeInstanceTree(*host);
    // Changed after the handover, so the fragments must still carry 8.
    node->setDatabaseID(9);
    // Frees the tree before the close, so a writer that kept pointers into it would read freed
    // memory.
    host.reset();
    ASSERT_TRUE(p.close()) << files.log();

    const TreePtr root = readTree();
    ASSERT_NE(root, nullptr) << files.log();
    EXPECT_EQ(InstanceTreeAlgorithm::size(*root), 2);
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->getDatabaseID(), 5u);
    ASSERT_EQ(files.package->getFragmentReaderStream().getFragmentCount(), 2u);
    // Both stand on the same piece, so the one moved lies 5 above the other.
    std::vector<double> heights;
    for (u32 entry = 0; entry < 2; ++entry) {
        const Fragment f = fragmentAt(entry);
        EXPECT_EQ(f.getInstanceNodeID(), path({0}));
        EXPECT_EQ(f.getDatabaseID(), 8u);
        EXPECT_FALSE(f.isVisible()) << "the root is hidden";
        Vector3<double> t;
        ASSERT_NE(f.getTransform(), nullptr);
        f.getTransform()->makeTranslation(t);
        heights.push_back(t.z);
    }
    // Both fragments have the same weight and material, so the test does not depend on which comes
    // first. After sorting, the difference is 5 in either case.
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights[1] - heights[0], 5.0);
}

// Bool() gives false and true, so the tests above run once with embedded and once with external
// storage.
INSTANTIATE_TEST_SUITE_P(EmbeddedAndExternal, SceneTree, ::testing::Bool());

// The tree's side file, gunzipped.
std::vector<u8> sideFile(const PackageFixture& files, const std::string& name) {
    // The gzip stream reads through a pointer to the file stream, so the file stream is declared
    // first and destroyed last.
    core::FileDataReadStream file(core::UTF8String(files.dir.file(name)));
    core::GZipDataReadStream in(&file);
    std::vector<u8> bytes;
    // A file that cannot be opened gives no bytes, which looks the same to the caller as an empty
    // one.
    if (!in.openForRead()) return bytes;
    u8 buffer[4096];
    // Appends just the n bytes that were read, as the last block is usually shorter than the
    // buffer; a read of 0 ends the loop.
    for (u64 n; (n = in.read(buffer, sizeof buffer)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    return bytes;
}

TEST(InstanceTreeStream, PackageWithoutTreeStoresOneEmptyRootAndEmptyLists) {
    PackageFixture files;
    ASSERT_TRUE(files.package->openForWrite(true, Package::CompressionDefault));
    ASSERT_TRUE(files.package->close()) << files.log();
    // The expected file is made by the pack writer too, so the comparison covers the bytes around
    // the record as well as the record.
    const std::vector<u8> expected = writePack([](IPackageWriteStream& out) {
        const u8 record[] = {4, 0, 1, 0, 0};
        out.writeBytes(record, sizeof record);
    });
    EXPECT_EQ(sideFile(files, "InstanceTree.bin"), expected);

    files.reopen();
    ASSERT_TRUE(files.package->openForRead(true));
    EXPECT_EQ(files.package->getFragmentReaderStream().getFragmentCount(), 0u);
    // With no fragments to cover, the stored box is the same as a default one.
    EXPECT_EQ(files.package->getMetadata().getWorldBoundingBox(), BoundingBox<double>());
    InstanceTreeReaderStream& reader = files.package->getInstanceTreeReaderStream();
    // Reads one node without building a tree; the getters below describe the node just read.
    ASSERT_TRUE(reader.readNode());
    EXPECT_EQ(reader.getType(), InstanceTreeNode::InnerNode);
    EXPECT_TRUE(reader.isVisible());
    EXPECT_EQ(reader.getChildCount(), 0u);
    EXPECT_EQ(reader.getTransform()->type(), core::math::TransformType::Identity);
    // Starts at 5 to show that the call sets the count to 0 besides returning null.
    unsigned count = 5;
    EXPECT_EQ(reader.getFragmentIdList(count), nullptr);
    EXPECT_EQ(count, 0u);
}

TEST(InstanceTreeStream, ChainOfAHundredThousandNodesIsWrittenAndRead) {
    // Deep enough that code which calls itself once per level would need 100000 nested calls to
    // write, read or free the tree.
    constexpr int kDepth = 100000;
    PackageFixture files;
    ASSERT_TRUE(files.package->openForWrite(false, Package::CompressionFast));
    {
        TreePtr root(InstanceTreeNode::createRoot(nullptr));
        InstanceTreeNode* node = root.get();
        // Adds 99999 inner nodes below the root; the geometry node is one more, so the deepest
        // node lies 100000 steps down, which is the depth expected at the end.
        for (int i = 1; i < kDepth; ++i) node = node->createInnerNode(nullptr);
        node->createGeometryNode(nullptr)->addFragment("none", "", IdentityTransform());
        files.package->getInstanceTreeWriterStream().writeInstanceTree(*root);
    }
    // The result is not checked here; the test judges by the tree that is read back.
    files.package->close();
    files.reopen();
    ASSERT_TRUE(files.package->openForRead(true));
    TreePtr read(files.package->getInstanceTreeReaderStream().readInstanceTree());
    ASSERT_NE(read, nullptr) << files.log();
    EXPECT_EQ(InstanceTreeAlgorithm::depth(*read), kDepth);
}

class StoredTree : public ::testing::Test {
protected:
    // A package whose tree side file holds `records` in place of what was written, ready to be opened.
    void replaceRecords(const std::vector<u8>& records) {
        // Written as an external package, so that the tree has a file of its own that can be
        // replaced after the close.
        EXPECT_TRUE(files.package->openForWrite(true, Package::CompressionDefault));
        files.package->close();
        const std::vector<u8> pack =
            writePack([&](IPackageWriteStream& out) { out.writeBytes(records.data(), records.size()); });
        // The pack is stored without compression. The rest of the package stays as it was written,
        // so a test fails or passes by the records alone.
        EXPECT_TRUE(files.dir.write("InstanceTree.bin", std::string(pack.begin(), pack.end())));
        files.reopen();
    }
    // The caller owns the tree that is returned, and the package is left open for further checks.
    InstanceTreeNode* readRecords(const std::vector<u8>& records) {
        replaceRecords(records);
        EXPECT_TRUE(files.package->openForRead(true));
        return files.package->getInstanceTreeReaderStream().readInstanceTree();
    }
    PackageFixture files;
};

TEST_F(StoredTree, RecordsCutShortOrOfUnknownTypeGiveNoTree) {
    struct Row {
        const char* what;
        std::vector<u8> records;
        const char* message;
    };
    // The rows below keep pointers into these two strings, so the strings have to outlive the
    // rows.
    const std::string damaged =
        "package::InstanceTreeReaderStream: Deserialization error: the tree's records are damaged or cut short.";
    const std::string unknown = "package::InstanceTreeReaderStream: Deserialization error: unknown node type!";
    const std::vector<Row> rows = {
        {"children missing", {4, 0, 1, 0, 3, 4, 0, 1, 0, 0}, damaged.c_str()},
        {"child count beyond the data", {4, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, damaged.c_str()},
        {"root cut short", {4, 0}, damaged.c_str()},
        {"unknown node type", {4, 0, 1, 0, 2, 4, 7, 1, 0, 4, 0, 1, 0, 0}, unknown.c_str()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Several rows expect the same message, so without this a row could pass on a message left
        // by the one before.
        files.messages.clear();
        EXPECT_EQ(readRecords(row.records), nullptr);
        EXPECT_TRUE(files.logged(row.message)) << files.log();
        files.package->close();
        // Gives the next row a package that can be opened for writing again.
        files.reopen();
    }
}

TEST_F(StoredTree, SecondReadAndNewerVersionsAreRefused) {
    TreePtr first(readRecords({4, 0, 1, 0, 0}));
    ASSERT_NE(first, nullptr) << files.log();
    InstanceTreeReaderStream& reader = files.package->getInstanceTreeReaderStream();
    // A tree can be read once for each time the reader is initialized.
    EXPECT_EQ(reader.readInstanceTree(), nullptr);
    EXPECT_TRUE(files.logged(
        "package::InstanceTreeReaderStream: Cannot read instance tree: reader closed or tree already read."));

    // Opening and initializing again lifts the refusal of a second read, so that the version is
    // what stops the next one.
    ASSERT_TRUE(reader.open() && reader.initialize());
    // Set after initialize, which takes the version from the manifest and would overwrite this
    // value.
    reader.getImpl()->version = 6;
    EXPECT_EQ(reader.readInstanceTree(), nullptr);
    EXPECT_TRUE(
        files.logged("package::InstanceTreeReaderStream: Cannot read instance tree: tree was encoded by a newer "
                     "version of the QZR Toolkit."));

    // This reader is neither opened nor initialized, so both ways of reading must fail without
    // adding to the log.
    InstanceTreeReaderStream fresh(files.package.get());
    const size_t before = files.messages.size();
    EXPECT_EQ(fresh.readInstanceTree(), nullptr);
    EXPECT_FALSE(fresh.readNode());
    EXPECT_EQ(files.messages.size(), before) << "a reader never initialized is silent";
}

// The manifest names the record version: through the tree asset's node entry, or the older tree asset's.
TEST_F(StoredTree, OlderTreesReadWithTheVersionTheManifestNames) {
    struct Row {
        int version;
        const char* assetType;
        const char* entryType;
    };
    for (const Row& row :
         std::vector<Row>{{1, "Quellmar.Stratolattice.InstanceTreeTree", "Quellmar.Stratolattice.InstanceTreeData"},
                          {2, "Quellmar.Stratolattice.InstanceTree", "Quellmar.Stratolattice.InstanceTreeNodeData"},
                          {4, "Quellmar.Stratolattice.InstanceTreeTree", "Quellmar.Stratolattice.InstanceTreeData"}}) {
        SCOPED_TRACE(row.version);
        replaceRecords(storedTree(row.version));
        ASSERT_TRUE(files.package->openForRead(false));
        // The manifest is replaced between opening the package and initializing the reader, as the
        // reader looks up the version when it is initialized.
        Manifest& manifest = files.impl().manifest;
        manifest.clear();
        TypeSet types;
        // An entry of the same class but another type comes first. A lookup by class alone would
        // take version 9 instead of the row's.
        types.addTypeSetEntry({"Quellmar.Stratolattice.InstanceTreeNode", "Other.Type", 9});
        types.addTypeSetEntry({"Quellmar.Stratolattice.InstanceTreeNode", row.entryType, row.version});
        core::UTF8String id;
        ASSERT_TRUE(manifest.addTypeSet(types, id));
        // An asset of another type refers to the same type set and is listed first, so the reader
        // must find the tree by its asset type.
        manifest.addAssetEntry(AssetEntry("Other.bin", "other", "Quellmar.Stratolattice.FragmentList", 0, 0, id));
        manifest.addAssetEntry(AssetEntry("InstanceTree.bin", "tree", row.assetType, 0, 0, id));
        InstanceTreeReaderStream& reader = files.package->getInstanceTreeReaderStream();
        ASSERT_TRUE(reader.open() && reader.initialize()) << files.log();
        EXPECT_EQ(reader.getImpl()->version, row.version);
        const TreePtr root(reader.readInstanceTree());
        ASSERT_NE(root, nullptr) << files.log();
        EXPECT_EQ(InstanceTreeAlgorithm::size(*root), 4);
        const InstanceTreeNode* geometry = InstanceTreeAlgorithm::getNode(*root, path({0}));
        // The entries come back in the order in which they are stored, not sorted.
        EXPECT_EQ(entriesOf(geometry), (std::vector<u32>{7, 3}));
        EXPECT_TRUE(geometry->isVisible());
        // Database ids are expected from records newer than version 2; for versions 1 and 2 the id
        // stays 0.
        EXPECT_EQ(geometry->getDatabaseID(), row.version > 2 ? 10u : 0u);
        unsigned entry = 0;
        EXPECT_TRUE(InstanceTreeAlgorithm::getNode(*root, path({1, 0}))->getCameraInstanceEntry(entry));
        EXPECT_EQ(entry, 2u);
        files.package->close();
        files.reopen();
    }
}

TEST(FragmentStream, ReaderStatesAndMissingEntries) {
    PackageFixture files;
    ASSERT_TRUE(files.package->openForWrite(false, Package::CompressionDefault));
    ASSERT_TRUE(files.package->close());
    files.reopen();
    ASSERT_TRUE(files.package->openForRead(false));
    // Lowers the threshold to the most detailed level, so that the message about closing a closed
    // reader is recorded.
    files.package->getLogger()->setLevel(core::LogSeverity::Trace);
    // A separate reader on the same package, so its states start from closed whatever the
    // package's own reader has done.
    FragmentReaderStream reader(files.package.get());
    EXPECT_TRUE(reader.close());
    EXPECT_TRUE(files.logged(
        "package::FragmentReaderStream: Attempting to close Fragment reader, but reader is already closed."));
    ASSERT_TRUE(reader.open()) << files.log();
    // Opening an open reader is refused without a message, so the number of messages must stay the
    // same.
    const size_t before = files.messages.size();
    EXPECT_FALSE(reader.open());
    EXPECT_EQ(files.messages.size(), before);
    Fragment f;
    EXPECT_FALSE(reader.readFragment(0, f)) << "not initialized";
    ASSERT_TRUE(reader.initialize());
    EXPECT_FALSE(reader.initialize());
    // The reader is initialized now, but the package was written without fragments, so there is no
    // entry 0.
    EXPECT_FALSE(reader.readFragment(0, f));
    EXPECT_TRUE(reader.close());
}

TEST(FragmentStream, FlushThatCannotWriteItsListsFailsTheClose) {
    PackageFixture files;
    ASSERT_TRUE(files.package->openForWrite(true, Package::CompressionDefault));
    // A folder with the name of the temporary file keeps the stream from being opened for writing.
    std::filesystem::create_directory(files.dir.file("GeometryMetadata.tmp"));
    FragmentWriterStream& fragments = files.package->getFragmentWriterStream();
    EXPECT_FALSE(fragments.flushFragments());
    EXPECT_TRUE(files.logged("package::FragmentWriterStream: Could not open geometry metadata stream."));
    // The failure is remembered: neither a second flush nor the close may turn it into a success.
    EXPECT_FALSE(fragments.flushFragments()) << "the failure is reported again";
    EXPECT_FALSE(files.package->close());
    // The failed flush must not leave its temporary fragment list behind.
    EXPECT_FALSE(std::filesystem::exists(files.dir.file("FragmentList.tmp")));
}

// Each file that a flush writes, made impossible by a folder of its name: the package's close is false.
TEST(FragmentStream, FailedRepackOrListMakesTheCloseFalse) {
    for (const char* blocked : {"0.pf", "GeometryMetadata.pf", "FragmentList.pack"}) {
        SCOPED_TRACE(blocked);
        PackageFixture files;
        ASSERT_TRUE(files.package->openForWrite(true, Package::CompressionDefault));
        writeTriangle(files.package->getGeometryWriterStream(), "g", 1);
        TreePtr root(InstanceTreeNode::createRoot(nullptr));
        root->createGeometryNode(nullptr)->addFragment("g", "", IdentityTransform());
        files.package->getInstanceTreeWriterStream().writeInstanceTree(*root);
        // The folder has to be there before the close, since that is when the flush writes these
        // files.
        std::filesystem::create_directory(files.dir.file(blocked));
        EXPECT_FALSE(files.package->close()) << files.log();
        EXPECT_NE(files.log().find(files.dir.file(blocked)), std::string::npos) << "the log names the file\n"
                                                                                << files.log();
        // The failure is reported by the first close; the package then counts as closed.
        EXPECT_TRUE(files.package->close()) << "a second close has nothing left to do";
    }
}

}  // namespace
}  // namespace quellmar::stratolattice::test
