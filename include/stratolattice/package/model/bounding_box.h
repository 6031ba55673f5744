#pragma once

#include <stratolattice/core/transform.h>
#include <stratolattice/core/vector.h>

#include <typeinfo>

namespace quellmar::stratolattice::package {

/// An axis-aligned box of two corners, in single or double precision. The default box is empty: its minimum
/// is the largest finite value on every axis and its maximum the lowest, so extending or merging it with
/// anything yields that thing. Corners given to the constructor are stored as they are, never reordered.
template <typename T>
class BoundingBox {
public:
    using Point = core::math::Point3<T>;

    BoundingBox() : min_(Point::createMin()), max_(Point::createMax()) {}
    BoundingBox(const Point& min, const Point& max) : min_(min), max_(max) {}

    const Point& getMin() const { return min_; }
    const Point& getMax() const { return max_; }

    /// Grows the box to include `p`; a NaN coordinate of `p` becomes that coordinate of both corners.
    void extendBy(const Point& p) {
        min_ = {p.x > min_.x ? min_.x : p.x, p.y > min_.y ? min_.y : p.y, p.z > min_.z ? min_.z : p.z};
        max_ = {max_.x > p.x ? max_.x : p.x, max_.y > p.y ? max_.y : p.y, max_.z > p.z ? max_.z : p.z};
    }

    /// A new box enclosing both boxes; neither changes.
    BoundingBox merge(const BoundingBox& o) const {
        const Point lo{o.min_.x > min_.x ? min_.x : o.min_.x, o.min_.y > min_.y ? min_.y : o.min_.y,
                       o.min_.z > min_.z ? min_.z : o.min_.z};
        const Point hi{max_.x > o.max_.x ? max_.x : o.max_.x, max_.y > o.max_.y ? max_.y : o.max_.y,
                       max_.z > o.max_.z ? max_.z : o.max_.z};
        return {lo, hi};
    }

    /// A new box enclosing the eight corners mapped by `transform`, which must not be null. An empty box gets
    /// no special treatment, and a NaN coordinate of a mapped corner is left out.
    BoundingBox getTransformedBox(const core::math::IAffineTransform* transform) const {
        // The commonest placement maps the corners without a call through the table for each.
        using core::math::RotationTranslationTransform;
        if (transform->type() == core::math::TransformType::RotationTranslation &&
            typeid(*transform) == typeid(RotationTranslationTransform)) {
            const auto& placement = static_cast<const RotationTranslationTransform&>(*transform);
            return mapCorners(
                [&placement](const Point& p) { return placement.RotationTranslationTransform::transformPoint(p); });
        }
        return mapCorners([transform](const Point& p) { return transform->transformPoint(p); });
    }

    BoundingBox<double> toDouble() const {
        return {core::math::Point3<double>(min_), core::math::Point3<double>(max_)};
    }
    BoundingBox<float> toFloat() const { return {core::math::Point3<float>(min_), core::math::Point3<float>(max_)}; }

    /// Exact comparison of all six coordinates: -0 equals 0, and a box holding a NaN equals nothing.
    bool operator==(const BoundingBox& o) const { return min_ == o.min_ && max_ == o.max_; }
    bool operator!=(const BoundingBox& o) const { return !(*this == o); }

private:
    template <typename Map>
    BoundingBox mapCorners(const Map& map) const {
        Point lo = Point::createMin();
        Point hi = Point::createMax();
        for (unsigned i = 0; i < 8; ++i) {
            const Point corner{(i & 1) != 0 ? min_.x : max_.x, (i & 2) != 0 ? min_.y : max_.y, i < 4 ? min_.z : max_.z};
            const Point p = map(corner);
            take(lo.x, hi.x, p.x);
            take(lo.y, hi.y, p.y);
            take(lo.z, hi.z, p.z);
        }
        return {lo, hi};
    }

    static void take(T& lo, T& hi, T v) {
        if (lo > v) lo = v;
        if (v > hi) hi = v;
    }

    Point min_;
    Point max_;
};

}  // namespace quellmar::stratolattice::package
