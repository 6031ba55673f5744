/*
 * Maps points through the kinds of affine transform, from the identity to a full matrix, and
 * reports each one's linear part and translation. The linear part acts first and the translation
 * is added last. makeMatrix and makeTranslation put the kinds into one common form, which lets
 * other code combine transforms without knowing their fields.
 */
#include <stratolattice/core/transform.h>

namespace quellmar::stratolattice::core::math {

namespace {

template <typename T>
Point3<T> rotate(const Quaternion<T>& q, const Point3<T>& p) {
    const Vector3<T> v = q.MultVecRot(Vector3<T>(p.x, p.y, p.z));
    return {v.x, v.y, v.z};
}

Point3<double> widen(const Point3<float>& p) {
    return Point3<double>(p);
}
Point3<float> narrow(const Point3<double>& p) {
    return Point3<float>(p);
}

}  // namespace

// The defaults describe the identity, so a kind overrides just the parts it has: the translation
// kind keeps this matrix and replaces the vector.
bool IAffineTransform::makeMatrix(Matrix3<double>& out) const {
    out = Matrix3<double>::identity();
    return true;
}

bool IAffineTransform::makeTranslation(Vector3<double>& out) const {
    out = {};
    return true;
}

// Each clone is a new heap object that the caller owns.
IAffineTransform* IdentityTransform::clone() const {
    return new IdentityTransform(*this);
}

Point3<double> TranslationTransform::transformPoint(const Point3<double>& p) const {
    return p + translation_;
}

// The translation is rounded to float before the sum, unlike in the kinds below, which add it in
// double.
Point3<float> TranslationTransform::transformPoint(const Point3<float>& p) const {
    return p + Vector3<float>(translation_);
}

IAffineTransform* TranslationTransform::clone() const {
    return new TranslationTransform(*this);
}

bool TranslationTransform::makeTranslation(Vector3<double>& out) const {
    out = translation_;
    return true;
}

// Rotates in float, adds the translation in double and rounds once at the end. A rotated x of
// 16777216 with a translation of -16777217 gives -1; rounding the translation to float first would
// give 0.
Point3<float> RotationTranslationTransform::transformPoint(const Point3<float>& p) const {
    return narrow(widen(rotate(rotation_, p)) + translation_);
}

IAffineTransform* RotationTranslationTransform::clone() const {
    return new RotationTranslationTransform(*this);
}

bool RotationTranslationTransform::makeMatrix(Matrix3<double>& out) const {
    out.SetValue(Quaternion<double>(rotation_));
    return true;
}

bool RotationTranslationTransform::makeTranslation(Vector3<double>& out) const {
    out = translation_;
    return true;
}

// The translation is not scaled: with scale 2, no rotation and translation (1, 0, 0), the point
// (3, 0, 0) goes to (7, 0, 0).
Point3<double> UniformScaleRotationTranslationTransform::transformPoint(const Point3<double>& p) const {
    const double s = scale_;
    return rotate(Quaternion<double>(rotation_), Point3<double>(s * p.x, s * p.y, s * p.z)) + translation_;
}

Point3<float> UniformScaleRotationTranslationTransform::transformPoint(const Point3<float>& p) const {
    const float s = scale_;
    return narrow(widen(rotate(rotation_, Point3<float>(s * p.x, s * p.y, s * p.z))) + translation_);
}

IAffineTransform* UniformScaleRotationTranslationTransform::clone() const {
    return new UniformScaleRotationTranslationTransform(*this);
}

bool UniformScaleRotationTranslationTransform::makeMatrix(Matrix3<double>& out) const {
    out.SetValue(Quaternion<double>(rotation_));
    // A uniform scale commutes with the rotation, so this matrix agrees with transformPoint, which
    // scales first.
    out.ScaleRight(Vector3<double>(scale_, scale_, scale_));
    return true;
}

bool UniformScaleRotationTranslationTransform::makeTranslation(Vector3<double>& out) const {
    out = translation_;
    return true;
}

// The matrix is widened before the product, so the sums are carried in double; the float overload
// multiplies in float and widens just for the translation.
Point3<double> AffineMatrixTransform::transformPoint(const Point3<double>& p) const {
    const Vector3<double> v = Matrix3<double>(matrix_) * Vector3<double>(p.x, p.y, p.z);
    return Point3<double>(v.x, v.y, v.z) + translation_;
}

Point3<float> AffineMatrixTransform::transformPoint(const Point3<float>& p) const {
    const Vector3<float> v = matrix_ * Vector3<float>(p.x, p.y, p.z);
    return narrow(Point3<double>(v.x, v.y, v.z) + translation_);
}

IAffineTransform* AffineMatrixTransform::clone() const {
    return new AffineMatrixTransform(*this);
}

bool AffineMatrixTransform::makeMatrix(Matrix3<double>& out) const {
    out = Matrix3<double>(matrix_);
    return true;
}

bool AffineMatrixTransform::makeTranslation(Vector3<double>& out) const {
    out = translation_;
    return true;
}

}  // namespace quellmar::stratolattice::core::math
