/*
 * Encodes mesh, line and point parts into a pack stream and decodes lines and points back into a
 * DecodedSet. Meshes go through the codec, which hands its bytes to the pack by callback; the
 * other two are written field by field, so a writer and its reader must keep the same field order.
 * The readers check counts against the bytes left before allocating, and check indices and starts
 * last, so that later code can use them without tests of its own.
 */
#include "geometry/streams/geometry_entries.h"

#include "geometry/codec/mesh_codec.h"

#include <memory>
#include <string>

namespace quellmar::stratolattice::package::entries {

using namespace codec;

namespace {

// Callback for ctmSaveCustom. The void pointer must have been made from an IPackageWriteStream
// pointer, as the cast back is unchecked.
u32 writeToPack(const void* buffer, u32 count, void* pack) {
    return static_cast<u32>(static_cast<IPackageWriteStream*>(pack)->writeBytes(buffer, count));
}

struct ContextDeleter {
    void operator()(CodecContext* context) const { ctmFreeContext(context); }
};

// The attribute maps of a part: colours, W values, then the UVW channels ("UVW", "UVW1", "UVW2", ...); then
// its UV maps. False when the codec refuses one, as it holds at most 256 maps of a kind.
bool addMaps(CTMcontext context, const geometry::Mesh<float>& part) {
    bool added = true;
    if (part.getColors() != nullptr) added = ctmAddAttribMap(context, part.getColors(), "Color") != 0;
    if (part.getW() != nullptr) added = added && ctmAddAttribMap(context, part.getW(), "W") != 0;
    for (u32 c = 0; added && c < part.getUVWChannelCount(); ++c) {
        // The mesh reader looks these names up in turn and stops at the first one missing, so the
        // numbering must have no gap.
        const std::string name = c == 0 ? "UVW" : "UVW" + std::to_string(c);
        added = ctmAddAttribMap(context, part.getUVW(c), name.c_str()) != 0;
    }
    for (u32 c = 0; added && c < part.getUVChannelCount(); ++c) {
        added = ctmAddUVMap(context, part.getUV(c), nullptr, nullptr) != 0;
    }
    return added;
}

template <typename T>
void writeArray(IPackageWriteStream& pack, const T* data, u64 count) {
    if (count != 0) pack.writeBytes(data, count * sizeof(T));
}

}  // namespace

MeshEntryResult writeMeshEntry(IPackageWriteStream& pack, geometry::Mesh<float>& part, u32 method) {
    MeshEntryResult result;
    // The deleter frees the context on the early returns as well as at the end.
    const std::unique_ptr<CodecContext, ContextDeleter> context(ctmNewContext(CTM_EXPORT));
    if (context == nullptr) {
        result.codecError = CTM_OUT_OF_MEMORY;
        return result;
    }
    const u32 vertexCount = static_cast<u32>(part.getVertexCount());
    ctmDefineMesh(context.get(), part.getPositions(), vertexCount, part.getIndices(),
                  static_cast<u32>(part.getIndexCount() / 3), part.getNormals());
    // A refused map ends the entry before anything reaches the pack.
    if (!addMaps(context.get(), part)) {
        result.codecError = ctmGetError(context.get());
        return result;
    }
    ctmCompressionMethod(context.get(), method);
    // The codec gets this buffer as a raw pointer, so it must have its full length before the
    // save.
    if (method == CTM_METHOD_MG2) result.vertexOrder.assign(vertexCount, 0);
    ctmSaveCustom(context.get(), writeToPack, &pack, method == CTM_METHOD_MG2 ? result.vertexOrder.data() : nullptr);
    result.codecError = ctmGetError(context.get());
    if (result.codecError == CTM_MG2_UNSUITABLE) {  // MG2 wrote nothing; MG1 keeps every value
        // MG1 gets no order buffer; an empty vertexOrder tells the caller that the order is kept.
        result.vertexOrder.clear();
        ctmCompressionMethod(context.get(), CTM_METHOD_MG1);
        ctmSaveCustom(context.get(), writeToPack, &pack, nullptr);
        result.codecError = ctmGetError(context.get());
    }
    return result;
}

// Counts and indices are cut to 16 bits, so a part must have at most 65535 vertices, indices and
// starts; a count of 65536 would be stored as 0.
void writeLinesEntry(IPackageWriteStream& pack, geometry::LineSetBase& part) {
    const bool unitWidth = part.getLineWidth() == 1.0f;
    const u64 vertices = part.getVertexCount();
    pack.writeU16(static_cast<u16>(vertices));
    pack.writeU16(static_cast<u16>(part.getIndexCount()));
    pack.writeU16(static_cast<u16>(part.getPolylineStartCount()));
    if (!unitWidth) pack.writeF32(part.getLineWidth());
    pack.writeU8(part.getColors() != nullptr ? 1 : 0);
    writeArray(pack, part.getPositions(), vertices * 3);
    if (part.getColors() != nullptr) writeArray(pack, part.getColors(), vertices * 4);
    for (u64 i = 0; i < part.getIndexCount(); ++i) pack.writeU16(static_cast<u16>(part.getIndices()[i]));
    for (u64 i = 0; i < part.getPolylineStartCount(); ++i) pack.writeU16(static_cast<u16>(part.getPolylineStarts()[i]));
}

u32 lineSegmentCount(const geometry::LineSetBase& part) {
    u64 segments = 0;
    const u32* starts = part.getPolylineStarts();
    for (u64 i = 0; i + 1 < part.getPolylineStartCount(); ++i) {
        // Starts 0, 4, 4, 7 give 3 + 0 + 2 = 5 segments. Without the test, the empty polyline
        // would compute 0 - 1 in u32 and add 4294967295.
        if (starts[i + 1] > starts[i]) segments += starts[i + 1] - starts[i] - 1;
    }
    return static_cast<u32>(segments);
}

// Needs a single-precision part, such as split makes, because getPositions returns null for a
// double-precision set. The 16-bit limits of writeLinesEntry hold here too, and the point size is
// stored even when it is 1.
void writePointsEntry(IPackageWriteStream& pack, geometry::PointSetBase& part) {
    const u64 vertices = part.getVertexCount();
    pack.writeU16(static_cast<u16>(vertices));
    pack.writeU16(static_cast<u16>(part.getIndexCount()));
    pack.writeF32(part.getPointSize());
    pack.writeU8(part.getColors() != nullptr ? 1 : 0);
    writeArray(pack, part.getPositions(), vertices * 3);
    if (part.getColors() != nullptr) writeArray(pack, part.getColors(), vertices * 4);
    for (u64 i = 0; i < part.getIndexCount(); ++i) pack.writeU16(static_cast<u16>(part.getIndices()[i]));
}

namespace {

// Reads `count` values of `width` floats each, after checking that the bytes are there.
bool readFloats(IPackageReadStream& in, u64 count, u64 width, std::vector<float>& out) {
    const u64 bytes = count * width * sizeof(float);
    // Checked before the resize, so that a damaged count cannot ask for a huge buffer. The product
    // is taken in u64 and cannot overflow for a 32-bit count and a width of 3 or 4.
    if (bytes > in.bytesLeft()) return false;
    out.resize(count * width);
    return bytes == 0 || in.readBytes(out.data(), bytes) == bytes;
}

// `count` indices as U16 fields or, in the oldest lines version, as raw u32.
bool readIndices(IPackageReadStream& in, u64 count, bool wide, std::vector<u32>& out) {
    if (count * (wide ? 4 : 2) > in.bytesLeft()) return false;
    out.resize(count);
    if (wide) return count == 0 || in.readBytes(out.data(), count * 4) == count * 4;
    for (u32& v : out) v = in.readU16();
    return !in.failed();
}

bool indicesWithin(const std::vector<u32>& indices, u32 vertexCount) {
    for (const u32 v : indices) {
        if (v >= vertexCount) return false;
    }
    return true;
}

bool startsInOrder(const std::vector<u32>& starts, u32 indexCount) {
    for (u64 i = 0; i < starts.size(); ++i) {
        // A start equal to indexCount is allowed, as the last start marks the end of the last
        // polyline. Refusing a falling start keeps the difference of two neighbours from wrapping
        // below zero.
        if (starts[i] > indexCount || (i > 0 && starts[i] < starts[i - 1])) return false;
    }
    return true;
}

}  // namespace

bool readLinesEntry(IPackageReadStream& in, int version, DecodedSet& out) {
    // Clears what an earlier entry left; versions 1 and 2 store no width and so keep the default
    // of 1.
    out = DecodedSet();
    const bool wide = version == 1;
    out.vertexCount = wide ? in.readU32V() : in.readU16();
    out.indexCount = wide ? in.readU32V() : in.readU16();
    out.startCount = wide ? in.readU32V() : in.readU16();
    if (version == 3) out.lineWidth = in.readF32();
    const bool hasColors = in.readU8() != 0;
    if (in.failed() || !readFloats(in, out.vertexCount, 3, out.positions)) return false;
    if (hasColors && !readFloats(in, out.vertexCount, 4, out.colors)) return false;
    if (!readIndices(in, out.indexCount, wide, out.indices) || !readIndices(in, out.startCount, wide, out.starts)) {
        return false;
    }
    return !in.failed() && indicesWithin(out.indices, out.vertexCount) && startsInOrder(out.starts, out.indexCount);
}

bool readPointsEntry(IPackageReadStream& in, DecodedSet& out) {
    out = DecodedSet();
    out.vertexCount = in.readU16();
    out.indexCount = in.readU16();
    out.pointSize = in.readF32();
    const bool hasColors = in.readU8() != 0;
    if (in.failed() || !readFloats(in, out.vertexCount, 3, out.positions)) return false;
    if (hasColors && !readFloats(in, out.vertexCount, 4, out.colors)) return false;
    if (!readIndices(in, out.indexCount, false, out.indices)) return false;
    return !in.failed() && indicesWithin(out.indices, out.vertexCount);
}

}  // namespace quellmar::stratolattice::package::entries
