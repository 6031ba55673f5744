#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/vector.h>

namespace quellmar::stratolattice::package {

/// A clip plane of a viewpoint: a unit normal and a distance.
class STRATO_API ClipPlane {
public:
    ClipPlane(const core::math::UnitVector3<float>& normal, double distance) : normal_(normal), distance_(distance) {}

    core::math::UnitVector3<float> getNormal() const { return normal_; }
    double getDistance() const { return distance_; }
    void setNormal(const core::math::UnitVector3<float>& normal) { normal_ = normal; }
    void setDistance(double distance) { distance_ = distance; }

    /// Compares as floating-point numbers: 0 equals -0, and a NaN equals nothing.
    friend bool operator==(const ClipPlane& a, const ClipPlane& b) {
        return a.normal_.x() == b.normal_.x() && a.normal_.y() == b.normal_.y() && a.normal_.z() == b.normal_.z() &&
               a.distance_ == b.distance_;
    }
    friend bool operator!=(const ClipPlane& a, const ClipPlane& b) { return !(a == b); }

private:
    core::math::UnitVector3<float> normal_;
    double distance_;
};

}  // namespace quellmar::stratolattice::package
