/*
 * Builds small instance trees and checks how nodes are created, addressed, filled, cloned and
 * destroyed. Nodes are made through their parent and found again by a path of child indices, which
 * the algorithm functions walk from the root to find a node, its world transform or its effective
 * visibility. Fragments, cameras and lights are set on leaves, placed in world space by combining
 * the local transforms along that path. The tests work with raw node pointers, which stay usable
 * only until the root is destroyed. A clone is a tree of its own and needs its own `destroyRoot`.
 */
#include <stratolattice/package/model/fragment.h>
#include <stratolattice/package/model/instance.h>
#include <stratolattice/package/model/instance_tree_algorithm.h>
#include <stratolattice/package/model/instance_tree_node.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace quellmar::stratolattice;
using core::math::Point3;
using core::math::TranslationTransform;
using package::Instance;
using package::InstanceTreeAlgorithm;
using package::InstanceTreeNode;
using PathID = InstanceTreeNode::PathID;

// Turns child indices, listed from the root downwards, into a path: {1, 2} is the third child of
// the root's second child and prints as "1:2".
PathID path(std::vector<unsigned> steps) {
    return PathID(steps.data(), static_cast<unsigned>(steps.size()));
}

// Owns the root for the length of a test and requires that destroying it succeeds. It must not be
// copied, since both copies would destroy the same root.
struct Tree {
    InstanceTreeNode* root = InstanceTreeNode::createRoot(nullptr);
    ~Tree() { EXPECT_TRUE(InstanceTreeNode::destroyRoot(root)); }
};

TEST(InstanceTree, RootIsAVisibleInnerNodeWithIdentity) {
    Tree t;
    EXPECT_EQ(t.root->getLocalTransform()->type(), core::math::TransformType::Identity);
    EXPECT_EQ(t.root->getPathID().toString(), "");
    EXPECT_EQ(t.root->getDatabaseID(), 0u);
    EXPECT_TRUE(t.root->isVisible());
    EXPECT_FALSE(t.root->isLeaf());
    // Size counts nodes, including the starting one, while depth counts the steps below it, so a
    // lone root has size 1 and depth 0.
    EXPECT_EQ(InstanceTreeAlgorithm::size(*t.root), 1);
    EXPECT_EQ(InstanceTreeAlgorithm::depth(*t.root), 0);
}

TEST(InstanceTree, ChildrenAreAddressedByTheirPaths) {
    Tree t;
    const TranslationTransform up({0, 0, 1});
    t.root->createInnerNode(nullptr);
    InstanceTreeNode* second = t.root->createInnerNode(&up);
    second->createGeometryNode(nullptr);
    second->createGeometryNode(&up);
    InstanceTreeNode* third = second->createGeometryNode(&up);
    EXPECT_EQ(third->getPathID().toString(), "1:2");
    EXPECT_EQ(InstanceTreeAlgorithm::getNode(*t.root, path({1, 2})), third);
    EXPECT_EQ(InstanceTreeAlgorithm::getNode(*t.root, PathID()), t.root);
    // An index beyond the children yields null, unlike the empty path above, which names the root
    // itself.
    EXPECT_EQ(InstanceTreeAlgorithm::getNode(*t.root, path({1, 9})), nullptr);

    // The caller owns the transform that is returned, hence the `unique_ptr`. The second child and
    // its third child each move by 1 in z, which adds up to 2.
    const std::unique_ptr<core::math::IAffineTransform> world{
        InstanceTreeAlgorithm::makeLocalToWorldTransform(*t.root, third->getPathID())};
    EXPECT_EQ(world->transformPoint(Point3<double>(0, 0, 0)), Point3<double>(0, 0, 2));
    // When a step leads nowhere, the result is not null but the transform gathered so far: only
    // the second child's shift, so z is 1.
    const std::unique_ptr<core::math::IAffineTransform> stopped{
        InstanceTreeAlgorithm::makeLocalToWorldTransform(*t.root, path({1, 9}))};
    EXPECT_EQ(stopped->transformPoint(Point3<double>(0, 0, 0)), Point3<double>(0, 0, 1));
    // The root, two inner nodes and three geometry nodes make 6.
    EXPECT_EQ(InstanceTreeAlgorithm::size(*t.root), 6);
    EXPECT_EQ(InstanceTreeAlgorithm::depth(*t.root), 2);
    EXPECT_EQ(InstanceTreeAlgorithm::depth(*second), 1);
}

