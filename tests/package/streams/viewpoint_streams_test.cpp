/*
 * Checks viewpoints and named item trees by writing them, comparing the stored entries byte by
 * byte, and reading them back. A viewpoint is one entry that opens with a mask of the parts it
 * holds; a tree is one entry of node records, each parent ahead of its children. Some tests swap
 * in hand-made entries after the package is closed and before it is opened for reading, to see
 * what the readers drop and what they refuse. Trees are owned by the caller and go back through
 * destroyRoot, including those that readTree returns.
 */
#include <stratolattice/package/streams/named_item_tree_streams.h>
#include <stratolattice/package/streams/viewpoint_streams.h>

#include "package/streams/list_fixture.h"

#include <cstring>
#include <memory>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;
using namespace package;
using core::LogSeverity;
using core::math::Point3;
using core::math::Quaternion;

constexpr const char* kViewpointClass = "Quellmar.Stratolattice.Viewpoint";
constexpr const char* kViewpointType = "Quellmar.Stratolattice.ViewpointDefinition";

// Appends the bytes of `v` as the host holds them, so T must be trivially copyable. The type of
// the argument sets the width, 4 bytes for float and 8 for double, which is why the loops below
// name the type of their values.
template <typename T>
void appendValue(std::vector<u8>& bytes, T v) {
    u8 b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    bytes.insert(bytes.end(), b, b + sizeof(T));
}

TEST(ViewpointStreams, StoreOnlyThePartsOfTheMask) {
    ListFixture fx;
    fx.openWrite(true);
    auto& writer = fx.writer(fx.impl().viewpointWriter);
    unsigned index = 9;
    ASSERT_TRUE(writer.writeViewpoint(ViewpointDefinition(), index));
    EXPECT_EQ(index, 0u);
    ViewpointDefinition boxed;
    boxed.setCameraDefinition(3);
    boxed.setOverrideSet(2);
    const ClipPlane planes[] = {{{0, 0, 1}, 1.0}};
    boxed.setClipPlanes(1, planes);
    // Box and planes share one part of the viewpoint, so this replaces the plane set just before:
    // the entry holds no planes and getNumClipPlanes() reads back as 0.
    boxed.setClipBox({-1, -2, -3}, {1, 2, 3}, {0, 0, 1, 0});
    ASSERT_TRUE(writer.writeViewpoint(boxed, index));
    EXPECT_EQ(index, 1u);
    ViewpointDefinition planar;
    planar.setRenderMode(ViewpointRenderMode{5});
    planar.setPrimitiveDisplayFlags(0x81);
    const core::math::TranslationTransform eye({0, 0, 10});
    planar.setCameraTransform(&eye);
    const ClipPlane two[] = {{{1, 0, 0}, -0.5}, {{0, 1, 0}, 2.0}};
    planar.setClipPlanes(2, two);
    ASSERT_TRUE(writer.writeViewpoint(planar, index));
    EXPECT_EQ(index, 2u);
    ASSERT_TRUE(fx.closePackage()) << fx.log();

    // Mask 49 is 1 + 16 + 32: camera definition, clipping and override set. The bytes after it are
    // camera definition 3, override set 2 and clip mode 1 for a box. The corners follow as six
    // doubles and the rotation as four floats.
    std::vector<u8> box = {49, 3, 2, 1};
    for (const double v : {-1.0, -2.0, -3.0, 1.0, 2.0, 3.0}) appendValue(box, v);
    for (const float v : {0.0f, 0.0f, 1.0f, 0.0f}) appendValue(box, v);
    // Mask 30 is 2 + 4 + 8 + 16: transform, render mode, display flags and clipping. Each plane
    // takes 20 bytes, three floats for the normal and a double for the distance, so the entry has
    // 2 + 24 + 4 + 40 = 70 bytes.
    std::vector<u8> planes2 = {30, 0};  // mask, then the translation's kind and fields
    for (const double v : {0.0, 0.0, 10.0}) appendValue(planes2, v);
    append(planes2, {5, 0x81, 0, 2});  // render mode, flags, plane mode, plane count
    for (const float v : {1.0f, 0.0f, 0.0f}) appendValue(planes2, v);
    appendValue(planes2, -0.5);
    for (const float v : {0.0f, 1.0f, 0.0f}) appendValue(planes2, v);
    appendValue(planes2, 2.0);
    EXPECT_EQ(fx.sideFile("Viewpoints.bin"), listPack(kViewpointClass, kViewpointType, 1, {{0}, box, planes2}));

    fx.openRead();
    auto& reader = fx.reader(fx.impl().viewpointReader);
    ASSERT_EQ(reader.getCount(), 3u);
    ViewpointDefinition back;
    ASSERT_TRUE(reader.readViewpoint(0, back));
    EXPECT_EQ(back.getParts(), 0);
    ASSERT_TRUE(reader.readViewpoint(1, back));
    EXPECT_EQ(back.getParts(), 49);
    EXPECT_EQ(back.getCameraDefinition(), 3u);
    EXPECT_EQ(back.getOverrideSet(), 2u);
    Point3<double> lo, hi;
    Quaternion<float> rotation;
    ASSERT_TRUE(back.getClipBox(lo, hi, rotation));
    EXPECT_EQ(lo, Point3<double>(-1, -2, -3));
    EXPECT_EQ(rotation, Quaternion<float>(0, 0, 1, 0));
    EXPECT_EQ(back.getNumClipPlanes(), 0u);
    // `back` still holds the box from entry 1. Reading replaces the whole definition, so no bit of
    // the old 49 may remain.
    ASSERT_TRUE(reader.readViewpoint(2, back));
    EXPECT_EQ(back.getParts(), 2 | 4 | 8 | 16);
    EXPECT_EQ(back.getRenderMode(), ViewpointRenderMode{5});
    EXPECT_EQ(back.getPrimitiveDisplayFlags(), 0x81);
    ASSERT_NE(back.getCameraTransform(), nullptr);
    EXPECT_EQ(back.getCameraTransform()->transformPoint(Point3<double>(0, 0, 0)), Point3<double>(0, 0, 10));
    ASSERT_EQ(back.getNumClipPlanes(), 2u);
    EXPECT_EQ(back.getClipPlane(0), two[0]);
    EXPECT_EQ(back.getClipPlane(1), two[1]);
    // Past the last entry the read fails and leaves the previous definition in place, here the two
    // planes.
    EXPECT_FALSE(reader.readViewpoint(3, back));
    EXPECT_EQ(back.getNumClipPlanes(), 2u);
}

