#pragma once

#include "geometry/model/geometry.h"

namespace quellmar::stratolattice::package::geometry {

/// Points with a size; the index array always reads 0, 1, 2, ...
class PointSetBase : public Geometry {
public:
    PointSetBase() = default;
    PointSetBase(u32 vertexCount, u32 indexCount, bool hasColors, float pointSize);

    float getPointSize() const { return pointSize_; }

protected:
    float pointSize_ = 1.0f;
};

/// A point set with positions in single or double precision; its parts are `PointSet<float>`.
template <typename T>
class PointSet final : public PointSetBase {
public:
    PointSet() = default;
    PointSet(u32 vertexCount, u32 indexCount, bool hasColors, float pointSize);
    ~PointSet() override;

    /// Each form of its own precision appends the point's ordinal as an index, then the position.
    void addPosition(const core::math::Vector3<double>& p) override;
    void addPosition(double x, double y, double z) override;
    void addPosition(const core::math::Vector3<float>& p) override;
    void addPosition(float x, float y, float z) override;

    u64 getVertexCount() const override { return positions_.size() / 3; }
    /// The positions of a single-precision set; null for a double-precision one.
    const float* getPositions() override;
    const T* getPositionData() const { return positions_.data(); }
    /// The number of points times twice the point size.
    float computeWeight() const override;
    BoundingBox<float> computeBoundingBox() const override;
    /// Consecutive runs of at most `maxIndexCount` points (at least 1). `topology` is ignored.
    bool split(u32 maxIndexCount, TopologyWriterStream* topology) override;
    bool splitSpatially(u32 maxIndexCount, TopologyWriterStream*) override { return split(maxIndexCount, nullptr); }

private:
    template <typename U>
    friend class PointSet;

    void append(T x, T y, T z);

    std::vector<T> positions_;
};

extern template class PointSet<float>;
extern template class PointSet<double>;

}  // namespace quellmar::stratolattice::package::geometry
