// crowd-memory and stream-memory: the peak resident size of a fresh process that writes a workload.
#include "rows.h"

#include "crowd.h"
#include "terrain.h"

#include <stratolattice/geometry/geometry_reader_stream.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/fragment_reader_stream.h>
#include <stratolattice/package/streams/instance_tree_writer_stream.h>

#include <cstdio>

namespace bench {

namespace {

namespace pkg = quellmar::stratolattice::package;
namespace math = quellmar::stratolattice::core::math;

// 20 million triangles as 200 height fields of 250 x 200 quads, each placed once; the host holds one
// field's arrays at a time.
constexpr std::uint32_t kStreamMeshes = 200;
// Only the third value changes with the mesh, from 100 to 299. The grid stays the same, so
// `checkStream` can take the triangle count of field 0 for all of them.
constexpr HeightField streamField(std::uint32_t mesh) {
    return {250, 200, 100 + mesh};
}

void writeStream(const std::string& file, Failure& failure) {
    pkg::Package package(file.c_str());
    failure.check(package.openForWrite(false, pkg::Package::CompressionDefault), "stream: open for write");
    pkg::GeometryWriterStream& g = package.getGeometryWriterStream();
    pkg::InstanceTreeNode* root = pkg::InstanceTreeNode::createRoot(nullptr);
    for (std::uint32_t m = 0; m < kStreamMeshes; ++m) {
        // Lives for one turn of the loop, so its arrays are freed before the next field is made.
        // Moving it out or collecting the fields would raise the very peak being measured.
        const TerrainArrays t(streamField(m));
        const std::string name = "field" + std::to_string(m);
        failure.check(g.beginMesh(name.c_str(), t.field.vertexCount(), t.field.triangleCount() * 3, true, true, false),
                      "stream: beginMesh");
        // Positions and normals take three numbers a vertex and texture coordinates two: vertex 2
        // starts at 6 in the former and at 4 in the latter.
        for (std::uint32_t k = 0; k < t.field.vertexCount(); ++k) {
            g.writeVertexPosition(t.positions[3 * k], t.positions[3 * k + 1], t.positions[3 * k + 2]);
            g.writeVertexNormal(t.normals[3 * k], t.normals[3 * k + 1], t.normals[3 * k + 2]);
            g.writeVertexUV(t.uvs[2 * k], t.uvs[2 * k + 1], 0);
        }
        for (std::size_t k = 0; k < t.indices.size(); k += 3)
            g.writeTriangle(t.indices[k], t.indices[k + 1], t.indices[k + 2]);
        failure.check(g.endMesh(false), "stream: endMesh");
        // The leaf refers to the mesh by the name given to `beginMesh`. The tree grows along with
        // the meshes but is written only after the last one.
        root->createGeometryNode(nullptr)->addFragment(name.c_str(), "", math::IdentityTransform());
    }
    package.getInstanceTreeWriterStream().writeInstanceTree(*root);
    failure.check(package.close(), "stream: close after write");
    // Freed after the close, the same order as in `writeCrowd`.
    pkg::InstanceTreeNode::destroyRoot(root);
}

// Every fragment's mesh is read back and the triangles add up to the 20 million written.
void checkStream(const std::string& file, Failure& failure) {
    pkg::Package package(file.c_str());
    failure.check(package.openForRead(true), "stream: open for read");
    pkg::FragmentReaderStream& fragments = package.getFragmentReaderStream();
    std::uint64_t triangles = 0;
    for (std::uint32_t k = 0; k < fragments.getFragmentCount() && !failure.failed(); ++k) {
        pkg::Fragment fragment;
        failure.check(fragments.readFragment(k, fragment), "stream: readFragment");
        const pkg::PackFileReference& ref = fragment.getGeometryReference();
        // The fragment's own reference says which pack and entry to open, so this also proves that
        // each reference leads to a mesh.
        failure.check(package.getGeometryReaderStream().beginMesh(ref.getManifestID(), ref.getIndex()),
                      "stream: beginMesh");
        triangles += package.getGeometryReaderStream().readIndexCount() / 3;
        package.getGeometryReaderStream().endMesh();
    }
    // 250 x 200 quads make 100,000 triangles a field, and 200 fields make 20,000,000.
    failure.check(triangles == kStreamMeshes * streamField(0).triangleCount(), "stream: triangles read back");
}

}  // namespace

// This is the child's side of `measureInChild`: on success the workload's number goes to standard
// output, and a failure is told on standard error with exit code 1, which the parent takes as a
// failed measurement.
int measureWorkload(const std::string& name) {
    const std::string sideReads = "side-reads:";
    // Whatever follows the prefix is handed on as the argument, and that function's result becomes
    // the exit code.
    if (name.rfind(sideReads, 0) == 0) return measureSideReads(name.substr(sideReads.size()));
    ScratchFolder folder("memory");
    Failure failure;
    std::uint64_t peak = 0;
    if (name == "crowd") {
        writeCrowd(kCrowd, folder.file("crowd.qpk"), failure);
        // Taken before the package is read back: the high-water mark never falls, so a later
        // reading would include the memory of the check.
        peak = peakResidentBytes();
        readCrowd(kCrowd, folder.file("crowd.qpk"), false, failure);
    } else if (name == "stream") {
        writeStream(folder.file("stream.qpk"), failure);
        peak = peakResidentBytes();
        checkStream(folder.file("stream.qpk"), failure);
    } else {
        failure.check(false, "no memory workload " + name);
    }
    if (failure.failed()) {
        std::fprintf(stderr, "%s\n", failure.message().c_str());
        return 1;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(peak));
    return 0;
}

bool memoryRows() {
    // One `Failure` for each row, so that a child that fails spoils only its own result.
    Failure crowdFailure, streamFailure;
    std::uint64_t crowdPeak = 0, streamPeak = 0;
    std::string error;
    // The error has to be recorded: the peak stays 0 when the child fails, and 0 would meet the
    // target.
    if (!measureInChild("crowd", crowdPeak, error)) crowdFailure.check(false, error);
    // Bytes per fragment: a peak of 1.2e9 bytes over a million fragments gives 1200.
    bool ok = printRow("crowd-memory", double(crowdPeak) / kCrowd.fragments, 1500, crowdFailure);
    if (!measureInChild("stream", streamPeak, error)) streamFailure.check(false, error);
    // In units of a million bytes, so a peak of 50,000,000 gives 50. `printRow` stands before `&&
    // ok` so that the row is printed even if the first one missed.
    return printRow("stream-memory", double(streamPeak) / 1e6, 64, streamFailure) && ok;
}

}  // namespace bench
