#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/transform.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/core/vector.h>
#include <stratolattice/package/model/bounding_box.h>
#include <stratolattice/package/model/custom_property.h>
#include <stratolattice/package/model/path_id.h>

#include <memory>

namespace quellmar::stratolattice::package {

class PackageImpl;
class MetadataImpl;

/// A package's viewing metadata: display hints, world axes and box, units, the default camera, an optional
/// render environment, a view-to-model transform, a georeference and custom values. Stored as
/// "metadata.json". Copies are deep; the owner is the package through whose log the metadata warns (may be
/// null: then it never logs).
class STRATO_API Metadata {
public:
    explicit Metadata(PackageImpl* owner = nullptr);
    /// A copy with the other's owner.
    Metadata(const Metadata& other);
    /// Takes the other's contents and leaves it empty, which needs memory: it may throw `std::bad_alloc`.
    Metadata(Metadata&& other);
    /// Copies everything but the owner. A copy always holds a view-to-model transform (the identity when the
    /// source has none); custom properties and the georeference are replaced, not merged.
    Metadata& operator=(const Metadata& other);
    Metadata& operator=(Metadata&& other) noexcept;
    ~Metadata();

    bool hasDoubleSidedGeometry() const;
    void setDoubleSidedGeometry(bool doubleSided);
    const core::UTF8String& getNavigationModeHint() const;
    void setNavigationModeHint(const core::UTF8String& hint);
    const core::math::UnitVector3<float>& getWorldUpVector() const;
    const core::math::UnitVector3<float>& getWorldFrontVector() const;
    const core::math::UnitVector3<float>& getWorldNorthVector() const;
    void setWorldUpVector(const core::math::UnitVector3<float>& v);
    void setWorldFrontVector(const core::math::UnitVector3<float>& v);
    void setWorldNorthVector(const core::math::UnitVector3<float>& v);
    const BoundingBox<double>& getWorldBoundingBox() const;
    void setWorldBoundingBox(const BoundingBox<double>& box);
    const core::UTF8String& getDistanceUnit() const;
    void setDistanceUnit(const core::UTF8String& unit);
    const core::UTF8String& getDefaultDisplayUnit() const;
    void setDefaultDisplayUnit(const core::UTF8String& unit);

    /// The node path of the default camera; the package turns it into an instance index when it is written.
    void setDefaultCamera(const InstanceTreeNode::PathID& path);
    const InstanceTreeNode::PathID& getDefaultCamera() const;
    unsigned getDefaultCameraIndex() const;
    void setDefaultCameraIndex(unsigned index);

    /// Stores a clone of `transform`, which must not be null.
    void setViewToModelTransform(const core::math::IAffineTransform* transform);
    /// The held transform, owned by the metadata; null when none was set.
    const core::math::IAffineTransform* getViewToModelTransform() const;

    // The render environment. Each getter returns whether the value is set and gives the value, or the default
    // (listed with each) when it is not. A value once set stays set until a parse or an assignment clears it.
    bool getRenderEnvironmentStyle(core::UTF8String& style) const;  // ""
    void setRenderEnvironmentStyle(const core::UTF8String& style);
    bool getRenderEnvironmentExposureBias(double& value) const;  // 0
    void setRenderEnvironmentExposureBias(double value);
    bool getRenderEnvironmentExposureBase(double& value) const;  // 0
    void setRenderEnvironmentExposureBase(double value);
    bool getRenderEnvironmentRotation(double& value) const;  // 0
    void setRenderEnvironmentRotation(double value);
    bool getRenderEnvironmentBackgroundFromEnvironment(bool& value) const;  // false
    void setRenderEnvironmentBackgroundFromEnvironment(bool value);
    bool getRenderEnvironmentBackgroundColor(double& c1, double& c2, double& c3, double& c4) const;  // 1, 1, 1, 1
    void setRenderEnvironmentBackgroundColor(double c1, double c2, double c3, double c4);
    bool getRenderEnvironmentGroundShadow(bool& value) const;  // false
    void setRenderEnvironmentGroundShadow(bool value);
    bool getRenderEnvironmentGroundReflection(bool& value) const;  // false
    void setRenderEnvironmentGroundReflection(bool value);
    bool getRenderEnvironmentAmbientShadows(bool& enabled) const;  // false
    bool getRenderEnvironmentAmbientShadows(bool& enabled, double& radius, double& intensity,
                                            double& opacity) const;  // false, -1, -1, -1
    void setRenderEnvironmentAmbientShadows(bool enabled, double radius, double intensity, double opacity);
    bool getRenderEnvironmentDisplayLines(bool& value) const;  // true
    void setRenderEnvironmentDisplayLines(bool value);
    bool getRenderEnvironmentDisplayPoints(bool& value) const;  // true
    void setRenderEnvironmentDisplayPoints(bool value);
    bool getRenderEnvironmentDisplayEdges(bool& value) const;  // false
    void setRenderEnvironmentDisplayEdges(bool value);

    /// Replaces both points of the georeference, creating it when there is none.
    void setGeoReference(const core::math::Point3<double>& positionLL84, const core::math::Point3<double>& refPoint);
    /// False, outputs untouched, unless both points are set.
    bool getGeoReference(core::math::Point3<double>& positionLL84, core::math::Point3<double>& refPoint) const;
    void setGeoReferenceNative(const core::math::Point3<double>& position, const core::UTF8String& coordSys);
    bool getGeoReferenceNative(core::math::Point3<double>& position, core::UTF8String& coordSys) const;

    // Custom values. A setter uses the first property with that id when it is of the asked kind, else appends
    // a new one; values accumulate. The properties stay owned by the metadata.
    int numberOfProperties() const;
    /// Null outside 0 to numberOfProperties() - 1.
    CustomProperty* getProperty(int index) const;
    CustomBooleanProperty* setBooleanProperty(const core::UTF8String& id, bool value);
    CustomNumberProperty* setNumberProperty(const core::UTF8String& id, double value);
    CustomStringProperty* setStringProperty(const core::UTF8String& id, const core::UTF8String& value);
    CustomBooleanProperty* setBooleanPropertyArray(const core::UTF8String& id);
    CustomNumberProperty* setNumberPropertyArray(const core::UTF8String& id);
    CustomStringProperty* setStringPropertyArray(const core::UTF8String& id);

    /// Reads a metadata document into this metadata. False when the text is not JSON or has no "metadata"
    /// member (nothing changes), or when its georeference lacks "positionLL84" (the rest is read). Keys
    /// match without regard to ASCII letter case in every locale. A number beyond a float's range in a
    /// float member (the world vectors, the view-to-model transform's scale, rotation and matrix) reads as
    /// the largest float of its sign, and one beyond a double's range in any other number member the largest
    /// double of its sign, so that every number that toJSON prints reads back as itself.
    bool parse(const char* text);
    bool parse(const char* text, u64 length);
    /// The metadata document, valid until the next call or destruction.
    const char* toJSON();

    MetadataImpl* getImpl() const { return impl_.get(); }

private:
    std::unique_ptr<MetadataImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
