/*
 * Small value types for geometry, templated on the scalar and holding nothing but their
 * coordinates. Displacements and positions are separate types, so the compiler checks the
 * arithmetic: subtracting two points gives a Vector3, moving a point by a Vector3 gives a point,
 * and adding two points does not compile. The two-dimensional types only store and compare. Every
 * operator== here is exact, so a comparison with slack goes through UnitVector3::Equals, with the
 * tolerance passed by the caller.
 */
#pragma once

#include <stratolattice/core/export.h>

#include <cmath>
#include <limits>

namespace quellmar::stratolattice::core::math {

/// Tolerances of the library's vector arithmetic.
template <typename T>
struct Vector {
    /// Absolute length tolerance, used to choose the kind of a transform product.
    static constexpr T GetResabs() { return sizeof(T) == sizeof(float) ? T(1e-6) : T(1e-12); }
    /// Tolerance for comparing unit vectors.
    static constexpr T GetResnor() { return sizeof(T) == sizeof(float) ? T(1e-5) : T(1e-10); }
};

template <typename T>
struct Vector2 {
    T x{}, y{};
    constexpr Vector2() = default;
    constexpr Vector2(T x_, T y_) : x(x_), y(y_) {}
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
};

template <typename T>
struct Point2 {
    T x{}, y{};
    constexpr Point2() = default;
    constexpr Point2(T x_, T y_) : x(x_), y(y_) {}
    friend constexpr bool operator==(const Point2& a, const Point2& b) { return a.x == b.x && a.y == b.y; }
};

template <typename T>
struct Vector3 {
    T x{}, y{}, z{};
    constexpr Vector3() = default;
    constexpr Vector3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
    // Explicit, because going from double to float rounds: 16777217.0 becomes 16777216.0f.
    template <typename U>
    constexpr explicit Vector3(const Vector3<U>& v)
        : x(static_cast<T>(v.x)), y(static_cast<T>(v.y)), z(static_cast<T>(v.z)) {}

    constexpr T dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Right-handed and order-dependent: (1,0,0) cross (0,1,0) gives (0,0,1), and swapping the
    // operands negates it. Parallel vectors give zero.
    constexpr Vector3 cross(const Vector3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    // Squares the components first, so the sum can overflow before the root is taken: a float
    // component of 1e20 gives infinity.
    T length() const { return std::sqrt(dot(*this)); }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, T s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(T s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    // Defined through ==, so a vector with a NaN component is unequal even to itself.
    friend constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
};

template <typename T>
struct Point3 {
    T x{}, y{}, z{};
    constexpr Point3() = default;
    constexpr Point3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
    template <typename U>
    constexpr explicit Point3(const Point3<U>& p)
        : x(static_cast<T>(p.x)), y(static_cast<T>(p.y)), z(static_cast<T>(p.z)) {}

    /// The start of a minimum search: every coordinate at the largest value.
    static constexpr Point3 createMin() {
        // Any finite point lowers this seed. If no point is visited, the minimum stays above the
        // maximum from createMax.
        return {std::numeric_limits<T>::max(), std::numeric_limits<T>::max(), std::numeric_limits<T>::max()};
    }
    /// The start of a maximum search: every coordinate at the lowest value.
    static constexpr Point3 createMax() {
        // Uses lowest() since min() is the smallest positive normal value for floating-point
        // types, which would win over every negative coordinate.
        return {std::numeric_limits<T>::lowest(), std::numeric_limits<T>::lowest(), std::numeric_limits<T>::lowest()};
    }

    friend constexpr Point3 operator+(const Point3& p, const Vector3<T>& v) {
        return {p.x + v.x, p.y + v.y, p.z + v.z};
    }
    friend constexpr Point3 operator-(const Point3& p, const Vector3<T>& v) {
        return {p.x - v.x, p.y - v.y, p.z - v.z};
    }
    // Points from b to a: 5 minus 2 gives +3 along an axis.
    friend constexpr Vector3<T> operator-(const Point3& a, const Point3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr bool operator==(const Point3& a, const Point3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr bool operator!=(const Point3& a, const Point3& b) { return !(a == b); }
};

/// A direction of length one. Made from three components, which it normalises; a zero vector stays zero.
template <typename T>
class UnitVector3 {
public:
    // Defaults to the z axis rather than zeros, so that a default direction has length one.
    constexpr UnitVector3() : x_(0), y_(0), z_(1) {}
    UnitVector3(T x, T y, T z) {
        const T len = std::sqrt(x * x + y * y + z * z);
        // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). A zero length would divide 0 by 0 and
        // give NaN; it and a NaN or infinite length take the other branch, which stores the
        // components unscaled.
        if (len > T(0) && std::isfinite(len)) {
            x_ = x / len;
            y_ = y / len;
            z_ = z / len;
        } else {
            x_ = x;
            y_ = y;
            z_ = z;
        }
    }
    constexpr T x() const { return x_; }
    constexpr T y() const { return y_; }
    constexpr T z() const { return z_; }
    constexpr Vector3<T> vector() const { return {x_, y_, z_}; }

    /// True when every component differs by at most `tolerance`.
    bool Equals(const UnitVector3& o, T tolerance) const {
        // The bound is inclusive and applies per component, not to the angle. Opposite directions
        // differ, and a NaN component makes the result false.
        return std::fabs(x_ - o.x_) <= tolerance && std::fabs(y_ - o.y_) <= tolerance &&
               std::fabs(z_ - o.z_) <= tolerance;
    }
    friend constexpr bool operator==(const UnitVector3& a, const UnitVector3& b) {
        return a.x_ == b.x_ && a.y_ == b.y_ && a.z_ == b.z_;
    }

private:
    // Without initialisers here, each constructor has to set all three.
    T x_, y_, z_;
};

}  // namespace quellmar::stratolattice::core::math
