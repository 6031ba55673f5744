/*
 * Composes two transforms, a applied first, and returns the simplest kind that represents the
 * product within a tolerance. The product's matrix and translation are computed for any pair. Two
 * similarity kinds then combine their scales and quaternions directly, while any other pair has
 * its matrix tested for being a scaled rotation and stays a matrix if it is not.
 */
#include <stratolattice/core/transform.h>

#include "core/transform_compose.h"
#include "core/transform_parts.h"

#include <cmath>

namespace quellmar::stratolattice::core::math {

namespace {

using M3 = Matrix3<double>;
using V3 = Vector3<double>;

// Whether the kind is a uniform scale, a rotation and a translation, some of them left out; any other kind,
// the matrix among them, is composed through its matrix.
bool isSimilarity(const IAffineTransform& t) {
    switch (t.type()) {
        case TransformType::Translation:
        case TransformType::RotationTranslation:
        case TransformType::UniformScaleRotationTranslation:
        case TransformType::Identity:
            return true;
        default:
            return false;
    }
}

bool nearIdentity(const M3& m, double tolerance) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(m(r, c) - (r == c ? 1.0 : 0.0)) > tolerance) return false;
    return true;
}

// True when the columns are orthonormal within the tolerance and the matrix keeps handedness.
bool isRotation(const M3& m, double tolerance) {
    // Orthonormal columns make the transposed matrix times itself the identity; a reflection
    // passes that test too, so the determinant decides.
    const M3 g = m.transposed() * m;
    return nearIdentity(g, tolerance) && m.determinant() > 0;
}

// Brings the product of two quaternions back to unit length with w not negative; a zero quaternion
// gives the default one.
Quaternion<double> normalized(const Quaternion<double>& q) {
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    const double sign = q.w < 0 ? -1 : 1;
    return n > 0 ? Quaternion<double>(sign * q.x / n, sign * q.y / n, sign * q.z / n, sign * q.w / n)
                 : Quaternion<double>();
}

// The matrix m serves just for the identity test; the stored values come from scale and rotation,
// which must describe the same linear part.
TransformValue make(const M3& m, double scale, const Quaternion<double>& rotation, const V3& t, double tol) {
    TransformValue out;
    // Compared exactly, without the tolerance, so even a tiny translation is kept.
    const bool moves = t.x != 0 || t.y != 0 || t.z != 0;
    if (nearIdentity(m, tol)) {
        if (moves) {
            out.emplace<TranslationTransform>(t);
        } else {
            out.emplace<IdentityTransform>();
        }
    } else if (std::fabs(scale - 1) <= tol) {
        out.emplace<RotationTranslationTransform>(Quaternion<float>(rotation), t);
    } else {
        out.emplace<UniformScaleRotationTranslationTransform>(static_cast<float>(scale), Quaternion<float>(rotation),
                                                              t);
    }
    return out;
}

}  // namespace

TransformValue composeTransforms(const IAffineTransform* a, const IAffineTransform* b, float tolerance) {
    const IdentityTransform identity;
    // Null stands for the identity, and the local object lives as long as the pointers to it are
    // used.
    if (a == nullptr) a = &identity;
    if (b == nullptr) b = &identity;
    M3 ma, mb;
    V3 ta, tb;
    a->makeMatrix(ma);
    b->makeMatrix(mb);
    a->makeTranslation(ta);
    b->makeTranslation(tb);
    const M3 m = mb * ma;
    // With a moving by 1 and b scaling by 2, the translation is 2 * 1 + 0 = 2, since b also scales
    // a's move.
    const V3 t = mb * ta + tb;  // p -> B (A p + ta) + tb
    const double tol = tolerance;

    if (isSimilarity(*a) && isSimilarity(*b)) {
        const Similarity sa = similarityOf(*a), sb = similarityOf(*b);
        return make(m, sa.scale * sb.scale, normalized(sb.rotation * sa.rotation), t, tol);
    }

    // A matrix is involved: find the simplest form of the product.
    const double det = m.determinant();
    // The cube root keeps the sign, so a matrix of -2 times the identity has determinant -8, scale
    // -2 and an identity remainder, and becomes a uniform scale of -2. A zero determinant skips
    // the division and stays a matrix.
    const double scale = std::cbrt(det);
    if (std::isfinite(scale) && scale != 0) {
        M3 r = m;
        for (double& e : r.m) e /= scale;
        if (isRotation(r, tol)) return make(m, scale, r.toQuaternion(), t, tol);
    }
    TransformValue out;
    out.emplace<AffineMatrixTransform>(Matrix3<float>(m), t);
    return out;
}

IAffineTransform* IAffineTransform::mult(const IAffineTransform* a, const IAffineTransform* b, float tolerance) {
    // The composed value is a temporary that lives until the end of this statement, so the caller
    // gets a heap copy to own.
    return composeTransforms(a, b, tolerance).get()->clone();
}

}  // namespace quellmar::stratolattice::core::math