// A child copies its parent's flag once, when it is created; later changes to the parent do not
// reach the child's own flag.
TEST(InstanceTree, ChildrenStartWithTheirParentsVisibility) {
    Tree t;
    InstanceTreeNode* group = t.root->createInnerNode(nullptr);
    InstanceTreeNode* before = group->createGeometryNode(nullptr);
    group->setVisible(false);
    InstanceTreeNode* after = group->createGeometryNode(nullptr);
    EXPECT_TRUE(before->isVisible());
    EXPECT_FALSE(after->isVisible());
    // The algorithm takes the ancestors into account, so a node whose own flag is set still counts
    // as hidden below a hidden group. The path {0, 7} names no node and gives false.
    EXPECT_FALSE(InstanceTreeAlgorithm::isVisible(*t.root, *before));
    EXPECT_TRUE(InstanceTreeAlgorithm::isVisible(*t.root, PathID()));
    EXPECT_FALSE(InstanceTreeAlgorithm::isVisible(*t.root, path({0, 7})));
}

// A call that does not suit the kind of node reports false or null and does not throw, so callers
// have to look at the result.
TEST(InstanceTree, NodesRefuseWhatTheirKindDoesNotHold) {
    Tree t;
    const core::math::IdentityTransform identity;
    InstanceTreeNode* leaves[] = {t.root->createGeometryNode(nullptr), t.root->createCameraNode(nullptr),
                                  t.root->createLightNode(nullptr)};
    for (InstanceTreeNode* leaf : leaves) {
        EXPECT_EQ(leaf->createGeometryNode(nullptr), nullptr);
        EXPECT_EQ(leaf->createInnerNode(nullptr), nullptr);
        EXPECT_TRUE(leaf->isLeaf());
    }
    EXPECT_FALSE(t.root->addFragment("g", "m", identity));
    EXPECT_FALSE(t.root->addFragmentEntry(1));
    EXPECT_FALSE(leaves[1]->addFragment("g", "m", identity));
    EXPECT_FALSE(leaves[1]->addFragmentEntry(1));
    EXPECT_FALSE(leaves[1]->addLightInstanceEntry(1));
    // Both entries are accepted, but the getter returns the first one added, 4.
    EXPECT_TRUE(leaves[1]->addCameraInstanceEntry(4));
    EXPECT_TRUE(leaves[1]->addCameraInstanceEntry(5));
    unsigned entry = 0;
    EXPECT_TRUE(leaves[1]->getCameraInstanceEntry(entry));
    EXPECT_EQ(entry, 4u);
    EXPECT_FALSE(leaves[2]->getLightInstanceEntry(entry));
    EXPECT_FALSE(leaves[2]->setCamera(1, *t.root));
    EXPECT_EQ(leaves[2]->getLightInstance(), nullptr);
    EXPECT_FALSE(leaves[0]->setCameraInstance(1, identity));
    EXPECT_FALSE(leaves[0]->getFragmentEntry(0, entry));
    EXPECT_EQ(leaves[0]->getFragment(0), nullptr);

    // Only a root can be destroyed this way; a child or null is refused, and the tree keeps its
    // three children.
    EXPECT_FALSE(InstanceTreeNode::destroyRoot(leaves[0]));
    EXPECT_FALSE(InstanceTreeNode::destroyRoot(nullptr));
    EXPECT_EQ(t.root->getChildCount(), 3u);
}

TEST(InstanceTree, SetGeometryReplacesFragmentsWithOnePlacedInTheWorld) {
    Tree t;
    const TranslationTransform shift({5, 0, 0});
    InstanceTreeNode* group = t.root->createInnerNode(&shift);
    InstanceTreeNode* geo = group->createGeometryNode(&shift);
    geo->setDatabaseID(77);
    // The root is passed so that the node's world transform can be worked out from its path. Each
    // call replaces the fragments already there, so only "second" remains.
    EXPECT_TRUE(geo->setGeometry("first", "a", *t.root));
    EXPECT_TRUE(geo->setGeometry("second", 17u, *t.root));
    ASSERT_EQ(geo->getFragmentCount(), 1u);
    const package::Fragment* f = geo->getFragment(0);
    EXPECT_STREQ(f->getGeometryID(), "second");
    // A material given as a number is stored as its decimal text.
    EXPECT_STREQ(f->getMaterialID(), "17");
    EXPECT_EQ(f->getDatabaseID(), 77u);
    EXPECT_EQ(f->getInstanceNodeID(), geo->getPathID());
    // The group and the node each shift x by 5, so the fragment lies at 10.
    EXPECT_EQ(f->getTransform()->transformPoint(Point3<double>(0, 0, 0)), Point3<double>(10, 0, 0));
    EXPECT_FALSE(group->setGeometry("x", "y", *t.root));
}

