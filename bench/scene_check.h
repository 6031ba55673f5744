#pragma once

#include "harness.h"

#include <stratolattice/package/model/fragment.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// What the workloads check in what they read back: every vertex of the height fields, every triangle (as an
// order-free tally), and the face ids of topology bodies.
namespace bench {

struct TerrainArrays;

/// A value in [0, 1) that depends on nothing but its three arguments.
double unitNoise(std::uint32_t seed, std::uint32_t i, std::uint32_t j);

/// The largest difference allowed per coordinate; zero for the lossless methods.
struct Tolerance {
    float position = 0.0f;
    float normal = 0.0f;
    float uv = 0.0f;
};
/// MG2 at its default precisions rounds positions to steps of 1/1024 and UVs to steps of 1/4096. A normal's
/// angle from the smooth normal takes steps of pi/2 * 1/256, and close to it the turn around it takes steps
/// of pi/2: four steps out, that turn alone moves the normal by sin(4 * pi/512) * pi/4, about 0.02.
inline constexpr Tolerance kMG2Tolerance{0.5f / 1024 + 1e-5f, 0.025f, 0.5f / 4096 + 1e-6f};

/// The arrays of one mesh as a reader handed them out; normals and UVs may be null.
struct MeshArrays {
    std::uint32_t vertexCount;
    std::uint32_t indexCount;
    const float* positions;
    const float* normals;
    const float* uvs;
    const std::uint32_t* indices;
};

/// An order-free sum of triangles, each counted from its least vertex so that a rotated triangle counts
/// the same and a flipped one does not.
class TriangleTally {
public:
    void add(std::uint64_t a, std::uint64_t b, std::uint64_t c);
    bool operator==(const TriangleTally&) const = default;

private:
    std::uint64_t count_ = 0;
    std::uint64_t sum_ = 0;
};

/// Checks the parts of a height field against the host's arrays: each vertex is found on the raster by its
/// x and y and must match height, normal and UV; together the parts must hold every triangle exactly once.
class HeightFieldCheck {
public:
    HeightFieldCheck(const TerrainArrays& terrain, Tolerance tolerance);
    void part(const MeshArrays& part, const quellmar::stratolattice::package::Fragment& fragment, Failure& failure);
    void finish(Failure& failure) const;

private:
    bool vertex(const float* p, const float* n, const float* uv, std::uint32_t& id) const;

    const TerrainArrays& terrain_;
    Tolerance tolerance_;
    TriangleTally expected_;
    TriangleTally found_;
    std::vector<std::uint32_t> ids_;
};

/// Adds the numbers of the face ids "f<number>" in a topology body's JSON text.
void collectFaceIds(const std::string& body, std::set<std::uint32_t>& faces);

}  // namespace bench
