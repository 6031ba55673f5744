// "metadata.json": the document form of a metadata.
#include "core/json.h"
#include "core/transform_parts.h"
#include "package/model/metadata_impl.h"
#include "package/model/metadata_log.h"

#include <cmath>

namespace quellmar::stratolattice::package {

using core::UTF8String;
using core::math::TransformType;
using core::math::Vector3;

namespace {

using core::json::Json;

// Each value is widened to double because cJSON holds numbers as doubles. The returned array
// belongs to nobody yet, so the caller has to attach it to a tree or free it.
template <typename T>
cJSON* numbers(const T* values, int count) {
    cJSON* array = cJSON_CreateArray();
    for (int i = 0; i < count; ++i) cJSON_AddItemToArray(array, cJSON_CreateNumber(static_cast<double>(values[i])));
    return array;
}

cJSON* point(double x, double y, double z) {
    const double v[3] = {x, y, z};
    return numbers(v, 3);
}

// Takes over the given value, which must not be attached elsewhere, and wraps it as {"value":
// ...}. The reading side looks settings up through that inner member, so a bare value would read
// as absent.
cJSON* valueObject(cJSON* value) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddItemToObject(object, "value", value);
    return object;
}

cJSON* vectorObject(const core::math::UnitVector3<float>& v) {
    cJSON* object = cJSON_CreateObject();
    const float xyz[3] = {v.x(), v.y(), v.z()};
    cJSON_AddItemToObject(object, "XYZ", numbers(xyz, 3));
    return object;
}

cJSON* translation(const core::math::IAffineTransform& t) {
    Vector3<double> v;
    t.makeTranslation(v);
    return point(v.x, v.y, v.z);
}

cJSON* rotation(const core::math::Quaternion<float>& q) {
    const float v[4] = {q.x, q.y, q.z, q.w};
    return numbers(v, 4);
}

// A null transform gives an empty object. Without "type" the reader creates no transform and
// leaves the one it holds in place.
cJSON* transformObject(const core::math::IAffineTransform* t) {
    cJSON* object = cJSON_CreateObject();
    if (t == nullptr) return object;
    using namespace core::math;
    const TransformType type = t->type();
    // Relies on Identity being the last of the kinds handled here: any kind numbered above it also
    // ends as an empty object.
    if (type > TransformType::Identity) return object;
    // The enum's own number goes into the document, and readTransform switches on plain numbers.
    // Renumbering the enum would change the meaning of documents already stored.
    cJSON_AddNumberToObject(object, "type", static_cast<double>(type));
    if (type == TransformType::UniformScaleRotationTranslation || type == TransformType::RotationTranslation) {
        const Similarity s = similarityOf(*t);
        if (type == TransformType::UniformScaleRotationTranslation) {
            // Rounded to float first, since readTransform also takes the scale back as a float.
            cJSON_AddNumberToObject(object, "scale", static_cast<double>(static_cast<float>(s.scale)));
        }
        cJSON_AddItemToObject(object, "rotation", rotation(Quaternion<float>(s.rotation)));
    } else if (type == TransformType::AffineMatrix) {
        const Matrix3<float> m = matrixOf(*t);
        cJSON* rows = cJSON_AddArrayToObject(object, "matrix");
        // Element (r, c) sits at index 3 * r + c, so row 1 is taken from elements 3 to 5. The
        // reader's matrix() uses the same layout, and the two must stay in step.
        for (int r = 0; r < 3; ++r) cJSON_AddItemToArray(rows, numbers(m.m.data() + 3 * r, 3));
    }
    // An identity is complete with its "type" alone. A kind that took neither branch above, such
    // as a pure translation, gets just "type" and "translation".
    if (type != TransformType::Identity) cJSON_AddItemToObject(object, "translation", translation(*t));
    return object;
}

// An unset cell writes no member at all, which readOptional turns back into an unset cell. T is
// deduced from both the cell and the maker, so the two must agree exactly: this is why makeNumber
// takes const double& and makeFlag const bool&.
template <typename T>
void addWhenSet(cJSON* parent, const char* name, const std::optional<T>& cell, cJSON* (*make)(const T&)) {
    if (cell.has_value()) cJSON_AddItemToObject(parent, name, valueObject(make(*cell)));
}

cJSON* makeText(const UTF8String& v) {
    return cJSON_CreateString(v);
}
cJSON* makeNumber(const double& v) {
    return cJSON_CreateNumber(v);
}
cJSON* makeFlag(const bool& v) {
    return cJSON_CreateBool(v ? 1 : 0);
}
cJSON* makeColor(const std::array<double, 4>& c) {
    return numbers(c.data(), 4);
}

// Radius, intensity and opacity are placed beside "value", not inside it. A negative number means
// not given: a radius of 0 is written, while -1 is left out and comes back as -1.
void addAmbientShadows(cJSON* parent, const std::optional<AmbientShadows>& cell) {
    if (!cell.has_value()) return;
    cJSON* object = valueObject(cJSON_CreateBool(cell->enabled ? 1 : 0));
    if (cell->radius >= 0) cJSON_AddNumberToObject(object, "radius", cell->radius);
    if (cell->intensity >= 0) cJSON_AddNumberToObject(object, "intensity", cell->intensity);
    if (cell->opacity >= 0) cJSON_AddNumberToObject(object, "opacity", cell->opacity);
    cJSON_AddItemToObject(parent, "renderEnvironmentAmbientShadows", object);
}

}  // namespace

