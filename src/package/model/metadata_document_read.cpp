// Reading "metadata.json" into a metadata. Members of the wrong type or shape read as absent, 0 or false.
#include "core/json.h"
#include "package/model/metadata_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;
using core::math::Point3;
using core::math::Vector3;

namespace {

using core::json::Json;
using core::json::member;
using core::json::toDouble;
using core::json::toFloat;

// Finds a setting stored as {"key": {"value": ...}}. The lookups are chained with no check between
// them, so this relies on member accepting the null of a missing outer key.
const cJSON* value(const cJSON* object, const char* key) {
    return member(member(object, key), "value");
}

double number(const cJSON* item) {
    return cJSON_IsNumber(item) ? toDouble(item->valuedouble) : 0.0;
}
// cJSON's valueint drops the fraction and saturates at the limits of int, so 2.7 gives 2.
int integer(const cJSON* item) {
    return cJSON_IsNumber(item) ? item->valueint : 0;
}
// Numbers count as true when their integer part is not zero: 1 is true, 0.5 is false. The string
// "true" is false.
bool flag(const cJSON* item) {
    return cJSON_IsTrue(item) || (cJSON_IsNumber(item) && item->valueint != 0);
}
// The returned pointer refers to memory of the parsed tree, so it must be copied before the tree
// is freed.
const char* text(const cJSON* item) {
    return cJSON_IsString(item) ? item->valuestring : nullptr;
}

// Element `index` of an array as a number; 0 when the array is shorter or no array.
double element(const cJSON* array, int index) {
    // The array check is needed because cJSON_GetArrayItem would also walk the members of an
    // object. Past the end it returns null, which number() turns into 0, so [1, 2] read as a point
    // gives (1, 2, 0).
    return cJSON_IsArray(array) ? number(cJSON_GetArrayItem(array, index)) : 0.0;
}

Point3<double> point(const cJSON* array) {
    return {element(array, 0), element(array, 1), element(array, 2)};
}
Vector3<double> vector(const cJSON* array) {
    return {element(array, 0), element(array, 1), element(array, 2)};
}

// The order is x, y, z, w, as rotation() writes it. An absent array gives four zeros, not the
// identity rotation.
core::math::Quaternion<float> quaternion(const cJSON* array) {
    return {toFloat(element(array, 0)), toFloat(element(array, 1)), toFloat(element(array, 2)),
            toFloat(element(array, 3))};
}

core::math::Matrix3<float> matrix(const cJSON* rows) {
    core::math::Matrix3<float> m;
    for (int r = 0; r < 3; ++r) {
        // A missing row becomes null, and element() then fills its three cells with 0.
        const cJSON* row = cJSON_IsArray(rows) ? cJSON_GetArrayItem(rows, r) : nullptr;
        for (int c = 0; c < 3; ++c) m.m[static_cast<size_t>(3 * r + c)] = toFloat(element(row, c));
    }
    return m;
}

// Leaves the field as it was when the member is absent or no string, unlike readOptional, which
// clears its cell first.
void readText(const cJSON* metadata, const char* key, UTF8String& field) {
    if (const char* t = text(value(metadata, key))) field = t;
}

// Vectors are stored under "XYZ" rather than "value". Once that member exists the field is
// overwritten whatever its shape: [0, 1] passes on 0, 1 and 0.
void readVector(const cJSON* metadata, const char* key, core::math::UnitVector3<float>& field) {
    const cJSON* xyz = member(member(metadata, key), "XYZ");
    if (xyz == nullptr) return;
    field = {toFloat(element(xyz, 0)), toFloat(element(xyz, 1)), toFloat(element(xyz, 2))};
}

// The stored camera index; out-of-range numbers saturate to the range of the index.
unsigned cameraIndex(const cJSON* item) {
    const double v = number(item);
    // Written as a negated comparison so that NaN also ends here, together with zero and negative
    // numbers.
    if (!(v > 0)) return 0;
    // The limit is tested before the cast, because converting a double outside the range of
    // unsigned is undefined. 2.9 becomes 2 and 5000000000 becomes 4294967295.
    return v >= 4294967295.0 ? 4294967295u : static_cast<unsigned>(v);
}

// The caller owns the returned object. Null means that "type" is missing or is a number outside 0
// to 4; a "type" that is no number reads as 0 and gives a translation.
core::math::IAffineTransform* readTransform(const cJSON* object) {
    using namespace core::math;
    const cJSON* type = member(object, "type");
    if (type == nullptr) return nullptr;
    const Vector3<double> t = vector(member(object, "translation"));
    switch (integer(type)) {
        case 0:
            return new TranslationTransform(t);
        case 1:
            return new RotationTranslationTransform(quaternion(member(object, "rotation")), t);
        case 2:
            return new UniformScaleRotationTranslationTransform(toFloat(number(member(object, "scale"))),
                                                                quaternion(member(object, "rotation")), t);
        case 3:
            return new AffineMatrixTransform(matrix(member(object, "matrix")), t);
        case 4:
            return new IdentityTransform();
        default:
            return nullptr;
    }
}

// The cell becomes set as soon as the "value" member is found, even if its type is wrong: a string
// where a number belongs gives a set 0, not an unset cell.
template <typename T, typename Read>
void readOptional(const cJSON* metadata, const char* key, std::optional<T>& cell, Read read) {
    cell.reset();
    const cJSON* v = value(metadata, key);
    if (v != nullptr) cell = read(v);
}

}  // namespace

