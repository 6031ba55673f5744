// Drives the package's writers with a sequence of calls in any order and with any values, then closes the
// package. A close that reports success must leave a package that opens and gives back every camera, light,
// viewpoint and set whose write succeeded; either way no temporary file stays behind.

#include "fuzz_input.h"
#include "package_walk.h"

#include <stratolattice/core/memory_stream.h>
#include <stratolattice/stratolattice.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::package;
using quellmar::stratolattice::fuzz::FuzzInput;

namespace {

namespace fs = std::filesystem;

// Turns one fuzz input into a package write, a close and a check. The entry point draws two flags,
// empties the run's folder and lets one byte per step choose a geometry or a scene call. Both
// kinds act on one WriteRun, which holds the open package, the position in two trees and the
// counts of accepted writes. After the last step an open set is ended, both trees are written and
// the package is closed. Then the folder is searched for temporary files and, after a successful
// close, the archive is read back and its counts compared; a mismatch traps.
const fs::path& folder() {
    // Built once per process. The process id keeps fuzzers that run side by side from deleting
    // each other's files.
    static const fs::path path = fs::temp_directory_path() / ("strato-write-fuzz-" + std::to_string(::getpid()));
    return path;
}

// With three names for up to 256 calls, repeated ids are common, and so are fragments that name a
// geometry or material written earlier, later or not at all.
const char* const kGeometry[] = {"a", "b", "c"};
const char* const kMaterials[] = {"m0", "m1", "m2"};
// The first two differ only in the transparent flag; the third is not JSON, so the material writer
// also meets text it cannot parse.
const char* const kMaterialTexts[] = {
    R"({"userassets":["a"],"materials":{"a":{"transparent":false}}})",
    R"({"userassets":["a"],"materials":{"a":{"transparent":true}}})",
    "not json",
};

// Expected totals for the read-back. Only these four kinds are counted; geometry, materials,
// override sets and the trees are written but not compared.
struct Written {
    u32 cameras = 0, lights = 0, viewpoints = 0, sets = 0;
};

/// The state of one run: the package, the tree being built and what was written.
struct WriteRun {
    Package& p;
    FuzzInput& in;
    // Members are initialized in the order they are declared, so root must stay above current,
    // which takes its pointer, and views above viewGroup. The deleters hand each tree back through
    // its own destroy function.
    std::unique_ptr<InstanceTreeNode, bool (*)(InstanceTreeNode*)> root{InstanceTreeNode::createRoot(nullptr),
                                                                        &InstanceTreeNode::destroyRoot};
    InstanceTreeNode* current = root.get();
    std::unique_ptr<INamedItemNode, bool (*)(INamedItemNode*)> views{INamedItemNode::createRoot(),
                                                                     &INamedItemNode::destroyRoot};
    INamedItemNode* viewGroup = views.get();
    // State of the database id set, which can stay open over many steps. setNamed describes the
    // latest set begun and has a meaning only while inSet is true.
    bool inSet = false, setNamed = false;
    Written written{};

