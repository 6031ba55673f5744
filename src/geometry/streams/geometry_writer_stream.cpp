/*
 * Collects geometry from the host one piece at a time and drives the state that decides which
 * calls are accepted. Opening creates a temporary pack and moves the stream from Closed to Open; a
 * begin call creates the piece and moves it to GeometryBegun, and a polyline takes it on to
 * PolylineBegun until it ends. The write calls only add to the piece in memory. The matching end
 * call goes to `Impl::end`, which splits the piece, writes its parts to the temporary pack, lists
 * them in `records` under the piece's name and returns the stream to Open. Repacking later copies
 * the parts that fragments use into the final geometry packs, so the table has to stay reachable
 * through the package until then.
 */
#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/geometry/topology_writer_stream.h>
#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "geometry/model/line_set.h"
#include "geometry/model/mesh.h"
#include "geometry/model/point_set.h"
#include "geometry/streams/geometry_writer_stream_impl.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;
using namespace geometry;
using Impl = GeometryWriterStream::GeometryWriterStreamImpl;

namespace {
constexpr const char* kTempPackName = "geometry.pack.tmp";
// Not the format of the final geometry packs, which are kept within 4 GiB by starting a new one in
// time. This single pack takes the parts of every piece.
constexpr const char* kTempPackFormat = "Quellmar.Stratolattice.PackFile64";
}  // namespace

// The body runs before any member is destroyed, so the pack is closed while the file it writes
// through still exists.
Impl::~GeometryWriterStreamImpl() {
    core::destructorStep([this] {
        if (tempPack != nullptr && !tempPack->close()) warn(": Could not close writer.");
    });
}

// Callers start their text with ": " because the log source name is put directly in front of it.
// Without a package the message is dropped.
void Impl::warn(const UTF8String& text) const {
    if (package != nullptr) package->logWarning(logsource::GeometryWriterStream + text);
}

void Impl::error(const UTF8String& text) const {
    if (package != nullptr) package->logError(logsource::GeometryWriterStream + text);
}

// Needs a package; `open` tests for one before it calls this. The name is appended without a
// separator, so the directory must bring its own. Repacking reads and then removes the file at
// this same path.
UTF8String Impl::tempPackPath() const {
    return package->getPackageDirectory() + kTempPackName;
}

bool Impl::open() {
    // The old pack goes before the old file, since it was built on a plain pointer to that file.
    if (tempPack != nullptr) tempPack->close();
    tempPack.reset();
    tempFile.reset();
    // Closed holds until the new pack has opened, so each early return below leaves a stream that
    // refuses pieces.
    state = Closed;
    if (package == nullptr) return false;
    tempFile = std::make_unique<core::FileDataWriteStream>(tempPackPath(), 4096);
    tempPack = std::make_unique<PackFileWriteStream>(tempFile.get());
    if (!tempPack->open(kTempPackFormat)) return false;
    state = Open;
    return true;
}

// A piece still begun is not stored by closing: once the state is Closed, `Impl::end` refuses it.
// End every piece first. A stream that was never opened closes successfully.
bool Impl::close() {
    if (tempPack == nullptr) {
        state = Closed;
        return true;
    }
    if (!tempPack->close()) {
        warn(": Could not close writer.");
        return false;
    }
    state = Closed;
    return true;
}

// `make` is called only once the state allows a piece, so a refused call allocates nothing and
// adds no name. The refusal covers a closed stream and also one whose previous piece has not
// ended.
template <typename Make>
bool Impl::begin(u32 pieceKind, const char* name, const char* refusal, Make&& make) {
    if (state != Open) {
        warn(refusal);
        return false;
    }
    // Memory that runs out on the way leaves the stream open with no piece begun.
    std::unique_ptr<Geometry> piece = make();
    // `Impl::end` files the parts under the last name in this list, so each begun piece must add
    // exactly one. A null name becomes the empty one, and pieces of equal name share one list of
    // records.
    geometryNames.emplace_back(name != nullptr ? name : "");
    geometry = std::move(piece);
    kind = pieceKind;
    state = GeometryBegun;
    return true;
}

