/*
 * Writes one scene with meshes, lines, points, materials, an instance tree, cameras, lights, sets,
 * viewpoints and metadata, and turns a package read back into one text. The writing half hands
 * names and entry numbers from step to step: the tree uses the camera and light entries, and a
 * viewpoint uses camera definition 0 and override set 0, so the order in writeFullScene matters.
 * The reading half opens the readers first and then appends section after section to one stream.
 * Large arrays shrink to digests and refusals become words, so two packages can be compared as
 * strings.
 */
#include "package/faults/full_scene.h"

#include <stratolattice/stratolattice.h>

#include <cstring>
#include <iomanip>
#include <memory>
#include <sstream>
#include <vector>

namespace quellmar::stratolattice::test {

using namespace package;
using core::math::IdentityTransform;
using core::math::Point3;
using core::math::TranslationTransform;
using core::math::UnitVector3;
using core::math::Vector3;

namespace {

constexpr u32 kGrid = 6;  // cells a side of every mesh

// A wavy grid of (kGrid + 1)^2 vertices with normals, UVs and colours; `topology` adds one face of all.
bool writeGrid(GeometryWriterStream& g, const char* name, GeometryWriterStream::CompressionLevel level, bool topology) {
    g.setMeshCompressionLevel(level);
    const u32 side = kGrid + 1;
    // With kGrid 6 this announces 49 vertices and 36 * 6 = 216 indices, which is what the loops
    // below write.
    bool ok = g.beginMesh(name, side * side, kGrid * kGrid * 6, true, true, true);
    for (u32 i = 0; i < side; ++i) {
        for (u32 j = 0; j < side; ++j) {
            // The call stands left of && ok, so it still runs after an earlier refusal, and one
            // false stays to the end. Heights cycle through 0, 0.125 and 0.25: i = 2, j = 4 gives
            // 8 % 3 = 2, so 0.25.
            ok = g.writeVertexPosition(0.25f * i, 0.25f * j, 0.125f * ((i * j) % 3)) && ok;
            ok = g.writeVertexNormal(0.0f, 0.6f, 0.8f) && ok;
            ok = g.writeVertexUV(i / float(kGrid), j / float(kGrid), 0) && ok;
            ok = g.writeVertexColor(1.0f, 0.5f, 0.25f, 1.0f) && ok;
        }
    }
    if (topology) ok = g.beginTopologyFace("top") && ok;
    for (u32 i = 0; i < kGrid; ++i) {
        for (u32 j = 0; j < kGrid; ++j) {
            const u32 a = i * side + j;
            // Vertices lie row by row, so a + side is the neighbour in the next row. For i = 1, j
            // = 2, a is 9 and the cell splits into 9, 16, 10 and 10, 16, 17.
            ok = g.writeTriangle(a, a + side, a + 1) && g.writeTriangle(a + 1, a + side, a + side + 1) && ok;
            // The face takes the first triangle of each cell, 36 of the 72.
            if (topology) ok = g.writeTopologyTriangle(a, a + side, a + 1) && ok;
        }
    }
    if (topology) {
        ok = g.writeTopologyFacePlaneGeometry({0, 0, 0}, {0, 0, 1}) && g.endTopologyFace() && ok;
        ok = g.beginTopologyEdge("rim") && g.writeTopologyEdgeIndex(0) && g.writeTopologyEdgeIndex(1) && ok;
        ok = g.writeTopologyEdgeLineGeometry({0, 0, 0}, {1, 0, 0}) && g.endTopologyEdge() && ok;
    }
    return g.endMesh(false) && ok;
}

// A mesh of noise that deflate cannot shrink much, so that the geometry fills several packs.
bool writeNoise(GeometryWriterStream& g, const char* name, u32 state) {
    constexpr u32 kTriangles = 2000;
    g.setMeshCompressionLevel(GeometryWriterStream::CompressionRaw);
    // No vertex is shared, so 2000 triangles need 6000 vertices and 6000 indices. Three floats a
    // position make 72,000 bytes, against the 8192 that writeFullScene passes to
    // setMaxPackFileSize.
    bool ok = g.beginMesh(name, 3 * kTriangles, 3 * kTriangles, false, false, false);
    // state is the function's own copy, so each mesh starts from its seed. The u32 arithmetic
    // wraps by definition, and the shift drops the low bits, which repeat with short periods in a
    // generator modulo a power of two.
    const auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 8; };
    for (u32 v = 0; v < 3 * kTriangles; ++v) {
        ok =
            g.writeVertexPosition(float(next() % 1000) / 7, float(next() % 1000) / 11, float(next() % 1000) / 13) && ok;
    }
    for (u32 t = 0; t < 3 * kTriangles; t += 3) ok = g.writeTriangle(t, t + 1, t + 2) && ok;
    return g.endMesh(false) && ok;
}

bool writeLinesAndPoints(GeometryWriterStream& g) {
    // Four vertices and five indices: the polylines 0, 1, 2 and 2, 3 share vertex 2, which makes 3
    // + 2 = 5. These counts have to change together with the polylines below.
    bool ok = g.beginLinesDouble("edge", 4, 5, true, 2.0f);
    for (int i = 0; i < 4; ++i) {
        ok = g.writeVertexPosition(1e6 + i, 0.5 * i, 0.0) && g.writeVertexColor(0.1f * i, 0, 0, 1) && ok;
    }
    ok = g.beginPolyline() && g.writePolylineIndex(0) && g.writePolylineIndex(1) && g.writePolylineIndex(2) && ok;
    ok = g.endPolyline() && g.beginPolyline() && g.writePolylineIndex(2) && g.writePolylineIndex(3) && ok;
    ok = g.endPolyline() && g.endLines() && ok;
    ok = g.beginPoints("dots", 3, 3, false, 4.0f) && ok;
    for (int i = 0; i < 3; ++i) ok = g.writeVertexPosition(float(i), 1.0f, -1.0f) && ok;
    return g.endPoints() && ok;
}

core::UTF8String material(float red, float opacity, const char* texture) {
    SimpleMaterial m;
    m.setColor(SimpleMaterial::ColorType::Diffuse, {red, 0.4f, 0.2f, 1.0f});
    m.setScalarProperty(SimpleMaterial::ScalarType::Opacity, opacity);
    // The flag follows from the opacity: wood with 1.0 leaves it off, glass with 0.3 turns it on.
    m.setFlag(SimpleMaterial::FlagType::Transparent, opacity < 1.0f);
    if (texture != nullptr) m.setTextureMap(SimpleMaterial::TextureType::Diffuse, texture);
    return m.toJSON();
}

bool writeMaterials(Package& p, const std::string& texture) {
    MaterialWriterStream& m = p.getMaterialWriterStream();
    // The wood material refers to the texture by this second path, so both strings have to stay
    // equal.
    bool ok = m.addTexture(texture, "textures/wood.png");
    ok = m.writeSingleMaterial(material(0.8f, 1.0f, "textures/wood.png"), "wood") && ok;
    return m.writeSingleMaterial(material(0.2f, 0.3f, nullptr), "glass") && ok;
}

bool writeTree(Package& p, unsigned camera, unsigned light) {
    InstanceTree root(InstanceTreeNode::createRoot(nullptr));
    // Fragments name their geometry by the strings given to beginMesh, beginLinesDouble and
    // beginPoints, so a renamed mesh has to be renamed here too.
    const char* meshes[] = {"raw", "mg1", "mg2"};
    InstanceTreeNode* group = root->createInnerNode(nullptr);
    group->setDatabaseID(7);
    for (int i = 0; i < 3; ++i) {
        const TranslationTransform place(Vector3<double>(2.0 * i, 0, 0));
        InstanceTreeNode* node = group->createGeometryNode(&place);
        // Yields 100, 101 and 102. writeSets refers to these numbers and to the group's 7.
        node->setDatabaseID(100 + i);
        node->addFragment(meshes[i], i < 2 ? "wood" : "glass", place);
    }
    for (const char* noise : {"noise 1", "noise 2", "noise 3"}) {
        group->createGeometryNode(nullptr)->addFragment(noise, "wood", IdentityTransform());
    }
    InstanceTreeNode* other = root->createGeometryNode(nullptr);
    other->setVisible(false);
    other->addFragment("edge", "wood", IdentityTransform());
    other->addFragment("dots", "glass", TranslationTransform(Vector3<double>(0, 0, 5)));
    // Both entries come from writeCamerasAndLights, which therefore has to run before this
    // function.
    root->createCameraNode(nullptr)->setCameraInstance(camera, IdentityTransform());
    root->createLightNode(nullptr)->setLightInstance(light, TranslationTransform(Vector3<double>(0, 0, 9)));
    p.getInstanceTreeWriterStream().writeInstanceTree(*root);
    return true;
}

bool writeCamerasAndLights(Package& p, unsigned& camera, unsigned& light) {
    const CameraDefinition lens({-5, -5, 3}, {1, 1, 0}, UnitVector3<float>(0, 0, 1), 45.0f, 1.5f, 1.0f,
                                ICameraDefinition::Perspective);
    const LightDefinition lamp({0, 0, 10}, UnitVector3<float>(0, 0, -1), Color(1, 0.5f, 1), 2.0f, 45.0f, 0.0f,
                               ILightDefinition::Point);
    unsigned second = 0;
    bool ok = p.getCameraDefinitionWriterStream().writeCameraDefinition(lens, camera);
    ok = p.getCameraDefinitionWriterStream().writeCameraDefinition(CameraDefinition(ICameraDefinition::Orthographic),
                                                                   second) &&
         ok;
    return p.getLightDefinitionWriterStream().writeLightDefinition(lamp, light) && ok;
}

bool writeSets(Package& p) {
    SetWriterStream& sets = p.getSetWriterStream();
    sets.beginSet("walls");
    for (const u64 id : {100, 102, 7}) sets.addDatabaseId(id);
    sets.endSet();
    OverrideSetWriterStream& overrides = p.getOverrideSetWriterStream();
    overrides.beginSet();
    overrides.setDefaultOverrideMaterial("glass", true);
    overrides.setDefaultFlags(2);
    overrides.beginMaterialOverrides();
    overrides.addMaterialOverride(101, "wood");
    overrides.endMaterialOverrides();
    overrides.beginFlagOverrides();
    overrides.addFlagOverride(100, 4);
    overrides.endFlagOverrides();
    // The entry is not handed on; writeViewpoints counts on this first override set being number
    // 0.
    u32 index = 0;
    return overrides.endSet(index);
}

bool writeViewpoints(Package& p) {
    ViewpointDefinition view;
    view.setCameraDefinition(0);
    view.setOverrideSet(0);
    view.setClipBox({-1, -2, -3}, {1, 2, 3}, {0, 0, 1, 0});
    unsigned first = 0, second = 0;
    bool ok = p.getViewpointWriterStream().writeViewpoint(view, first);
    ok = p.getViewpointWriterStream().writeViewpoint(ViewpointDefinition(), second) && ok;
    const NamedTree root(INamedItemNode::createRoot());
    INamedItemNode* group = root->createGroupNode("floor 1", core::UUID());
    // Leaves carry the entries that writeViewpoint stored, hence the viewpoints are written before
    // their tree.
    group->createLeafNode("front", core::UUID(), first);
    root->createLeafNode("plain", core::UUID(), second);
    return p.getViewpointTreeWriterStream().writeTree(root.get()) && ok;
}

void writeMetadata(Metadata& m) {
    m.setDistanceUnit("mm");
    // The ü lies outside ASCII and takes two bytes in UTF-8, so the text also shows whether the
    // encoding survives the round trip.
    m.setStringProperty("project", "Brücke");
    m.setNumberProperty("load", 2.5);
    m.setBooleanProperty("checked", true);
    m.setGeoReference({8.5, 47.3, 400}, {0, 0, 0});
}

}  // namespace

