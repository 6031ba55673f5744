/*
 * Gives read access to one decoded geometry entry at a time. A begin call drops the previous
 * entry, opens the pack, checks the entry's type and version and decodes it, through the codec for
 * a mesh and through the entry readers for lines and points. The read functions then hand out
 * pointers into memory that the Impl owns, valid until the next begin, an end call or close. For
 * lines, beginPolyline moves the index pointer and count to the chosen polyline.
 */
#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "geometry/model/geometry_entry_types.h"
#include "geometry/streams/geometry_reader_stream_impl.h"
#include "package/container/package_impl.h"

#include <new>
#include <string>

namespace quellmar::stratolattice::package {

using core::UTF8String;
using namespace codec;
using Impl = GeometryReaderStream::GeometryReaderStreamImpl;

namespace {

const char* typeName(u32 type) {
    static const char* const kNames[] = {"Mesh", "LineSet", "PointSet"};
    return type < 3 ? kNames[type] : "Unknown_Geometry";
}

u32 readFromPack(void* buffer, u32 count, void* pack) {
    return static_cast<u32>(static_cast<PackFileReadStream*>(pack)->readBytes(buffer, count));
}

std::string decimal(u32 v) {
    return std::to_string(v);
}

}  // namespace

Impl::~GeometryReaderStreamImpl() {
    core::destructorStep([this] { release(); });
    core::destructorStep([this] { closeAll(); });
}

// The plain pointers lead into codecContext, set and the channel vectors, so they are nulled
// together with their owners. geometryType, lineWidth, pointSize and startCount keep their last
// values.
void Impl::release() {
    if (codecContext != nullptr) ctmFreeContext(codecContext);
    codecContext = nullptr;
    set = entries::DecodedSet();
    uvwChannels.clear();
    uvChannels.clear();
    positions = normals = w = colors = nullptr;
    indices = nullptr;
    vertexCount = indexCount = 0;
}

bool Impl::begin(const UTF8String& packId, u32 index, u32 expected) {
    // Comes first, so that a failed begin leaves no data of the former entry readable.
    release();
    if (!openPackFile(packId)) return false;
    const UTF8String& uri = current->uri;
    const TypeSetEntry* type = nullptr;
    if (!current->pack->seekToEntry(index, type)) {
        warn(": Entry " + decimal(index) + " not found in geometry pack file " + uri + ".");
        return false;
    }
    geometryType = geometry::geometryTypeFromEntryType(type->getType());
    if (geometryType != expected) {
        warn(": Entry " + decimal(index) + " in geometry pack file " + uri + " contained data of type " +
             typeName(geometryType) + ". Expected type " + typeName(expected) + ".");
        return false;
    }
    const int version = type->getVersion();
    // The type test above keeps geometryType within 0 to 2 and so within this table. For lines the
    // bound is 4: version 3 is read, version 4 is refused.
    if (version >= entries::kFirstUnreadableVersion[geometryType]) {
        warn(": Could not parse entry " + decimal(index) + " in geometry pack file " + uri +
             ". Entry was encoded by a newer version of the QZR Toolkit.");
        return false;
    }
    bool decoded = false;
    try {
        decoded = geometryType == 0 ? decodeMesh() : decodeSet(geometryType == 1, version);
    } catch (...) {
        release();  // an entry that ran out of memory is not left half decoded
        throw;
    }
    if (!decoded) {
        // decodeMesh has already logged its own failure.
        if (geometryType != 0) {
            warn(": Could not parse entry " + decimal(index) + " in geometry pack file " + uri +
                 ". The entry is damaged.");
        }
        release();
    }
    return decoded;
}

bool Impl::decodeMesh() {
    codecContext = ctmNewContext(CTM_IMPORT);
    if (codecContext == nullptr) throw std::bad_alloc();
    ctmLoadCustom(codecContext, readFromPack, current->pack.get());
    // Reading the error also resets it in the codec, so the value is kept for both tests.
    const u32 failure = ctmGetError(codecContext);
    // The codec tells of exhausted memory by its code; the host gets it as the exception that it was.
    if (failure == CTM_OUT_OF_MEMORY) throw std::bad_alloc();
    if (failure != CTM_NONE) {
        error(": Open CTM decoding failed in geometry pack file " + current->uri + ".");
        return false;
    }
    vertexCount = ctmGetInteger(codecContext, CTM_VERTEX_COUNT);
    indexCount = ctmGetInteger(codecContext, CTM_TRIANGLE_COUNT) * 3;
    positions = ctmGetFloatArray(codecContext, CTM_VERTICES);
    normals = ctmGetFloatArray(codecContext, CTM_NORMALS);
    const u32 uvMapCount = ctmGetInteger(codecContext, CTM_UV_MAP_COUNT);
    for (u32 c = 0; c < uvMapCount; ++c) uvChannels.push_back(ctmGetFloatArray(codecContext, CTM_UV_MAP_1 + c));
    // Map 0 means that no map has this name, and the colours are then null.
    const u32 colorMap = ctmGetNamedAttribMap(codecContext, "Color");
    colors = colorMap != 0 ? ctmGetFloatArray(codecContext, colorMap) : nullptr;
    const u32 wMap = ctmGetNamedAttribMap(codecContext, "W");
    w = wMap != 0 ? ctmGetFloatArray(codecContext, wMap) : nullptr;
    for (u32 c = 0;; ++c) {
        const std::string name = c == 0 ? "UVW" : "UVW" + std::to_string(c);
        const u32 map = ctmGetNamedAttribMap(codecContext, name.c_str());
        const float* values = map != 0 ? ctmGetFloatArray(codecContext, map) : nullptr;
        // The first missing name ends the channels: with UVW and UVW2 but no UVW1, one channel is
        // read.
        if (values == nullptr) break;
        std::vector<float>& channel = uvwChannels.emplace_back(u64{vertexCount} * 3);
        for (u64 v = 0; v < vertexCount; ++v) {
            // Attribute maps hold four floats per vertex and the caller gets three, hence the
            // copy. Vertex 2 goes from values 8, 9, 10 to places 6, 7, 8.
            for (u64 k = 0; k < 3; ++k) channel[v * 3 + k] = values[v * 4 + k];
        }
    }
    indices = ctmGetIntegerArray(codecContext, CTM_INDICES);
    ctmGetError(codecContext);  // the lookups end by asking for a map that does not exist
    return true;
}

// Nothing is copied out of set: the pointers lead into its vectors, which must not change until
// release. Normals, W and the UV and UVW channels stay as release left them, null or empty.
bool Impl::decodeSet(bool lines, int version) {
    PackFileReadStream& in = *current->pack;
    if (lines ? !entries::readLinesEntry(in, version, set) : !entries::readPointsEntry(in, set)) return false;
    vertexCount = set.vertexCount;
    indexCount = set.indexCount;
    positions = set.positions.data();
    colors = set.colors.empty() ? nullptr : set.colors.data();
    indices = set.indices.data();
    if (lines) {
        lineWidth = set.lineWidth;
        startCount = set.startCount;
        // The first polyline is selected at once. Starts 0, 4, 7 give 4 indices from place 0; with
        // fewer than two starts the whole index array stays selected.
        if (set.starts.size() >= 2) {
            indexCount = set.starts[1] - set.starts[0];
            indices = set.indices.data() + set.starts[0];
        }
    } else {
        pointSize = set.pointSize;
    }
    return true;
}

GeometryReaderStream::GeometryReaderStream(Package* package)
    : impl_(std::make_unique<Impl>(package != nullptr ? package->getImpl() : nullptr)) {}
GeometryReaderStream::~GeometryReaderStream() = default;

// Pack files are not opened here but when a begin call, or one such as prepareGeometry, first
// names them.
bool GeometryReaderStream::open() {
    return true;
}
bool GeometryReaderStream::close() {
    impl_->release();
    // Close failures are logged on the way and do not change the result.
    impl_->closeAll();
    return true;
}

bool GeometryReaderStream::beginMesh(const UTF8String& packId, u32 entry) {
    return impl_->begin(packId, entry, 0);
}
bool GeometryReaderStream::beginLines(const UTF8String& packId, u32 entry) {
    return impl_->begin(packId, entry, 1);
}
bool GeometryReaderStream::beginPoints(const UTF8String& packId, u32 entry) {
    return impl_->begin(packId, entry, 2);
}

namespace {

void endGeometry(Impl& impl) {
    // A type above 2 can be left by a begin that refused the entry; it had released the old data
    // by then, so nothing needs freeing here.
    if (impl.geometryType > 2) {
        impl.error(": Attempted to end geometry read on unknown geometry type.");
        return;
    }
    impl.release();
}

}  // namespace

void GeometryReaderStream::endMesh() {
    endGeometry(*impl_);
}
void GeometryReaderStream::endLines() {
    endGeometry(*impl_);
}
void GeometryReaderStream::endPoints() {
    endGeometry(*impl_);
}

bool GeometryReaderStream::beginPolyline(u32 polyline) {
    const auto& starts = impl_->set.starts;
    // Widened to u64 so that the largest u32 does not wrap to 0 and pass. Three starts make two
    // polylines, so 0 and 1 are accepted; a refused call keeps the former selection.
    if (u64{polyline} + 1 >= starts.size()) return false;
    impl_->indexCount = starts[polyline + 1] - starts[polyline];
    impl_->indices = impl_->set.indices.data() + starts[polyline];
    return true;
}

u32 GeometryReaderStream::readVertexCount() const {
    return impl_->vertexCount;
}
u32 GeometryReaderStream::readIndexCount() const {
    return impl_->indexCount;
}
const float* GeometryReaderStream::readVertexPositions() const {
    return impl_->positions;
}
const float* GeometryReaderStream::readVertexNormals() const {
    return impl_->normals;
}
const float* GeometryReaderStream::readVertexColors() const {
    return impl_->colors;
}
const float* GeometryReaderStream::readVertexW() const {
    return impl_->w;
}
const u32* GeometryReaderStream::readIndices() const {
    return impl_->indices;
}
u32 GeometryReaderStream::readVertexUVSetCount() const {
    return static_cast<u32>(impl_->uvChannels.size());
}
u32 GeometryReaderStream::readVertexUVWSetCount() const {
    return static_cast<u32>(impl_->uvwChannels.size());
}
const float* GeometryReaderStream::readVertexUVs(u32 channel) const {
    return channel < impl_->uvChannels.size() ? impl_->uvChannels[channel] : nullptr;
}
// Three floats per vertex, from the copy made in decodeMesh; a channel out of range gives null.
const float* GeometryReaderStream::readVertexUVWs(u32 channel) const {
    return channel < impl_->uvwChannels.size() ? impl_->uvwChannels[channel].data() : nullptr;
}
float GeometryReaderStream::readLineWidth() const {
    return impl_->lineWidth;
}
float GeometryReaderStream::readPointSize() const {
    return impl_->pointSize;
}

namespace {

template <typename Operation>
bool onEntry(Impl& impl, const UTF8String& packId, Operation&& operation) {
    // Makes the pack current, which can close the pack of a geometry begun earlier. The decoded
    // data stays readable, as it is held by the Impl and not by the pack.
    return impl.openPackFile(packId) && operation(*impl.current->pack);
}

}  // namespace

bool GeometryReaderStream::prepareGeometry(const UTF8String& packId, u32 entry) {
    return onEntry(*impl_, packId, [entry](PackFileReadStream& p) { return p.prepare(entry); });
}
bool GeometryReaderStream::isGeometryReady(const UTF8String& packId, u32 entry) {
    return onEntry(*impl_, packId, [entry](PackFileReadStream& p) { return p.isReady(entry); });
}
bool GeometryReaderStream::lockGeometry(const UTF8String& packId, u32 entry) {
    return onEntry(*impl_, packId, [entry](PackFileReadStream& p) { return p.lock(entry); });
}
bool GeometryReaderStream::unlockGeometry(const UTF8String& packId, u32 entry) {
    return onEntry(*impl_, packId, [entry](PackFileReadStream& p) { return p.unlock(entry); });
}

void GeometryReaderStream::setPackFileCacheLevel(CacheLevel level, bool closeInactive) {
    // Takes effect when openPackFile next leaves a pack for another; nothing is closed here.
    impl_->cacheLevel = level;
    impl_->closeInactive = closeInactive;
}

GeometryReaderStream::CacheLevel GeometryReaderStream::getPackFileCacheLevel(bool& closeInactive) const {
    closeInactive = impl_->closeInactive;
    return impl_->cacheLevel;
}

}  // namespace quellmar::stratolattice::package
