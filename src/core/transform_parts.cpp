#include "core/transform_parts.h"

#include <cmath>
#include <typeinfo>

namespace quellmar::stratolattice::core::math {

namespace {

// `transform` as the library's class `T`, or null for a transform of another class. Comparing classes costs
// less than a dynamic cast, and the library's classes are final.
template <typename T>
const T* asClass(const IAffineTransform& transform) {
    return typeid(transform) == typeid(T) ? static_cast<const T*>(&transform) : nullptr;
}

// What a transform's matrix holds, for a class whose fields the library does not know.
Similarity similarityOfMatrix(const IAffineTransform& transform, bool scaled) {
    Matrix3<double> m;
    transform.makeMatrix(m);
    Similarity s;
    if (scaled) s.scale = std::cbrt(m.determinant());
    if (s.scale == 0 || !std::isfinite(s.scale)) return s;
    for (double& e : m.m) e /= s.scale;
    s.rotation = m.toQuaternion();
    return s;
}

}  // namespace

Similarity similarityOf(const IAffineTransform& transform) {
    switch (transform.type()) {
        case TransformType::RotationTranslation:
            if (const auto* t = asClass<RotationTranslationTransform>(transform)) {
                return {1, Quaternion<double>(t->getRotation())};
            }
            return similarityOfMatrix(transform, false);
        case TransformType::UniformScaleRotationTranslation:
            if (const auto* t = asClass<UniformScaleRotationTranslationTransform>(transform)) {
                return {t->getScale(), Quaternion<double>(t->getRotation())};
            }
            return similarityOfMatrix(transform, true);
        default:
            return {};
    }
}

Matrix3<float> matrixOf(const IAffineTransform& transform) {
    Matrix3<double> m;
    transform.makeMatrix(m);
    return Matrix3<float>(m);
}

}  // namespace quellmar::stratolattice::core::math