TEST(ViewpointStreams, RefuseMoreThanTwoHundredFiftyFivePlanesAndClosedWriters) {
    ListFixture fx;
    fx.openWrite(false);
    auto& writer = fx.writer(fx.impl().viewpointWriter);
    ViewpointDefinition crowded;
    const std::vector<ClipPlane> planes(256, ClipPlane({0, 0, 1}, 0.0));
    crowded.setClipPlanes(256, planes.data());
    unsigned index = 42;
    // The limit is tested before anything is stored: `index` stays 42, and the next viewpoint,
    // with exactly 255 planes, still gets index 0.
    EXPECT_FALSE(writer.writeViewpoint(crowded, index));
    EXPECT_EQ(index, 42u);
    EXPECT_TRUE(
        fx.loggedWith("package::ViewpointWriterStream: Could not write viewpoint definition with 256 clip "
                      "planes; at most 255 can be stored.",
                      LogSeverity::Error))
        << fx.log();
    crowded.setClipPlanes(255, planes.data());
    ASSERT_TRUE(writer.writeViewpoint(crowded, index));
    EXPECT_EQ(index, 0u);
    ASSERT_TRUE(writer.close());
    EXPECT_FALSE(writer.writeViewpoint(crowded, index));
    EXPECT_TRUE(
        fx.loggedWith("package::ViewpointWriterStream: Could not write viewpoint definition, stream for "
                      "scene/Viewpoints.bin is closed.",
                      LogSeverity::Error));
    ASSERT_TRUE(fx.closePackage());

    // Counting starts afresh with every package written.
    fx.openWrite(false);
    // The writer is taken again from the fixture after the second openWrite; the reference from
    // the first package is not used any more.
    ASSERT_TRUE(fx.writer(fx.impl().viewpointWriter).writeViewpoint(ViewpointDefinition(), index));
    EXPECT_EQ(index, 0u);
    ASSERT_TRUE(fx.closePackage());
    fx.openRead();
    ViewpointReaderStream closed(fx.package.get());
    ViewpointDefinition v;
    EXPECT_FALSE(closed.readViewpoint(0, v));
    EXPECT_TRUE(fx.loggedWith("package::ViewpointReaderStream: Cannot read viewpoint definitions: reader closed.",
                              LogSeverity::Warning));
}