bool GeoReference::parse(const cJSON* object) {
    const cJSON* ll84 = member(object, "positionLL84");
    // Leaves before any field is changed, so a failed read keeps the earlier state of this object.
    if (ll84 == nullptr) return false;
    positionLL84 = point(ll84);
    const cJSON* ref = member(object, "refPointQZR");
    // Counterpart of toJSON, which omits a reference point at the origin.
    refPoint = ref != nullptr ? point(ref) : Point(0, 0, 0);
    // The native position and coordinate system are optional and keep their former values when
    // absent. MetadataImpl::parse calls this on a new object, where they then stay unset.
    if (const cJSON* native = member(object, "positionNative")) positionNative = point(native);
    if (const char* system = text(member(object, "nativeCoordSys"))) nativeCoordSys = UTF8String(system);
    return true;
}

// The first element decides the kind of the property, and later ones are converted to it: [1, "a",
// true] adds 1, 0 and 0, while [true, 2, "x"] adds true, true and false. An array that starts with
// null, an object or another array adds nothing.
void MetadataImpl::readCustomArray(const UTF8String& id, const cJSON* first) {
    if (first == nullptr) {
        // An empty array has no element to show its kind, so it is kept as a string property to
        // which no value is added.
        findOrCreate<CustomStringProperty>(id);
    } else if (cJSON_IsBool(first)) {
        auto* property = findOrCreate<CustomBooleanProperty>(id);
        for (const cJSON* e = first; e != nullptr; e = e->next) property->addValue(flag(e));
    } else if (cJSON_IsNumber(first)) {
        auto* property = findOrCreate<CustomNumberProperty>(id);
        for (const cJSON* e = first; e != nullptr; e = e->next) property->addValue(number(e));
    } else if (cJSON_IsString(first)) {
        auto* property = findOrCreate<CustomStringProperty>(id);
        // Elements that are not strings are added as empty text, so the later ones keep their
        // positions.
        for (const cJSON* e = first; e != nullptr; e = e->next) property->addValue(text(e) != nullptr ? text(e) : "");
    }
}