// A null package is accepted, but `open` then returns false. Otherwise the package is given a
// pointer to this writer's own table, not a copy.
GeometryWriterStream::GeometryWriterStream(Package* package)
    : impl_(std::make_unique<Impl>(package != nullptr ? package->getImpl() : nullptr)) {
    if (impl_->package != nullptr) impl_->package->geometryRecords = &impl_->records;
}

GeometryWriterStream::~GeometryWriterStream() {
    // Another writer made on the same package may have put its own table there, and that one must
    // stay. The package is used here, so it must outlive the writer.
    if (impl_->package != nullptr && impl_->package->geometryRecords == &impl_->records) {
        impl_->package->geometryRecords = nullptr;
    }
}

bool GeometryWriterStream::open() {
    return impl_->open();
}
bool GeometryWriterStream::close() {
    return impl_->close();
}

bool GeometryWriterStream::beginMesh(const char* name, u32 vertexCount, u32 indexCount, bool hasNormals, bool hasUVs,
                                     bool hasColors) {
    // A topology body attached while no piece is begun is ended and let go, so this mesh starts
    // without one. Once a piece is begun the topology belongs to it, and `Impl::end` closes it.
    if (impl_->state == Impl::Open && impl_->topology != nullptr) {
        impl_->topology->endBody();
        impl_->topology = nullptr;
    }
    return impl_->begin(0, name, ": Could not beginMesh, stream is closed.", [&] {
        return std::make_unique<Mesh<float>>(vertexCount, indexCount, hasNormals, hasUVs, hasColors);
    });
}

// Double precision serves the collecting only: each part is written as a `Mesh<float>`, with its
// translation kept in double in the part's record.
bool GeometryWriterStream::beginMeshDouble(const char* name, u32 vertexCount, u32 indexCount, bool hasNormals,
                                           bool hasUVs, bool hasColors) {
    return impl_->begin(0, name, ": Stream is closed, could not beginMeshDouble.", [&] {
        return std::make_unique<Mesh<double>>(vertexCount, indexCount, hasNormals, hasUVs, hasColors);
    });
}

// The width also selects the stored entry version: exactly 1.0f takes the unit-width version, any
// other value, such as 2.0f, the version with a width. The kind passed on, 1 here, must match that
// of the end call and becomes the type in the record.
bool GeometryWriterStream::beginLines(const char* name, u32 vertexCount, u32 indexCount, bool hasColors,
                                      float lineWidth) {
    return impl_->begin(1, name, ": Could not beginLines, stream is closed.", [&] {
        return std::make_unique<LineSet<float>>(vertexCount, indexCount, hasColors, lineWidth);
    });
}

bool GeometryWriterStream::beginLinesDouble(const char* name, u32 vertexCount, u32 indexCount, bool hasColors,
                                            float lineWidth) {
    return impl_->begin(1, name, ": Could not beginLinesDouble, stream is closed.", [&] {
        return std::make_unique<LineSet<double>>(vertexCount, indexCount, hasColors, lineWidth);
    });
}

bool GeometryWriterStream::beginPoints(const char* name, u32 vertexCount, u32 indexCount, bool hasColors,
                                       float pointSize) {
    return impl_->begin(2, name, ": Could not beginPoints, stream is closed.", [&] {
        return std::make_unique<PointSet<float>>(vertexCount, indexCount, hasColors, pointSize);
    });
}

bool GeometryWriterStream::beginPointsDouble(const char* name, u32 vertexCount, u32 indexCount, bool hasColors,
                                             float pointSize) {
    return impl_->begin(2, name, ": Could not beginPointsDouble, stream is closed.", [&] {
        return std::make_unique<PointSet<double>>(vertexCount, indexCount, hasColors, pointSize);
    });
}

