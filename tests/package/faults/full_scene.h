#pragma once

#include <stratolattice/package/model/instance_tree_node.h>
#include <stratolattice/package/model/named_item_node.h>
#include <stratolattice/package/package.h>

#include <memory>
#include <string>

namespace quellmar::stratolattice::test {

/// Owns a root of an instance tree, which its destroy call frees.
struct TreeDeleter {
    void operator()(package::InstanceTreeNode* root) const { package::InstanceTreeNode::destroyRoot(root); }
};
using InstanceTree = std::unique_ptr<package::InstanceTreeNode, TreeDeleter>;
/// The same for a named-item tree.
struct NamedTreeDeleter {
    void operator()(package::INamedItemNode* root) const { package::INamedItemNode::destroyRoot(root); }
};
using NamedTree = std::unique_ptr<package::INamedItemNode, NamedTreeDeleter>;

/// Writes a scene that uses every kind of stream into `package`, which is open for writing: meshes under
/// each codec method (one with topology), lines and points, spread over several geometry packs; fragments
/// through an instance tree, cameras and lights with their instances, sets, override sets, viewpoints and
/// their tree, metadata with custom properties, and materials with the texture copied from `texture`.
/// False when any call refused.
bool writeFullScene(package::Package& package, const std::string& texture);

/// Everything that the package's readers give back, as text: equal texts mean equal scenes. Works on any
/// package open for reading, damaged or not; a reader that refuses leaves its refusal in the text.
std::string readFullScene(package::Package& package);

}  // namespace quellmar::stratolattice::test
