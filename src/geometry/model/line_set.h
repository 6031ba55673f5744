#pragma once

#include "geometry/model/geometry.h"

namespace quellmar::stratolattice::package::geometry {

/// Polylines over shared vertices. Polyline i covers the index positions from start i up to start i + 1;
/// the start list begins with 0 and has one element more than there are polylines.
class LineSetBase : public Geometry {
public:
    LineSetBase() = default;
    LineSetBase(u32 vertexCount, u32 indexCount, bool hasColors, float lineWidth);

    /// Ends the polyline that the indices added since the last close form.
    void closePolyline() { polylineStarts_.push_back(static_cast<u32>(indices_.size())); }
    /// Appends the indices of one polyline and closes it; memory that runs out leaves the set as it was.
    void addPolyline(const std::vector<u32>& polyline);
    float getLineWidth() const { return lineWidth_; }
    const u32* getPolylineStarts() const { return polylineStarts_.data(); }
    /// The number of polylines plus one.
    u64 getPolylineStartCount() const { return polylineStarts_.size(); }

protected:
    std::vector<u32> polylineStarts_{0};
    float lineWidth_ = 1.0f;
};

/// A line set with positions in single or double precision; its parts are `LineSet<float>`.
template <typename T>
class LineSet final : public LineSetBase {
public:
    LineSet() = default;
    LineSet(u32 vertexCount, u32 indexCount, bool hasColors, float lineWidth);
    ~LineSet() override;

    void addPosition(const core::math::Vector3<double>& p) override;
    void addPosition(double x, double y, double z) override;
    void addPosition(const core::math::Vector3<float>& p) override;
    void addPosition(float x, float y, float z) override;

    u64 getVertexCount() const override { return positions_.size() / 3; }
    /// The positions of a single-precision set; null for a double-precision one.
    const float* getPositions() override;
    const T* getPositionData() const { return positions_.data(); }
    /// Twice the length of all polylines.
    float computeWeight() const override;
    BoundingBox<float> computeBoundingBox() const override;
    /// Groups whole polylines into parts of at most `maxIndexCount` indices (at least 2). A polyline longer
    /// than that is cut into runs that share their joint vertex, so no segment is lost. `topology` is ignored.
    bool split(u32 maxIndexCount, TopologyWriterStream* topology) override;
    /// The same as `split`.
    bool splitSpatially(u32 maxIndexCount, TopologyWriterStream*) override { return split(maxIndexCount, nullptr); }

private:
    template <typename U>
    friend class LineSet;

    std::vector<T> positions_;
};

extern template class LineSet<float>;
extern template class LineSet<double>;

}  // namespace quellmar::stratolattice::package::geometry
