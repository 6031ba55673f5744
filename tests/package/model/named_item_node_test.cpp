/*
 * Checks a tree of named nodes, in which groups hold children and leaves hold an unsigned value.
 * Nodes are created through their parent and handled as raw pointers, and a tree is released by
 * one destroyRoot call on its root.
 */
#include <stratolattice/package/model/named_item_node.h>

#include <gtest/gtest.h>

namespace {

using namespace quellmar::stratolattice;
using package::INamedItemNode;

// The fixed last byte keeps the result from being nil even when the first byte is 0.
core::UUID makeUUID(u8 first) {
    std::array<u8, 16> bytes{};
    bytes[0] = first;
    bytes[15] = 0xEE;
    return core::UUID(bytes);
}

TEST(NamedItemNode, RootIsAnUnnamedGroup) {
    INamedItemNode* root = INamedItemNode::createRoot();
    EXPECT_EQ(root->getName(), "");
    EXPECT_TRUE(root->getUUID().isNil());
    EXPECT_FALSE(root->isLeaf());
    EXPECT_EQ(root->getChildCount(), 0u);
    // A marker value: asking a group for a value fails and leaves the argument as it was.
    unsigned value = 3;
    EXPECT_FALSE(root->getValue(value));
    EXPECT_EQ(value, 3u);
    EXPECT_TRUE(INamedItemNode::destroyRoot(root));
}

TEST(NamedItemNode, GroupsHoldChildrenInOrderAndLeavesHoldValues) {
    INamedItemNode* root = INamedItemNode::createRoot();
    INamedItemNode* group = root->createGroupNode("G", makeUUID(1));
    INamedItemNode* a = group->createLeafNode("a", makeUUID(2), 5);
    group->createLeafNode("b", makeUUID(3), 7);
    ASSERT_EQ(group->getChildCount(), 2u);
    INamedItemNode* child = nullptr;
    ASSERT_TRUE(group->getChild(1, child));
    EXPECT_EQ(child->getName(), "b");
    unsigned value = 0;
    EXPECT_TRUE(child->getValue(value));
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(a->getUUID(), makeUUID(2));
    // Indices run from 0 to 1 here, so 2 and -1 are refused, as is any child of a leaf.
    EXPECT_FALSE(group->getChild(2, child));
    EXPECT_FALSE(group->getChild(-1, child));
    EXPECT_FALSE(a->getChild(0, child));

    // A leaf cannot have children and answers with null.
    EXPECT_EQ(a->createLeafNode("x", makeUUID(4), 1), nullptr);
    EXPECT_EQ(a->createGroupNode("x", makeUUID(4)), nullptr);
    // Anything but a root is refused, and the tree stays whole, as the child count shows.
    EXPECT_FALSE(INamedItemNode::destroyRoot(group));
    EXPECT_FALSE(INamedItemNode::destroyRoot(a));
    EXPECT_FALSE(INamedItemNode::destroyRoot(nullptr));
    EXPECT_EQ(group->getChildCount(), 2u);
    EXPECT_TRUE(INamedItemNode::destroyRoot(root));
}

TEST(NamedItemNode, DeepChainsNeedNoRecursion) {
    INamedItemNode* root = INamedItemNode::createRoot();
    INamedItemNode* node = root;
    // Each group becomes the parent of the next, so destroying the tree with one stack frame per
    // level could exhaust the stack.
    for (int i = 0; i < 100000; ++i) node = node->createGroupNode("n", makeUUID(0));
    node->createLeafNode("end", makeUUID(9), 1);
    EXPECT_TRUE(INamedItemNode::destroyRoot(root));
}

}  // namespace
