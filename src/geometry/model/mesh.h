#pragma once

#include "geometry/model/geometry.h"

namespace quellmar::stratolattice::package::geometry {

/// A triangle mesh: three indices a triangle, and the index of its body in the topology document.
class MeshBase : public Geometry {
public:
    MeshBase() = default;
    MeshBase(u32 vertexCount, u32 indexCount, bool hasNormals, bool hasUVs, bool hasColors)
        : Geometry(vertexCount, indexCount, hasNormals, hasUVs, hasColors) {}

    /// The mesh's topology body, -1 for none.
    i32 getTopologyIndex() const { return topologyIndex_; }
    void setTopologyIndex(i32 index) { topologyIndex_ = index; }
    /// Also refuses an index count that is not a multiple of 3.
    const char* findInconsistency() const override;

protected:
    i32 topologyIndex_ = -1;
};

/// A mesh with positions in single (T = float) or double (T = double) precision. Its parts are always
/// `Mesh<float>`; a double-precision mesh re-centres each part on its own middle (see `getOffset`).
template <typename T>
class Mesh final : public MeshBase {
public:
    Mesh() = default;
    /// Reserves room for the counts given; nothing is added.
    Mesh(u32 vertexCount, u32 indexCount, bool hasNormals, bool hasUVs, bool hasColors);
    ~Mesh() override;

    void addPosition(const core::math::Vector3<double>& p) override;
    void addPosition(double x, double y, double z) override;
    void addPosition(const core::math::Vector3<float>& p) override;
    void addPosition(float x, float y, float z) override;

    u64 getVertexCount() const override { return positions_.size() / 3; }
    /// The positions in single precision. A double-precision mesh converts them once, keeps the copy until a
    /// position is added, and lends it until then.
    const float* getPositions() override;
    /// The positions in the mesh's own precision, x, y, z per vertex.
    const T* getPositionData() const { return positions_.data(); }
    /// Twice the total triangle area.
    float computeWeight() const override;
    BoundingBox<float> computeBoundingBox() const override;
    /// Cuts the index array into consecutive chunks of the largest multiple of 3 not above the maximum.
    bool split(u32 maxIndexCount, TopologyWriterStream* topology) override;
    /// Halves the mesh along the longest axis of its box until every range fits a chunk; reorders the
    /// mesh's own triangles on the way.
    bool splitSpatially(u32 maxIndexCount, TopologyWriterStream* topology) override;

private:
    template <typename U>
    friend class Mesh;
    struct SplitState;
    void buildPart(SplitState& state, u64 first, u64 last, bool replaceTopology);

    std::vector<T> positions_;
    std::vector<float> positionsAsFloat_;
    bool floatCopyValid_ = false;
};

extern template class Mesh<float>;
extern template class Mesh<double>;

}  // namespace quellmar::stratolattice::package::geometry
