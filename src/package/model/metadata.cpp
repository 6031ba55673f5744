/*
 * Stores the descriptive data of a model: orientation, units, default camera, render environment,
 * georeference and custom properties. `Metadata` is a shell whose methods work on one
 * `MetadataImpl`, which also does the JSON reading and writing. Environment settings are optional
 * cells, so their getters report whether a value was set and hand out a default otherwise.
 * Georeferences and properties are objects of their own, created on demand and duplicated when
 * metadata is copied. The owner belongs to the place where the metadata lives and is not taken
 * over by assignment.
 */
#include "package/model/metadata_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;
using core::math::Point3;
using core::math::UnitVector3;

namespace {

// `out` is written in both cases, so a caller that ignores the result still has a usable value.
// The result separates a stored value from an equal default.
template <typename T>
bool getOptional(const std::optional<T>& cell, T& out, const T& unset) {
    out = cell.has_value() ? *cell : unset;
    return cell.has_value();
}

}  // namespace

// Copies the contents but not `owner`. The fields are listed by hand, so a new one must be added
// here or copies will lose it.
void MetadataImpl::assign(const MetadataImpl& o) {
    // Without this check, assigning to itself would empty `properties` before they are read.
    if (this == &o) return;
    doubleSided = o.doubleSided;
    worldBoundingBox = o.worldBoundingBox;
    navigationHint = o.navigationHint;
    worldUp = o.worldUp;
    worldFront = o.worldFront;
    worldNorth = o.worldNorth;
    distanceUnit = o.distanceUnit;
    defaultDisplayUnit = o.defaultDisplayUnit;
    jsonText = o.jsonText;
    defaultCamera = o.defaultCamera;
    defaultCameraIndex = o.defaultCameraIndex;
    style = o.style;
    exposureBias = o.exposureBias;
    exposureBase = o.exposureBase;
    rotation = o.rotation;
    backgroundFromEnvironment = o.backgroundFromEnvironment;
    backgroundColor = o.backgroundColor;
    groundShadow = o.groundShadow;
    groundReflection = o.groundReflection;
    ambientShadows = o.ambientShadows;
    displayLines = o.displayLines;
    displayPoints = o.displayPoints;
    displayEdges = o.displayEdges;
    // A source without a transform gives an identity, so the target has one after every copy from
    // another record.
    viewToModel.reset(o.viewToModel ? o.viewToModel->clone() : new core::math::IdentityTransform());
    properties.clear();
    for (const auto& property : o.properties) {
        // `clone` hands over a raw pointer; it is owned before the vector grows, so a failed
        // insertion does not leak it.
        std::unique_ptr<CustomProperty> copy(property->clone());
        properties.push_back(std::move(copy));
    }
    // A source without a georeference also removes the one held here.
    geoReference = o.geoReference ? std::make_unique<GeoReference>(*o.geoReference) : nullptr;
}

// Linear search for an exact match of the id; the first hit wins and null means none. The property
// stays owned by the list.
CustomProperty* MetadataImpl::findProperty(const UTF8String& id) const {
    for (const auto& property : properties) {
        if (property->getImpl()->id == id) return property.get();
    }
    return nullptr;
}

// The two points are set together. The native position is kept apart, so either form may be
// present without the other.
void GeoReference::setGeoReference(const Point& ll84, const Point& ref) {
    positionLL84 = ll84;
    refPoint = ref;
}

bool GeoReference::getGeoReference(Point& ll84, Point& ref) const {
    // Both halves are needed; otherwise neither output is touched.
    if (!positionLL84 || !refPoint) return false;
    ll84 = *positionLL84;
    ref = *refPoint;
    return true;
}

void GeoReference::setGeoReferenceNative(const Point& position, const UTF8String& coordSys) {
    positionNative = position;
    nativeCoordSys = coordSys;
}

bool GeoReference::getGeoReferenceNative(Point& position, UTF8String& coordSys) const {
    if (!positionNative || !nativeCoordSys) return false;
    position = *positionNative;
    coordSys = *nativeCoordSys;
    return true;
}

