// A host program that writes a small scene package and reads it back.
//
//   round_trip [FOLDER]
//
// It writes FOLDER/scene.qpk with its side files: three instances of one box, a polyline, a camera, a
// light, two materials and some metadata. Then it opens the package again, checks every result and
// prints what it found. The exit code is 0 when everything came back as written.

#include <stratolattice/stratolattice.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::package;
using core::math::IdentityTransform;
using core::math::Point3;
using core::math::TranslationTransform;
using core::math::UnitVector3;
using core::math::Vector3;

namespace {

// Counts the failed checks of both halves of the program; main turns it into the exit code.
int failures = 0;

// A failed check is printed and counted but does not stop the run, so one run shows every check
// that it reaches. Code after a check therefore can't assume that the condition held.
void check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++failures;
}

// The tree is released as a whole through its root with destroyRoot, not with delete. The
// unique_ptr does this on every return path and skips a null root, which readScene allows for.
struct TreeDeleter {
    void operator()(InstanceTreeNode* root) const { InstanceTreeNode::destroyRoot(root); }
};
using Tree = std::unique_ptr<InstanceTreeNode, TreeDeleter>;

// A unit cube of 8 corners and 12 triangles.
bool writeBox(GeometryWriterStream& geometry) {
    // Corners 0 to 3 go round the face at z = 0, and 4 to 7 repeat them at z = 1, so corner i + 4
    // lies straight above corner i.
    static const float corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                        {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // Each pair of triangles covers one side, wound counterclockwise as seen from outside. For
    // example 0, 2, 1 gives a normal along -z for the bottom, and 4, 5, 6 one along +z for the
    // top.
    static const unsigned faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                          {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    // The counts are declared before the data and have to match the writes below: 8 positions, and
    // 12 triangles of 3 indices for 36. readFragments expects the same two numbers.
    geometry.beginMesh("box", 8, 36, false, false, false);
    for (const auto& c : corners) geometry.writeVertexPosition(c[0], c[1], c[2]);
    for (const auto& f : faces) geometry.writeTriangle(f[0], f[1], f[2]);
    return geometry.endMesh(false);
}

// One polyline of three points, in double precision far from the origin.
bool writeEdge(GeometryWriterStream& geometry) {
    // The end at x = 1e6 + 1 lies far beyond the boxes, so it alone sets the upper x of the world
    // box that readScene compares.
    geometry.beginLinesDouble("edge", 3, 3, false, 2.0f);
    geometry.writeVertexPosition(1e6, 0.0, 0.0);
    geometry.writeVertexPosition(1e6 + 1.0, 0.0, 0.0);
    geometry.writeVertexPosition(1e6 + 1.0, 1.0, 0.0);
    geometry.beginPolyline();
    for (unsigned i = 0; i < 3; ++i) geometry.writePolylineIndex(i);
    geometry.endPolyline();
    return geometry.endLines();
}

// The transparent flag follows from the opacity: 0.3 sets it, 1.0 clears it.
core::UTF8String phong(float r, float g, float b, float opacity) {
    SimpleMaterial material;
    material.setColor(SimpleMaterial::ColorType::Diffuse, {r, g, b, 1.0f});
    material.setScalarProperty(SimpleMaterial::ScalarType::Opacity, opacity);
    material.setFlag(SimpleMaterial::FlagType::Transparent, opacity < 1.0f);
    return material.toJSON();
}

// Returns false at once when the package can't be opened. After that, failed writes are only
// counted by check, and the result is that of the final close.
bool writeScene(const std::string& file) {
    Package package(file.c_str());
    if (!package.openForWrite(false, Package::CompressionDefault)) return false;

    Metadata& metadata = package.getMetadata();
    metadata.setDistanceUnit("m");
    metadata.setStringProperty("project", "round trip");

    GeometryWriterStream& geometry = package.getGeometryWriterStream();
    geometry.setMeshCompressionLevel(GeometryWriterStream::CompressionMG1);
    check(writeBox(geometry), "write the box mesh");
    check(writeEdge(geometry), "write the polyline");

    MaterialWriterStream& materials = package.getMaterialWriterStream();
    check(materials.writeSingleMaterial(phong(0.8f, 0.1f, 0.1f, 1.0f), "red"), "write the red material");
    check(materials.writeSingleMaterial(phong(0.6f, 0.8f, 1.0f, 0.3f), "glass"), "write the glass material");

    // The two write calls fill in these ids, and the camera and light nodes below refer to them,
    // so the definitions have to be written before the tree is built.
    unsigned camera = 0, light = 0;
    const CameraDefinition lens({-5, -5, 3}, {1, 1, 0}, UnitVector3<float>(0, 0, 1), 45.0f, 1.5f, 1.0f,
                                ICameraDefinition::Perspective);
    check(package.getCameraDefinitionWriterStream().writeCameraDefinition(lens, camera), "write the camera");
    const LightDefinition lamp({0, 0, 10}, UnitVector3<float>(0, 0, -1), Color(1, 1, 1), 2.0f, 45.0f, 0.0f,
                               ILightDefinition::Point);
    check(package.getLightDefinitionWriterStream().writeLightDefinition(lamp, light), "write the light");

    // root: three boxes side by side (the last one of glass), the polyline, the camera and the light.
    Tree root(InstanceTreeNode::createRoot(nullptr));
    // The mesh was written once, and each of the three nodes refers to it by name. The offsets in
    // x are 0, 2 and 4, the database ids 100, 101 and 102, and i = 2 is the glass one.
    for (int i = 0; i < 3; ++i) {
        const TranslationTransform place(Vector3<double>(2.0 * i, 0, 0));
        InstanceTreeNode* node = root->createGeometryNode(&place);
        node->setDatabaseID(100 + i);
        node->addFragment("box", i < 2 ? "red" : "glass", place);
    }
    // With the identity transform the polyline stays at its own coordinates. This node, the
    // camera's and the light's bring the root to the six children that readScene expects.
    root->createGeometryNode(nullptr)->addFragment("edge", "red", IdentityTransform());
    root->createCameraNode(nullptr)->setCameraInstance(camera, IdentityTransform());
    root->createLightNode(nullptr)->setLightInstance(light, IdentityTransform());
    package.getInstanceTreeWriterStream().writeInstanceTree(*root);

    return package.close();
}

// Reads every fragment and hands its geometry out; counts meshes and polylines.
void readFragments(Package& package) {
    FragmentReaderStream& fragments = package.getFragmentReaderStream();
    GeometryReaderStream& geometry = package.getGeometryReaderStream();
    const unsigned count = fragments.getFragmentCount();
    // Starting at the count makes a missing glass fragment fail the test below, since the count
    // never equals count - 1.
    unsigned meshes = 0, lines = 0, lastGlass = count;
    for (unsigned i = 0; i < count; ++i) {
        Fragment fragment;
        // A fragment that can't be read is skipped here, but it then adds to neither total and the
        // last check fails.
        if (!fragments.readFragment(i, fragment)) continue;
        const PackFileReference& where = fragment.getGeometryReference();
        // The reference names the geometry by manifest id and index. The end call belongs only to
        // a begin that succeeded, which is why it sits inside the branch.
        if (fragment.getGeometryType() == Fragment::T_Mesh &&
            geometry.beginMesh(where.getManifestID(), where.getIndex())) {
            // The comparison adds 1 or 0. The one stored box is opened again for each of its three
            // instances, so the total is 3 and not 1.
            meshes += geometry.readVertexCount() == 8 && geometry.readIndexCount() == 36;
            geometry.endMesh();
        } else if (fragment.getGeometryType() == Fragment::T_LineSet &&
                   geometry.beginLines(where.getManifestID(), where.getIndex())) {
            lines += geometry.readVertexCount() == 3;
            geometry.endLines();
        }
        if (std::string(fragment.getMaterialID()) == "glass") lastGlass = i;
    }
    // The glass box went into the tree third, before the polyline, yet it is expected at index 3
    // of 4: fragments are not expected in tree order.
    check(lastGlass == count - 1, "the transparent fragment comes last");
    std::printf("     %u fragments: %u boxes, %u polylines\n", count, meshes, lines);
    check(count == 4 && meshes == 3 && lines == 1, "read every fragment and its geometry");
}

bool readScene(const std::string& file) {
    Package package(file.c_str());
    if (!package.openForRead(true)) return false;

    Tree root(package.getInstanceTreeReaderStream().readInstanceTree());
    check(root != nullptr && root->getChildCount() == 6, "read the instance tree of six nodes");
    readFragments(package);

    // One camera and one light were written, so index 0 is the whole list. The unique_ptr owns
    // what the reader returns, and the null test comes before the first use.
    std::unique_ptr<CameraDefinition> camera(package.getCameraDefinitionReaderStream().readCameraDefinition(0));
    check(camera != nullptr && camera->getFOV() == 45.0f, "read the camera");
    std::unique_ptr<LightDefinition> light(package.getLightDefinitionReaderStream().readLightDefinition(0));
    check(light != nullptr && light->getIntensity() == 2.0f, "read the light");

    MaterialReaderStream& materials = package.getMaterialReaderStream();
    // Index 1 is the second material written, so this also checks that materials keep their order.
    check(materials.getMaterialCount() == 2 && materials.getSingleMaterialId(1) == "glass", "read the materials");

    Metadata& metadata = package.getMetadata();
    check(metadata.getDistanceUnit() == "m", "read the distance unit");
    const BoundingBox<double> world = metadata.getWorldBoundingBox();
    std::printf("     world box (%.9g %.9g %.9g) to (%.9g %.9g %.9g)\n", world.getMin().x, world.getMin().y,
                world.getMin().z, world.getMax().x, world.getMax().y, world.getMax().z);
    // 1000001 has an exact double value, so the comparison needs no tolerance.
    check(world.getMax().x == 1e6 + 1.0, "the world box covers every fragment");
    return package.close();
}

}  // namespace

// The package has to be closed by writeScene before readScene opens the same file. Reading is
// tried even when writing failed, and either failure gives exit code 1.
int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const std::string file = folder + "/scene.qpk";
    check(writeScene(file), "write and close the package");
    check(readScene(file), "read and close the package");
    std::printf("%s: %s\n", failures == 0 ? "round trip complete" : "round trip FAILED", file.c_str());
    return failures == 0 ? 0 : 1;
}
