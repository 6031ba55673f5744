/*
 * Checks the record of a single instance tree node, in both directions. A record holds the
 * transform, the node type, visibility, the database ID and then a part that depends on the type:
 * a child count, a list of fragment IDs or an optional instance entry. Reading needs the version
 * and whether the record is the root's, as neither is in the bytes. It gives one of three results,
 * so a caller can tell an unknown node type from damaged data.
 */
#include <stratolattice/core/transform.h>

#include "package/streams/instance_tree_record.h"
#include "stream_bytes.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::test {
namespace {

using namespace package;
using namespace package::treeformat;
using core::math::TranslationTransform;
using core::math::Vector3;

// The tree is released through destroyRoot on its root, not with delete. The nodes created below
// it are used as plain pointers and never freed one by one.
struct TreeDeleter {
    void operator()(InstanceTreeNode* root) const { InstanceTreeNode::destroyRoot(root); }
};

// The record of `node`: its own fields, with the entries and child count of `entries`.
std::vector<u8> recordBytes(const InstanceTreeNode& node, const NodeRecord& entries) {
    // Combines two sources, since a node does not supply the entry numbers. Those come from
    // `entries`, while the transform is handed to the writer beside the record.
    NodeRecord record;
    record.nodeType = node.getNodeType();
    record.visible = node.isVisible();
    record.databaseId = node.getDatabaseID();
    record.fragmentIds = entries.fragmentIds;
    record.childCount = entries.childCount;
    record.instanceEntry = entries.instanceEntry;
    record.hasInstanceEntry = entries.hasInstanceEntry;
    return fieldBytes([&](IPackageWriteStream& out) { writeNodeRecord(out, node.getLocalTransform(), record); });
}

TEST(InstanceTreeRecord, CurrentRecordOfEachNodeKind) {
    std::unique_ptr<InstanceTreeNode, TreeDeleter> root(InstanceTreeNode::createRoot(nullptr));
    const TranslationTransform move(Vector3<double>{1, 0, 0});
    InstanceTreeNode* geometry = root->createGeometryNode(nullptr);
    geometry->setDatabaseID(300);
    geometry->setVisible(false);
    InstanceTreeNode* camera = root->createCameraNode(nullptr);
    InstanceTreeNode* light = root->createLightNode(&move);

    NodeRecord inner;
    inner.childCount = 3;
    NodeRecord fragments;
    fragments.fragmentIds = {7, 3};
    NodeRecord withEntry;
    withEntry.hasInstanceEntry = true;
    // Zero is a valid entry, so it needs the flag beside it. The bytes below differ accordingly: 1
    // and a four-byte 0 with the flag set, a single 0 without it.
    withEntry.instanceEntry = 0;
    NodeRecord lightEntry;
    lightEntry.hasInstanceEntry = true;
    lightEntry.instanceEntry = 5;
    std::vector<u8> lightBytes;
    appendTranslation(lightBytes, 1, 0, 0);
    append(lightBytes, {3, 1, 0, 1, 5, 0, 0, 0});

    // Transform kind 4 for the identity, type 0, visible, database ID 0 and three children. The
    // geometry record after it has type 1, is hidden, and stores ID 300 as AC 02, then the
    // fragment count and IDs.
    EXPECT_EQ(recordBytes(*root, inner), (std::vector<u8>{4, 0, 1, 0, 3}));
    EXPECT_EQ(recordBytes(*geometry, fragments), (std::vector<u8>{4, 1, 0, 0xAC, 0x02, 2, 7, 3}));
    EXPECT_EQ(recordBytes(*camera, withEntry), (std::vector<u8>{4, 2, 1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(recordBytes(*camera, NodeRecord()), (std::vector<u8>{4, 2, 1, 0, 0}));
    EXPECT_EQ(recordBytes(*light, lightEntry), lightBytes);
}

TEST(InstanceTreeRecord, ReadsRecordsOfEveryVersion) {
    for (int version : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(version);
        std::vector<NodeRecord> records(4);
        std::vector<ReadResult> results;
        // The records lie one after another with nothing between them, so all four are read in one
        // callback: a wrong length in one spoils the next. Parents come before children: the root
        // with two, a geometry node, an inner node with one child, and its camera.
        readPayload(storedTree(version), [&](IPackageReadStream& in) {
            for (size_t i = 0; i < records.size(); ++i)
                results.push_back(readNodeRecord(in, version, i == 0, records[i]));
        });
        ASSERT_EQ(results, std::vector<ReadResult>(4, ReadResult::Read));
        // Database IDs exist from version 3 on and read as 0 before that. Visibility is stored
        // from version 5 on, and older nodes count as visible.
        const bool ids = version > 2;
        EXPECT_EQ(records[0].childCount, 2u);
        EXPECT_EQ(records[0].databaseId, ids ? 9u : 0u);
        EXPECT_EQ(records[1].nodeType, 1u);
        EXPECT_EQ(records[1].fragmentIds, (std::vector<u32>{7, 3}));
        EXPECT_EQ(records[1].visible, version < 5);
        EXPECT_EQ(records[1].databaseId, ids ? 10u : 0u);
        EXPECT_EQ(records[2].childCount, 1u);
        EXPECT_EQ(records[3].nodeType, 2u);
        EXPECT_TRUE(records[3].hasInstanceEntry);
        EXPECT_EQ(records[3].instanceEntry, 2u);
        EXPECT_TRUE(records[3].visible);
        EXPECT_EQ(records[3].databaseId, ids ? 12u : 0u);
    }
}

TEST(InstanceTreeRecord, UnknownTypeAndDamagedCountsAreTold) {
    struct Row {
        const char* what;
        std::vector<u8> payload;
        ReadResult expected;
    };
    // The overlong count FF FF 03 stands for 65535 fragments with two bytes left, which must be
    // refused rather than believed. The other damaged rows stop inside the list, one byte into the
    // four of the instance entry, and right after the visibility byte.
    const std::vector<Row> rows = {
        {"unknown type", {4, 9, 1, 0, 0, 0, 0}, ReadResult::UnknownType},
        {"list longer than the entry", {4, 1, 1, 0, 0xFF, 0xFF, 0x03, 1, 2}, ReadResult::Damaged},
        {"cut in the list", {4, 1, 1, 0, 3, 1, 2}, ReadResult::Damaged},
        {"cut before the entry", {4, 2, 1, 0, 1, 0}, ReadResult::Damaged},
        {"no kind part", {4, 0, 1}, ReadResult::Damaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        NodeRecord record;
        ReadResult result = ReadResult::Read;
        readPayload(row.payload, [&](IPackageReadStream& in) { result = readNodeRecord(in, 5, false, record); });
        EXPECT_EQ(result, row.expected);
        // No child count may be left behind by a failed read, or a caller could go on to look for
        // children.
        EXPECT_EQ(record.childCount, 0u);
    }
}

}  // namespace
}  // namespace quellmar::stratolattice::test
