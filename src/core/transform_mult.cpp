#include <stratolattice/core/transform.h>

#include "core/transform_compose.h"

#include <cmath>

namespace quellmar::stratolattice::core::math {

namespace {

using M3 = Matrix3<double>;
using V3 = Vector3<double>;

// A transform as scale, rotation and translation, when it has that form (every kind but the matrix).
struct Similarity {
    bool valid = true;
    double scale = 1;
    Quaternion<double> rotation;
};

Similarity similarityOf(const IAffineTransform* t) {
    Similarity s;
    if (t == nullptr) return s;
    switch (t->type()) {
        case TransformType::RotationTranslation:
            s.rotation = Quaternion<double>(static_cast<const RotationTranslationTransform*>(t)->getRotation());
            break;
        case TransformType::UniformScaleRotationTranslation: {
            const auto* u = static_cast<const UniformScaleRotationTranslationTransform*>(t);
            s.rotation = Quaternion<double>(u->getRotation());
            s.scale = u->getScale();
            break;
        }
        case TransformType::AffineMatrix:
            s.valid = false;
            break;
        default:
            break;
    }
    return s;
}

bool nearIdentity(const M3& m, double tolerance) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(m(r, c) - (r == c ? 1.0 : 0.0)) > tolerance) return false;
    return true;
}

// True when the columns are orthonormal within the tolerance and the matrix keeps handedness.
bool isRotation(const M3& m, double tolerance) {
    const M3 g = m.transposed() * m;
    return nearIdentity(g, tolerance) && m.determinant() > 0;
}

Quaternion<double> normalized(const Quaternion<double>& q) {
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    const double sign = q.w < 0 ? -1 : 1;
    return n > 0 ? Quaternion<double>(sign * q.x / n, sign * q.y / n, sign * q.z / n, sign * q.w / n)
                 : Quaternion<double>();
}

TransformValue make(const M3& m, double scale, const Quaternion<double>& rotation, const V3& t, double tol) {
    TransformValue out;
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
    if (a == nullptr) a = &identity;
    if (b == nullptr) b = &identity;
    M3 ma, mb;
    V3 ta, tb;
    a->makeMatrix(ma);
    b->makeMatrix(mb);
    a->makeTranslation(ta);
    b->makeTranslation(tb);
    const M3 m = mb * ma;
    const V3 t = mb * ta + tb;  // p -> B (A p + ta) + tb
    const double tol = tolerance;

    const Similarity sa = similarityOf(a), sb = similarityOf(b);
    if (sa.valid && sb.valid) return make(m, sa.scale * sb.scale, normalized(sb.rotation * sa.rotation), t, tol);

    // A matrix is involved: find the simplest form of the product.
    const double det = m.determinant();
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
    return composeTransforms(a, b, tolerance).get()->clone();
}

}  // namespace quellmar::stratolattice::core::math
