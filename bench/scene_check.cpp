/*
 * Compares the meshes a reader hands out with the host's height field arrays. Constructing a
 * HeightFieldCheck tallies the host's triangles; each call of part() then maps the part's vertices
 * to host vertex numbers and adds its triangles, in those numbers, to a second tally. finish()
 * compares the two tallies, so it belongs after the last part. The noise and the face id scan
 * stand apart from that state.
 */
#include "scene_check.h"

#include "terrain.h"

#include <cmath>
#include <cstdlib>

namespace bench {

namespace {

// Every step can be undone (xor with a right shift, product with an odd number), so two different
// inputs never give the same result.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The bound is inclusive, so a tolerance of zero demands equal values; a NaN fails.
bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

}  // namespace

double unitNoise(std::uint32_t seed, std::uint32_t i, std::uint32_t j) {
    const std::uint64_t h = mix((std::uint64_t(seed) << 48) ^ (std::uint64_t(i) << 24) ^ j);
    // The shift leaves 53 bits, which a double holds exactly; dividing by 2^53 keeps even the
    // largest below 1.
    return static_cast<double>(h >> 11) / 9007199254740992.0;
}

void TriangleTally::add(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    // Rotation keeps the winding: (7, 3, 5) becomes (3, 5, 7), while the flipped (7, 5, 3) becomes
    // (3, 7, 5).
    if (b < a && b < c) {
        std::swap(a, b);  // (b, c, a)
        std::swap(b, c);
    } else if (c < a && c < b) {
        std::swap(a, c);  // (c, a, b)
        std::swap(b, c);
    }
    ++count_;
    // Each number has 21 bits, so vertex numbers must stay below 2097152 to keep packed triangles
    // distinct. The sum wraps modulo 2^64, which does not depend on order.
    sum_ += mix(a | (b << 21) | (c << 42));
}

// Keeps a reference to the arrays, so they must outlive the check.
HeightFieldCheck::HeightFieldCheck(const TerrainArrays& terrain, Tolerance tolerance)
    : terrain_(terrain), tolerance_(tolerance) {
    const auto& v = terrain.indices;
    for (std::size_t k = 0; k < v.size(); k += 3) expected_.add(v[k], v[k + 1], v[k + 2]);
}

bool HeightFieldCheck::vertex(const float* p, const float* n, const float* uv, std::uint32_t& id) const {
    const long i = std::lround(p[0]);
    const long j = std::lround(p[1]);
    // The last column and row are valid, as a raster of n quads has n + 1 vertices a side. This
    // must precede the array accesses below.
    if (i < 0 || j < 0 || i > long(terrain_.field.columns) || j > long(terrain_.field.rows)) return false;
    id = static_cast<std::uint32_t>(j * (terrain_.field.columns + 1) + i);
    const float* q = &terrain_.positions[id * 3ull];
    bool ok = near(p[0], q[0], tolerance_.position) && near(p[1], q[1], tolerance_.position) &&
              near(p[2], q[2], tolerance_.position);
    const float* m = &terrain_.normals[id * 3ull];
    for (int k = 0; k < 3 && n != nullptr; ++k) ok = ok && near(n[k], m[k], tolerance_.normal);
    const float* w = &terrain_.uvs[id * 2ull];
    return ok && (uv == nullptr || (near(uv[0], w[0], tolerance_.uv) && near(uv[1], w[1], tolerance_.uv)));
}

void HeightFieldCheck::part(const MeshArrays& part, const quellmar::stratolattice::package::Fragment& fragment,
                            Failure& failure) {
    namespace math = quellmar::stratolattice::core::math;
    if (!failure.check(part.positions != nullptr && part.indices != nullptr && part.normals != nullptr &&
                           part.uvs != nullptr && part.indexCount % 3 == 0,
                       "mesh arrays missing")) {
        return;
    }
    failure.check(fragment.getPrimitiveCount() == part.indexCount / 3, "fragment primitive count");
    const math::IAffineTransform* placement = fragment.getTransform();
    const bool moved = placement != nullptr && placement->type() != math::TransformType::Identity;
    // Maps the part's own vertex numbers to the host's; the triangle loop relies on every entry
    // being set.
    ids_.resize(part.vertexCount);
    for (std::uint32_t k = 0; k < part.vertexCount; ++k) {
        math::Point3<float> p(part.positions[3 * k], part.positions[3 * k + 1], part.positions[3 * k + 2]);
        if (moved) p = placement->transformPoint(p);
        const float world[3] = {p.x, p.y, p.z};
        if (!vertex(world, part.normals + 3 * k, part.uvs + 2 * k, ids_[k])) {
            const float* n = part.normals + 3 * k;
            const float* uv = part.uvs + 2 * k;
            failure.check(false, "vertex " + std::to_string(k) + " (" + std::to_string(world[0]) + " " +
                                     std::to_string(world[1]) + " " + std::to_string(world[2]) + " / " +
                                     std::to_string(n[0]) + " " + std::to_string(n[1]) + " " + std::to_string(n[2]) +
                                     " / " + std::to_string(uv[0]) + " " + std::to_string(uv[1]) +
                                     ") does not match the host's");
            return;
        }
    }
    for (std::uint32_t k = 0; k < part.indexCount; k += 3) {
        const std::uint32_t* t = part.indices + k;
        if (!failure.check(t[0] < part.vertexCount && t[1] < part.vertexCount && t[2] < part.vertexCount,
                           "index beyond the part's vertices")) {
            return;
        }
        // The tally runs on across parts, so a triangle may turn up in any of them.
        found_.add(ids_[t[0]], ids_[t[1]], ids_[t[2]]);
    }
}

void HeightFieldCheck::finish(Failure& failure) const {
    failure.check(found_ == expected_, "the triangles read back differ from those written");
}

void collectFaceIds(const std::string& body, std::set<std::uint32_t>& faces) {
    static const std::string key = "\"id\"";
    // A text scan, not a JSON parse: "id": "f12" adds 12, and values that don't start with f are
    // passed over.
    for (std::size_t at = body.find(key); at != std::string::npos; at = body.find(key, at + 1)) {
        const std::size_t value = body.find_first_not_of(" \t\r\n:", at + key.size());
        if (value != std::string::npos && body.compare(value, 2, "\"f") == 0) {
            faces.insert(static_cast<std::uint32_t>(std::strtoul(body.c_str() + value + 2, nullptr, 10)));
        }
    }
}

}  // namespace bench
