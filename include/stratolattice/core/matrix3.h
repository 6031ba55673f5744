#pragma once

#include <stratolattice/core/quaternion.h>
#include <stratolattice/core/vector.h>

#include <array>

namespace quellmar::stratolattice::core::math {

/// A 3-by-3 matrix stored row by row; it acts on column vectors.
template <typename T>
struct Matrix3 {
    std::array<T, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    constexpr Matrix3() = default;
    constexpr Matrix3(T a, T b, T c, T d, T e, T f, T g, T h, T i) : m{a, b, c, d, e, f, g, h, i} {}
    template <typename U>
    constexpr explicit Matrix3(const Matrix3<U>& o) {
        for (int k = 0; k < 9; ++k) m[k] = static_cast<T>(o.m[k]);
    }

    constexpr T& operator()(int row, int col) { return m[row * 3 + col]; }
    constexpr T operator()(int row, int col) const { return m[row * 3 + col]; }

    static constexpr Matrix3 identity() { return {}; }

    /// Becomes the rotation matrix of the quaternion.
    constexpr void SetValue(const Quaternion<T>& q) {
        const T xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const T xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const T wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        m = {1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy), 2 * (xy + wz),    1 - 2 * (xx + zz),
             2 * (yz - wx),     2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)};
    }
    /// Takes the nine elements row by row: rows[0] is the first row.
    constexpr void SetValue(const T (&rows)[3][3]) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m[r * 3 + c] = rows[r][c];
    }
    /// Multiplies column c by s[c]: the product M * diag(s).
    constexpr void ScaleRight(const Vector3<T>& s) {
        for (int r = 0; r < 3; ++r) {
            m[r * 3 + 0] *= s.x;
            m[r * 3 + 1] *= s.y;
            m[r * 3 + 2] *= s.z;
        }
    }
    /// Splits the matrix into a rotation and a scale along the rotated axes (M = R * diag(scale)).
    /// False when the matrix is not of that form within `tolerance` (it shears, mirrors or is singular);
    /// the outputs are then untouched.
    bool Factor(Quaternion<T>& rotation, Vector3<T>& scale, T tolerance) const;
    /// Splits any matrix into two rotations and a scale: M = R(left) * diag(scale) * R(right). The scale
    /// holds the singular values, largest first; a mirroring matrix gets the last one negative. False only
    /// when an element is not finite (the outputs are then untouched).
    bool Factor(Quaternion<T>& left, Vector3<T>& scale, Quaternion<T>& right) const;
    /// The rotation of a rotation matrix as a unit quaternion with w >= 0. The matrix should be orthonormal
    /// with determinant +1; otherwise the result is the nearest such rotation that a quaternion fit gives.
    Quaternion<T> toQuaternion() const;
    T determinant() const {
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
               m[2] * (m[3] * m[7] - m[4] * m[6]);
    }
    constexpr Matrix3 transposed() const { return {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]}; }

    constexpr Vector3<T> operator*(const Vector3<T>& v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
    friend constexpr Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
        Matrix3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i * 3 + j] = a(i, 0) * b(0, j) + a(i, 1) * b(1, j) + a(i, 2) * b(2, j);
        return r;
    }
    friend constexpr bool operator==(const Matrix3& a, const Matrix3& b) { return a.m == b.m; }
};

extern template struct STRATO_API Matrix3<float>;
extern template struct STRATO_API Matrix3<double>;

}  // namespace quellmar::stratolattice::core::math
