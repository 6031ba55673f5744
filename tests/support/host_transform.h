#pragma once

#include <stratolattice/core/transform.h>

#include <memory>

namespace quellmar::stratolattice::test {

/// A host's own transform class: it reports the kind of the library transform that it wraps and answers every
/// call through it, so it places points exactly as that transform does without being of its class. Its other
/// bytes hold a value that a read of a library class's fields would take for a scale, a rotation or a matrix.
class HostTransform final : public core::math::IAffineTransform {
public:
    explicit HostTransform(const IAffineTransform& wrapped) : wrapped_(wrapped.clone()) {
        for (float& f : noise_) f = 1000.0f;
    }

    core::math::Point3<double> transformPoint(const core::math::Point3<double>& p) const override {
        return wrapped_->transformPoint(p);
    }
    core::math::Point3<float> transformPoint(const core::math::Point3<float>& p) const override {
        return wrapped_->transformPoint(p);
    }
    core::math::TransformType type() const override { return wrapped_->type(); }
    IAffineTransform* clone() const override { return new HostTransform(*wrapped_); }
    bool makeMatrix(core::math::Matrix3<double>& out) const override { return wrapped_->makeMatrix(out); }
    bool makeTranslation(core::math::Vector3<double>& out) const override { return wrapped_->makeTranslation(out); }

private:
    std::unique_ptr<IAffineTransform> wrapped_;
    float noise_[16];
};

}  // namespace quellmar::stratolattice::test
