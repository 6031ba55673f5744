/*
 * Collects points one at a time and cuts the finished set into smaller single-precision parts. The
 * adders pass coordinates down to append, which keeps positions_ and the inherited indices_ in
 * step, three numbers and one index per point. split then numbers a run of source points and has
 * PartBuilder copy their positions and colours into a new part.
 */
#include "geometry/model/point_set.h"

#include "geometry/model/part_builder.h"

#include <limits>
#include <numeric>

namespace quellmar::stratolattice::package::geometry {

using core::math::Vector3;

PointSetBase::PointSetBase(u32 vertexCount, u32 indexCount, bool hasColors, float pointSize)
    : Geometry(vertexCount, indexCount, false, false, hasColors), pointSize_(pointSize) {}

template <typename T>
PointSet<T>::PointSet(u32 vertexCount, u32 indexCount, bool hasColors, float pointSize)
    : PointSetBase(vertexCount, indexCount, hasColors, pointSize) {
    positions_.reserve(reservable(vertexCount) * 3);
}

template <typename T>
PointSet<T>::~PointSet() = default;

template <typename T>
void PointSet<T>::addPosition(const Vector3<double>& p) {
    addPosition(p.x, p.y, p.z);
}

template <typename T>
void PointSet<T>::addPosition(double x, double y, double z) {
    // In a single-precision set this body is empty, so a point given in doubles adds nothing and
    // raises no error.
    if constexpr (std::is_same_v<T, double>) append(x, y, z);
}

template <typename T>
void PointSet<T>::addPosition(const Vector3<float>& p) {
    addPosition(p.x, p.y, p.z);
}

template <typename T>
void PointSet<T>::addPosition(float x, float y, float z) {
    if constexpr (std::is_same_v<T, float>) append(x, y, z);
}

// Memory that runs out leaves the set as it was: one index per position.
template <typename T>
void PointSet<T>::append(T x, T y, T z) {
    positions_.insert(positions_.end(), {x, y, z});
    try {
        // The position is already in, so the count less one is the new point's number: 0 for the
        // first point.
        indices_.push_back(static_cast<u32>(getVertexCount() - 1));
    } catch (...) {
        positions_.resize(positions_.size() - 3);
        throw;
    }
}

template <typename T>
const float* PointSet<T>::getPositions() {
    if constexpr (std::is_same_v<T, float>) return positions_.data();
    return nullptr;
}

template <typename T>
float PointSet<T>::computeWeight() const {
    return static_cast<float>(getVertexCount()) * (2.0f * pointSize_);
}

template <typename T>
BoundingBox<float> PointSet<T>::computeBoundingBox() const {
    return positionsBox<T>(positions_, std::numeric_limits<T>::max());
}

template <typename T>
bool PointSet<T>::split(u32 maxIndexCount, TopologyWriterStream*) {
    // Cleared before the check, so an inconsistent set returns false with no parts of an earlier
    // call left. An empty set returns true with none.
    parts_.clear();
    if (findInconsistency() != nullptr) return false;
    const u64 n = getVertexCount();
    // A limit of 0 becomes 1, since a step of 0 would keep the loop from ending. Ten points with a
    // limit of 4 give runs of 4, 4 and 2.
    const u64 m = std::max<u64>(maxIndexCount, 1);
    std::vector<u32> run;
    for (u64 start = 0; start < n; start += m) {
        const u64 length = std::min(n - start, m);
        run.resize(length);
        std::iota(run.begin(), run.end(), static_cast<u32>(start));
        auto part = std::make_unique<PointSet<float>>(static_cast<u32>(length), static_cast<u32>(length),
                                                      !colors_.empty(), pointSize_);
        if constexpr (std::is_same_v<T, float>) {
            PartBuilder::copyPositions(positions_.data(), run, part->positions_);
        } else {
            // The offset must be set before the copy, which takes it from the part.
            part->setOffset(partOffset(positions_.data(), run, std::numeric_limits<double>::max()));
            PartBuilder::copyPositions(positions_.data(), run, part->getOffset(), part->positions_);
        }
        part->indices_.resize(length);
        // Indices restart at 0 because they number the part's own points, not those of the source.
        std::iota(part->indices_.begin(), part->indices_.end(), 0u);
        PartBuilder::copyColors(*this, run, *part);
        parts_.push_back(std::move(part));
    }
    return true;
}

template class PointSet<float>;
template class PointSet<double>;

}  // namespace quellmar::stratolattice::package::geometry
