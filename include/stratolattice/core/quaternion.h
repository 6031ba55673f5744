#pragma once

#include <stratolattice/core/vector.h>

namespace quellmar::stratolattice::core::math {

/// A rotation as a unit quaternion (x, y, z, w); the default is the identity (0, 0, 0, 1).
template <typename T>
struct Quaternion {
    T x{0}, y{0}, z{0}, w{1};
    constexpr Quaternion() = default;
    constexpr Quaternion(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
    template <typename U>
    constexpr explicit Quaternion(const Quaternion<U>& q)
        : x(static_cast<T>(q.x)), y(static_cast<T>(q.y)), z(static_cast<T>(q.z)), w(static_cast<T>(q.w)) {}

    /// Takes the components in storage order: x, y, z, then w.
    constexpr void SetValue(const T (&v)[4]) {
        x = v[0];
        y = v[1];
        z = v[2];
        w = v[3];
    }
    /// The vector rotated by this quaternion: q v q*.
    constexpr Vector3<T> MultVecRot(const Vector3<T>& v) const {
        const Vector3<T> u{x, y, z};
        const Vector3<T> t = u.cross(v) * T(2);
        return v + t * w + u.cross(t);
    }
    /// The product that rotates by `b` first, then by this.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

}  // namespace quellmar::stratolattice::core::math