TEST(InstanceTree, CamerasAndLightsHoldOneInstanceInWorldSpace) {
    Tree t;
    const TranslationTransform shift({0, 3, 0});
    InstanceTreeNode* camera = t.root->createCameraNode(&shift);
    InstanceTreeNode* light = t.root->createLightNode(nullptr);
    EXPECT_TRUE(camera->setCamera(2, *t.root));
    // A second call replaces the first instance, leaving definition entry 4. `setCamera` derives
    // the placement from the tree, while `setLightInstance` below is handed its transform
    // directly.
    EXPECT_TRUE(camera->setCamera(4, *t.root));
    ASSERT_NE(camera->getCameraInstance(), nullptr);
    EXPECT_EQ(camera->getCameraInstance()->getDefinitionEntry(), 4u);
    EXPECT_EQ(camera->getCameraInstance()->getInstanceNodeID(), camera->getPathID());
    EXPECT_EQ(camera->getCameraInstance()->getTransform()->transformPoint(Point3<double>(0, 0, 0)),
              Point3<double>(0, 3, 0));
    EXPECT_EQ(camera->getLightInstance(), nullptr);
    EXPECT_TRUE(light->setLightInstance(9, shift));
    EXPECT_EQ(light->getLightInstance()->getDefinitionEntry(), 9u);
    light->clearItems();
    EXPECT_EQ(light->getLightInstance(), nullptr);
}

// Copies and assignments must carry the hidden flag along with the entry, path and transform, and
// each copy needs a transform object of its own.
TEST(Instance, CopiesKeepTheVisibilityFlag) {
    const TranslationTransform t({1, 0, 0});
    Instance hidden(3, t, path({0, 1}));
    hidden.setVisible(false);
    const Instance copy(hidden);
    EXPECT_FALSE(copy.isVisible());
    EXPECT_EQ(copy.getDefinitionEntry(), 3u);
    EXPECT_NE(copy.getTransform(), hidden.getTransform());

    // The target starts with an identity transform, so finding a translation afterwards proves
    // that the old one was replaced. Assigning the instance to itself must then keep it.
    Instance shown(1, core::math::IdentityTransform(), PathID());
    shown = hidden;
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(shown.getInstanceNodeID(), path({0, 1}));
    EXPECT_EQ(shown.getTransform()->type(), core::math::TransformType::Translation);
    Instance& self = shown;
    shown = self;
    EXPECT_EQ(shown.getTransform()->type(), core::math::TransformType::Translation);
}

