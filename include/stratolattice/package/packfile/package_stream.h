#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/matrix3.h>
#include <stratolattice/core/quaternion.h>
#include <stratolattice/core/transform.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/core/uuid.h>
#include <stratolattice/core/vector.h>
#include <stratolattice/package/model/pack_file_reference.h>
#include <stratolattice/package/model/path_id.h>
#include <stratolattice/package/model/type_set.h>

namespace quellmar::stratolattice::package {

/// Writes a pack file: a header naming the format, typed entries, and at the close a type table, an entry
/// table and a trailer. All values are little-endian. The writes return nothing; the first failure of the
/// data stream is remembered, and `close` then reports it.
class STRATO_API IPackageWriteStream {
public:
    virtual ~IPackageWriteStream() = default;

    virtual void writeU8(unsigned char v) = 0;
    virtual void writeU16(unsigned short v) = 0;
    virtual void writeU32(unsigned int v) = 0;
    virtual void writeU64(unsigned long long v) = 0;
    virtual void writeS8(signed char v) = 0;
    virtual void writeS16(short v) = 0;
    virtual void writeS32(int v) = 0;
    virtual void writeS64(long long v) = 0;
    virtual void writeF32(float v) = 0;
    virtual void writeF64(double v) = 0;
    /// Unsigned LEB128: seven bits a byte, lowest first, the top bit set on every byte but the last.
    virtual void writeU16V(unsigned short v) = 0;
    virtual void writeU32V(unsigned int v) = 0;
    virtual void writeU64V(unsigned long long v) = 0;
    /// The zigzag mapping of the value (0, -1, 1, -2, ... become 0, 1, 2, 3, ...), then as unsigned LEB128.
    virtual void writeS16V(short v) = 0;
    virtual void writeS32V(int v) = 0;
    virtual void writeS64V(long long v) = 0;
    /// U32V byte count, then the bytes, no terminator.
    virtual void writeUTF8String(const core::UTF8String& s) = 0;
    virtual void writeUUID(const core::UUID& uuid) = 0;
    virtual void writeVector2f(const core::math::Vector2<float>& v) = 0;
    virtual void writeVector2d(const core::math::Vector2<double>& v) = 0;
    virtual void writeVector3f(const core::math::Vector3<float>& v) = 0;
    virtual void writeVector3d(const core::math::Vector3<double>& v) = 0;
    virtual void writePoint2f(const core::math::Point2<float>& p) = 0;
    virtual void writePoint2d(const core::math::Point2<double>& p) = 0;
    virtual void writePoint3f(const core::math::Point3<float>& p) = 0;
    virtual void writePoint3d(const core::math::Point3<double>& p) = 0;
    /// The nine elements row by row.
    virtual void writeMatrix3f(const core::math::Matrix3<float>& m) = 0;
    virtual void writeMatrix3d(const core::math::Matrix3<double>& m) = 0;
    /// x, y, z, then w.
    virtual void writeQuaternionf(const core::math::Quaternion<float>& q) = 0;
    virtual void writeQuaterniond(const core::math::Quaternion<double>& q) = 0;
    /// The kind byte and the kind's fields; null is written as the identity.
    virtual void writeTransform(const core::math::IAffineTransform* transform) = 0;
    virtual void writePackFileReference(const PackFileReference& reference) = 0;
    virtual void writePathID(const InstanceTreeNode::PathID& path) = 0;
    /// Writes the bytes and returns how many the data stream took.
    virtual unsigned long long writeBytes(const void* data, unsigned long long count) = 0;

    /// Opens the data stream and writes the header; "Quellmar.Stratolattice.PackFile64" chooses the 64-bit
    /// layout, any other name the 32-bit one. True at once when already open; false when the stream does not
    /// open.
    virtual bool open(const char* formatName) = 0;
    /// Writes the tables and the trailer and closes the data stream. True when every byte reached the stream
    /// and the pack fits its layout (a 32-bit pack stays below 4 GiB, every entry below 4 GiB); true at once
    /// when not open. The writer serves for one pack.
    virtual bool close() = 0;
    /// Starts an entry of the given class, type and version.
    virtual void beginEntry(const char* entryClass, const char* entryType, unsigned int version) = 0;
    /// Ends the entry; an entry ends where the next begins.
    virtual void endEntry() = 0;
    /// Bytes written since construction; after `close`, the size of the whole pack.
    virtual unsigned long long cur() const = 0;
    /// True once the data stream has taken fewer bytes than given, or has failed itself.
    virtual bool failed() const = 0;

protected:
    IPackageWriteStream() = default;
};

/// Reads a pack file through one bounded reader. Reading past the end of the current entry (or of the data),
/// a count larger than the bytes left, or a malformed variable-length integer sets a failure that lasts until
/// the next `seekToEntry` or `open`; a value read after it is zero. Readers decode an entry's fields straight
/// through and ask `failed` once at the end.
class STRATO_API IPackageReadStream {
public:
    virtual ~IPackageReadStream() = default;

