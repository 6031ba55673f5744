/*
 * Generates the crowd from formulas and writes it as a package. The functions outside the unnamed
 * namespace compute a fragment's or a mesh's data from its number alone, and the reader calls them
 * too, so writer and expectation change together. `writeCrowd` stores the materials and meshes
 * first, then builds the host's tree, whose leaves refer to them by name, and finally writes that
 * tree and closes the package.
 */
#include "crowd_scene.h"

#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/materials/material_writer_stream.h>
#include <stratolattice/materials/simple_material.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/instance_tree_writer_stream.h>

#include <cmath>
#include <vector>

namespace bench {

namespace pkg = quellmar::stratolattice::package;
namespace math = quellmar::stratolattice::core::math;

float meshHeight(std::uint32_t mesh, std::uint32_t i, std::uint32_t j) {
    // The remainder runs from 0 to 10, so heights go from 0 to 1.25 in steps of 0.125, which a
    // float holds exactly; the reader relies on that for its equality test. Mesh 2 at i = 1, j = 3
    // gives 32 mod 11 = 10, so 1.25.
    return static_cast<float>(((mesh * 7 + i * 3 + j * 5) % 11) * 0.125);
}

std::string meshName(std::uint32_t mesh) {
    return "mesh" + std::to_string(mesh);
}
std::string materialName(std::uint32_t material) {
    return "material" + std::to_string(material);
}

math::Vector3<double> fragmentTranslation(std::uint32_t f) {
    // Fragments lie in rows of 1,000, and the integer division picks the row. Fragment 12345 lands
    // at x = 3450.5, y = 120.25, z = 4.
    return {(f % 1000) * 10.0 + 0.5, (f / 1000) * 10.0 + 0.25, (f % 7) * 1.0};
}

math::RotationTranslationTransform fragmentTransform(std::uint32_t f) {
    // A quaternion takes half the angle, hence 360 and not 180 under pi. Fragment 90 gets pi/4
    // here, a turn of 90 degrees.
    const float half = static_cast<float>((f % 360) * 3.14159265358979 / 360.0);
    return math::RotationTranslationTransform(math::Quaternion<float>(0.0f, 0.0f, std::sin(half), std::cos(half)),
                                              fragmentTranslation(f));
}

std::array<std::uint32_t, 3> fragmentPath(const CrowdSize& size, std::uint32_t f) {
    // Needs at least 10,000 fragments, or `leaves` is 0 and the divisions fail. In the full crowd
    // there are 100 leaves to a group and fragment 12345 has the path 1, 23, 45; in the tenth
    // there are 10 and it is 12, 34, 5.
    const std::uint32_t leaves = leavesPerGroup(size);
    return {f / (kSubGroups * leaves), (f / leaves) % kSubGroups, f % leaves};
}

namespace {

void writeMesh(pkg::GeometryWriterStream& g, std::uint32_t mesh, Failure& failure) {
    failure.check(g.beginMesh(meshName(mesh).c_str(), kMeshVertices, kMeshTriangles * 3, true, false, false),
                  "beginMesh");
    // Vertices go out row by row, so the one at (i, j) has the number j * 5 + i. The triangles
    // below depend on this order.
    for (std::uint32_t j = 0; j <= kMeshSide; ++j) {
        for (std::uint32_t i = 0; i <= kMeshSide; ++i) {
            g.writeVertexPosition(i * 0.25f, j * 0.25f, meshHeight(mesh, i, j));
            g.writeVertexNormal(0.0f, 0.0f, 1.0f);
        }
    }
    const std::uint32_t side = kMeshSide + 1;
    for (std::uint32_t j = 0; j < kMeshSide; ++j) {
        for (std::uint32_t i = 0; i < kMeshSide; ++i) {
            // `a` is the quad's corner nearest the origin. For i = 1, j = 2 it is 11, giving the
            // triangles 11, 12, 16 and 12, 17, 16. Both run counter-clockwise seen from +z, in
            // agreement with the normals.
            const std::uint32_t a = j * side + i;
            g.writeTriangle(a, a + 1, a + side);
            g.writeTriangle(a + 1, a + side + 1, a + side);
        }
    }
    failure.check(g.endMesh(false), "crowd: endMesh");
}

void writeMaterial(pkg::MaterialWriterStream& w, std::uint32_t k, const CrowdSize& size, Failure& failure) {
    pkg::SimpleMaterial material;
    // The cast comes before the division, which would otherwise be an integer one and give 0 for
    // every k below the count.
    const float shade = static_cast<float>(k) / size.materials;
    material.setColor(pkg::SimpleMaterial::ColorType::Diffuse, {shade, 0.5f, 1.0f - shade, 1.0f});
    if (k % 10 == 9) material.setScalarProperty(pkg::SimpleMaterial::ScalarType::Opacity, 0.5f);
    failure.check(w.writeSingleMaterial(material.toJSON(), materialName(k).c_str()), "writeSingleMaterial");
}

// The host's tree: fragment f under group f / (sub-groups x leaves), sub-group, leaf.
pkg::InstanceTreeNode* buildTree(const CrowdSize& size, const std::vector<std::string>& meshes,
                                 const std::vector<std::string>& materials) {
    pkg::InstanceTreeNode* root = pkg::InstanceTreeNode::createRoot(nullptr);
    const std::uint32_t leaves = leavesPerGroup(size);
    // `f` runs on through all three loops and is never reset, which makes it the fragment's place
    // in tree order, as `fragmentPath` assumes.
    std::uint32_t f = 0;
    for (std::uint32_t a = 0; a < kTopGroups; ++a) {
        pkg::InstanceTreeNode* group = root->createInnerNode(nullptr);
        for (std::uint32_t b = 0; b < kSubGroups; ++b) {
            pkg::InstanceTreeNode* sub = group->createInnerNode(nullptr);
            for (std::uint32_t c = 0; c < leaves; ++c, ++f) {
                pkg::InstanceTreeNode* leaf = sub->createGeometryNode(nullptr);
                // Ids start at 1; the reader subtracts 1 to get back to `f`.
                leaf->setDatabaseID(f + 1);
                leaf->addFragment(meshes[f % size.meshes].c_str(), materials[f % size.materials].c_str(),
                                  fragmentTransform(f));
            }
        }
    }
    return root;
}

}  // namespace

CrowdWrite writeCrowd(const CrowdSize& size, const std::string& file, Failure& failure) {
    // The names are made before the clock starts, so building these strings is not charged to the
    // write.
    std::vector<std::string> meshes, materials;
    for (std::uint32_t m = 0; m < size.meshes; ++m) meshes.push_back(meshName(m));
    for (std::uint32_t k = 0; k < size.materials; ++k) materials.push_back(materialName(k));
    CrowdWrite times;
    pkg::InstanceTreeNode* root = nullptr;
    const auto start = Clock::now();
    {
        pkg::Package package(file.c_str());
        failure.check(package.openForWrite(false, pkg::Package::CompressionDefault), "crowd: open for write");
        for (std::uint32_t k = 0; k < size.materials; ++k)
            writeMaterial(package.getMaterialWriterStream(), k, size, failure);
        for (std::uint32_t m = 0; m < size.meshes; ++m) writeMesh(package.getGeometryWriterStream(), m, failure);
        // Building the tree counts in `whole` but not in `tree`, whose clock starts on the next
        // line.
        root = buildTree(size, meshes, materials);
        const auto tree = Clock::now();
        package.getInstanceTreeWriterStream().writeInstanceTree(*root);
        failure.check(package.close(), "crowd: close after write");
        times.tree = since(tree);
        times.whole = since(start);
    }
    // Past the block, so the package is already closed and destroyed when the nodes go, and
    // freeing them is not timed.
    pkg::InstanceTreeNode::destroyRoot(root);
    return times;
}

}  // namespace bench
