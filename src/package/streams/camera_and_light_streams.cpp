/*
 * Stores cameras, lights and placed instances as list entries, and reads them back one at a time
 * by index. A writer begins an entry, puts the fields out in a fixed order and ends the entry,
 * which yields its index; the reader must take the fields in that same order, since nothing in an
 * entry names them. Readers first seek, which also gives the entry's version, and ask once after
 * the last field whether a read failed. Instance writers also record which node path went to which
 * entry, in a map that the package reaches through a pointer.
 */
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/camera_and_light_instance_streams.h>
#include <stratolattice/package/streams/camera_definition_streams.h>
#include <stratolattice/package/streams/light_definition_streams.h>

#include "package/container/package_impl.h"
#include "package/streams/list_stream.h"

#include <memory>

// The camera and light definition lists and the two instance lists: writer and reader of each entry side by
// side.

namespace quellmar::stratolattice::package {

using core::math::Point3;
using core::math::UnitVector3;
using core::math::Vector3;

namespace {

constexpr int kCameraWithSpareFloats = 1;  // older camera entries hold two more floats after the field of view
// Entries of version 1 have no visibility byte and read as visible.
constexpr int kFirstInstanceWithVisibility = 2;

Vector3<float> vectorOf(const UnitVector3<float>& u) {
    return u.vector();
}
UnitVector3<float> unitOf(const Vector3<float>& v) {
    return {v.x, v.y, v.z};
}

/// An instance list with the registry from node path to entry index that it publishes.
class InstanceListWriter final : public ListWriter {
public:
    using ListWriter::ListWriter;
    // The package is handed this map's address, so the map must stay where it is for as long as
    // that pointer is used.
    PathIndex registry;
};

}  // namespace

CameraDefinitionWriterStream::CameraDefinitionWriterStream(Package* package)
    : SceneListWriterStream(std::make_unique<ListWriter>(package->getImpl(), lists::kCameraDefinitions)) {}

// `index` is set only when true is returned; a list that cannot begin an entry leaves it
// untouched.
bool CameraDefinitionWriterStream::writeCameraDefinition(const CameraDefinition& camera, unsigned& index) {
    IPackageWriteStream* out = writer_->beginEntry();
    if (out == nullptr) return false;
    out->writeU8(static_cast<u8>(camera.getProjection()));
    out->writePoint3f(camera.getCameraPosition());
    out->writePoint3f(camera.getTargetPosition());
    out->writeVector3f(vectorOf(camera.getUpDirection()));
    // The aspect ratio goes before the field of view, the reverse of the order in which the
    // CameraDefinition constructor takes them.
    out->writeF32(camera.getAspectRatio());
    out->writeF32(camera.getFOV());
    out->writeF32(camera.getOrthoHeight());
    index = writer_->endEntry();
    return true;
}

CameraDefinitionReaderStream::CameraDefinitionReaderStream(Package* package)
    : SceneListReaderStream(std::make_unique<ListReader>(package->getImpl(), lists::kCameraDefinitions, true)) {}

CameraDefinition* CameraDefinitionReaderStream::readCameraDefinition(unsigned index) {
    int version = 0;
    IPackageReadStream* in = reader_->seek(index, version);
    if (in == nullptr) return nullptr;
    const auto projection = static_cast<ICameraDefinition::Projection>(in->readU8());
    const Point3<float> position = in->readPoint3f();
    const Point3<float> target = in->readPoint3f();
    const UnitVector3<float> up = unitOf(in->readVector3f());
    const float aspectRatio = in->readF32();
    const float fov = in->readF32();
    // Passes over the two spare floats, 2 * 4 = 8 bytes, of a version 1 entry; otherwise the first
    // of them would be taken for the ortho height.
    if (version <= kCameraWithSpareFloats) in->skipBytes(8);
    const float orthoHeight = in->readF32();
    // One check covers all the reads above, so no camera is built from a short entry.
    if (in->failed()) return nullptr;
    return new CameraDefinition(position, target, up, fov, aspectRatio, orthoHeight, projection);
}

LightDefinitionWriterStream::LightDefinitionWriterStream(Package* package)
    : SceneListWriterStream(std::make_unique<ListWriter>(package->getImpl(), lists::kLightDefinitions)) {}

bool LightDefinitionWriterStream::writeLightDefinition(const LightDefinition& light, unsigned& index) {
    IPackageWriteStream* out = writer_->beginEntry();
    if (out == nullptr) return false;
    out->writePoint3f(light.getLightPosition());
    out->writeVector3f(vectorOf(light.getLightDirection()));
    out->writeF32(light.getColor().r());
    out->writeF32(light.getColor().g());
    out->writeF32(light.getColor().b());
    out->writeF32(light.getIntensity());
    out->writeF32(light.getSpotAngle());
    out->writeF32(light.getSize());
    // The type is the last field here, while a camera's projection is its first.
    out->writeU8(static_cast<u8>(light.getType()));
    index = writer_->endEntry();
    return true;
}

LightDefinitionReaderStream::LightDefinitionReaderStream(Package* package)
    : SceneListReaderStream(std::make_unique<ListReader>(package->getImpl(), lists::kLightDefinitions, true)) {}

LightDefinition* LightDefinitionReaderStream::readLightDefinition(unsigned index) {
    int version = 0;
    IPackageReadStream* in = reader_->seek(index, version);
    if (in == nullptr) return nullptr;
    const Point3<float> position = in->readPoint3f();
    const UnitVector3<float> direction = unitOf(in->readVector3f());
    // Separate declarators are evaluated from left to right, which keeps the stored order r, g, b;
    // reads placed directly in the argument list of Color(...) could run in another order.
    const float r = in->readF32(), g = in->readF32(), b = in->readF32();
    const float intensity = in->readF32();
    const float spotAngle = in->readF32();
    const float size = in->readF32();
    const auto type = static_cast<ILightDefinition::LightType>(in->readU8());
    if (in->failed()) return nullptr;
    return new LightDefinition(position, direction, Color(r, g, b), intensity, spotAngle, size, type);
}

CameraAndLightInstanceWriterStream::CameraAndLightInstanceWriterStream(Package* package,
                                                                       const core::UTF8String& entryName,
                                                                       const core::UTF8String& externalName,
                                                                       const core::WideString& tempName,
                                                                       u32& registryIndex)
    : SceneListWriterStream(std::make_unique<InstanceListWriter>(package->getImpl(), lists::kInstances, entryName,
                                                                 externalName, core::UTF8String(tempName))) {
    PackageImpl* impl = package->getImpl();
    // The cast holds because the initializer above has just made writer_ an InstanceListWriter.
    impl->instanceRegistries.push_back(&static_cast<InstanceListWriter&>(*writer_).registry);
    // Taken after the push: with two registries already there, the new one gets 3 - 1 = 2.
    registryIndex = static_cast<u32>(impl->instanceRegistries.size() - 1);
}

bool CameraAndLightInstanceWriterStream::writeInstance(const Instance& instance) {
    IPackageWriteStream* out = writer_->beginEntry();
    if (out == nullptr) return false;
    out->writeU8(instance.isVisible() ? 1 : 0);
    out->writeU32(instance.getDefinitionEntry());
    out->writeTransform(instance.getTransform());
    out->writePathID(instance.getInstanceNodeID());
    // The index is known only once the entry has ended, so the registry is filled after it.
    const u32 entry = writer_->endEntry();
    // A multimap keeps equal paths in insertion order, so their entries stay ascending.
    static_cast<InstanceListWriter&>(*writer_).registry.emplace(instance.getInstanceNodeID(), entry);
    return true;
}

CameraAndLightInstanceReaderStream::CameraAndLightInstanceReaderStream(Package* package,
                                                                       const core::UTF8String& entryName,
                                                                       const core::UTF8String& externalName)
    : SceneListReaderStream(
          std::make_unique<ListReader>(package->getImpl(), lists::kInstances, false, entryName, externalName)) {}

Instance* CameraAndLightInstanceReaderStream::readInstance(unsigned index) {
    int version = 0;
    IPackageReadStream* in = reader_->seek(index, version);
    if (in == nullptr) return nullptr;
    // For version 1 the test stops before readU8, so the definition index is read from the entry's
    // first byte. From version 2 on only the lowest bit counts: 0 is hidden, 1 is visible.
    const bool visible = version < kFirstInstanceWithVisibility || (in->readU8() & 1) != 0;
    const u32 definition = in->readU32();
    // Held by a unique_ptr so that the early return below frees it too.
    const std::unique_ptr<core::math::IAffineTransform> transform{in->readTransform()};
    const InstanceTreeNode::PathID path = in->readPathID();
    // Comes before the transform is dereferenced, as a short entry may not have yielded one.
    if (in->failed()) return nullptr;
    auto* instance = new Instance(definition, *transform, path);
    instance->setVisible(visible);
    return instance;
}

}  // namespace quellmar::stratolattice::package