namespace {

// The begun piece, or null: closed streams log `refusal`, open ones without a piece are silent.
Geometry* piece(const Impl& impl, const char* refusal) {
    if (impl.state == Impl::Closed) {
        impl.warn(refusal);
        return nullptr;
    }
    // An open polyline passes too, so vertices may be written between its indices.
    return impl.state == Impl::Open ? nullptr : impl.geometry.get();
}

// Hands the begun piece to `add`, which answers for the host's call.
template <typename Add>
bool append(const Impl& impl, const char* refusal, Add&& add) {
    Geometry* g = piece(impl, refusal);
    return g != nullptr && add(*g);
}

}  // namespace

bool GeometryWriterStream::writeVertexPosition(float x, float y, float z) {
    return append(*impl_, ": Could not writeVertexPosition, stream is closed.", [&](Geometry& g) {
        g.addPosition(x, y, z);
        return true;
    });
}

// Neither overload looks at the precision with which the piece was begun; the piece itself takes
// the values.
bool GeometryWriterStream::writeVertexPosition(double x, double y, double z) {
    return append(*impl_, ": Could not writeVertexPosition, stream is closed.", [&](Geometry& g) {
        g.addPosition(x, y, z);
        return true;
    });
}

bool GeometryWriterStream::writeVertexNormal(float x, float y, float z) {
    return append(*impl_, ": Could not writeVertexNormal, stream is closed.", [&](Geometry& g) {
        g.addNormal(x, y, z);
        return true;
    });
}

bool GeometryWriterStream::writeVertexColor(float r, float g, float b, float a) {
    return append(*impl_, ": Could not writeVertexColor, stream is closed.", [&](Geometry& p) {
        p.addColor(r, g, b, a);
        return true;
    });
}

// Unlike the position, normal and colour calls, this one can also fail on a begun piece, when the
// piece turns the channel down.
bool GeometryWriterStream::writeVertexUV(float u, float v, u32 channel) {
    return append(*impl_, ": Could not writeVertexUV, stream is closed.", [&](Geometry& g) {
        if (g.addUV(u, v, channel)) return true;
        impl_->warn(": Could not writeVertexUV, the channel number is above 255.");
        return false;
    });
}

bool GeometryWriterStream::writeVertexUVW(float u, float v, float w, u32 channel) {
    return append(*impl_, ": Cound not writeVertexUVW, stream is closed.", [&](Geometry& g) {
        if (g.addUVW(u, v, w, channel)) return true;
        impl_->warn(": Could not writeVertexUVW, the channel number is above 255.");
        return false;
    });
}

bool GeometryWriterStream::writeVertexW(float w) {
    return append(*impl_, ": Could not writeVertexW, stream is closed.", [&](Geometry& g) {
        g.addW(w);
        return true;
    });
}

bool GeometryWriterStream::writeTriangle(u32 a, u32 b, u32 c) {
    return append(*impl_, ": Could not writeTriangle, stream is closed.", [&](Geometry& g) {
        // Lines and points are refused without a log entry. The vertex numbers are not checked
        // here; `Impl::end` looks for inconsistencies in the whole piece before storing it.
        if (impl_->kind != 0) return false;
        g.addTriangle(a, b, c);
        return true;
    });
}

bool GeometryWriterStream::beginPolyline() {
    switch (impl_->state) {
        case Impl::Closed:
            impl_->warn(": Could not beginPolyline, stream is closed.");
            return false;
        case Impl::Open:
            impl_->warn(": Could not beginPolyline, has not begun to write a LineSet.");
            return false;
        case Impl::PolylineBegun:
            impl_->warn(": Could not beginPolyline, a polyline is already being written.");
            return false;
        case Impl::GeometryBegun:
            if (impl_->kind != 1) {
                impl_->warn(": Could not beginPolyline, wrong format.");
                return false;
            }
            // `endPolyline` leaves its indices in the buffer, so without this the next polyline
            // would begin with those of the last.
            impl_->polyline.clear();
            impl_->state = Impl::PolylineBegun;
            return true;
        default:
            impl_->error(": Could not beginPolyline. Internal error, stream in an unknown state.");
            return false;
    }
}