bool writeFullScene(Package& package, const std::string& texture) {
    writeMetadata(package.getMetadata());
    bool ok = writeMaterials(package, texture);
    GeometryWriterStream& g = package.getGeometryWriterStream();
    g.setMaxPackFileSize(8192);
    ok = writeGrid(g, "raw", GeometryWriterStream::CompressionRaw, true) && ok;
    ok = writeGrid(g, "mg1", GeometryWriterStream::CompressionMG1, false) && ok;
    ok = writeGrid(g, "mg2", GeometryWriterStream::CompressionMG2, false) && ok;
    // Different seeds give three distinct meshes. Within this line a refused mesh skips the ones
    // after it, unlike between the lines.
    ok = writeNoise(g, "noise 1", 12345) && writeNoise(g, "noise 2", 678) && writeNoise(g, "noise 3", 9) && ok;
    ok = writeLinesAndPoints(g) && ok;
    unsigned camera = 0, light = 0;
    ok = writeCamerasAndLights(package, camera, light) && ok;
    ok = writeTree(package, camera, light) && ok;
    ok = writeSets(package) && ok;
    return writeViewpoints(package) && ok;
}

namespace {

// The value of `count` items of `T` as text that changes with any bit; "-" for none.
template <typename T>
std::string digest(const T* values, u64 count) {
    // Null and empty stay apart: null gives "-", while a valid pointer with count 0 gives "0:" and
    // the start value.
    if (values == nullptr) return "-";
    u64 hash = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    // Hashes the raw bytes in memory order with wrapping 64-bit arithmetic, so the order of the
    // values counts too. This needs element types without padding, and the result depends on the
    // machine's byte order.
    for (u64 i = 0; i < count * sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return std::to_string(count) + ":" + std::to_string(hash);
}

void put(std::ostream& out, const core::math::IAffineTransform* t) {
    if (t == nullptr) {
        out << " T-";
        return;
    }
    // One probe point stands for the transform: the identity gives 1 2 3 and a shift by 2 in x
    // gives 3 2 3. A point at the origin would hide scaling and rotation.
    const Point3<double> p = t->transformPoint(Point3<double>(1, 2, 3));
    out << " T(" << p.x << " " << p.y << " " << p.z << ")";
}

void putArrays(std::ostream& out, GeometryReaderStream& g) {
    const u64 n = g.readVertexCount();
    // Counts are in values, not vertices: three per position and normal, four per colour, two per
    // UV. An array the reader returns as null shows as "-".
    out << " v" << digest(g.readVertexPositions(), 3 * n) << " n" << digest(g.readVertexNormals(), 3 * n) << " c"
        << digest(g.readVertexColors(), 4 * n) << " i" << digest(g.readIndices(), g.readIndexCount());
    for (u32 c = 0; c < g.readVertexUVSetCount(); ++c) out << " uv" << digest(g.readVertexUVs(c), 2 * n);
    out << " w" << g.readLineWidth() << " s" << g.readPointSize();
}

void readGeometry(std::ostream& out, Package& p, const Fragment& f) {
    GeometryReaderStream& g = p.getGeometryReaderStream();
    const PackFileReference& ref = f.getGeometryReference();
    // The fragment's kind is found by trying: the first begin call that succeeds picks the branch,
    // and only that branch's end call follows. Geometry that none of them accepts leaves "no
    // geometry" in the text.
    if (g.beginMesh(ref.getManifestID(), ref.getIndex())) {
        out << " mesh";
        putArrays(out, g);
        g.endMesh();
    } else if (g.beginLines(ref.getManifestID(), ref.getIndex())) {
        out << " lines";
        putArrays(out, g);
        // Starts at 1 and stops at the first index that beginPolyline refuses, at the latest after
        // 15.
        for (u32 k = 1; k < 16 && g.beginPolyline(k); ++k) putArrays(out, g);
        g.endLines();
    } else if (g.beginPoints(ref.getManifestID(), ref.getIndex())) {
        out << " points";
        putArrays(out, g);
        g.endPoints();
    } else {
        out << " no geometry";
    }
}

void readFragments(std::ostream& out, Package& p) {
    FragmentReaderStream& fragments = p.getFragmentReaderStream();
    const u32 count = fragments.getFragmentCount();
    out << "fragments " << count << "\n";
    // The full count is already in the text; the cap of 64 bounds the work when a damaged package
    // claims a huge number. The caps of 16 further down do the same.
    for (u32 i = 0; i < count && i < 64; ++i) {
        Fragment f;
        if (!fragments.readFragment(i, f)) {
            out << " refused\n";
            continue;
        }
        const BoundingBox<double>& box = f.getBoundingBoxd();
        out << " " << f.getMaterialID() << " e" << f.getMaterialEntry() << " d" << f.getDatabaseID() << " vis"
            << f.isVisible() << " type" << int(f.getGeometryType()) << " prims" << f.getPrimitiveCount() << " topo"
            << f.getTopologyIndex() << " box " << box.getMin().x << " " << box.getMax().z;
        put(out, f.getTransform());
        readGeometry(out, p, f);
        const int topology = f.getTopologyIndex();
        if (topology >= 0) {
            const std::string body = p.getTopologyReaderStream().getTopologyJSON(topology).string();
            out << " topology " << digest(body.data(), body.size());
        }
        out << "\n";
    }
}

// The instance tree in pre-order, walked with an explicit stack.
void readInstanceTree(std::ostream& out, Package& p) {
    // root owns the tree; the stack holds bare pointers that stay valid only as long as it lives.
    InstanceTree root(p.getInstanceTreeReaderStream().readInstanceTree());
    out << "tree" << (root ? "" : " refused") << "\n";
    std::vector<std::pair<const InstanceTreeNode*, int>> stack;
    if (root) stack.emplace_back(root.get(), 0);
    while (!stack.empty()) {
        // Copies the pair, since a reference into the vector would dangle after pop_back.
        const auto [node, depth] = stack.back();
        stack.pop_back();
        // 99 is a marker outside the entries this scene uses, and it remains when a getter stores
        // nothing.
        unsigned camera = 99, light = 99;
        node->getCameraInstanceEntry(camera);
        node->getLightInstanceEntry(light);
        out << std::string(depth, ' ') << "node " << int(node->getNodeType()) << " d" << node->getDatabaseID() << " vis"
            << node->isVisible() << " frags" << node->getFragmentEntryCount() << " cam" << camera << " light" << light;
        put(out, node->getLocalTransform());
        out << "\n";
        // Children go on the stack last to first, so the first is popped next and pre-order holds.
        // Comparing before decrementing makes an unsigned counter work: three children give 2, 1,
        // 0, and none gives no round.
        for (unsigned i = node->getChildCount(); i-- > 0;) {
            InstanceTreeNode* child = nullptr;
            if (node->getChild(i, child)) stack.emplace_back(child, depth + 1);
        }
    }
}

void readDefinitions(std::ostream& out, Package& p) {
    CameraDefinitionReaderStream& cameras = p.getCameraDefinitionReaderStream();
    for (u32 i = 0; i < cameras.getCameraDefinitionCount() && i < 16; ++i) {
        std::unique_ptr<CameraDefinition> c(cameras.readCameraDefinition(i));
        // std::to_string prints six decimals whatever the stream's precision, so a field of view
        // of 45 reads 45.000000.
        out << "camera "
            << (c ? std::to_string(c->getFOV()) + " " + std::to_string(c->getTargetPosition().x) : "refused") << "\n";
    }
    LightDefinitionReaderStream& lights = p.getLightDefinitionReaderStream();
    for (u32 i = 0; i < lights.getLightDefinitionCount() && i < 16; ++i) {
        std::unique_ptr<LightDefinition> l(lights.readLightDefinition(i));
        out << "light " << (l ? std::to_string(l->getIntensity()) : "refused") << "\n";
    }
    for (CameraAndLightInstanceReaderStream* s :
         {&p.getCameraInstanceReaderStream(), &p.getLightInstanceReaderStream()}) {
        for (u32 i = 0; i < s->getInstanceCount() && i < 16; ++i) {
            std::unique_ptr<Instance> instance(s->readInstance(i));
            out << "instance";
            if (instance) out << " " << instance->getDefinitionEntry() << " vis" << instance->isVisible();
            if (instance) put(out, instance->getTransform());
            out << (instance ? "\n" : " refused\n");
        }
    }
}

void readSets(std::ostream& out, Package& p) {
    SetReaderStream& sets = p.getSetReaderStream();
    for (u32 i = 0; i < sets.getSetCount() && i < 16; ++i) {
        // The chain relies on C++17, which evaluates << operands from left to right: beginSet
        // selects the set before its name is read.
        out << "set " << sets.beginSet(i) << " " << sets.getSetName().string();
        for (u32 k = 0; k < sets.getDatabaseIdCount(); ++k) out << " " << sets.getDatabaseId(k);
        out << "\n";
    }
    OverrideSetReaderStream& overrides = p.getOverrideSetReaderStream();
    for (u32 i = 0; i < overrides.getSetCount() && i < 16; ++i) {
        // Reset for each set, so that a value left from the previous one cannot appear when a
        // getter stores nothing.
        u32 material = 0, flags = 0;
        bool flag = false;
        // Each getter fills its variables before the << after it prints them, again by the
        // left-to-right order. Its own result is printed as well, so a missing default differs
        // from a stored zero.
        out << "override " << overrides.beginSet(i) << " " << overrides.getDefaultOverrideMaterial(material, flag)
            << material << flag << " " << overrides.getDefaultFlags(flags) << flags;
        u64 id = 0;
        for (u32 k = 0; overrides.getMaterialOverride(k, id, material); ++k) out << " m" << id << ":" << material;
        for (u32 k = 0; overrides.getFlagOverride(k, id, flags); ++k) out << " f" << id << ":" << flags;
        out << "\n";
    }
}

void readViewpoints(std::ostream& out, Package& p) {
    ViewpointReaderStream& viewpoints = p.getViewpointReaderStream();
    for (u32 i = 0; i < viewpoints.getCount() && i < 16; ++i) {
        ViewpointDefinition v;
        // readViewpoint fills v before the getters to its right run. The unary plus promotes small
        // integers, so that a value of character size prints as a number.
        out << "viewpoint " << viewpoints.readViewpoint(i, v) << " " << +v.getParts() << " " << +v.getCameraDefinition()
            << " " << +v.getOverrideSet() << "\n";
    }
    const NamedTree root(p.getViewpointTreeReaderStream().readTree());
    out << "viewpoint tree" << (root ? "" : " refused") << "\n";
    std::vector<std::pair<INamedItemNode*, int>> stack;
    if (root) stack.emplace_back(root.get(), 0);
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        unsigned value = 99;
        node->getValue(value);
        out << std::string(depth, ' ') << node->getName().string() << " " << node->isLeaf() << " " << value << "\n";
        // Reverse order again, so that siblings print in their stored order.
        for (int i = static_cast<int>(node->getChildCount()); i-- > 0;) {
            INamedItemNode* child = nullptr;
            if (node->getChild(i, child)) stack.emplace_back(child, depth + 1);
        }
    }
}

template <typename Reader>
void start(Reader& reader) {
    reader.open();
    reader.initialize();
}

// Opens and initializes every reader that a package opened without loading all left closed.
void openReaders(Package& p) {
    start(p.getFragmentReaderStream());
    start(p.getInstanceTreeReaderStream());
    start(p.getCameraDefinitionReaderStream());
    start(p.getLightDefinitionReaderStream());
    start(p.getCameraInstanceReaderStream());
    start(p.getLightInstanceReaderStream());
    start(p.getSetReaderStream());
    start(p.getOverrideSetReaderStream());
    start(p.getViewpointReaderStream());
    start(p.getViewpointTreeReaderStream());
    start(p.getMaterialReaderStream());
    start(p.getTopologyReaderStream());
    // Only opened, without the initialize that the other readers receive.
    p.getGeometryReaderStream().open();
}

void readDocuments(std::ostream& out, Package& p) {
    MaterialReaderStream& materials = p.getMaterialReaderStream();
    out << "materials " << materials.getMaterialCount() << "\n";
    for (u32 i = 0; i < materials.getMaterialCount() && i < 16; ++i) {
        out << materials.getSingleMaterialId(i).string() << " " << materials.getSingleMaterialJSON(i).string() << "\n";
    }
    out << materials.readMaterialJSON().string() << "\n";
    TopologyReaderStream& topology = p.getTopologyReaderStream();
    out << "topologies " << topology.getTopologyCount() << "\n";
    // Streaming a null character pointer is undefined, hence the "-" in its place.
    const char* metadata = p.getMetadata().toJSON();
    out << "metadata " << (metadata != nullptr ? metadata : "-") << "\n";
    for (int i = 0; i < p.getAssetCount(); ++i) {
        AssetEntry asset;
        p.getAssetEntry(static_cast<u32>(i), asset);
        out << "asset " << asset.getID().string() << " " << asset.getURI().string() << " " << asset.getType().string()
            << " " << asset.size() << "\n";
    }
}

}  // namespace

std::string readFullScene(Package& package) {
    openReaders(package);
    std::ostringstream out;
    // 17 significant digits tell any two different doubles apart, so a change in the last bit of a
    // coordinate shows in the text.
    out << std::setprecision(17);
    readFragments(out, package);
    readInstanceTree(out, package);
    readDefinitions(out, package);
    readSets(out, package);
    readViewpoints(out, package);
    readDocuments(out, package);
    return out.str();
}

}  // namespace quellmar::stratolattice::test