void GeoReference::toJSON(cJSON* metadataObject) const {
    // The warning does not stop the writing; the native position still goes out below. Reading
    // such a document back fails, because parse requires "positionLL84".
    if (positionNative && !positionLL84) {
        logToMetadataOwner(owner, core::LogSeverity::Warning, "Metadata: Native position set, but not LL84 position.");
    }
    cJSON* object = cJSON_AddObjectToObject(metadataObject, "georeference");
    if (positionLL84)
        cJSON_AddItemToObject(object, "positionLL84", point(positionLL84->x, positionLL84->y, positionLL84->z));
    // A reference point at the origin is left out, since parse fills in (0, 0, 0) when the member
    // is missing. An unset point therefore reads back as one set to the origin.
    if (refPoint && *refPoint != Point(0, 0, 0)) {
        cJSON_AddItemToObject(object, "refPointQZR", point(refPoint->x, refPoint->y, refPoint->z));
    }
    if (positionNative) {
        cJSON_AddItemToObject(object, "positionNative", point(positionNative->x, positionNative->y, positionNative->z));
    }
    if (nativeCoordSys) cJSON_AddStringToObject(object, "nativeCoordSys", *nativeCoordSys);
}

const char* MetadataImpl::toJSON() {
    Json root = core::json::newObject();
    cJSON_AddStringToObject(root.get(), "version", "1.0");
    // This pointer, like the other objects added by name, is borrowed: the tree under root owns
    // them and frees them when root goes out of scope.
    cJSON* m = cJSON_AddObjectToObject(root.get(), "metadata");
    cJSON_AddItemToObject(m, "double sided geometry", valueObject(cJSON_CreateBool(doubleSided ? 1 : 0)));
    cJSON_AddItemToObject(m, "navigation hint", valueObject(cJSON_CreateString(navigationHint)));
    cJSON* box = cJSON_AddObjectToObject(m, "world bounding box");
    const auto& lo = worldBoundingBox.getMin();
    const auto& hi = worldBoundingBox.getMax();
    cJSON_AddItemToObject(box, "minXYZ", point(lo.x, lo.y, lo.z));
    cJSON_AddItemToObject(box, "maxXYZ", point(hi.x, hi.y, hi.z));
    cJSON_AddItemToObject(m, "world up vector", vectorObject(worldUp));
    cJSON_AddItemToObject(m, "world front vector", vectorObject(worldFront));
    cJSON_AddItemToObject(m, "world north vector", vectorObject(worldNorth));
    cJSON_AddItemToObject(m, "distance unit", valueObject(cJSON_CreateString(distanceUnit)));
    // An empty display unit falls back to the distance unit. With "m" as distance unit and no
    // display unit, both members say "m", and a later read stores "m" as an explicit display unit.
    const UTF8String& display = defaultDisplayUnit.isEmpty() ? distanceUnit : defaultDisplayUnit;
    cJSON_AddItemToObject(m, "default display unit", valueObject(cJSON_CreateString(display)));
    cJSON* camera = cJSON_AddObjectToObject(m, "default camera");
    cJSON_AddNumberToObject(camera, "index", static_cast<double>(defaultCameraIndex));
    addWhenSet(m, "renderEnvironmentStyle", style, makeText);
    addWhenSet(m, "renderEnvironmentExposureBias", exposureBias, makeNumber);
    addWhenSet(m, "renderEnvironmentExposureBase", exposureBase, makeNumber);
    addWhenSet(m, "renderEnvironmentRotation", rotation, makeNumber);
    addWhenSet(m, "renderEnvironmentBackgroundFromEnvironment", backgroundFromEnvironment, makeFlag);
    addWhenSet(m, "renderEnvironmentBackgroundColor", backgroundColor, makeColor);
    addWhenSet(m, "renderEnvironmentGroundShadow", groundShadow, makeFlag);
    addWhenSet(m, "renderEnvironmentGroundReflection", groundReflection, makeFlag);
    addAmbientShadows(m, ambientShadows);
    addWhenSet(m, "renderEnvironmentDisplayLines", displayLines, makeFlag);
    addWhenSet(m, "renderEnvironmentDisplayPoints", displayPoints, makeFlag);
    addWhenSet(m, "renderEnvironmentDisplayEdges", displayEdges, makeFlag);
    // Added even when no transform is set, in which case it is an empty object.
    cJSON_AddItemToObject(m, "view to model transform", transformObject(viewToModel.get()));
    if (geoReference) geoReference->toJSON(m);
    cJSON* custom = cJSON_AddObjectToObject(m, "custom values");
    for (const auto& property : properties) property->getImpl()->writeJSON(custom);
    // The text is kept in a member because the caller gets a bare pointer, which has to outlive
    // both this call and the tree.
    jsonText = core::json::print(root.get(), true);
    return jsonText.c_str();
}

}  // namespace quellmar::stratolattice::package
