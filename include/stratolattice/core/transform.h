#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/matrix3.h>
#include <stratolattice/core/quaternion.h>
#include <stratolattice/core/vector.h>

namespace quellmar::stratolattice::core::math {

/// The kind of a transform, as stored in pack files.
enum class TransformType : unsigned {
    Translation = 0,
    RotationTranslation = 1,
    UniformScaleRotationTranslation = 2,
    AffineMatrix = 3,
    Identity = 4,
};

/// An immutable placement p' = M p + t. Every kind maps p to rotation(scale * p) + translation with the parts
/// it does not have left out. Whoever holds the pointer deletes the object.
class STRATO_API IAffineTransform {
public:
    virtual ~IAffineTransform() = default;

    virtual Point3<double> transformPoint(const Point3<double>& p) const = 0;
    virtual Point3<float> transformPoint(const Point3<float>& p) const = 0;
    virtual TransformType type() const = 0;
    /// A new transform of the same kind and values; the caller owns it.
    virtual IAffineTransform* clone() const = 0;
    /// The linear part; the default gives the identity and true.
    virtual bool makeMatrix(Matrix3<double>& out) const;
    /// The translation; the default gives zero and true.
    virtual bool makeTranslation(Vector3<double>& out) const;

    /// A new transform, owned by the caller, that applies `a` first and then `b`. It is of the simplest kind
    /// that represents the product within `tolerance`; the translation is composed in double precision and is
    /// never dropped. Null arguments count as the identity.
    static IAffineTransform* mult(const IAffineTransform* a, const IAffineTransform* b,
                                  float tolerance = Vector<float>::GetResabs());
};

class STRATO_API IdentityTransform final : public IAffineTransform {
public:
    Point3<double> transformPoint(const Point3<double>& p) const override { return p; }
    Point3<float> transformPoint(const Point3<float>& p) const override { return p; }
    TransformType type() const override { return TransformType::Identity; }
    IAffineTransform* clone() const override;
};

class STRATO_API TranslationTransform final : public IAffineTransform {
public:
    explicit TranslationTransform(const Vector3<double>& translation) : translation_(translation) {}
    Point3<double> transformPoint(const Point3<double>& p) const override;
    /// Adds the translation converted to single precision, in single precision.
    Point3<float> transformPoint(const Point3<float>& p) const override;
    TransformType type() const override { return TransformType::Translation; }
    IAffineTransform* clone() const override;
    bool makeTranslation(Vector3<double>& out) const override;
    const Vector3<double>& getTranslation() const { return translation_; }

private:
    Vector3<double> translation_;
};

class STRATO_API RotationTranslationTransform final : public IAffineTransform {
public:
    RotationTranslationTransform(const Quaternion<float>& rotation, const Vector3<double>& translation)
        : translation_(translation), rotation_(rotation) {}
    /// Rotates in double precision, then adds the translation.
    Point3<double> transformPoint(const Point3<double>& p) const override {
        const Vector3<double> v = Quaternion<double>(rotation_).MultVecRot(Vector3<double>(p.x, p.y, p.z));
        return Point3<double>(v.x, v.y, v.z) + translation_;
    }
    Point3<float> transformPoint(const Point3<float>& p) const override;
    TransformType type() const override { return TransformType::RotationTranslation; }
    IAffineTransform* clone() const override;
    bool makeMatrix(Matrix3<double>& out) const override;
    bool makeTranslation(Vector3<double>& out) const override;
    const Vector3<double>& getTranslation() const { return translation_; }
    const Quaternion<float>& getRotation() const { return rotation_; }

private:
    Vector3<double> translation_;
    Quaternion<float> rotation_;
};

class STRATO_API UniformScaleRotationTranslationTransform final : public IAffineTransform {
public:
    UniformScaleRotationTranslationTransform(float scale, const Quaternion<float>& rotation,
                                             const Vector3<double>& translation)
        : translation_(translation), rotation_(rotation), scale_(scale) {}
    Point3<double> transformPoint(const Point3<double>& p) const override;
    Point3<float> transformPoint(const Point3<float>& p) const override;
    TransformType type() const override { return TransformType::UniformScaleRotationTranslation; }
    IAffineTransform* clone() const override;
    bool makeMatrix(Matrix3<double>& out) const override;
    bool makeTranslation(Vector3<double>& out) const override;
    const Vector3<double>& getTranslation() const { return translation_; }
    const Quaternion<float>& getRotation() const { return rotation_; }
    float getScale() const { return scale_; }

private:
    Vector3<double> translation_;
    Quaternion<float> rotation_;
    float scale_;
};

/// A single-precision 3-by-3 matrix with a double-precision translation.
class STRATO_API AffineMatrixTransform final : public IAffineTransform {
public:
    AffineMatrixTransform(const Matrix3<float>& matrix, const Vector3<double>& translation)
        : matrix_(matrix), translation_(translation) {}
    Point3<double> transformPoint(const Point3<double>& p) const override;
    Point3<float> transformPoint(const Point3<float>& p) const override;
    TransformType type() const override { return TransformType::AffineMatrix; }
    IAffineTransform* clone() const override;
    bool makeMatrix(Matrix3<double>& out) const override;
    bool makeTranslation(Vector3<double>& out) const override;
    const Matrix3<float>& getMatrix() const { return matrix_; }
    const Vector3<double>& getTranslation() const { return translation_; }

private:
    Matrix3<float> matrix_;
    Vector3<double> translation_;
};

}  // namespace quellmar::stratolattice::core::math