// Fields are overwritten one by one as they are found, with no rollback. The two early exits
// change nothing, but a false from the georeference at the end comes after the other fields have
// been updated.
bool MetadataImpl::parse(const char* textBytes, u64 length) {
    if (textBytes == nullptr) return false;
    // Owns the parsed tree until this function returns; the cJSON pointers used below point into
    // it.
    const Json root = core::json::parse(textBytes, length);
    const cJSON* m = member(root.get(), "metadata");
    if (!cJSON_IsObject(m)) return false;
    if (const cJSON* v = value(m, "double sided geometry")) doubleSided = flag(v);
    readText(m, "navigation hint", navigationHint);
    readText(m, "distance unit", distanceUnit);
    readText(m, "default display unit", defaultDisplayUnit);
    if (const cJSON* box = member(m, "world bounding box")) {
        // A box without one of its corners gets (0, 0, 0) for that corner.
        worldBoundingBox = BoundingBox<double>(point(member(box, "minXYZ")), point(member(box, "maxXYZ")));
    }
    readVector(m, "world up vector", worldUp);
    readVector(m, "world front vector", worldFront);
    readVector(m, "world north vector", worldNorth);
    if (const cJSON* index = member(member(m, "default camera"), "index")) defaultCameraIndex = cameraIndex(index);
    readRenderEnvironment(m);
    // Replaces the held transform only when a new one was read, so an empty object or an unknown
    // type keeps the old one.
    if (core::math::IAffineTransform* t = readTransform(member(m, "view to model transform"))) viewToModel.reset(t);
    readCustomValues(member(m, "custom values"));
    const cJSON* geo = member(m, "georeference");
    // Without a "georeference" member the read succeeds, and a georeference held from before
    // stays.
    if (geo == nullptr) return true;
    // A new object is used so that nothing from an earlier georeference mixes with this one. It
    // stays in place, with its positions unset, even when its parse returns false.
    geoReference = std::make_unique<GeoReference>(owner);
    return geoReference->parse(geo);
}

// Each value is cleared first: a document without it leaves it unset.
void MetadataImpl::readRenderEnvironment(const cJSON* m) {
    const auto asText = [](const cJSON* v) { return UTF8String(text(v) != nullptr ? text(v) : ""); };
    const auto asColor = [](const cJSON* v) {
        return std::array<double, 4>{element(v, 0), element(v, 1), element(v, 2), element(v, 3)};
    };
    readOptional(m, "renderEnvironmentStyle", style, asText);
    readOptional(m, "renderEnvironmentExposureBias", exposureBias, number);
    readOptional(m, "renderEnvironmentExposureBase", exposureBase, number);
    readOptional(m, "renderEnvironmentRotation", rotation, number);
    readOptional(m, "renderEnvironmentBackgroundFromEnvironment", backgroundFromEnvironment, flag);
    readOptional(m, "renderEnvironmentBackgroundColor", backgroundColor, asColor);
    readOptional(m, "renderEnvironmentGroundShadow", groundShadow, flag);
    readOptional(m, "renderEnvironmentGroundReflection", groundReflection, flag);
    // The lambda needs the outer object, because the three numbers are siblings of "value" and v
    // is only the flag. Without a "value" member the whole cell stays unset, even if a radius is
    // present.
    const cJSON* shadows = member(m, "renderEnvironmentAmbientShadows");
    readOptional(m, "renderEnvironmentAmbientShadows", ambientShadows, [shadows](const cJSON* v) {
        // Starts the three numbers at -1, the mark for not given, and overwrites those the
        // document has.
        AmbientShadows s{flag(v), -1, -1, -1};
        if (const cJSON* r = member(shadows, "radius")) s.radius = number(r);
        if (const cJSON* i = member(shadows, "intensity")) s.intensity = number(i);
        if (const cJSON* o = member(shadows, "opacity")) s.opacity = number(o);
        return s;
    });
    readOptional(m, "renderEnvironmentDisplayLines", displayLines, flag);
    readOptional(m, "renderEnvironmentDisplayPoints", displayPoints, flag);
    readOptional(m, "renderEnvironmentDisplayEdges", displayEdges, flag);
}

// Values are appended to the properties already held; null and objects are skipped.
void MetadataImpl::readCustomValues(const cJSON* custom) {
    // Walks the member list directly, so repeated keys are all visited: {"a": 1, "a": 2} read into
    // an empty metadata gives one number property with both values.
    for (const cJSON* e = cJSON_IsObject(custom) ? custom->child : nullptr; e != nullptr; e = e->next) {
        const UTF8String id(e->string != nullptr ? e->string : "");
        if (cJSON_IsBool(e))
            findOrCreate<CustomBooleanProperty>(id)->addValue(cJSON_IsTrue(e));
        else if (cJSON_IsNumber(e))
            findOrCreate<CustomNumberProperty>(id)->addValue(toDouble(e->valuedouble));
        else if (cJSON_IsString(e))
            findOrCreate<CustomStringProperty>(id)->addValue(e->valuestring);
        else if (cJSON_IsArray(e))
            readCustomArray(id, e->child);
    }
}

}  // namespace quellmar::stratolattice::package