Metadata::Metadata(PackageImpl* owner) : impl_(std::make_unique<MetadataImpl>(owner)) {}
// Starts from a fresh record with the same owner, since `assign` leaves the owner alone.
Metadata::Metadata(const Metadata& other) : impl_(std::make_unique<MetadataImpl>(other.impl_->owner)) {
    impl_->assign(*other.impl_);
}
// The fresh record goes to `other` in the swap, so the moved-from object still has a record and
// its methods keep working. It then holds the defaults.
Metadata::Metadata(Metadata&& other) : impl_(std::make_unique<MetadataImpl>(other.impl_->owner)) {
    impl_.swap(other.impl_);
}
Metadata& Metadata::operator=(const Metadata& other) {
    impl_->assign(*other.impl_);
    return *this;
}
// Exchanges the records instead of copying, so `other` ends up with the former contents of this
// object.
Metadata& Metadata::operator=(Metadata&& other) noexcept {
    if (this != &other) {
        PackageImpl* owner = impl_->owner;
        impl_.swap(other.impl_);
        // The swapped-in record names the owner of `other`; the owner noted before the swap is put
        // back.
        impl_->owner = owner;
    }
    return *this;
}
Metadata::~Metadata() = default;

bool Metadata::hasDoubleSidedGeometry() const {
    return impl_->doubleSided;
}
void Metadata::setDoubleSidedGeometry(bool doubleSided) {
    impl_->doubleSided = doubleSided;
}
const UTF8String& Metadata::getNavigationModeHint() const {
    return impl_->navigationHint;
}
void Metadata::setNavigationModeHint(const UTF8String& hint) {
    impl_->navigationHint = hint;
}
const UnitVector3<float>& Metadata::getWorldUpVector() const {
    return impl_->worldUp;
}
const UnitVector3<float>& Metadata::getWorldFrontVector() const {
    return impl_->worldFront;
}
const UnitVector3<float>& Metadata::getWorldNorthVector() const {
    return impl_->worldNorth;
}
void Metadata::setWorldUpVector(const UnitVector3<float>& v) {
    impl_->worldUp = v;
}
void Metadata::setWorldFrontVector(const UnitVector3<float>& v) {
    impl_->worldFront = v;
}
void Metadata::setWorldNorthVector(const UnitVector3<float>& v) {
    impl_->worldNorth = v;
}
const BoundingBox<double>& Metadata::getWorldBoundingBox() const {
    return impl_->worldBoundingBox;
}
void Metadata::setWorldBoundingBox(const BoundingBox<double>& box) {
    impl_->worldBoundingBox = box;
}
const UTF8String& Metadata::getDistanceUnit() const {
    return impl_->distanceUnit;
}
void Metadata::setDistanceUnit(const UTF8String& unit) {
    impl_->distanceUnit = unit;
}
const UTF8String& Metadata::getDefaultDisplayUnit() const {
    return impl_->defaultDisplayUnit;
}
void Metadata::setDefaultDisplayUnit(const UTF8String& unit) {
    impl_->defaultDisplayUnit = unit;
}

// The path and the index of the default camera are stored separately; setting one does not change
// the other.
void Metadata::setDefaultCamera(const InstanceTreeNode::PathID& path) {
    impl_->defaultCamera = path;
}
const InstanceTreeNode::PathID& Metadata::getDefaultCamera() const {
    return impl_->defaultCamera;
}
unsigned Metadata::getDefaultCameraIndex() const {
    return impl_->defaultCameraIndex;
}
void Metadata::setDefaultCameraIndex(unsigned index) {
    impl_->defaultCameraIndex = index;
}

void Metadata::setViewToModelTransform(const core::math::IAffineTransform* transform) {
    // Null is ignored and the former transform stays. The clone is made before the old one is
    // freed, so the current transform may be passed in.
    if (transform != nullptr) impl_->viewToModel.reset(transform->clone());
}
const core::math::IAffineTransform* Metadata::getViewToModelTransform() const {
    return impl_->viewToModel.get();
}

