#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/vector.h>
#include <stratolattice/package/model/color.h>

namespace quellmar::stratolattice::package {

/// A light: position, direction, colour, intensity, spot angle, size and a type fixed at construction. The
/// library stores each value as it is given but the direction: a `UnitVector3` is scaled to unit length where
/// it is made, and a reader makes it again from the three stored floats, so it may come back an ulp or two
/// off. The type only names the kind of light: every field is stored whatever the type, and nothing is drawn
/// from it. The spot angle and the size are in whatever units the host uses, and no reader converts them.
class STRATO_API ILightDefinition {
public:
    /// The usual kinds of light. Any other value is held and stored unchanged too; the stored entry keeps the
    /// low 8 bits, so values up to 255 come back as they were written.
    enum LightType : u32 { Point = 0, Directional = 1, Spot = 2 };

    virtual ~ILightDefinition() = default;
    virtual void setLightPosition(const core::math::Point3<float>& position) = 0;
    virtual void setLightDirection(const core::math::UnitVector3<float>& direction) = 0;
    virtual void setColor(const Color& color) = 0;
    virtual void setIntensity(float intensity) = 0;
    virtual void setSpotAngle(float angle) = 0;
    virtual void setSize(float size) = 0;
    virtual const core::math::Point3<float>& getLightPosition() const = 0;
    virtual const core::math::UnitVector3<float>& getLightDirection() const = 0;
    virtual float getSpotAngle() const = 0;
    virtual const Color& getColor() const = 0;
    virtual float getIntensity() const = 0;
    virtual float getSize() const = 0;
    virtual LightType getType() const = 0;
};

class STRATO_API LightDefinition final : public ILightDefinition {
public:
    /// Note the order: the intensity comes before the spot angle.
    LightDefinition(const core::math::Point3<float>& position, const core::math::UnitVector3<float>& direction,
                    const Color& color, float intensity, float spotAngle, float size, LightType type)
        : position_(position),
          direction_(direction),
          color_(color),
          spotAngle_(spotAngle),
          intensity_(intensity),
          size_(size),
          type_(type) {}
    /// At the origin along +x, white, spot angle 45, intensity 1, size 0.
    explicit LightDefinition(LightType type) : type_(type) {}

    void setLightPosition(const core::math::Point3<float>& position) override { position_ = position; }
    void setLightDirection(const core::math::UnitVector3<float>& direction) override { direction_ = direction; }
    void setColor(const Color& color) override { color_ = color; }
    void setIntensity(float intensity) override { intensity_ = intensity; }
    void setSpotAngle(float angle) override { spotAngle_ = angle; }
    void setSize(float size) override { size_ = size; }
    const core::math::Point3<float>& getLightPosition() const override { return position_; }
    const core::math::UnitVector3<float>& getLightDirection() const override { return direction_; }
    float getSpotAngle() const override { return spotAngle_; }
    const Color& getColor() const override { return color_; }
    float getIntensity() const override { return intensity_; }
    float getSize() const override { return size_; }
    LightType getType() const override { return type_; }

private:
    core::math::Point3<float> position_{0, 0, 0};
    core::math::UnitVector3<float> direction_{1, 0, 0};
    Color color_{1, 1, 1};
    float spotAngle_ = 45.0f;
    float intensity_ = 1.0f;
    float size_ = 0.0f;
    LightType type_;
};

}  // namespace quellmar::stratolattice::package
