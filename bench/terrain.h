#pragma once

#include "harness.h"

#include <stratolattice/geometry/geometry_writer_stream.h>

#include <cstdint>
#include <string>
#include <vector>

// The terrain: one height field of quads, two triangles each, on a raster of 1, with noisy heights, the
// normals of those heights and UVs across the field, written as one mesh and read back part by part.
namespace bench {

using Method = quellmar::stratolattice::package::GeometryWriterStream::CompressionLevel;

struct HeightField {
    std::uint32_t columns;
    std::uint32_t rows;
    std::uint32_t seed;

    std::uint32_t vertexCount() const { return (columns + 1) * (rows + 1); }
    std::uint32_t triangleCount() const { return columns * rows * 2; }
    float height(std::uint32_t i, std::uint32_t j) const;
};

/// The host's arrays of a height field: vertex (i, j) is number j * (columns + 1) + i at x = i, y = j.
struct TerrainArrays {
    explicit TerrainArrays(const HeightField& field);
    std::uint64_t bytes() const;

    HeightField field;
    std::vector<float> positions;  // 3 a vertex
    std::vector<float> normals;    // 3 a vertex
    std::vector<float> uvs;        // 2 a vertex
    std::vector<std::uint32_t> indices;
};

/// How a terrain is stored: the mesh method and, when `faces` is not 0, that many topology faces, each a run
/// of consecutive triangles.
struct TerrainOptions {
    Method method = Method::CompressionRaw;
    std::uint32_t faces = 0;
};

/// Writes the terrain as the package `file` with one fragment, timing from the package's construction to
/// the return of its close.
void writeTerrain(const TerrainArrays& terrain, const std::string& file, const TerrainOptions& options,
                  Stopwatch& watch, Failure& failure);

/// Reads the package back, timing from the package's construction until every array (and topology body)
/// has been handed out, and checks every vertex, triangle and face against the host's arrays.
void readTerrain(const TerrainArrays& terrain, const std::string& file, const TerrainOptions& options, Stopwatch& watch,
                 Failure& failure);

}  // namespace bench