// When no style was set, `out` becomes empty and the result is false. The other environment
// getters follow the same pattern with their own defaults.
bool Metadata::getRenderEnvironmentStyle(UTF8String& out) const {
    return getOptional(impl_->style, out, UTF8String());
}
void Metadata::setRenderEnvironmentStyle(const UTF8String& style) {
    impl_->style = style;
}
bool Metadata::getRenderEnvironmentExposureBias(double& out) const {
    return getOptional(impl_->exposureBias, out, 0.0);
}
void Metadata::setRenderEnvironmentExposureBias(double value) {
    impl_->exposureBias = value;
}
bool Metadata::getRenderEnvironmentExposureBase(double& out) const {
    return getOptional(impl_->exposureBase, out, 0.0);
}
void Metadata::setRenderEnvironmentExposureBase(double value) {
    impl_->exposureBase = value;
}
bool Metadata::getRenderEnvironmentRotation(double& out) const {
    return getOptional(impl_->rotation, out, 0.0);
}
void Metadata::setRenderEnvironmentRotation(double value) {
    impl_->rotation = value;
}
bool Metadata::getRenderEnvironmentBackgroundFromEnvironment(bool& out) const {
    return getOptional(impl_->backgroundFromEnvironment, out, false);
}
void Metadata::setRenderEnvironmentBackgroundFromEnvironment(bool value) {
    impl_->backgroundFromEnvironment = value;
}
bool Metadata::getRenderEnvironmentBackgroundColor(double& c1, double& c2, double& c3, double& c4) const {
    std::array<double, 4> c{};
    // An unset colour reads as 1 in all four components.
    const bool set = getOptional(impl_->backgroundColor, c, std::array<double, 4>{1, 1, 1, 1});
    c1 = c[0], c2 = c[1], c3 = c[2], c4 = c[3];
    return set;
}
void Metadata::setRenderEnvironmentBackgroundColor(double c1, double c2, double c3, double c4) {
    impl_->backgroundColor = std::array<double, 4>{c1, c2, c3, c4};
}
bool Metadata::getRenderEnvironmentGroundShadow(bool& out) const {
    return getOptional(impl_->groundShadow, out, false);
}
void Metadata::setRenderEnvironmentGroundShadow(bool value) {
    impl_->groundShadow = value;
}
bool Metadata::getRenderEnvironmentGroundReflection(bool& out) const {
    return getOptional(impl_->groundReflection, out, false);
}
void Metadata::setRenderEnvironmentGroundReflection(bool value) {
    impl_->groundReflection = value;
}
bool Metadata::getRenderEnvironmentAmbientShadows(bool& enabled) const {
    // The three numbers are fetched only to be dropped; the longer overload supplies `enabled` and
    // the result.
    double radius = 0, intensity = 0, opacity = 0;
    return getRenderEnvironmentAmbientShadows(enabled, radius, intensity, opacity);
}
bool Metadata::getRenderEnvironmentAmbientShadows(bool& enabled, double& radius, double& intensity,
                                                  double& opacity) const {
    AmbientShadows shadows;
    // Unset shadows read as the initial values of `AmbientShadows`. All four values share one
    // cell, so they are set or unset together.
    const bool set = getOptional(impl_->ambientShadows, shadows, AmbientShadows{});
    enabled = shadows.enabled, radius = shadows.radius, intensity = shadows.intensity, opacity = shadows.opacity;
    return set;
}
void Metadata::setRenderEnvironmentAmbientShadows(bool enabled, double radius, double intensity, double opacity) {
    impl_->ambientShadows = AmbientShadows{enabled, radius, intensity, opacity};
}
bool Metadata::getRenderEnvironmentDisplayLines(bool& out) const {
    // Lines and points count as shown while unset, whereas `getRenderEnvironmentDisplayEdges`
    // falls back to false.
    return getOptional(impl_->displayLines, out, true);
}
void Metadata::setRenderEnvironmentDisplayLines(bool value) {
    impl_->displayLines = value;
}
bool Metadata::getRenderEnvironmentDisplayPoints(bool& out) const {
    return getOptional(impl_->displayPoints, out, true);
}
void Metadata::setRenderEnvironmentDisplayPoints(bool value) {
    impl_->displayPoints = value;
}
bool Metadata::getRenderEnvironmentDisplayEdges(bool& out) const {
    return getOptional(impl_->displayEdges, out, false);
}
void Metadata::setRenderEnvironmentDisplayEdges(bool value) {
    impl_->displayEdges = value;
}

