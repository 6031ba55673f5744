#pragma once

#include <stratolattice/package/packfile/package_stream.h>

#include "geometry/model/line_set.h"
#include "geometry/model/mesh.h"
#include "geometry/model/point_set.h"

#include <vector>

namespace quellmar::stratolattice::package::entries {

// The three geometry entries of a pack: a mesh entry is one codec stream; lines and points are tables of
// little-endian fields followed by raw arrays.
inline constexpr const char* kGeometryEntryClass = "Quellmar.Stratolattice.Geometry";
inline constexpr int kMeshVersion = 1;
/// Lines of width 1 are written as version 2, others as version 3, which adds the width.
inline constexpr int kLinesVersionUnitWidth = 2;
inline constexpr int kLinesVersionWithWidth = 3;
inline constexpr int kPointsVersion = 1;
/// The first version of each kind (mesh, lines, points) that this library cannot read.
inline constexpr int kFirstUnreadableVersion[3] = {2, 4, 2};

/// The codec's error of the last mesh entry, 0 when it was stored.
struct MeshEntryResult {
    u32 codecError = 0;
    /// For each part vertex, its place in the stored order; empty when the order is kept.
    std::vector<u32> vertexOrder;
};

/// Writes one mesh part as a codec stream with `method` (a codec method code). A part that MG2 would not
/// give back within its precision is written with MG1 instead.
MeshEntryResult writeMeshEntry(IPackageWriteStream& pack, geometry::Mesh<float>& part, u32 method);
/// The line width decides the version: see `kLinesVersionUnitWidth`.
void writeLinesEntry(IPackageWriteStream& pack, geometry::LineSetBase& part);
void writePointsEntry(IPackageWriteStream& pack, geometry::PointSetBase& part);
/// The segment count of a line part: one less than the indices of each polyline.
u32 lineSegmentCount(const geometry::LineSetBase& part);

/// A decoded lines or points entry.
struct DecodedSet {
    u32 vertexCount = 0;
    u32 indexCount = 0;
    u32 startCount = 0;
    float lineWidth = 1.0f;
    float pointSize = 0.0f;
    std::vector<float> positions;
    std::vector<float> colors;
    std::vector<u32> indices;
    std::vector<u32> starts;
};

/// Reads a lines entry of version 1, 2 or 3; false for data that ends early, counts beyond the bytes left,
/// an index at or beyond the vertex count, or polyline starts out of order or beyond the indices.
bool readLinesEntry(IPackageReadStream& in, int version, DecodedSet& out);
/// Reads a points entry; false under the same conditions.
bool readPointsEntry(IPackageReadStream& in, DecodedSet& out);

}  // namespace quellmar::stratolattice::package::entries
