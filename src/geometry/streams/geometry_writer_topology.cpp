#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/geometry/topology_writer_stream.h>

#include "geometry/streams/geometry_writer_stream_impl.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

using core::math::Point3;
using core::math::Vector3;
using Impl = GeometryWriterStream::GeometryWriterStreamImpl;

// The document is always a side file, also in an embedded package. When it cannot be made, no body opens:
// the topology calls refuse, the mesh names no body, and the topology writer's close reports the failure.
void Impl::ensureTopologyBody() {
    if (topology != nullptr || package == nullptr || !package->topologyWriter) return;
    TopologyWriterStream& writer = package->getTopologyWriterStream();
    if (!writer.open(false)) return;
    topologyBody = writer.beginBody();  // memory that runs out here leaves no body open
    topology = &writer;
    topology->beginFaceList();
    topology->beginEdgeList();
    topology->beginVertexList();
}

namespace {

// False, with the host's `call` logged, when the writer is closed: a writer that is not writing a package
// (not yet opened, closed, or one of a package opened for reading) never opens the topology document, so
// that the file beside a package that is read stays as it is.
bool refusedClosed(const Impl& impl, const char* call) {
    if (impl.state != Impl::Closed) return false;
    impl.warn(core::UTF8String(": Could not ") + call + ", stream is closed.");
    return true;
}

// Forwards the host's `call` to the open body; false, doing nothing, when none is open.
template <typename F>
bool forward(Impl& impl, const char* call, F&& f) {
    if (refusedClosed(impl, call) || impl.topology == nullptr) return false;
    f(*impl.topology);
    return true;
}

// The same, beginning a body first when none is open.
template <typename F>
bool forwardOpening(Impl& impl, const char* call, F&& f) {
    if (refusedClosed(impl, call)) return false;
    impl.ensureTopologyBody();
    return forward(impl, call, f);
}

}  // namespace

bool GeometryWriterStream::beginTopologyFace(const char* id) {
    return forwardOpening(*impl_, "beginTopologyFace", [id](TopologyWriterStream& t) { t.beginFace(id); });
}

bool GeometryWriterStream::beginTopologyEdge(const char* id) {
    return forwardOpening(*impl_, "beginTopologyEdge", [id](TopologyWriterStream& t) { t.beginEdge(id); });
}

bool GeometryWriterStream::writeTopologyVertex(float x, float y, float z) {
    return forwardOpening(*impl_, "writeTopologyVertex", [=](TopologyWriterStream& t) { t.writeVertex(x, y, z); });
}

bool GeometryWriterStream::endTopologyFace() {
    return forward(*impl_, "endTopologyFace", [](TopologyWriterStream& t) { t.endFace(); });
}

bool GeometryWriterStream::endTopologyEdge() {
    return forward(*impl_, "endTopologyEdge", [](TopologyWriterStream& t) { t.endEdge(); });
}

bool GeometryWriterStream::writeTopologyTriangle(u32 a, u32 b, u32 c) {
    return forward(*impl_, "writeTopologyTriangle", [=](TopologyWriterStream& t) { t.writeTriangle(a, b, c); });
}

bool GeometryWriterStream::writeTopologyEdgeIndex(u32 index) {
    return forward(*impl_, "writeTopologyEdgeIndex", [=](TopologyWriterStream& t) { t.writeEdgeIndex(index); });
}

bool GeometryWriterStream::writeTopologyFacePlaneGeometry(const Point3<double>& point, const Vector3<double>& normal) {
    return forward(*impl_, "writeTopologyFacePlaneGeometry",
                   [&](TopologyWriterStream& t) { t.writeFacePlaneGeometry(point, normal); });
}

bool GeometryWriterStream::writeTopologyFaceCylinderGeometry(double radius, const Point3<double>& center,
                                                             const Vector3<double>& axis) {
    Vector3<double> copy = axis;
    return forward(*impl_, "writeTopologyFaceCylinderGeometry",
                   [&](TopologyWriterStream& t) { t.writeFaceCylinderGeometry(radius, center, copy); });
}

bool GeometryWriterStream::writeTopologyEdgeLineGeometry(const Point3<double>& point,
                                                         const Vector3<double>& direction) {
    return forward(*impl_, "writeTopologyEdgeLineGeometry",
                   [&](TopologyWriterStream& t) { t.writeEdgeLineGeometry(point, direction); });
}

bool GeometryWriterStream::writeTopologyEdgeCircleGeometry(double radius, const Point3<double>& center,
                                                           const Vector3<double>& normal) {
    return forward(*impl_, "writeTopologyEdgeCircleGeometry",
                   [&](TopologyWriterStream& t) { t.writeEdgeCircleGeometry(radius, center, normal); });
}

}  // namespace quellmar::stratolattice::package
