#pragma once

#include "geometry/model/mesh.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quellmar::stratolattice::package::geometry::testing {

using Triangle = std::array<std::array<double, 3>, 3>;

/// A strip of `count` triangles along x, spaced one unit apart, each with its own three vertices, placed
/// at `origin`.
template <typename T>
void addStrip(Mesh<T>& mesh, u32 count, double origin = 0.0) {
    for (u32 t = 0; t < count; ++t) {
        const double x = origin + t;
        const u32 base = static_cast<u32>(mesh.getVertexCount());
        mesh.addPosition(static_cast<T>(x), static_cast<T>(origin), static_cast<T>(origin));
        mesh.addPosition(static_cast<T>(x + 0.5), static_cast<T>(origin), static_cast<T>(origin));
        mesh.addPosition(static_cast<T>(x), static_cast<T>(origin + 0.5), static_cast<T>(origin));
        mesh.addTriangle(base, base + 1, base + 2);
    }
}

/// The triangles of a piece in world space (positions plus offset), sorted, for comparing splits.
inline std::vector<Triangle> worldTriangles(Geometry& g, const double* doublePositions = nullptr) {
    std::vector<Triangle> out;
    const float* p = g.getPositions();
    const auto& o = g.getOffset();
    for (u64 i = 0; i + 2 < g.getIndexCount(); i += 3) {
        Triangle t{};
        for (int k = 0; k < 3; ++k) {
            const u64 v = g.getIndices()[i + k];
            for (int a = 0; a < 3; ++a) {
                const double c = doublePositions != nullptr ? doublePositions[v * 3 + a] : p[v * 3 + a];
                t[k][a] = c + (a == 0 ? o.x : a == 1 ? o.y : o.z);
            }
        }
        out.push_back(t);
    }
    std::sort(out.begin(), out.end());
    return out;
}

/// All parts' world triangles together, sorted.
inline std::vector<Triangle> partTriangles(Geometry& g) {
    std::vector<Triangle> all;
    for (u32 i = 0; i < g.getPartCount(); ++i) {
        const auto part = worldTriangles(*g.getPart(i));
        all.insert(all.end(), part.begin(), part.end());
    }
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace quellmar::stratolattice::package::geometry::testing