TEST(ViewpointStreams, UnknownBitsAndClipModesAreDropped) {
    ListFixture fx;
    fx.openWrite(true);
    unsigned index = 0;
    // Gives the package a Viewpoints.bin; its content does not matter, since the whole file is
    // replaced below.
    fx.writer(fx.impl().viewpointWriter).writeViewpoint(ViewpointDefinition(), index);
    ASSERT_TRUE(fx.closePackage());
    // The mask is stored in groups of seven bits: 0xC1, 0x01 is 65 + 128 = 193, or 1 + 64 + 128.
    // Bits 64 and 128 are unknown and dropped, which leaves camera definition 7. The second entry
    // has the unknown clip mode 7 and the third has zero planes; both read successfully, but
    // without a clipping part.
    fx.replaceSideFile("Viewpoints.bin", listPack(kViewpointClass, kViewpointType, 1,
                                                  {{0xC1, 0x01, 7}, {16, 7}, {16, 0, 0}, {16, 0, 3, 0}}));
    fx.openRead();
    auto& reader = fx.reader(fx.impl().viewpointReader);
    ViewpointDefinition v;
    ASSERT_TRUE(reader.readViewpoint(0, v));
    EXPECT_EQ(v.getParts(), 1);
    EXPECT_EQ(v.getCameraDefinition(), 7u);
    ASSERT_TRUE(reader.readViewpoint(1, v));
    EXPECT_EQ(v.getParts(), 0);
    ASSERT_TRUE(reader.readViewpoint(2, v));
    EXPECT_EQ(v.getParts(), 0);
    // Marks the definition before the failing read, to show that a damaged entry changes nothing
    // in it.
    v.setOverrideSet(4);
    EXPECT_FALSE(reader.readViewpoint(3, v));  // three planes announced, none stored
    EXPECT_EQ(v.getOverrideSet(), 4u);
}

core::UUID makeUUID(u8 first) {
    std::array<u8, 16> bytes{};
    bytes[0] = first;
    return core::UUID(bytes);
}

// Builds one stored node: name length, name, 16 UUID bytes of which only the first can be nonzero,
// the leaf flag, and a last number. For a leaf that number is its value, for a group its child
// count. Length and number are single bytes here, so both must stay below 128 to be complete. "G"
// with two children gives 1, 'G', 1, fifteen zeros, 0, 2.
std::vector<u8> nodeRecord(const std::string& name, u8 uuidFirst, bool leaf, u8 value) {
    std::vector<u8> r = {static_cast<u8>(name.size())};
    appendText(r, name);
    r.push_back(uuidFirst);
    r.resize(r.size() + 15, 0);
    append(r, {static_cast<u8>(leaf ? 1 : 0), value});
    return r;
}

// Joins node records into one entry, which is one tree. Nothing separates the records; the reader
// finds their ends from the name lengths and the shape of the tree from the child counts.
std::vector<u8> records(std::initializer_list<std::vector<u8>> parts) {
    std::vector<u8> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

constexpr const char* kTreeClass = "Quellmar.Stratolattice.NamedItemTree";
constexpr const char* kTreeType = "Quellmar.Stratolattice.NamedItemTreeNode";

// Path and file name are passed in here, unlike for the viewpoint streams, and must match those in
// treeReader.
NamedItemTreeWriterStream& treeWriter(ListFixture& fx) {
    return fx.writer(fx.impl().viewpointTreeWriter, "scene/ViewpointTree.bin", "ViewpointTree.bin");
}
NamedItemTreeReaderStream& treeReader(ListFixture& fx) {
    return fx.reader(fx.impl().viewpointTreeReader, "scene/ViewpointTree.bin", "ViewpointTree.bin");
}

TEST(NamedItemTreeStreams, StoreRecordsInPreOrderAndReadTheFirstTree) {
    ListFixture fx;
    fx.openWrite(true);
    INamedItemNode* root = INamedItemNode::createRoot();
    INamedItemNode* group = root->createGroupNode("G", makeUUID(1));
    group->createLeafNode("a", makeUUID(2), 5);
    group->createLeafNode("b", makeUUID(3), 7);
    auto& writer = treeWriter(fx);
    ASSERT_TRUE(writer.writeTree(root));
    INamedItemNode* other = INamedItemNode::createRoot();
    other->createLeafNode("x", makeUUID(9), 1);
    ASSERT_TRUE(writer.writeTree(other));
    // Both trees are destroyed before the package closes, so writeTree must have taken all it
    // needs by the time it returns.
    EXPECT_TRUE(INamedItemNode::destroyRoot(root));
    EXPECT_TRUE(INamedItemNode::destroyRoot(other));
    ASSERT_TRUE(fx.closePackage()) << fx.log();

    // The root comes first with an empty name and one child, then "G" with two, then its leaves in
    // the order they were created.
    const auto first = records({nodeRecord("", 0, false, 1), nodeRecord("G", 1, false, 2), nodeRecord("a", 2, true, 5),
                                nodeRecord("b", 3, true, 7)});
    const auto second = records({nodeRecord("", 0, false, 1), nodeRecord("x", 9, true, 1)});
    EXPECT_EQ(fx.sideFile("ViewpointTree.bin"), listPack(kTreeClass, kTreeType, 1, {first, second}));

    fx.openRead();
    // Two trees are stored, but readTree gives the first: its only child is "G", not "x".
    INamedItemNode* back = treeReader(fx).readTree();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->getChildCount(), 1u);
    INamedItemNode* g = nullptr;
    ASSERT_TRUE(back->getChild(0, g));
    EXPECT_EQ(g->getName(), "G");
    EXPECT_EQ(g->getUUID(), makeUUID(1));
    ASSERT_EQ(g->getChildCount(), 2u);
    INamedItemNode* b = nullptr;
    ASSERT_TRUE(g->getChild(1, b));
    unsigned value = 0;
    EXPECT_TRUE(b->getValue(value));
    EXPECT_EQ(value, 7u);
    EXPECT_TRUE(INamedItemNode::destroyRoot(back));
}