    virtual unsigned char readU8() = 0;
    virtual unsigned short readU16() = 0;
    virtual unsigned int readU32() = 0;
    virtual unsigned long long readU64() = 0;
    virtual signed char readS8() = 0;
    virtual short readS16() = 0;
    virtual int readS32() = 0;
    virtual long long readS64() = 0;
    virtual float readF32() = 0;
    virtual double readF64() = 0;
    virtual unsigned short readU16V() = 0;
    virtual unsigned int readU32V() = 0;
    virtual unsigned long long readU64V() = 0;
    virtual short readS16V() = 0;
    virtual int readS32V() = 0;
    virtual long long readS64V() = 0;
    /// False (and the string empty) when the bytes are not there.
    virtual bool readUTF8String(core::UTF8String& s) = 0;
    virtual core::UUID readUUID() = 0;
    virtual core::math::Vector2<float> readVector2f() = 0;
    virtual core::math::Vector2<double> readVector2d() = 0;
    virtual core::math::Vector3<float> readVector3f() = 0;
    virtual core::math::Vector3<double> readVector3d() = 0;
    virtual core::math::Point2<float> readPoint2f() = 0;
    virtual core::math::Point2<double> readPoint2d() = 0;
    virtual core::math::Point3<float> readPoint3f() = 0;
    virtual core::math::Point3<double> readPoint3d() = 0;
    virtual core::math::Matrix3<float> readMatrix3f() = 0;
    virtual core::math::Matrix3<double> readMatrix3d() = 0;
    virtual core::math::Quaternion<float> readQuaternionf() = 0;
    virtual core::math::Quaternion<double> readQuaterniond() = 0;
    /// A new transform that the caller deletes; never null (an unknown kind gives the identity).
    virtual core::math::IAffineTransform* readTransform() = 0;
    /// False when the bytes are not there.
    virtual bool readPackFileReference(PackFileReference& reference) = 0;
    /// In the 16-bit form in packs whose header version is below 2.
    virtual InstanceTreeNode::PathID readPathID() = 0;
    /// Reads up to `count` bytes and returns how many arrived.
    virtual unsigned long long readBytes(void* buffer, unsigned long long count) = 0;

    /// Opens the data stream and reads the header; once a header was accepted, reopens and returns to its
    /// end. False when the stream does not open, or the name or version is not one this library reads.
    virtual bool open() = 0;
    /// Closes the data stream; the header and the tables stay known.
    virtual bool close() = 0;
    /// The number of entries; the tables are loaded at the first call that needs them. The position is then
    /// the start of the pack.
    virtual unsigned int getEntryCounts() = 0;
    /// Positions at entry `index` and reads its type index; false when there is no such entry or its type is
    /// outside the type table. `type` stays valid while the reader lives.
    virtual bool seekToEntry(unsigned int index, const TypeSetEntry*& type) = 0;
    /// Positions at entry `index`, past its type index; false when there is no such entry.
    virtual bool seekToEntry(unsigned int index) = 0;
    /// The entry's payload size in bytes.
    virtual bool getEntrySize(unsigned int index, unsigned int& size) = 0;
    virtual void skipBytes(unsigned int count) = 0;
    /// The data stream's range operations over the entry's bytes, its type index included.
    virtual bool prepare(unsigned int index) = 0;
    virtual bool lock(unsigned int index) = 0;
    virtual bool unlock(unsigned int index) = 0;
    virtual bool isReady(unsigned int index) = 0;

    /// True once the current entry (or header payload) has run short, or held a count larger than its bytes.
    virtual bool failed() const = 0;
    /// Bytes left before the end of the current entry, or of the data when no entry was sought.
    virtual unsigned long long bytesLeft() const = 0;

protected:
    IPackageReadStream() = default;
};

}  // namespace quellmar::stratolattice::package