    float f() { return in.number(); }
    const char* geometry() { return kGeometry[in.below(3)]; }
    const char* material() { return kMaterials[in.below(3)]; }
    // Draws a kind first and then only the numbers that kind needs. The caller owns the result and
    // must keep it alive while a node or viewpoint call uses the raw pointer.
    std::unique_ptr<core::math::IAffineTransform> transform() {
        switch (in.below(3)) {
            case 0:
                return std::make_unique<core::math::IdentityTransform>();
            case 1:
                return std::make_unique<core::math::TranslationTransform>(core::math::Vector3<double>(f(), f(), f()));
            default:
                return std::make_unique<core::math::UniformScaleRotationTranslationTransform>(
                    f(), core::math::Quaternion<float>(f(), f(), f(), f()), core::math::Vector3<double>(f(), f(), f()));
        }
    }
};

// Makes one call on the geometry writer, with no check that a mesh, line set or polyline is open,
// so ends without begins and nested begins all occur.
void geometryCall(WriteRun& s, u32 op) {
    GeometryWriterStream& g = s.p.getGeometryWriterStream();
    FuzzInput& in = s.in;
    // Drawn for every op, even those that ignore them, so each geometry step consumes these two
    // values before its own. The counts stay at 0 to 8 vertices and 0 to 12 indices.
    const u32 vertices = in.below(9), indices = in.below(13);
    switch (op) {
        case 0:
            g.beginMesh(s.geometry(), vertices, indices, in.flag(), in.flag(), in.flag());
            break;
        case 1:
            g.beginMeshDouble(s.geometry(), vertices, indices, in.flag(), in.flag(), in.flag());
            break;
        case 2:
            g.beginLines(s.geometry(), vertices, indices, in.flag(), s.f());
            break;
        case 3:
            g.beginPoints(s.geometry(), vertices, indices, in.flag(), s.f());
            break;
        case 4:
            g.writeVertexPosition(s.f(), s.f(), s.f());
            break;
        case 5:
            // The casts select the double overload; without them this would repeat the float call
            // above.
            g.writeVertexPosition(static_cast<double>(s.f()), static_cast<double>(s.f()), static_cast<double>(s.f()));
            break;
        case 6:
            g.writeVertexNormal(s.f(), s.f(), s.f());
            break;
        case 7:
            g.writeVertexUV(s.f(), s.f(), in.below(3));
            break;
        case 8:
            g.writeVertexColor(s.f(), s.f(), s.f(), s.f());
            break;
        case 9:
            // Indices run from 0 to 9 while a mesh declares at most 8 vertices, so a triangle can
            // point past the end: a mesh of 3 vertices may get index 7.
            g.writeTriangle(in.below(10), in.below(10), in.below(10));
            break;
        case 10:
            g.beginPolyline();
            break;
        case 11:
            g.writePolylineIndex(in.below(10));
            break;
        case 12:
            g.endPolyline();
            break;
        case 13:
            g.endMesh(in.flag());
            break;
        case 14:
            g.endLines();
            break;
        case 15:
            g.endPoints();
            break;
        case 16:
            // Opens a face and gives it one triangle. The face stays open until op 17 happens to
            // come, and another may be begun before that.
            g.beginTopologyFace("f"), g.writeTopologyTriangle(in.below(10), in.below(10), in.below(10));
            break;
        case 17:
            g.endTopologyFace();
            break;
        case 18:
            g.beginTopologyEdge("e"), g.writeTopologyEdgeIndex(in.below(10));
            break;
        case 19:
            g.endTopologyEdge();
            break;
        case 20:
            g.setMeshCompressionLevel(static_cast<GeometryWriterStream::CompressionLevel>(in.below(3)));
            break;
        case 21:
            g.setMaxMeshIndex(static_cast<u16>(in.below(12)));
            break;
        default:
            g.setMaxPackFileSize(in.below(4096));
            break;
    }
}

// Makes one call on the other writers or on the trees held in the run. Tree changes stay in memory
// until the entry point writes both trees after the last step.
void sceneCall(WriteRun& s, u32 op) {
    FuzzInput& in = s.in;
    switch (op) {
        case 0:
            s.p.getMaterialWriterStream().writeSingleMaterial(kMaterialTexts[in.below(3)], s.material());
            break;
        case 1: {
            unsigned index = 0;
            const CameraDefinition camera({s.f(), s.f(), s.f()}, {s.f(), s.f(), s.f()}, {s.f(), s.f(), s.f()}, s.f(),
                                          s.f(), s.f(), static_cast<CameraDefinition::Projection>(in.below(3)));
            // The result of the write is added to the count, so a refused camera adds nothing.
            // Lights and viewpoints are counted the same way.
            s.written.cameras += s.p.getCameraDefinitionWriterStream().writeCameraDefinition(camera, index);
            break;
        }
        case 2: {
            unsigned index = 0;
            const LightDefinition light({s.f(), s.f(), s.f()}, {s.f(), s.f(), s.f()}, Color(s.f(), s.f(), s.f()), s.f(),
                                        s.f(), s.f(), static_cast<LightDefinition::LightType>(in.below(4)));
            s.written.lights += s.p.getLightDefinitionWriterStream().writeLightDefinition(light, index);
            break;
        }
        case 3: {
            const auto local = s.transform();
            InstanceTreeNode* node = nullptr;
            switch (in.below(4)) {
                case 0:
                    node = s.current->createInnerNode(local.get());
                    break;
                case 1:
                    node = s.current->createGeometryNode(local.get());
                    break;
                case 2:
                    node = s.current->createCameraNode(local.get());
                    break;
                default:
                    node = s.current->createLightNode(local.get());
                    break;
            }
            // Moving into the new node makes later nodes its children; staying makes them its
            // siblings. The flag is drawn only when a node was created, and op 7 returns to the
            // root.
            if (node != nullptr && in.flag()) s.current = node;
            break;
        }
        case 4:
            s.current->addFragment(s.geometry(), s.material(), *s.transform());
            break;
        case 5:
            s.current->setCameraInstance(in.below(4), *s.transform()),
                s.current->setLightInstance(in.below(4), *s.transform());
            break;
        case 6:
            s.current->setDatabaseID(in.take<u64>()), s.current->setVisible(in.flag());
            break;
        case 7:
            s.current = s.root.get();
            break;
        case 8: {
            SetWriterStream& sets = s.p.getSetWriterStream();
            // A set is begun only when none is open, and its name is chosen then. Later steps of
            // this op add further ids to the same set, with other calls possibly in between.
            if (!s.inSet) s.setNamed = in.flag(), sets.beginSet(s.setNamed ? "set" : ""), s.inSet = true;
            sets.addDatabaseId(in.take<u64>());
            // A set without a name is skipped, by contract.
            if (in.flag()) sets.endSet(), s.inSet = false, s.written.sets += s.setNamed;
            break;
        }
        case 9: {
            OverrideSetWriterStream& o = s.p.getOverrideSetWriterStream();
            // Unlike the id set above, an override set is begun and ended within one step, so none
            // is left open at close.
            o.beginSet();
            o.setDefaultOverrideMaterial(s.material(), in.flag());
            o.setDefaultFlags(in.take<u32>());
            if (in.flag()) o.beginMaterialOverrides(), o.addMaterialOverride(in.take<u64>(), s.material());
            if (in.flag()) o.beginFlagOverrides(), o.addFlagOverride(in.take<u64>(), in.take<u32>());
            u32 index = 0;
            o.endSet(index);
            break;
        }
        case 10: {
            ViewpointDefinition view;
            // The indices 0 to 3 are not tied to what was written, so a viewpoint may refer to a
            // camera or an override set that does not exist.
            view.setCameraDefinition(in.below(4));
            view.setOverrideSet(in.below(4));
            // Held in a local so that the pointer given to the viewpoint stays valid until the
            // write below has returned.
            const auto t = s.transform();
            if (in.flag()) view.setCameraTransform(t.get());
            if (in.flag()) view.setClipBox({s.f(), s.f(), s.f()}, {s.f(), s.f(), s.f()});
            unsigned index = 0;
            s.written.viewpoints += s.p.getViewpointWriterStream().writeViewpoint(view, index);
            break;
        }
        case 11: {
            INamedItemNode* node = in.flag() ? s.viewGroup->createGroupNode("g", core::UUID::generate())
                                             : s.viewGroup->createLeafNode("l", core::UUID::generate(), in.below(4));
            if (node != nullptr && in.flag()) s.viewGroup = node;
            break;
        }
        default: {
            Metadata& m = s.p.getMetadata();
            m.setDistanceUnit(in.flag() ? "m" : "ft");
            m.setNumberProperty("n", s.f());
            m.setWorldUpVector({s.f(), s.f(), s.f()});
            break;
        }
    }
}

// Looks through all subfolders. A folder that cannot be opened yields no items and counts as
// having no leftovers.
bool leftTemporaryFiles() {
    std::error_code error;
    for (const auto& item : fs::recursive_directory_iterator(folder(), error)) {
        const std::string ext = item.path().extension().string();
        if (ext == ".tmp" || ext == ".spool") return true;
    }
    return false;
}

// Opens the archive bytes under the same scene path the writer used, so it must run before the
// folder is removed.
void readBack(const std::vector<u8>& archive, const Written& written, bool loadAll) {
    Package p(core::UTF8String((folder() / "scene.qzr").string().c_str()));
    core::MemDataReadStream stream(archive.data(), archive.size());
    if (!p.openForRead(&stream, loadAll)) __builtin_trap();  // a package reported whole does not open
    const fuzz::WalkCounts read = fuzz::walkPackage(p);
    // Counts must match exactly, in both directions. With two cameras accepted and one refused,
    // reading one or three traps just as an unreadable package does.
    if (read.camerasRead != written.cameras || read.lightsRead != written.lights) __builtin_trap();
    if (read.viewpointsRead != written.viewpoints || read.setsRead != written.sets) __builtin_trap();
    p.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    // Both flags are taken before any step, although loadAll is used only at the end, because the
    // steps may use up the input.
    const bool external = in.flag(), loadAll = in.flag();
    std::error_code error;
    // Clears what an earlier run left, since an old .tmp file would otherwise be blamed on this
    // one.
    fs::remove_all(folder(), error);
    fs::create_directories(folder(), error);
    core::MemDataWriteStream host;
    Written written;
    bool closed = false;
    {
        Package p(core::UTF8String((folder() / "scene.qzr").string().c_str()));
        if (!p.openForWrite(&host, external, Package::CompressionFast)) return 0;
        WriteRun s{p, in};
        // Stops at 256 steps or when the input runs out, which bounds the time of one run.
        for (int calls = 0; calls < 256 && !in.empty(); ++calls) {
            const u8 op = in.byte();
            // The upper half of the byte range goes to scene calls. Byte 127 gives geometry op 127
            // % 23 = 12, endPolyline; byte 130 gives scene op 130 % 13 = 0, a material.
            if (op < 128) {
                geometryCall(s, op % 23);
            } else {
                sceneCall(s, op % 13);
            }
        }
        // Ends a set that the steps left open, so that it is counted like the others before the
        // package closes.
        if (s.inSet) p.getSetWriterStream().endSet(), s.written.sets += s.setNamed;
        p.getInstanceTreeWriterStream().writeInstanceTree(*s.root);
        p.getViewpointTreeWriterStream().writeTree(s.views.get());
        // Copied out because the run ends with this block. The package is destroyed there too,
        // after the run, so the search for temporary files sees the folder as the destructor
        // leaves it.
        written = s.written;
        closed = p.close();
    }
    // Checked whether or not the close succeeded; only the read-back depends on success.
    if (leftTemporaryFiles()) __builtin_trap();
    if (closed) readBack(host.bytes(), written, loadAll);
    fs::remove_all(folder(), error);
    return 0;
}
