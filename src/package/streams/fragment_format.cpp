/*
 * Turns fragments and geometry metadata into sequences of stored fields and back. Writing knows
 * just the current layout, while reading branches on the entry's version and fills in what an
 * older one lacks. A fragment's world box is kept as floats relative to its transform's
 * translation, which the reader adds back, so both sides must derive that translation in the same
 * way.
 */
#include "package/streams/fragment_format.h"

#include <cfloat>

namespace quellmar::stratolattice::package::fragmentformat {

using core::math::IAffineTransform;
using core::math::Point3;
using core::math::Vector3;

namespace {

Vector3<double> translationOf(const IAffineTransform* transform) {
    Vector3<double> t{0, 0, 0};
    if (transform != nullptr) transform->makeTranslation(t);
    return t;
}

// Beyond the range of a float a corner becomes the largest float, so an empty box stays empty and finite.
Point3<float> narrow(const Point3<double>& p) {
    // The bounds are tested before the cast, since converting a double beyond the range of a float
    // is undefined. 1e300 becomes FLT_MAX; a NaN fails both tests and stays NaN.
    auto clamp = [](double v) { return v > FLT_MAX ? FLT_MAX : v < -FLT_MAX ? -FLT_MAX : static_cast<float>(v); };
    return {clamp(p.x), clamp(p.y), clamp(p.z)};
}

GeometryType geometryTypeOf(u8 stored) {
    return stored <= T_PointSet ? static_cast<GeometryType>(stored) : T_Unknown;
}

}  // namespace

void writeFragmentFields(IPackageWriteStream& out, const Fragment& fragment, u32 materialIndex, u32 metadataIndex) {
    writeFragmentFields(out, fragment, fragment.getInstanceNodeID(), materialIndex, metadataIndex);
}

void writeFragmentFields(IPackageWriteStream& out, const Fragment& fragment, const InstanceTreeNode::PathID& path,
                         u32 materialIndex, u32 metadataIndex) {
    const IAffineTransform* transform = fragment.getTransform();
    const Vector3<double> t = translationOf(transform);
    const BoundingBox<double>& box = fragment.getBoundingBoxd();
    out.writeU8(fragment.isVisible() ? 1 : 0);
    out.writeU32V(materialIndex);
    out.writeU32V(metadataIndex);
    out.writeTransform(transform);
    // The subtraction is done in double before narrowing: a corner at 10,000,000.25 under a
    // translation of 10,000,000 is stored as exactly 0.25, where a float of the corner itself
    // would lose the fraction.
    out.writePoint3f(narrow(box.getMin() - t));
    out.writePoint3f(narrow(box.getMax() - t));
    out.writeU64V(fragment.getDatabaseID());
    out.writePathID(path);
}

bool readFragmentFields(IPackageReadStream& in, int version, FragmentFields& fields) {
    fields.visible = version < 5 || (in.readU8() & 1) != 0;
    fields.materialEntry = in.readU32V();
    if (version <= 2) {
        in.readPackFileReference(fields.reference);
    } else {
        fields.metadataIndex = in.readU32V();
    }
    fields.transform.reset(in.readTransform());
    const Point3<double> a(in.readPoint3f());
    const Point3<double> b(in.readPoint3f());
    // From version 4 a stored 2 with a translation of 100 gives 102; older entries hold the 102
    // itself, so nothing is added. The transform must have been read by now.
    const Vector3<double> t = version >= 4 ? translationOf(fields.transform.get()) : Vector3<double>{0, 0, 0};
    fields.box = BoundingBox<double>(a + t, b + t);
    fields.databaseID = version >= 2 ? in.readU64V() : 0;
    fields.path = in.readPathID();
    return !in.failed();
}

void writeGeometryMetadataFields(IPackageWriteStream& out, const GeometryMetadata& metadata) {
    out.writeU8(static_cast<u8>(metadata.geometryType));
    out.writePoint3f(metadata.objectBoundingBox.getMin());
    out.writePoint3f(metadata.objectBoundingBox.getMax());
    out.writeU16(metadata.primitiveCount);
    out.writePackFileReference(metadata.geometryReference);
    out.writeS32(metadata.topologyIndex);
}

bool readGeometryMetadataFields(IPackageReadStream& in, int version, GeometryMetadata& metadata) {
    metadata.geometryType = geometryTypeOf(in.readU8());
    const Point3<float> min = in.readPoint3f();
    const Point3<float> max = in.readPoint3f();
    metadata.objectBoundingBox = BoundingBox<float>(min, max);
    metadata.primitiveCount = in.readU16();
    metadata.topologyIndex = -1;
    // Version 1 has no topology index and keeps -1, version 2 holds it before the reference and
    // version 3 after it.
    if (version == 2) metadata.topologyIndex = in.readS32();
    in.readPackFileReference(metadata.geometryReference);
    if (version >= 3) metadata.topologyIndex = in.readS32();
    return !in.failed();
}

}  // namespace quellmar::stratolattice::package::fragmentformat
