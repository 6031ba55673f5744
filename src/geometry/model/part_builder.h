#pragma once

#include "geometry/model/geometry.h"

#include <limits>
#include <vector>

namespace quellmar::stratolattice::package::geometry {

/// The nearest float to `d`; values beyond the float range saturate at its largest finite values (a plain
/// conversion of them is undefined), infinities and NaN stay what they are.
inline float narrowToFloat(double d) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (d > kMax && d != std::numeric_limits<double>::infinity()) return std::numeric_limits<float>::max();
    if (d < -kMax && d != -std::numeric_limits<double>::infinity()) return std::numeric_limits<float>::lowest();
    return static_cast<float>(d);
}

/// The box of xyz triples in `positions`, from corners started at +-`start`, skipping NaN coordinates, in
/// single precision.
template <typename T>
BoundingBox<float> positionsBox(const std::vector<T>& positions, T start) {
    T lo[3] = {start, start, start};
    T hi[3] = {-start, -start, -start};
    for (u64 i = 0; i < positions.size(); i += 3) {
        for (int a = 0; a < 3; ++a) {
            const T c = positions[i + a];
            if (lo[a] > c) lo[a] = c;
            if (c > hi[a]) hi[a] = c;
        }
    }
    return {core::math::Point3<float>(narrowToFloat(lo[0]), narrowToFloat(lo[1]), narrowToFloat(lo[2])),
            core::math::Point3<float>(narrowToFloat(hi[0]), narrowToFloat(hi[1]), narrowToFloat(hi[2]))};
}

/// Numbers the source vertices that one part uses in order of first use. The tables are sized once per split
/// and never cleared: a stamp tells which entries belong to the part being built.
class VertexCollector {
public:
    explicit VertexCollector(u64 sourceVertexCount) : remap_(sourceVertexCount), stamp_(sourceVertexCount, 0) {}

    /// Starts a new part and takes the vertices of index positions [first, last) in order.
    void collect(const u32* indices, u64 first, u64 last);
    /// Takes the vertices of further index positions into the part being built.
    void add(const u32* indices, u64 first, u64 last);
    /// True when source vertex `v` is one of the part's.
    bool contains(u32 v) const { return v < stamp_.size() && stamp_[v] == mark_; }
    /// The part's number of source vertex `v`; meaningful only when `contains(v)`.
    u32 partVertex(u32 v) const { return remap_[v]; }
    const u32* remap() const { return remap_.data(); }
    /// Source vertex of each part vertex, in part order.
    const std::vector<u32>& newToOld() const { return newToOld_; }

private:
    std::vector<u32> remap_;
    std::vector<u32> stamp_;
    std::vector<u32> newToOld_;
    u32 mark_ = 0;
};

/// The offset of a double-precision part: zero when both corners of the listed positions' box lie within
/// length 1 of the origin, else the box's middle. The box starts at +-`start` and skips NaN coordinates.
core::math::Vector3<double> partOffset(const double* positions, const std::vector<u32>& newToOld, double start);

/// Copies the listed vertices' attributes between pieces, in list order.
struct PartBuilder {
    /// Positions of a single-precision source.
    static void copyPositions(const float* positions, const std::vector<u32>& newToOld, std::vector<float>& out);
    /// Positions of a double-precision source, less `offset`, in single precision.
    static void copyPositions(const double* positions, const std::vector<u32>& newToOld,
                              const core::math::Vector3<double>& offset, std::vector<float>& out);
    /// Colours only (line and point parts).
    static void copyColors(const Geometry& source, const std::vector<u32>& newToOld, Geometry& part);
    /// Normals, every UV channel, colours, W and every UVW channel (mesh parts). An empty channel below a
    /// filled one becomes zeros; empty channels above the last filled one are left out.
    static void copyMeshAttributes(const Geometry& source, const std::vector<u32>& newToOld, Geometry& part);
};

}  // namespace quellmar::stratolattice::package::geometry