TEST(NamedItemTreeStreams, StoredRootNamesDropAndBadTreesReadAsNull) {
    // The root record must be a group, and every announced child must be there. "children missing"
    // announces two and holds one. "huge child count" continues the 0x80 of the record with four
    // more bytes, which makes 15 * 2^28 = 4026531840 children with nothing behind them. A name or
    // UUID stored for the root is no error; it is dropped.
    const struct {
        const char* name;
        std::vector<std::vector<u8>> entries;
        bool reads;
    } rows[] = {
        {"named root", {records({nodeRecord("R", 4, false, 1), nodeRecord("a", 1, true, 3)})}, true},
        {"leaf first", {nodeRecord("a", 1, true, 3)}, false},
        {"children missing", {records({nodeRecord("", 0, false, 2), nodeRecord("a", 1, true, 3)})}, false},
        {"huge child count", {records({nodeRecord("", 0, false, 0x80), {0x80, 0x80, 0x80, 0x0F}})}, false},
        {"no entry", {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ListFixture fx;
        fx.openWrite(true);
        // Taking the writer is enough to get a ViewpointTree.bin that can be replaced; no tree is
        // written.
        treeWriter(fx);
        ASSERT_TRUE(fx.closePackage());
        fx.replaceSideFile("ViewpointTree.bin", listPack(kTreeClass, kTreeType, 1, row.entries));
        fx.openRead();
        INamedItemNode* tree = treeReader(fx).readTree();
        EXPECT_EQ(tree != nullptr, row.reads);
        if (tree != nullptr) {
            EXPECT_EQ(tree->getName(), "");
            EXPECT_TRUE(tree->getUUID().isNil());
            EXPECT_EQ(tree->getChildCount(), 1u);
            INamedItemNode::destroyRoot(tree);
        }
    }
}

TEST(NamedItemTreeStreams, EmptyWriterStillListsItsTypeAndReadsAsNull) {
    ListFixture fx;
    fx.openWrite(false);
    treeWriter(fx);
    ASSERT_TRUE(fx.closePackage());
    TypeSet types;
    AssetEntry asset;
    ASSERT_TRUE(fx.package->getAssetEntry(core::UTF8String("scene/ViewpointTree.bin"), asset));
    // The type is found by way of the asset: its entry names a type set, whose first entry must
    // carry class, type and version 1 even though no tree was stored.
    ASSERT_TRUE(fx.package->getTypeSet(asset.getLinkedTypeSetID(), types));
    TypeSetEntry type;
    ASSERT_TRUE(types.getTypeSetEntry(0, type));
    EXPECT_EQ(type, TypeSetEntry(kTreeClass, kTreeType, 1));
    fx.openRead();
    EXPECT_EQ(treeReader(fx).readTree(), nullptr);
}

TEST(NamedItemTreeStreams, DeepChainsRoundTripWithoutRecursion) {
    ListFixture fx;
    fx.openWrite(false);
    INamedItemNode* root = INamedItemNode::createRoot();
    INamedItemNode* node = root;
    // Each group is the only child of the one before. Writing, reading and destroying must all
    // cope with this depth, where one call per level could exhaust the stack.
    for (int i = 0; i < 100000; ++i) node = node->createGroupNode("n", makeUUID(0));
    node->createLeafNode("end", makeUUID(1), 99);
    auto& writer = treeWriter(fx);
    ASSERT_TRUE(writer.writeTree(root));
    EXPECT_TRUE(INamedItemNode::destroyRoot(root));
    ASSERT_TRUE(writer.close());
    EXPECT_FALSE(writer.writeTree(root));
    EXPECT_TRUE(
        fx.loggedWith("package::NamedItemTreeWriterStream: Could not write named item tree, stream for "
                      "scene/ViewpointTree.bin is closed.",
                      LogSeverity::Error));
    ASSERT_TRUE(fx.closePackage());

    fx.openRead();
    INamedItemNode* back = treeReader(fx).readTree();
    ASSERT_NE(back, nullptr);
    int depth = 0;
    // getChild moves `n` down one level and returns false at the leaf, which ends the loop. The
    // count is 100000 groups plus the leaf, without the root.
    for (INamedItemNode* n = back; n->getChild(0, n);) ++depth;
    EXPECT_EQ(depth, 100001);
    EXPECT_TRUE(INamedItemNode::destroyRoot(back));
}

}  // namespace
