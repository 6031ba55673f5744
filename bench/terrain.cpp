/*
 * Generates a noisy height field as plain arrays, writes it as a package with a single mesh, and
 * reads that package back for comparison. The arrays serve both as the writer's input and as the
 * reference for HeightFieldCheck, so writing and reading must be given the same ones. They must
 * also share their options: the method selects the tolerance, and the face count decides whether
 * topology is written and expected. The stopwatch is held while results are checked, so the times
 * cover package work only.
 */
#include "terrain.h"

#include "scene_check.h"

#include <stratolattice/geometry/geometry_reader_stream.h>
#include <stratolattice/geometry/topology_reader_stream.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/fragment_reader_stream.h>
#include <stratolattice/package/streams/instance_tree_writer_stream.h>

#include <cmath>
#include <set>

namespace bench {

namespace pkg = quellmar::stratolattice::package;
namespace math = quellmar::stratolattice::core::math;

// Hills of up to 20 either way plus noise from 0 to 2, so heights run from -20 to 22. The result
// depends only on seed, i and j, which lets the normals recompute neighbouring heights.
float HeightField::height(std::uint32_t i, std::uint32_t j) const {
    const double hills = 20.0 * std::sin(i * 0.011) * std::cos(j * 0.017);
    return static_cast<float>(hills + 2.0 * unitNoise(seed, i, j));
}

TerrainArrays::TerrainArrays(const HeightField& f) : field(f) {
    const std::uint32_t side = f.columns + 1;
    positions.reserve(f.vertexCount() * 3ull);
    normals.reserve(f.vertexCount() * 3ull);
    uvs.reserve(f.vertexCount() * 2ull);
    for (std::uint32_t j = 0; j <= f.rows; ++j) {
        for (std::uint32_t i = 0; i <= f.columns; ++i) {
            positions.insert(positions.end(), {float(i), float(j), f.height(i, j)});
            // Differences between the neighbours on both sides, two raster steps apart, hence the
            // 2 in z and its square, 4, under the root. With dx = 2 and dy = 0 the normal is about
            // (-0.707, 0, 0.707). At the edges the index is clamped, which also keeps the unsigned
            // i - 1 from wrapping at 0.
            const float dx = f.height(i == f.columns ? i : i + 1, j) - f.height(i == 0 ? 0 : i - 1, j);
            const float dy = f.height(i, j == f.rows ? j : j + 1) - f.height(i, j == 0 ? 0 : j - 1);
            const float length = std::sqrt(dx * dx + dy * dy + 4.0f);
            normals.insert(normals.end(), {-dx / length, -dy / length, 2.0f / length});
            // Runs from 0 to 1 inclusive; columns and rows must be at least 1, or this divides 0
            // by 0.
            uvs.insert(uvs.end(), {float(i) / f.columns, float(j) / f.rows});
        }
    }
    indices.reserve(f.triangleCount() * 3ull);
    for (std::uint32_t j = 0; j < f.rows; ++j) {
        for (std::uint32_t i = 0; i < f.columns; ++i) {
            const std::uint32_t a = j * side + i;
            // Both triangles run counterclockwise seen from above and share the diagonal from a +
            // 1 to a + side. With 1000 columns, the quad at i = 0, j = 1 has a = 1001 and gives
            // (1001, 1002, 2002) and (1002, 2003, 2002).
            indices.insert(indices.end(), {a, a + 1, a + side, a + 1, a + side + 1, a + side});
        }
    }
}

std::uint64_t TerrainArrays::bytes() const {
    return (positions.size() + normals.size() + uvs.size()) * sizeof(float) + indices.size() * sizeof(std::uint32_t);
}

namespace {

// Every triangle goes to the mesh once, in index order, with or without faces; with faces it is
// also written to the topology face that is open.
void writeTriangles(pkg::GeometryWriterStream& g, const TerrainArrays& t, std::uint32_t faces) {
    const std::uint32_t triangles = t.field.triangleCount();
    const std::uint32_t* v = t.indices.data();
    if (faces == 0) {
        for (std::uint32_t k = 0; k < triangles; ++k, v += 3) g.writeTriangle(v[0], v[1], v[2]);
        return;
    }
    for (std::uint32_t face = 0; face < faces; ++face) {
        // collectFaceIds() looks for this form of id, so the two must change together.
        g.beginTopologyFace(("f" + std::to_string(face)).c_str());
        // One face's end is the next one's start, so the runs cover all triangles without gap or
        // overlap: 10 triangles in 3 faces give 0-3, 3-6 and 6-10. The product is taken in 64 bits
        // because 5000 faces times a million triangles would overflow 32.
        const std::uint32_t end = static_cast<std::uint32_t>((face + 1ull) * triangles / faces);
        for (std::uint32_t k = static_cast<std::uint32_t>(face * 1ull * triangles / faces); k < end; ++k) {
            g.writeTriangle(v[3 * k], v[3 * k + 1], v[3 * k + 2]);
            g.writeTopologyTriangle(v[3 * k], v[3 * k + 1], v[3 * k + 2]);
        }
        g.endTopologyFace();
    }
}

}  // namespace

void writeTerrain(const TerrainArrays& t, const std::string& file, const TerrainOptions& options, Stopwatch& watch,
                  Failure& failure) {
    // Declared outside the block so that the tree outlives the package and is destroyed off the
    // clock.
    pkg::InstanceTreeNode* root = nullptr;
    watch.start();
    {
        pkg::Package package(file.c_str());
        failure.check(package.openForWrite(false, pkg::Package::CompressionDefault), "terrain: open for write");
        pkg::GeometryWriterStream& g = package.getGeometryWriterStream();
        g.setMeshCompressionLevel(options.method);
        const std::uint32_t vertices = t.field.vertexCount();
        failure.check(g.beginMesh("terrain", vertices, t.field.triangleCount() * 3, true, true, false), "beginMesh");
        for (std::uint32_t k = 0; k < vertices; ++k) {
            g.writeVertexPosition(t.positions[3 * k], t.positions[3 * k + 1], t.positions[3 * k + 2]);
            g.writeVertexNormal(t.normals[3 * k], t.normals[3 * k + 1], t.normals[3 * k + 2]);
            g.writeVertexUV(t.uvs[2 * k], t.uvs[2 * k + 1], 0);
        }
        writeTriangles(g, t, options.faces);
        failure.check(g.endMesh(false), "terrain: endMesh");
        root = pkg::InstanceTreeNode::createRoot(nullptr);
        // The fragment refers to the mesh by name, so this must be the name given to beginMesh.
        root->createGeometryNode(nullptr)->addFragment("terrain", "", math::IdentityTransform());
        package.getInstanceTreeWriterStream().writeInstanceTree(*root);
        failure.check(package.close(), "terrain: close after write");
        // Stops inside the block, which leaves the package's destructor out of the time.
        watch.stop();
    }
    pkg::InstanceTreeNode::destroyRoot(root);
}

void readTerrain(const TerrainArrays& t, const std::string& file, const TerrainOptions& options, Stopwatch& watch,
                 Failure& failure) {
    // Methods other than MG2 get a tolerance of zero and must return equal values.
    const Tolerance tolerance = options.method == Method::CompressionMG2 ? kMG2Tolerance : Tolerance{};
    // Built before the clock starts, as its constructor walks all the host's triangles.
    HeightFieldCheck check(t, tolerance);
    std::set<std::uint32_t> faces;
    watch.start();
    pkg::Package package(file.c_str());
    failure.check(package.openForRead(true), "terrain: open for read");
    pkg::FragmentReaderStream& fragments = package.getFragmentReaderStream();
    pkg::GeometryReaderStream& geometry = package.getGeometryReaderStream();
    const std::uint32_t count = fragments.getFragmentCount();
    for (std::uint32_t k = 0; k < count && !failure.failed(); ++k) {
        pkg::Fragment fragment;
        failure.check(fragments.readFragment(k, fragment), "terrain: readFragment");
        const pkg::PackFileReference& ref = fragment.getGeometryReference();
        failure.check(geometry.beginMesh(ref.getManifestID(), ref.getIndex()), "terrain: beginMesh");
        const MeshArrays part{geometry.readVertexCount(),   geometry.readIndexCount(), geometry.readVertexPositions(),
                              geometry.readVertexNormals(), geometry.readVertexUVs(0), geometry.readIndices()};
        const std::string body =
            options.faces == 0
                ? std::string()
                : package.getTopologyReaderStream().getTopologyJSON(fragment.getTopologyIndex()).string();
        // The clock pauses for the comparison. That has to happen before endMesh, because part
        // holds just pointers to the reader's arrays.
        watch.stop();
        check.part(part, fragment, failure);
        if (options.faces != 0) collectFaceIds(body, faces);
        watch.start();
        geometry.endMesh();
    }
    watch.stop();
    check.finish(failure);
    // The set gathers ids over all parts, so a face split between two parts counts once.
    if (options.faces != 0)
        failure.check(faces.size() == options.faces,
                      "terrain: topology faces read back: " + std::to_string(faces.size()) + " of " +
                          std::to_string(options.faces));
}

}  // namespace bench