bool GeometryWriterStream::writePolylineIndex(u32 index) {
    if (impl_->state != Impl::PolylineBegun) {
        impl_->warn(": Could not writePolylineIndex, polyline not begun.");
        return false;
    }
    // Only buffered: the line set receives the indices together in `endPolyline`.
    impl_->polyline.push_back(index);
    return true;
}

bool GeometryWriterStream::endPolyline() {
    const bool begun = impl_->state == Impl::PolylineBegun;
    // Both tests guard the cast below. After a line set has ended, `kind` is still 1 while
    // `geometry` is null, so the kind alone would not do.
    if (impl_->kind != 1 || impl_->geometry == nullptr) {
        if (begun) {
            impl_->error(": Could not endPolyline. Internal error: inconsistent state.");
        } else {
            impl_->warn(": Could not endPolyline. No polyline was begun.");
        }
        return false;
    }
    if (!begun) {
        impl_->warn(": Could not endPolyline. No polyline was begun.");
        return false;
    }
    if (impl_->polyline.size() < 2) {
        impl_->warn(": endPolyline called, but polyline is empty.");
        return true;
    }
    // When memory runs out, the polyline stays open with its indices, to be ended again.
    static_cast<LineSetBase&>(*impl_->geometry).addPolyline(impl_->polyline);
    impl_->state = Impl::GeometryBegun;
    return true;
}

bool GeometryWriterStream::endMesh(bool spatial) {
    return impl_->end(0, nullptr, spatial);
}
// The box is filled before the piece is checked and stored, so it may be set although false comes
// back. It stays untouched when the stream is closed, no piece is begun or the piece is of another
// kind.
bool GeometryWriterStream::endMesh(BoundingBox<float>& box, bool spatial) {
    return impl_->end(0, &box, spatial);
}
bool GeometryWriterStream::endLines() {
    return impl_->end(1, nullptr, false);
}
bool GeometryWriterStream::endLines(BoundingBox<float>& box) {
    return impl_->end(1, &box, false);
}
bool GeometryWriterStream::endPoints() {
    return impl_->end(2, nullptr, false);
}
bool GeometryWriterStream::endPoints(BoundingBox<float>& box) {
    return impl_->end(2, &box, false);
}

// Read when a mesh ends, not when it begins, so it applies to a mesh already begun.
void GeometryWriterStream::setMeshCompressionLevel(CompressionLevel level) {
    impl_->meshCompression = level;
}
GeometryWriterStream::CompressionLevel GeometryWriterStream::getMeshCompressionLevel() const {
    return impl_->meshCompression;
}
// Compared with the compressed size during repacking only, before each copy. With a limit of 1000,
// a pack at 990 still takes the next part, and the new pack starts with the part after it.
void GeometryWriterStream::setMaxPackFileSize(u64 size) {
    impl_->maxPackFileSize = size;
}
u64 GeometryWriterStream::getMaxPackFileSize() const {
    return impl_->maxPackFileSize;
}
// Like the two limits below, read when a piece of its kind is split at its end, so a change leaves
// stored pieces as they are.
void GeometryWriterStream::setMaxMeshIndex(u16 maximum) {
    impl_->maxMeshIndex = maximum;
}
void GeometryWriterStream::setMaxLineSetIndex(u16 maximum) {
    impl_->maxLineSetIndex = maximum;
}
void GeometryWriterStream::setMaxPointSetIndex(u16 maximum) {
    impl_->maxPointSetIndex = maximum;
}

}  // namespace quellmar::stratolattice::package