TEST(InstanceTree, CloneCopiesFlagsIdsFragmentsAndInstancesButNotEntries) {
    Tree t;
    t.root->setVisible(false);
    t.root->setDatabaseID(5);
    const TranslationTransform shift({1, 2, 3});
    InstanceTreeNode* group = t.root->createInnerNode(&shift);
    group->setDatabaseID(6);
    InstanceTreeNode* geo = group->createGeometryNode(nullptr);
    // The nodes below the hidden root were created hidden. Setting this one visible makes it
    // differ from its parent, so the clone passes only if it copies each flag and does not rely on
    // inheritance.
    geo->setVisible(true);
    geo->addFragment("g", package::BoundingBox<double>({0, 0, 0}, {1, 1, 1}), "m", shift);
    // The hidden flag and material entry set here are not carried over: the cloned fragment is
    // visible again with entry 0, though its ids, box and transform are kept.
    geo->getFragment(0)->setVisible(false);
    geo->getFragment(0)->setMaterialEntry(8);
    geo->addFragmentEntry(12);
    t.root->createCameraNode(nullptr)->setCameraInstance(7, shift);

    InstanceTreeNode* copy = InstanceTreeNode::cloneTree(*t.root);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getDatabaseID(), 5u);
    // The root, the group, the geometry node and the camera node.
    ASSERT_EQ(InstanceTreeAlgorithm::size(*copy), 4);
    const InstanceTreeNode* g2 = InstanceTreeAlgorithm::getNode(*copy, path({0}));
    EXPECT_EQ(g2->getDatabaseID(), 6u);
    EXPECT_EQ(g2->getLocalTransform()->type(), core::math::TransformType::Translation);
    // The lookup result is held as const here, but `getFragment` is called on a non-const node.
    // The cast is valid because the cloned node itself is not const.
    InstanceTreeNode* geo2 = const_cast<InstanceTreeNode*>(InstanceTreeAlgorithm::getNode(*copy, path({0, 0})));
    EXPECT_TRUE(geo2->isVisible());
    EXPECT_EQ(geo2->getFragmentEntryCount(), 0u);
    ASSERT_EQ(geo2->getFragmentCount(), 1u);
    const package::Fragment* f = geo2->getFragment(0);
    EXPECT_STREQ(f->getGeometryID(), "g");
    EXPECT_STREQ(f->getMaterialID(), "m");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->getMaterialEntry(), 0u);
    EXPECT_EQ(f->getBoundingBoxd(), package::BoundingBox<double>({0, 0, 0}, {1, 1, 1}));
    const InstanceTreeNode* cam = InstanceTreeAlgorithm::getNode(*copy, path({1}));
    ASSERT_NE(cam->getCameraInstance(), nullptr);
    EXPECT_EQ(cam->getCameraInstance()->getDefinitionEntry(), 7u);
    // `Tree` destroys only the original, so the clone has to be released here.
    EXPECT_TRUE(InstanceTreeNode::destroyRoot(copy));
}

// A host may assign a default fragment, which has no transform, through getFragment.
TEST(InstanceTree, CloneGivesAFragmentWithoutTransformTheIdentity) {
    Tree t;
    InstanceTreeNode* geo = t.root->createGeometryNode(nullptr);
    geo->addFragment("g", "m", TranslationTransform({1, 2, 3}));
    *geo->getFragment(0) = package::Fragment();
    // Makes sure the assignment really left the fragment without a transform before the clone is
    // put to the test.
    ASSERT_EQ(geo->getFragment(0)->getTransform(), nullptr);

    InstanceTreeNode* copy = InstanceTreeNode::cloneTree(*t.root);
    const InstanceTreeNode* geo2 = InstanceTreeAlgorithm::getNode(*copy, path({0}));
    ASSERT_EQ(geo2->getFragmentCount(), 1u);
    const core::math::IAffineTransform* transform = const_cast<InstanceTreeNode*>(geo2)->getFragment(0)->getTransform();
    ASSERT_NE(transform, nullptr);
    // The clone supplies an identity where the source has null, so code that reads the cloned
    // fragment's transform finds one. The earlier shift by (1, 2, 3) went with the assignment and
    // does not come back.
    EXPECT_EQ(transform->type(), core::math::TransformType::Identity);
    EXPECT_TRUE(InstanceTreeNode::destroyRoot(copy));
}

// One call per level could exhaust the stack on a chain this long, so creating, measuring,
// finding, cloning and destroying must all loop. The original is destroyed by `Tree` at the end of
// the test.
TEST(InstanceTree, DeepChainsNeedNoRecursion) {
    Tree t;
    InstanceTreeNode* node = t.root;
    for (int i = 0; i < 100000; ++i) node = node->createInnerNode(nullptr);
    // The root adds one to the size but nothing to the depth.
    EXPECT_EQ(InstanceTreeAlgorithm::size(*t.root), 100001);
    EXPECT_EQ(InstanceTreeAlgorithm::depth(*t.root), 100000);
    EXPECT_EQ(InstanceTreeAlgorithm::getNode(*t.root, node->getPathID()), node);
    InstanceTreeNode* copy = InstanceTreeNode::cloneTree(*t.root);
    EXPECT_EQ(InstanceTreeAlgorithm::depth(*copy), 100000);
    EXPECT_TRUE(InstanceTreeNode::destroyRoot(copy));
}

}  // namespace
