/*
 * Builds polylines as runs of indices over one flat x, y, z array and measures their length and
 * box. Closing a polyline records the current index count, so its indices must be in before the
 * close. The type parameter fixes the stored precision, and a position offered in the other one is
 * dropped.
 */
#include "geometry/model/line_set.h"

#include "geometry/model/part_builder.h"

#include <limits>

namespace quellmar::stratolattice::package::geometry {

using core::math::Vector3;

LineSetBase::LineSetBase(u32 vertexCount, u32 indexCount, bool hasColors, float lineWidth)
    : Geometry(vertexCount, indexCount, false, false, hasColors), lineWidth_(lineWidth) {}

void LineSetBase::addPolyline(const std::vector<u32>& polyline) {
    const u64 before = indices_.size();
    indices_.insert(indices_.end(), polyline.begin(), polyline.end());
    try {
        closePolyline();
    } catch (...) {
        // Only growing the start list can throw here. Shrinking the indices needs no memory, so
        // the rollback cannot run out of it too.
        indices_.resize(before);
        throw;
    }
}

template <typename T>
LineSet<T>::LineSet(u32 vertexCount, u32 indexCount, bool hasColors, float lineWidth)
    : LineSetBase(vertexCount, indexCount, hasColors, lineWidth) {
    positions_.reserve(reservable(vertexCount) * 3);
}

template <typename T>
LineSet<T>::~LineSet() = default;

template <typename T>
void LineSet<T>::addPosition(const Vector3<double>& p) {
    addPosition(p.x, p.y, p.z);
}

template <typename T>
void LineSet<T>::addPosition(double x, double y, double z) {
    if constexpr (std::is_same_v<T, double>) positions_.insert(positions_.end(), {x, y, z});
}

template <typename T>
void LineSet<T>::addPosition(const Vector3<float>& p) {
    addPosition(p.x, p.y, p.z);
}

template <typename T>
void LineSet<T>::addPosition(float x, float y, float z) {
    if constexpr (std::is_same_v<T, float>) positions_.insert(positions_.end(), {x, y, z});
}

template <typename T>
const float* LineSet<T>::getPositions() {
    if constexpr (std::is_same_v<T, float>) return positions_.data();
    return nullptr;
}

template <typename T>
float LineSet<T>::computeWeight() const {
    float sum = 0.0f;
    // With starts 0, 3, 5 the pairs are 0-1, 1-2 and 3-4, so no segment bridges two polylines and
    // a polyline of one index adds nothing.
    for (u64 i = 0; i + 1 < polylineStarts_.size(); ++i) {
        for (u64 j = u64{polylineStarts_[i]} + 1; j < polylineStarts_[i + 1]; ++j) {
            const T* a = positions_.data() + u64{indices_[j - 1]} * 3;
            const T* b = positions_.data() + u64{indices_[j]} * 3;
            const float d = narrowToFloat(Vector3<T>{b[0] - a[0], b[1] - a[1], b[2] - a[2]}.length());
            // Adding d twice rounds after each step, so a single addition of 2 * d could give a
            // slightly different sum.
            sum += d;
            sum += d;
        }
    }
    return sum;
}

template <typename T>
BoundingBox<float> LineSet<T>::computeBoundingBox() const {
    return positionsBox<T>(positions_, std::numeric_limits<float>::max());
}

template class LineSet<float>;
template class LineSet<double>;

}  // namespace quellmar::stratolattice::package::geometry
