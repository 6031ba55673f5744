#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/viewpoint_streams.h>

#include "package/container/log_sources.h"
#include "package/container/package_impl.h"
#include "package/streams/list_stream.h"

#include <memory>
#include <string>
#include <vector>

// The viewpoint list: a U32V mask, then each part it names. The override set comes before the clip part.

namespace quellmar::stratolattice::package {

using core::math::Point3;
using core::math::Quaternion;
using VD = ViewpointDefinition;

namespace {

/// The plane count is one byte.
constexpr unsigned kMaxClipPlanes = 255;
constexpr u8 kKnownParts = VD::PartCamera | VD::PartCameraTransform | VD::PartRenderMode |
                           VD::PartPrimitiveDisplayFlags | VD::PartClip | VD::PartOverrideSet;

void writeClip(IPackageWriteStream& out, const VD& v) {
    const ClipPlaneMode mode = v.getClipPlaneMode();
    out.writeU8(static_cast<u8>(mode));
    if (mode == ClipPlaneMode::Box) {
        Point3<double> min, max;
        Quaternion<float> rotation;
        v.getClipBox(min, max, rotation);
        out.writePoint3d(min);
        out.writePoint3d(max);
        out.writeQuaternionf(rotation);
    } else if (mode == ClipPlaneMode::Planes) {
        out.writeU8(static_cast<u8>(v.getNumClipPlanes()));
        for (unsigned i = 0; i < v.getNumClipPlanes(); ++i) {
            out.writeVector3f(v.getClipPlane(i).getNormal().vector());
            out.writeF64(v.getClipPlane(i).getDistance());
        }
    }
}

/// Reads the clip part into `v`; a mode this library does not know sets nothing.
void readClip(IPackageReadStream& in, VD& v) {
    const u8 mode = in.readU8();
    if (mode == static_cast<u8>(ClipPlaneMode::Box)) {
        const Point3<double> min = in.readPoint3d();
        const Point3<double> max = in.readPoint3d();
        v.setClipBox(min, max, in.readQuaternionf());
    } else if (mode == static_cast<u8>(ClipPlaneMode::Planes)) {
        const unsigned count = in.readU8();
        std::vector<ClipPlane> planes;
        planes.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            const auto n = in.readVector3f();
            planes.emplace_back(core::math::UnitVector3<float>(n.x, n.y, n.z), in.readF64());
        }
        v.setClipPlanes(count, planes.data());
    }
}

}  // namespace

ViewpointWriterStream::ViewpointWriterStream(Package* package)
    : SceneListWriterStream(std::make_unique<ListWriter>(package->getImpl(), lists::kViewpoints)) {}

bool ViewpointWriterStream::writeViewpoint(const ViewpointDefinition& v, unsigned& index) {
    if (!writer_->checkOpen()) return false;
    if (v.hasClipPlanes() && v.getClipPlaneMode() == ClipPlaneMode::Planes && v.getNumClipPlanes() > kMaxClipPlanes) {
        writer_->log(core::LogSeverity::Error, ": Could not write viewpoint definition with " +
                                                   std::to_string(v.getNumClipPlanes()) +
                                                   " clip planes; at most 255 can be stored.");
        return false;
    }
    IPackageWriteStream* out = writer_->beginEntry();
    out->writeU32V(v.getParts());
    if (v.hasCamera()) out->writeU32V(v.getCameraDefinition());
    if (v.hasCameraTransform()) out->writeTransform(v.getCameraTransform());
    if (v.hasRenderMode()) out->writeU8(v.getRenderMode());
    if (v.hasPrimitiveDisplayFlags()) out->writeU8(v.getPrimitiveDisplayFlags());
    if (v.hasOverrideSet()) out->writeU32V(v.getOverrideSet());
    if (v.hasClipPlanes()) writeClip(*out, v);
    index = writer_->endEntry();
    return true;
}

ViewpointReaderStream::ViewpointReaderStream(Package* package)
    : SceneListReaderStream(std::make_unique<ListReader>(package->getImpl(), lists::kViewpoints, true)) {}

bool ViewpointReaderStream::readViewpoint(unsigned index, ViewpointDefinition& viewpoint) {
    if (!reader_->isInitialized()) {
        reader_->package->logWarning(logsource::ViewpointReaderStream +
                                     ": Cannot read viewpoint definitions: reader closed.");
        return false;
    }
    int version = 0;
    IPackageReadStream* in = reader_->seek(index, version);
    if (in == nullptr) return false;
    // Read into a new definition, so that a damaged entry leaves the caller's untouched.
    ViewpointDefinition read;
    const u32 parts = in->readU32V() & kKnownParts;
    if ((parts & VD::PartCamera) != 0) read.setCameraDefinition(in->readU32V());
    if ((parts & VD::PartCameraTransform) != 0) {
        const std::unique_ptr<core::math::IAffineTransform> transform{in->readTransform()};
        read.setCameraTransform(transform.get());
    }
    if ((parts & VD::PartRenderMode) != 0) read.setRenderMode(ViewpointRenderMode{in->readU8()});
    if ((parts & VD::PartPrimitiveDisplayFlags) != 0) read.setPrimitiveDisplayFlags(in->readU8());
    if ((parts & VD::PartOverrideSet) != 0) read.setOverrideSet(in->readU32V());
    if ((parts & VD::PartClip) != 0) readClip(*in, read);
    if (in->failed()) return false;
    viewpoint = std::move(read);
    return true;
}

}  // namespace quellmar::stratolattice::package
