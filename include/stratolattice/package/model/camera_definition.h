#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/vector.h>

namespace quellmar::stratolattice::package {

/// A camera: where it stands, what it looks at, and its projection. The library stores each value as it is
/// given but the up direction: a `UnitVector3` is scaled to unit length where it is made, and a reader makes
/// it again from the three stored floats, so it may come back an ulp or two off. The projection only names
/// the kind of camera: every field is stored whatever the projection, and nothing is drawn from it. The field
/// of view and the ortho height are in whatever units the host uses (an angle unit, a length unit), and no
/// reader converts them.
class STRATO_API ICameraDefinition {
public:
    /// The usual projections. Any other value is held and stored unchanged too; the stored entry keeps the
    /// low 8 bits, so values up to 255 come back as they were written.
    enum Projection : u32 { Perspective = 0, Orthographic = 1 };

    virtual ~ICameraDefinition() = default;
    virtual void setCameraPosition(const core::math::Point3<float>& position) = 0;
    virtual const core::math::Point3<float>& getCameraPosition() const = 0;
    virtual const core::math::Point3<float>& getTargetPosition() const = 0;
    virtual void setTargetPosition(const core::math::Point3<float>& target) = 0;
    virtual void setUpDirection(const core::math::UnitVector3<float>& up) = 0;
    virtual const core::math::UnitVector3<float>& getUpDirection() const = 0;
    virtual void setAspectRatio(float aspectRatio) = 0;
    virtual float getAspectRatio() const = 0;
    virtual void setFOV(float fov) = 0;
    virtual float getFOV() const = 0;
    virtual void setProjection(Projection projection) = 0;
    virtual Projection getProjection() const = 0;
    virtual void setOrthoHeight(float height) = 0;
    virtual float getOrthoHeight() const = 0;
};

class STRATO_API CameraDefinition final : public ICameraDefinition {
public:
    /// Note the order: the field of view comes before the aspect ratio.
    CameraDefinition(const core::math::Point3<float>& position, const core::math::Point3<float>& target,
                     const core::math::UnitVector3<float>& up, float fov, float aspectRatio, float orthoHeight,
                     Projection projection)
        : position_(position),
          target_(target),
          up_(up),
          aspectRatio_(aspectRatio),
          fov_(fov),
          orthoHeight_(orthoHeight),
          projection_(projection) {}
    /// At the origin looking along +x with +z up; aspect ratio 10000, field of view 45, ortho height 1.
    explicit CameraDefinition(Projection projection) : projection_(projection) {}

    void setCameraPosition(const core::math::Point3<float>& position) override { position_ = position; }
    const core::math::Point3<float>& getCameraPosition() const override { return position_; }
    const core::math::Point3<float>& getTargetPosition() const override { return target_; }
    void setTargetPosition(const core::math::Point3<float>& target) override { target_ = target; }
    void setUpDirection(const core::math::UnitVector3<float>& up) override { up_ = up; }
    const core::math::UnitVector3<float>& getUpDirection() const override { return up_; }
    void setAspectRatio(float aspectRatio) override { aspectRatio_ = aspectRatio; }
    float getAspectRatio() const override { return aspectRatio_; }
    void setFOV(float fov) override { fov_ = fov; }
    float getFOV() const override { return fov_; }
    void setProjection(Projection projection) override { projection_ = projection; }
    Projection getProjection() const override { return projection_; }
    void setOrthoHeight(float height) override { orthoHeight_ = height; }
    float getOrthoHeight() const override { return orthoHeight_; }

private:
    core::math::Point3<float> position_{0, 0, 0};
    core::math::Point3<float> target_{1, 0, 0};
    core::math::UnitVector3<float> up_{0, 0, 1};
    float aspectRatio_ = 10000.0f;
    float fov_ = 45.0f;
    float orthoHeight_ = 1.0f;
    Projection projection_;
};

}  // namespace quellmar::stratolattice::package
