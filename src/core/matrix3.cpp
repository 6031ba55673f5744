/*
 * Splits a 3x3 matrix into rotations, as quaternions, and scales along axes. One Factor accepts a
 * matrix that is already a rotation times positive column scales and fails on others; the second
 * takes any finite matrix and yields left * diag(scale) * right, a singular value decomposition
 * built on the eigenvectors of the transposed matrix times itself. The work is done in double for
 * both element types, and results are narrowed at the end.
 */
#include <stratolattice/core/matrix3.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quellmar::stratolattice::core::math {

namespace {

using D3 = Vector3<double>;
using M3 = Matrix3<double>;

D3 column(const M3& a, int c) {
    return {a(0, c), a(1, c), a(2, c)};
}
void setColumn(M3& a, int c, const D3& v) {
    a(0, c) = v.x;
    a(1, c) = v.y;
    a(2, c) = v.z;
}

// The eigenvalues and eigenvectors (columns of `v`) of a symmetric matrix, by cyclic Jacobi rotations.
void symmetricEigen(M3 a, M3& v, double (&values)[3]) {
    v = M3::identity();
    for (int sweep = 0; sweep < 64; ++sweep) {
        const double off = a(0, 1) * a(0, 1) + a(0, 2) * a(0, 2) + a(1, 2) * a(1, 2);
        const double diag = a(0, 0) * a(0, 0) + a(1, 1) * a(1, 1) + a(2, 2) * a(2, 2);
        // The sums are of squares, so 1e-32 means off-diagonal entries about 1e-16 of the
        // diagonal. The sweep count bounds the loop if rounding keeps it from getting there.
        if (off <= 1e-32 * diag || off == 0) break;
        for (const auto& [p, q] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
            if (a(p, q) == 0) continue;
            const double theta = (a(q, q) - a(p, p)) / (2 * a(p, q));
            // Takes the smaller root of t * t + 2 * theta * t - 1 = 0, so the angle stays within
            // 45 degrees. With both diagonal entries 2 and a(p, q) = 1, theta is 0, t is 1, and
            // the diagonal becomes 1 and 3.
            const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
            const double c = 1 / std::sqrt(t * t + 1), s = t * c;
            for (int k = 0; k < 3; ++k) {
                const double kp = a(k, p), kq = a(k, q);
                a(k, p) = c * kp - s * kq;
                a(k, q) = s * kp + c * kq;
            }
            for (int k = 0; k < 3; ++k) {
                const double pk = a(p, k), qk = a(q, k);
                a(p, k) = c * pk - s * qk;
                a(q, k) = s * pk + c * qk;
                const double vp = v(k, p), vq = v(k, q);
                v(k, p) = c * vp - s * vq;
                v(k, q) = s * vp + c * vq;
            }
        }
    }
    for (int i = 0; i < 3; ++i) values[i] = a(i, i);
}

// Any unit vector perpendicular to the unit vector `u`.
D3 perpendicular(const D3& u) {
    // The chosen axis has a component below 0.6 along u, so the cross product is at least 0.8
    // long. If x and y both reach 0.6, z is at most about 0.53.
    const D3 axis = std::fabs(u.x) < 0.6 ? D3{1, 0, 0} : std::fabs(u.y) < 0.6 ? D3{0, 1, 0} : D3{0, 0, 1};
    const D3 p = u.cross(axis);
    return p * (1 / p.length());
}

// Divides by the largest of the four components or one safely away from zero, since s is four
// times that component. A half turn about x has diagonal 1, -1, -1: the trace is -1, the second
// case gives s = 4 and q = (1, 0, 0, 0).
Quaternion<double> rotationOf(const M3& r) {
    const double tr = r(0, 0) + r(1, 1) + r(2, 2);
    Quaternion<double> q;
    if (tr > 0) {
        const double s = std::sqrt(tr + 1) * 2;
        q = {(r(2, 1) - r(1, 2)) / s, (r(0, 2) - r(2, 0)) / s, (r(1, 0) - r(0, 1)) / s, s / 4};
    } else if (r(0, 0) >= r(1, 1) && r(0, 0) >= r(2, 2)) {
        const double s = std::sqrt(1 + r(0, 0) - r(1, 1) - r(2, 2)) * 2;
        q = {s / 4, (r(0, 1) + r(1, 0)) / s, (r(0, 2) + r(2, 0)) / s, (r(2, 1) - r(1, 2)) / s};
    } else if (r(1, 1) >= r(2, 2)) {
        const double s = std::sqrt(1 + r(1, 1) - r(0, 0) - r(2, 2)) * 2;
        q = {(r(0, 1) + r(1, 0)) / s, s / 4, (r(1, 2) + r(2, 1)) / s, (r(0, 2) - r(2, 0)) / s};
    } else {
        const double s = std::sqrt(1 + r(2, 2) - r(0, 0) - r(1, 1)) * 2;
        q = {(r(0, 2) + r(2, 0)) / s, (r(1, 2) + r(2, 1)) / s, s / 4, (r(1, 0) - r(0, 1)) / s};
    }
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // q and -q are the same rotation; the sign is picked so that w is not negative.
    const double sign = q.w < 0 ? -1 : 1;
    if (!(n > 0) || !std::isfinite(n)) return {};
    return {sign * q.x / n, sign * q.y / n, sign * q.z / n, sign * q.w / n};
}

bool finite(const M3& a) {
    return std::all_of(a.m.begin(), a.m.end(), [](double e) { return std::isfinite(e); });
}

}  // namespace

