/*
 * Decodes the typed values of an entry from in_, the BoundedReader whose position, limit and
 * failure flag are shared by the methods here. Fixed-width numbers pass through
 * readLittleEndian(), variable-width ones through readVarint(), and strings, math types,
 * references and paths are built from those. A number whose read fails comes back as zero, and so
 * do the later ones until the flag is cleared, so a caller may read a run of fields and ask
 * failed() once at the end. Fields carry no tags: they must be read in the order and widths in
 * which they were written.
 */
#include <stratolattice/package/packfile/pack_file_read_stream.h>

#include "package/packfile/bounded_reader.h"
#include "package/packfile/pack_file_format.h"

#include <bit>
#include <vector>

// The field codecs of the pack-file reader; each mirrors its writer.

namespace quellmar::stratolattice::package {

using namespace packfile;
using namespace core::math;

// Builds the value by shifts, so the result does not depend on the machine's byte order: the bytes
// 34 12 (hex) give 0x1234. The array needs no initial value, because a failed read fills it with
// zeros.
template <typename T>
T PackFileReadStream::readLittleEndian() {
    u8 bytes[sizeof(T)];
    in_->read(bytes, sizeof(T));
    u64 v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<u64>(bytes[i]) << (8 * i);
    return static_cast<T>(v);
}

// Takes seven bits from each byte, lowest group first, until a byte has its top bit clear: AC 02
// (hex) gives 44 + (2 << 7) = 300. After a failure readByte() yields 0, which ends the loop at
// once.
u64 PackFileReadStream::readVarint(unsigned maxBytes) {
    u64 value = 0;
    for (unsigned i = 0; i < maxBytes; ++i) {
        const u8 b = in_->readByte();
        if (7 * i < 64) value |= static_cast<u64>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) return value;
    }
    // Longer than the widest form of its width: the data is damaged.
    in_->fail();
    return 0;
}

unsigned char PackFileReadStream::readU8() {
    return in_->readByte();
}
unsigned short PackFileReadStream::readU16() {
    return readLittleEndian<u16>();
}
unsigned int PackFileReadStream::readU32() {
    return readLittleEndian<u32>();
}
unsigned long long PackFileReadStream::readU64() {
    return readLittleEndian<u64>();
}
signed char PackFileReadStream::readS8() {
    return static_cast<signed char>(readU8());
}
short PackFileReadStream::readS16() {
    return static_cast<short>(readU16());
}
int PackFileReadStream::readS32() {
    return static_cast<int>(readU32());
}
long long PackFileReadStream::readS64() {
    return static_cast<long long>(readU64());
}
// Reinterprets the bits instead of converting the number, so 0x3F800000 becomes 1.0f.
float PackFileReadStream::readF32() {
    return std::bit_cast<float>(readU32());
}
double PackFileReadStream::readF64() {
    return std::bit_cast<double>(readU64());
}
unsigned short PackFileReadStream::readU16V() {
    return static_cast<u16>(readVarint(kMaxVarint16));
}
unsigned int PackFileReadStream::readU32V() {
    return static_cast<u32>(readVarint(kMaxVarint32));
}
unsigned long long PackFileReadStream::readU64V() {
    return readVarint(kMaxVarint64);
}
// Undoes the zigzag mapping that keeps small negative numbers short: 3 gives 1 ^ -1 = -2, and 4
// gives 2.
short PackFileReadStream::readS16V() {
    return unzigzag16(readU16V());
}
int PackFileReadStream::readS32V() {
    return unzigzag32(readU32V());
}
long long PackFileReadStream::readS64V() {
    return unzigzag64(readU64V());
}

// The byte count is checked against what is left before memory is set aside, so a damaged length
// within an entry cannot ask for more than the entry holds. A refused count leaves s empty and the
// failure set.
bool PackFileReadStream::readUTF8String(core::UTF8String& s) {
    const u32 count = readU32V();
    if (in_->failed() || count > in_->left()) {
        in_->fail();
        s = core::UTF8String();
        return false;
    }
    std::string text(count, '\0');
    in_->read(text.data(), count);
    s = core::UTF8String(std::move(text));
    return !in_->failed();
}

core::UUID PackFileReadStream::readUUID() {
    core::UUID uuid;
    in_->read(uuid.begin(), 16);
    return uuid;
}