void Metadata::setGeoReference(const Point3<double>& positionLL84, const Point3<double>& refPoint) {
    // Both forms of georeference share one object, created by whichever setter comes first.
    // Creating it anew each time would drop the other form.
    if (!impl_->geoReference) impl_->geoReference = std::make_unique<GeoReference>(impl_->owner);
    impl_->geoReference->setGeoReference(positionLL84, refPoint);
}
bool Metadata::getGeoReference(Point3<double>& positionLL84, Point3<double>& refPoint) const {
    // False without a georeference object, and also when only the native form was set.
    return impl_->geoReference && impl_->geoReference->getGeoReference(positionLL84, refPoint);
}
void Metadata::setGeoReferenceNative(const Point3<double>& position, const UTF8String& coordSys) {
    if (!impl_->geoReference) impl_->geoReference = std::make_unique<GeoReference>(impl_->owner);
    impl_->geoReference->setGeoReferenceNative(position, coordSys);
}
bool Metadata::getGeoReferenceNative(Point3<double>& position, UTF8String& coordSys) const {
    return impl_->geoReference && impl_->geoReference->getGeoReferenceNative(position, coordSys);
}

int Metadata::numberOfProperties() const {
    return static_cast<int>(impl_->properties.size());
}
// Null for an index outside the list. The metadata keeps ownership, and assigning other metadata
// over it by copy destroys the property.
CustomProperty* Metadata::getProperty(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= impl_->properties.size()) return nullptr;
    return impl_->properties[static_cast<size_t>(index)].get();
}
// The value is appended to the property that `setBooleanPropertyArray` returns. To give a property
// several values, take it from there and call `addValue` for each; number and string properties
// work alike.
CustomBooleanProperty* Metadata::setBooleanProperty(const UTF8String& id, bool value) {
    CustomBooleanProperty* property = setBooleanPropertyArray(id);
    property->addValue(value);
    return property;
}
CustomNumberProperty* Metadata::setNumberProperty(const UTF8String& id, double value) {
    CustomNumberProperty* property = setNumberPropertyArray(id);
    property->addValue(value);
    return property;
}
CustomStringProperty* Metadata::setStringProperty(const UTF8String& id, const UTF8String& value) {
    CustomStringProperty* property = setStringPropertyArray(id);
    property->addValue(value);
    return property;
}
CustomBooleanProperty* Metadata::setBooleanPropertyArray(const UTF8String& id) {
    return impl_->findOrCreate<CustomBooleanProperty>(id);
}
CustomNumberProperty* Metadata::setNumberPropertyArray(const UTF8String& id) {
    return impl_->findOrCreate<CustomNumberProperty>(id);
}
CustomStringProperty* Metadata::setStringPropertyArray(const UTF8String& id) {
    return impl_->findOrCreate<CustomStringProperty>(id);
}

bool Metadata::parse(const char* text) {
    // The length of a null text is taken as 0, because `length` would read through the pointer.
    return parse(text, text != nullptr ? std::char_traits<char>::length(text) : 0);
}
bool Metadata::parse(const char* text, u64 length) {
    return impl_->parse(text, length);
}
const char* Metadata::toJSON() {
    return impl_->toJSON();
}

}  // namespace quellmar::stratolattice::package