template <typename T>
Quaternion<T> Matrix3<T>::toQuaternion() const {
    return Quaternion<T>(rotationOf(M3(*this)));
}

template <typename T>
bool Matrix3<T>::Factor(Quaternion<T>& rotation, Vector3<T>& scale, T tolerance) const {
    const M3 a(*this);
    // A mirrored or flat matrix cannot be a rotation with positive column lengths as scales.
    if (!finite(a) || a.determinant() <= 0) return false;
    D3 cols[3];
    double lengths[3];
    for (int c = 0; c < 3; ++c) {
        cols[c] = column(a, c);
        lengths[c] = cols[c].length();
        if (!(lengths[c] > tolerance)) return false;
    }
    // Dividing the dot product by both lengths gives the cosine between the columns, so this test
    // does not depend on the scales.
    for (const auto& [i, j] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
        if (std::fabs(cols[i].dot(cols[j])) > tolerance * lengths[i] * lengths[j]) return false;
    M3 r;
    for (int c = 0; c < 3; ++c) setColumn(r, c, cols[c] * (1 / lengths[c]));
    rotation = Quaternion<T>(rotationOf(r));
    scale = {static_cast<T>(lengths[0]), static_cast<T>(lengths[1]), static_cast<T>(lengths[2])};
    return true;
}

template <typename T>
bool Matrix3<T>::Factor(Quaternion<T>& left, Vector3<T>& scale, Quaternion<T>& right) const {
    const M3 a(*this);
    if (!finite(a)) return false;
    M3 v;
    double values[3];
    // The eigenvalues are the squared singular values, and the eigenvectors are the columns of V.
    symmetricEigen(a.transposed() * a, v, values);
    int order[3] = {0, 1, 2};
    // Largest first, so that directions the matrix flattens come last, where the frame below can
    // be completed without them.
    std::sort(order, order + 3, [&](int i, int j) { return values[i] > values[j]; });
    M3 sortedV;
    for (int c = 0; c < 3; ++c) setColumn(sortedV, c, column(v, order[c]));
    // Sorting can swap the handedness of the axes, and a quaternion cannot hold a reflection.
    if (sortedV.determinant() < 0) setColumn(sortedV, 2, column(sortedV, 2) * -1.0);

    // U's columns are M v / s, completed to a right-handed frame where M flattens a direction.
    const double s0 = std::sqrt(std::max(values[order[0]], 0.0));
    const double s1 = std::sqrt(std::max(values[order[1]], 0.0));
    const double small = s0 * 1e-12;
    const D3 mv0 = a * column(sortedV, 0), mv1 = a * column(sortedV, 1), mv2 = a * column(sortedV, 2);
    const D3 u0 = s0 > 0 ? mv0 * (1 / mv0.length()) : D3{1, 0, 0};
    D3 u1 = mv1 - u0 * u0.dot(mv1);
    u1 = s1 > small && u1.length() > 0 ? u1 * (1 / u1.length()) : perpendicular(u0);
    const D3 u2 = u0.cross(u1);
    M3 u;
    setColumn(u, 0, u0);
    setColumn(u, 1, u1);
    setColumn(u, 2, u2);
    left = Quaternion<T>(rotationOf(u));
    right = Quaternion<T>(rotationOf(sortedV.transposed()));
    // Measuring along U lets a reflection show up as a negative last scale: diag(3, 2, -1) gives
    // (3, 2, -1) with both rotations the identity.
    scale = {static_cast<T>(u0.dot(mv0)), static_cast<T>(u1.dot(mv1)), static_cast<T>(u2.dot(mv2))};
    return true;
}

template struct Matrix3<float>;
template struct Matrix3<double>;

}  // namespace quellmar::stratolattice::core::math
