/*
 * Writes a pack in a single forward pass: header, entries, type table, entry table and trailer.
 * open() writes the header, beginEntry() notes an offset and writes the type index, the field
 * writers add the payload, and close() appends the tables built up in types_ and entryOffsets_.
 * Bytes are gathered in buffer_ and reach the stream through flush(), or directly when a write is
 * large. Most writers return nothing; a short write sets failed_, which close() reports.
 */
#include <stratolattice/package/packfile/pack_file_write_stream.h>

#include "core/destructor_step.h"
#include "package/packfile/pack_file_format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace quellmar::stratolattice::package {

using namespace packfile;

namespace {

/// Bytes gathered before they go to the data stream together.
constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

PackFileWriteStream::PackFileWriteStream(core::IDataWriteStream* stream) : stream_(stream) {}

// The result of close() is lost here, so a caller that needs to know whether the pack is complete
// calls close() itself first.
PackFileWriteStream::~PackFileWriteStream() {
    core::destructorStep([this] { close(); });
}

// A short write sets failed_ for good, and the block is dropped either way: used_ returns to 0, so
// the bytes the stream did not take are not offered again.
bool PackFileWriteStream::flush() {
    if (used_ == 0) return !failed_;
    const u64 taken = stream_->write(buffer_.data(), used_);
    written_ += taken;
    if (taken != used_) failed_ = true;
    used_ = 0;
    return !failed_;
}

// Copies into the block when the bytes fit. Otherwise the block goes out first, which keeps the
// bytes in order, and a write of at least kBlockSize then bypasses it. With 65530 bytes gathered,
// 10 more cause a flush and become the first bytes of the next block.
void PackFileWriteStream::put(const void* data, u64 count) {
    if (used_ + count > buffer_.size()) {
        flush();
        if (count >= kBlockSize) {
            const u64 taken = stream_->write(data, count);
            written_ += taken;
            if (taken != count) failed_ = true;
            return;
        }
        // The block is allocated at the first small write. Until then its size is 0, which sends
        // the number writers here as well.
        if (buffer_.empty()) buffer_.resize(kBlockSize);
    }
    // An empty write may come with a null pointer, which memcpy does not allow even for zero
    // bytes.
    if (count != 0) std::memcpy(buffer_.data() + used_, data, count);
    used_ += count;
}

// A number goes straight into the block while it has room; `put` takes the rest.
template <typename T>
void PackFileWriteStream::putLittleEndian(T value) {
    u8 bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<u8>(static_cast<u64>(value) >> (8 * i));
    if (used_ + sizeof(T) > buffer_.size()) return put(bytes, sizeof(T));
    std::memcpy(buffer_.data() + used_, bytes, sizeof(T));
    used_ += sizeof(T);
}

// encodeVarint() checks no bounds, so writing in place needs room for the longest form, whatever
// the value. Near the end of the block the bytes are built aside, and put() may still fit them in:
// with 65530 bytes used, the value 5 adds one byte without a flush.
void PackFileWriteStream::putVarint(u64 value) {
    if (used_ + kMaxVarint64 > buffer_.size()) {
        u8 bytes[kMaxVarint64];
        return put(bytes, encodeVarint(value, bytes));
    }
    used_ += encodeVarint(value, buffer_.data() + used_);
}

void PackFileWriteStream::writeU8(unsigned char v) {
    put(&v, 1);
}
void PackFileWriteStream::writeU16(unsigned short v) {
    putLittleEndian<u16>(v);
}
void PackFileWriteStream::writeU32(unsigned int v) {
    putLittleEndian<u32>(v);
}
void PackFileWriteStream::writeU64(unsigned long long v) {
    putLittleEndian<u64>(v);
}
void PackFileWriteStream::writeS8(signed char v) {
    writeU8(static_cast<u8>(v));
}
void PackFileWriteStream::writeS16(short v) {
    putLittleEndian<u16>(static_cast<u16>(v));
}
void PackFileWriteStream::writeS32(int v) {
    putLittleEndian<u32>(static_cast<u32>(v));
}
void PackFileWriteStream::writeS64(long long v) {
    putLittleEndian<u64>(static_cast<u64>(v));
}
// Stores the exact bits, so values such as -0.0 and infinity come back unchanged.
void PackFileWriteStream::writeF32(float v) {
    putLittleEndian<u32>(std::bit_cast<u32>(v));
}
void PackFileWriteStream::writeF64(double v) {
    putLittleEndian<u64>(std::bit_cast<u64>(v));
}
void PackFileWriteStream::writeU16V(unsigned short v) {
    putVarint(v);
}
void PackFileWriteStream::writeU32V(unsigned int v) {
    putVarint(v);
}
void PackFileWriteStream::writeU64V(unsigned long long v) {
    putVarint(v);
}
// Zigzag maps 0, -1, 1, -2 to 0, 1, 2, 3. Without it, -1 would widen to 64 one bits and take ten
// bytes, more than readS16V() accepts.
void PackFileWriteStream::writeS16V(short v) {
    putVarint(zigzag16(v));
}
void PackFileWriteStream::writeS32V(int v) {
    putVarint(zigzag32(v));
}
void PackFileWriteStream::writeS64V(long long v) {
    putVarint(zigzag64(v));
}

// The length counts bytes, not characters, and no terminator follows it.
void PackFileWriteStream::writeUTF8String(const core::UTF8String& s) {
    putVarint(static_cast<u32>(s.bytes()));
    put(s.value(), s.bytes());
}

// The 16 bytes go out as they lie in memory, with no byte-order step; readUUID() fills them in the
// same way.
void PackFileWriteStream::writeUUID(const core::UUID& uuid) {
    put(uuid.begin(), 16);
}

void PackFileWriteStream::writeVector2f(const core::math::Vector2<float>& v) {
    writeF32(v.x);
    writeF32(v.y);
}
void PackFileWriteStream::writeVector2d(const core::math::Vector2<double>& v) {
    writeF64(v.x);
    writeF64(v.y);
}
void PackFileWriteStream::writeVector3f(const core::math::Vector3<float>& v) {
    writeF32(v.x);
    writeF32(v.y);
    writeF32(v.z);
}
void PackFileWriteStream::writeVector3d(const core::math::Vector3<double>& v) {
    writeF64(v.x);
    writeF64(v.y);
    writeF64(v.z);
}
void PackFileWriteStream::writePoint2f(const core::math::Point2<float>& p) {
    writeF32(p.x);
    writeF32(p.y);
}
void PackFileWriteStream::writePoint2d(const core::math::Point2<double>& p) {
    writeF64(p.x);
    writeF64(p.y);
}
void PackFileWriteStream::writePoint3f(const core::math::Point3<float>& p) {
    writeF32(p.x);
    writeF32(p.y);
    writeF32(p.z);
}
void PackFileWriteStream::writePoint3d(const core::math::Point3<double>& p) {
    writeF64(p.x);
    writeF64(p.y);
    writeF64(p.z);
}

void PackFileWriteStream::writeMatrix3f(const core::math::Matrix3<float>& m) {
    for (const float v : m.m) writeF32(v);
}

void PackFileWriteStream::writeMatrix3d(const core::math::Matrix3<double>& m) {
    for (const double v : m.m) writeF64(v);
}

// The scalar part w comes last, as readQuaternionf() expects.
void PackFileWriteStream::writeQuaternionf(const core::math::Quaternion<float>& q) {
    writeF32(q.x);
    writeF32(q.y);
    writeF32(q.z);
    writeF32(q.w);
}

void PackFileWriteStream::writeQuaterniond(const core::math::Quaternion<double>& q) {
    writeF64(q.x);
    writeF64(q.y);
    writeF64(q.z);
    writeF64(q.w);
}

void PackFileWriteStream::writePackFileReference(const PackFileReference& reference) {
    writeUTF8String(reference.getManifestID());
    writeU32V(reference.getIndex());
}

void PackFileWriteStream::writePathID(const InstanceTreeNode::PathID& path) {
    // A short path is gathered on the stack in one walk, which costs no list; a long one is taken whole.
    constexpr unsigned int kShortPath = 16;
    const unsigned int count = path.getCount();
    // Varints match the kVersion that open() stores; readPathID() expects 16-bit numbers only
    // below kFirstVarintPathVersion.
    writeU32V(count);
    if (count <= kShortPath) {
        unsigned int steps[kShortPath];
        path.copyIndices(steps);
        for (unsigned int i = 0; i < count; ++i) writeU32V(steps[i]);
        return;
    }
    for (const unsigned int index : path.getIndices()) writeU32V(index);
}

// A return of count means only that no failure is known yet, as the bytes may still be waiting in
// the block. close() gives the final answer.
unsigned long long PackFileWriteStream::writeBytes(const void* data, unsigned long long count) {
    put(data, count);
    return failed_ ? 0 : count;
}

// The format name alone selects the layout: kFormatName64 gives 64-bit offsets, any other name
// 32-bit ones. Calling it again while the pack is open writes nothing.
bool PackFileWriteStream::open(const char* formatName) {
    if (open_) return true;
    if (stream_ == nullptr || !stream_->openForWrite()) return false;
    const std::string_view name = formatName != nullptr ? formatName : "";
    wide_ = name == kFormatName64;
    writeU32(static_cast<u32>(name.size()));
    put(name.data(), name.size());
    writeS32(kVersion);
    open_ = true;
    return true;
}

// The entry exists once its offset is kept and its type index follows at once, so that memory that runs out
// on the way leaves no entry behind (at most a type that no entry uses).
void PackFileWriteStream::beginEntry(const char* entryClass, const char* entryType, unsigned int version) {
    // The type is compared as given, so that an entry of a known type makes no strings.
    const std::string_view givenClass = entryClass != nullptr ? entryClass : "";
    const std::string_view givenType = entryType != nullptr ? entryType : "";
    const auto found = std::find_if(types_.begin(), types_.end(), [&](const TypeSetEntry& t) {
        return t.getVersion() == static_cast<int>(version) && t.getClass().string() == givenClass &&
               t.getType().string() == givenType;
    });
    // Taken before the insertion, which may invalidate found. For a new type this equals the old
    // size of types_, the very place the new row gets: with two types known, the third gets index
    // 2.
    const auto index = static_cast<u32>(found - types_.begin());
    if (found == types_.end()) types_.emplace_back(entryClass, entryType, static_cast<int>(version));
    // The offset must be noted before the type index is written, since an entry starts with that
    // index. It also marks the end of the entry before.
    entryOffsets_.push_back(cur());
    writeU32(index);
}

// close() calls this after the trailer is written, so cur() covers the whole pack. The subtraction
// cannot wrap, because beginEntry() writes four bytes for the type index right after noting each
// offset.
bool PackFileWriteStream::fitsLayout(u64 typeTable) const {
    // Entry sizes are 32-bit in both layouts; every offset of the 32-bit layout is too.
    for (std::size_t i = 0; i < entryOffsets_.size(); ++i) {
        const u64 next = i + 1 < entryOffsets_.size() ? entryOffsets_[i + 1] : typeTable;
        if (next - entryOffsets_[i] - kTypeIndexSize > kMax32) return false;
    }
    return wide_ || cur() <= kMax32;
}

// Without types the type table is left out and both trailer offsets are equal, which
// readTypeTable() takes as an empty table. An empty 32-bit pack named kFormatName has 39 header
// bytes, one count byte and 8 trailer bytes, 48 in all, with both offsets 39.
bool PackFileWriteStream::close() {
    if (!open_) return true;
    const u64 typeTable = cur();
    if (!types_.empty()) {
        putVarint(types_.size());
        for (const TypeSetEntry& type : types_) {
            writeUTF8String(type.getClass());
            writeUTF8String(type.getType());
            writeU32V(static_cast<u32>(type.getVersion()));
        }
    }
    const u64 entryTable = cur();
    putVarint(entryOffsets_.size());
    // In the 32-bit layout the cast cuts off larger offsets; fitsLayout() then makes close()
    // return false.
    for (const u64 offset : entryOffsets_) wide_ ? writeU64(offset) : writeU32(static_cast<u32>(offset));
    if (wide_) {
        // The entry table comes first, the order in which loadTables() reads the trailer.
        writeU64(entryTable);
        writeU64(typeTable);
    } else {
        writeU32(static_cast<u32>(entryTable));
        writeU32(static_cast<u32>(typeTable));
    }
    // Cleared before the last steps, so that a second call, such as the destructor's, does not
    // write the tables again.
    open_ = false;
    // The three results are taken separately, because joining the calls with && would leave the
    // stream open after a failed flush.
    const bool fits = fitsLayout(typeTable);
    const bool flushed = flush();
    const bool closed = stream_->closeForWrite();
    return flushed && fits && closed;
}

}  // namespace quellmar::stratolattice::package