// Braces evaluate their items from left to right and x is read before them, so the components are
// taken in stored order.
Vector2<float> PackFileReadStream::readVector2f() {
    const float x = readF32();
    return {x, readF32()};
}
Vector2<double> PackFileReadStream::readVector2d() {
    const double x = readF64();
    return {x, readF64()};
}
Point2<float> PackFileReadStream::readPoint2f() {
    const float x = readF32();
    return {x, readF32()};
}
Point2<double> PackFileReadStream::readPoint2d() {
    const double x = readF64();
    return {x, readF64()};
}

Vector3<float> PackFileReadStream::readVector3f() {
    const float x = readF32(), y = readF32();
    return {x, y, readF32()};
}

Vector3<double> PackFileReadStream::readVector3d() {
    const double x = readF64(), y = readF64();
    return {x, y, readF64()};
}

Point3<float> PackFileReadStream::readPoint3f() {
    const float x = readF32(), y = readF32();
    return {x, y, readF32()};
}

Point3<double> PackFileReadStream::readPoint3d() {
    const double x = readF64(), y = readF64();
    return {x, y, readF64()};
}

Matrix3<float> PackFileReadStream::readMatrix3f() {
    Matrix3<float> m;
    for (float& v : m.m) v = readF32();
    return m;
}

Matrix3<double> PackFileReadStream::readMatrix3d() {
    Matrix3<double> m;
    for (double& v : m.m) v = readF64();
    return m;
}

Quaternion<float> PackFileReadStream::readQuaternionf() {
    const float x = readF32(), y = readF32(), z = readF32();
    return {x, y, z, readF32()};
}

Quaternion<double> PackFileReadStream::readQuaterniond() {
    const double x = readF64(), y = readF64(), z = readF64();
    return {x, y, z, readF64()};
}

// Returns a new object that nothing here keeps hold of. The result is not null even after a
// failure: a kind that could not be read arrives as 0 and gives a translation by zero, so failed()
// has to be asked.
IAffineTransform* PackFileReadStream::readTransform() {
    switch (readU8()) {
        case kTranslation:
            return new TranslationTransform(readVector3d());
        case kRotationTranslation: {
            // Read in a statement of its own, because the order in which constructor arguments in
            // parentheses are evaluated is not fixed.
            const Quaternion<float> rotation = readQuaternionf();
            return new RotationTranslationTransform(rotation, readVector3d());
        }
        case kScaleRotationTranslation: {
            const float scale = readF32();
            const Quaternion<float> rotation = readQuaternionf();
            return new UniformScaleRotationTranslationTransform(scale, rotation, readVector3d());
        }
        case kAffine: {
            const Matrix3<float> matrix = readMatrix3f();
            return new AffineMatrixTransform(matrix, readVector3d());
        }
        default:
            return new IdentityTransform();
    }
}

// The string's result can be ignored, since its failure is still set after the index. On failure
// the caller's reference is left unchanged.
bool PackFileReadStream::readPackFileReference(PackFileReference& reference) {
    core::UTF8String id;
    readUTF8String(id);
    const u32 index = readU32V();
    if (in_->failed()) return false;
    reference = PackFileReference(id, index);
    return true;
}

InstanceTreeNode::PathID PackFileReadStream::readPathID() {
    const bool narrow = version_ < kFirstVarintPathVersion;
    const u32 count = narrow ? readU16() : readU32V();
    // Each index takes at least one byte (two in the 16-bit form).
    if (in_->failed() || count > in_->left() / (narrow ? 2 : 1)) {
        // With 10 bytes left, the 16-bit form admits at most 5 indices and the varint form at most
        // 10.
        in_->fail();
        return {};
    }
    std::vector<unsigned int> indices(count);
    for (unsigned int& index : indices) index = narrow ? readU16() : readU32V();
    if (in_->failed()) return {};
    return InstanceTreeNode::PathID(indices.data(), count);
}

// Unlike the field readers, this reports a short read by its count alone and sets no failure.
unsigned long long PackFileReadStream::readBytes(void* buffer, unsigned long long count) {
    return in_->readSome(buffer, count);
}

}  // namespace quellmar::stratolattice::package
