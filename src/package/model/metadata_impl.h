/*
 * Holds the state of a metadata in public members and declares the methods that move it to and
 * from JSON. Writing builds a document from the members and keeps its text here; reading fills the
 * members, passing the render settings and custom values to helper methods. Optional cells tell a
 * setting that was never given from one set to 0 or false, and that difference survives writing
 * and reading. The transform, the custom properties and the georeference are owned here, while the
 * owner package is a plain pointer that is never freed here.
 */
#pragma once

#include <stratolattice/package/model/metadata.h>

#include "package/model/custom_property_impl.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quellmar::stratolattice::package {

/// A geographic reference: an LL84 position with a reference point, and a position in a native system.
class GeoReference {
public:
    using Point = core::math::Point3<double>;

    explicit GeoReference(PackageImpl* owner) : owner(owner) {}

    void setGeoReference(const Point& positionLL84, const Point& refPoint);
    bool getGeoReference(Point& positionLL84, Point& refPoint) const;
    void setGeoReferenceNative(const Point& position, const core::UTF8String& coordSys);
    bool getGeoReferenceNative(Point& position, core::UTF8String& coordSys) const;
    /// Adds the "georeference" member; warns through the owner when a native position has no LL84 one.
    void toJSON(cJSON* metadataObject) const;
    /// False when "positionLL84" is missing.
    bool parse(const cJSON* object);

    // Used for the warning in toJSON; it may be null, and the warning is then dropped.
    PackageImpl* owner;
    std::optional<Point> positionLL84;
    std::optional<Point> refPoint;
    std::optional<Point> positionNative;
    std::optional<core::UTF8String> nativeCoordSys;
};

// A negative radius, intensity or opacity means not given, so toJSON leaves that number out; 0 is
// a real value and is written.
struct AmbientShadows {
    bool enabled = false;
    double radius = -1;
    double intensity = -1;
    double opacity = -1;
};

class MetadataImpl {
public:
    explicit MetadataImpl(PackageImpl* owner) : owner(owner) {}

    void assign(const MetadataImpl& other);
    CustomProperty* findProperty(const core::UTF8String& id) const;
    /// The first property with that id when it is of kind `P`, else a new one appended to the list.
    template <typename P>
    P* findOrCreate(const core::UTF8String& id);

    const char* toJSON();
    bool parse(const char* text, u64 length);
    void readRenderEnvironment(const cJSON* metadataObject);
    void readCustomValues(const cJSON* customObject);
    void readCustomArray(const core::UTF8String& id, const cJSON* firstElement);

    PackageImpl* owner;
    bool doubleSided = false;
    core::UTF8String navigationHint;
    core::math::UnitVector3<float> worldUp{0, 1, 0};
    core::math::UnitVector3<float> worldFront{0, 0, -1};
    core::math::UnitVector3<float> worldNorth{0, 0, 1};
    BoundingBox<double> worldBoundingBox;
    core::UTF8String distanceUnit;
    core::UTF8String defaultDisplayUnit;
    // Backs the pointer returned by toJSON, which stays valid only until the next toJSON call or
    // the end of this object.
    std::string jsonText;
    // Not part of the JSON document: toJSON and parse handle only the index below.
    InstanceTreeNode::PathID defaultCamera;
    unsigned defaultCameraIndex = 0;
    std::unique_ptr<core::math::IAffineTransform> viewToModel;
    std::optional<core::UTF8String> style;
    std::optional<double> exposureBias;
    std::optional<double> exposureBase;
    std::optional<double> rotation;
    std::optional<bool> backgroundFromEnvironment;
    std::optional<std::array<double, 4>> backgroundColor;
    std::optional<bool> groundShadow;
    std::optional<bool> groundReflection;
    std::optional<AmbientShadows> ambientShadows;
    std::optional<bool> displayLines;
    std::optional<bool> displayPoints;
    std::optional<bool> displayEdges;
    // The order of this list is the order in which toJSON writes the custom values.
    std::vector<std::unique_ptr<CustomProperty>> properties;
    // Null when there is no georeference; toJSON then writes no such member.
    std::unique_ptr<GeoReference> geoReference;
};

// Only the property that findProperty returns is checked. If that is a number property, asking for
// a string property with the same id appends a new one, so an id can occur more than once. The
// kind check is what makes the static_cast valid. The result is owned by the list and stays valid
// as the list grows, because each property has its own allocation.
template <typename P>
P* MetadataImpl::findOrCreate(const core::UTF8String& id) {
    CustomProperty* found = findProperty(id);
    if (found != nullptr && found->getType() == P::getType()) return static_cast<P*>(found);
    properties.push_back(std::make_unique<P>(id));
    return static_cast<P*>(properties.back().get());
}

}  // namespace quellmar::stratolattice::package
