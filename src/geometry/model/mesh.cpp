/*
 * Holds triangle vertices in one precision and derives area, box and consistency from them. A
 * double-precision mesh also keeps a float copy for getPositions, made on first demand and marked
 * stale by each added position. The area loop reads positions through the indices unchecked, so
 * these must name existing vertices.
 */
#include "geometry/model/mesh.h"

#include "geometry/model/part_builder.h"

#include <limits>

namespace quellmar::stratolattice::package::geometry {

using core::math::Vector3;

template <typename T>
Mesh<T>::Mesh(u32 vertexCount, u32 indexCount, bool hasNormals, bool hasUVs, bool hasColors)
    : MeshBase(vertexCount, indexCount, hasNormals, hasUVs, hasColors) {
    positions_.reserve(reservable(vertexCount) * 3);
}

template <typename T>
Mesh<T>::~Mesh() = default;

template <typename T>
void Mesh<T>::addPosition(const Vector3<double>& p) {
    addPosition(p.x, p.y, p.z);
}

template <typename T>
void Mesh<T>::addPosition(double x, double y, double z) {
    if constexpr (std::is_same_v<T, double>) {
        positions_.insert(positions_.end(), {x, y, z});
        floatCopyValid_ = false;
    }
}

template <typename T>
void Mesh<T>::addPosition(const Vector3<float>& p) {
    addPosition(p.x, p.y, p.z);
}

template <typename T>
void Mesh<T>::addPosition(float x, float y, float z) {
    if constexpr (std::is_same_v<T, float>) positions_.insert(positions_.end(), {x, y, z});
}

template <typename T>
const float* Mesh<T>::getPositions() {
    if constexpr (std::is_same_v<T, float>) {
        return positions_.data();
    } else {
        if (!floatCopyValid_) {
            positionsAsFloat_.resize(positions_.size());
            for (u64 i = 0; i < positions_.size(); ++i) positionsAsFloat_[i] = narrowToFloat(positions_[i]);
            // Set last, so a resize that throws leaves the copy marked stale and the next call
            // tries again.
            floatCopyValid_ = true;
        }
        return positionsAsFloat_.data();
    }
}

template <typename T>
float Mesh<T>::computeWeight() const {
    float sum = 0.0f;
    // Integer division drops an incomplete last triangle: 8 indices count as 2 triangles.
    const u64 triangles = indices_.size() / 3;
    const T* p = positions_.data();
    for (u64 t = 0; t < triangles; ++t) {
        const T* a = p + u64{indices_[t * 3]} * 3;
        const T* b = p + u64{indices_[t * 3 + 1]} * 3;
        const T* c = p + u64{indices_[t * 3 + 2]} * 3;
        const Vector3<T> ab{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const Vector3<T> ac{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The cross product's length is the area of the parallelogram on both edges: legs of 3 and
        // 4 at a right angle add 12 for a triangle of area 6.
        sum += narrowToFloat(ab.cross(ac).length());
    }
    return sum;
}

template <typename T>
BoundingBox<float> Mesh<T>::computeBoundingBox() const {
    return positionsBox<T>(positions_, std::numeric_limits<float>::max());
}

const char* MeshBase::findInconsistency() const {
    // Both split methods stop on a non-null answer, so they work on whole triangles only.
    if (indices_.size() % 3 != 0) return "the index count is not a multiple of 3";
    return Geometry::findInconsistency();
}

template class Mesh<float>;
template class Mesh<double>;

}  // namespace quellmar::stratolattice::package::geometry
