/*
 * Collects topology (bodies, their face, edge and vertex lists, and optional geometry for a face
 * or edge) in an in-memory document and sends it to its file in one piece on close. A successful
 * open creates both the document and the file; the calls after it go through `onDocument` or
 * `describe`, which pass them to the document or drop them when there is none. Because those calls
 * answer true either way, failure shows only in `open`, `close` and the -1 of `beginBody`. Closing
 * discards the document, so the next open starts with an empty one.
 */
#include <stratolattice/geometry/topology_writer_stream.h>

#include <stratolattice/package/package.h>

#include "geometry/topology/topology_writer_stream_impl.h"

namespace quellmar::stratolattice::package {

using Impl = TopologyWriterStream::TopologyWriterStreamImpl;

using core::math::Point3;
using core::math::Vector3;
using List = TopologyDocument::List;

// One try: the meshes that follow a failure would otherwise name bodies of a document that lacks the
// earlier ones. A writer without a package builds its document for nowhere.
bool Impl::openDocument(bool embedInArchive) {
    // A second open while the file is open keeps the document and its bodies; its `embedInArchive`
    // is ignored.
    if (state == Open) return true;
    if (unopened) return false;
    embedDocument = embedInArchive;
    document = std::make_unique<TopologyDocument>();
    // The answer is false but the document stays, so later calls still fill it and `beginBody`
    // still asks it for an index. `unopened` stays false too, so another open replaces this
    // document with an empty one.
    if (package == nullptr) return false;
    if (!DirectArchiveWriter::open(embedInArchive ? "Topology.json" : "Topology.json.gz", embedInArchive)) {
        // Dropping the document makes `beginBody` answer -1 and turns the other calls into no-ops.
        document.reset();
        unopened = true;
        return false;
    }
    return true;
}

// The document goes out whole, once.
bool Impl::closeDocument() {
    // Nothing is written here, as no file is open. The answer is false only after a failed open,
    // and clearing the flag lets the next open try again; a close without any open, or with no
    // package, answers true.
    if (state != Open) {
        document.reset();
        const bool opened = !unopened;
        unopened = false;
        return opened;
    }
    bool written = true;
    // A document without bodies writes nothing to the stream, yet the file is still closed below.
    if (document != nullptr && document->bodyCount() != 0) written = document->write(*stream);
    document.reset();
    // `close()` stands first in the condition so that the file is closed even when writing failed;
    // the other order would skip it.
    return DirectArchiveWriter::close() && written;
}

TopologyWriterStream::TopologyWriterStream(Package* package)
    : impl_(std::make_unique<Impl>(package != nullptr ? package->getImpl() : nullptr)) {}

// Destroying `impl_` runs `closeDocument`, so a stream left open still writes its document, but
// nobody receives the result. Call `close` to learn of a failure.
TopologyWriterStream::~TopologyWriterStream() = default;

bool TopologyWriterStream::open(bool embed) {
    return impl_->openDocument(embed);
}
bool TopologyWriterStream::close() {
    return impl_->closeDocument();
}

namespace {

// Runs `f` on the document when there is one; every call of the builder answers true.
template <typename F>
bool onDocument(const std::unique_ptr<TopologyDocument>& document, F&& f) {
    if (document != nullptr) f(*document);
    return true;
}

}  // namespace

// The one building call that reveals a missing document, by answering -1.
int TopologyWriterStream::beginBody() {
    if (impl_->document == nullptr) return -1;
    return impl_->document->beginBody();
}

bool TopologyWriterStream::endBody() {
    return onDocument(impl_->document, [](TopologyDocument& d) { d.endBody(); });
}
bool TopologyWriterStream::beginFaceList() {
    return onDocument(impl_->document, [](TopologyDocument& d) { d.beginList(List::Faces); });
}
bool TopologyWriterStream::endFaceList() {
    return onDocument(impl_->document, [](TopologyDocument& d) { d.endList(List::Faces); });
}
bool TopologyWriterStream::beginEdgeList() {
    return onDocument(impl_->document, [](TopologyDocument& d) { d.beginList(List::Edges); });
}
bool TopologyWriterStream::endEdgeList() {
    return onDocument(impl_->document, [](TopologyDocument& d) { d.endList(List::Edges); });
}
bool TopologyWriterStream::beginVertexList() {
    return onDocument(impl_->document, [](TopologyDocument& d) { d.beginList(List::Vertices); });
}
bool TopologyWriterStream::endVertexList() {
    return onDocument(impl_->document, [](TopologyDocument& d) { d.endList(List::Vertices); });
}
bool TopologyWriterStream::beginFace(const char* id) {
    return onDocument(impl_->document, [id](TopologyDocument& d) { d.beginItem(List::Faces, id); });
}
bool TopologyWriterStream::endFace() {
    return onDocument(impl_->document, [](TopologyDocument& d) { d.endItem(List::Faces); });
}
bool TopologyWriterStream::beginEdge(const char* id) {
    return onDocument(impl_->document, [id](TopologyDocument& d) { d.beginItem(List::Edges, id); });
}
bool TopologyWriterStream::endEdge() {
    return onDocument(impl_->document, [](TopologyDocument& d) { d.endItem(List::Edges); });
}
bool TopologyWriterStream::writeTriangle(u32 a, u32 b, u32 c) {
    return onDocument(impl_->document, [=](TopologyDocument& d) { d.writeTriangle(a, b, c); });
}
bool TopologyWriterStream::writeEdgeIndex(u32 index) {
    return onDocument(impl_->document, [=](TopologyDocument& d) { d.writeEdgeIndex(index); });
}
bool TopologyWriterStream::writeVertex(float x, float y, float z) {
    return onDocument(impl_->document, [=](TopologyDocument& d) { d.writeVertex(x, y, z); });
}

namespace {

// Sets attributes on the current face or edge and adds a "geometry" member made of all of them.
template <typename F>
bool describe(const std::unique_ptr<TopologyDocument>& document, List list, F&& set) {
    // With no document or no current item in `list`, the geometry is dropped and the caller still
    // gets true.
    TopologyItem* item = document != nullptr ? document->currentItem(list) : nullptr;
    if (item != nullptr) {
        set(item->attributes);
        // Must come after `set`, because the member is made from the attributes present at this
        // moment.
        TopologyDocument::addGeometryMember(*item);
    }
    return true;
}

}  // namespace

bool TopologyWriterStream::writeFacePlaneGeometry(const Point3<double>& point, const Vector3<double>& normal) {
    return describe(impl_->document, List::Faces, [&](TopologyGeometry& g) {
        g.setString("type", "plane");
        g.setPoint("point", point);
        g.setVector("normal", normal);
    });
}

bool TopologyWriterStream::writeFaceCylinderGeometry(double radius, const Point3<double>& center,
                                                     Vector3<double>& axis) {
    return describe(impl_->document, List::Faces, [&](TopologyGeometry& g) {
        g.setString("type", "cylinder");
        g.setNumber("radius", radius);
        g.setPoint("center", center);
        g.setVector("axis", axis);
    });
}

// Only a point and a direction are stored; the attributes hold no end points.
bool TopologyWriterStream::writeEdgeLineGeometry(const Point3<double>& point, const Vector3<double>& direction) {
    return describe(impl_->document, List::Edges, [&](TopologyGeometry& g) {
        g.setString("type", "line");
        g.setPoint("point", point);
        g.setVector("direction", direction);
    });
}

bool TopologyWriterStream::writeEdgeCircleGeometry(double radius, const Point3<double>& center,
                                                   const Vector3<double>& normal) {
    return describe(impl_->document, List::Edges, [&](TopologyGeometry& g) {
        g.setString("type", "circle");
        g.setNumber("radius", radius);
        g.setPoint("center", center);
        g.setVector("normal", normal);
    });
}

// Without a document this does nothing, so the -1 that `beginBody` gave in that state may be
// passed on here.
void TopologyWriterStream::removeTopologyData(int body) {
    if (impl_->document != nullptr) impl_->document->remove(body);
}

}  // namespace quellmar::stratolattice::package
