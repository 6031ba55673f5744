/*
 * Implements the package write interface on top of a block buffer, so a value handed to a write
 * call may still sit in memory after the call returns. Calls run in the order `open`, then
 * `beginEntry` and the value writes for each entry, then `close`. Offsets and types gathered along
 * the way feed the tables at the end of the pack. Since the value writes return nothing, the
 * result of `close` is what tells whether the pack arrived whole.
 */
#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/export.h>
#include <stratolattice/package/packfile/package_stream.h>

#include <vector>

namespace quellmar::stratolattice::package {

/// The pack-file writer over a borrowed data stream, which the caller keeps alive until the writer is closed
/// or destroyed. Bytes are gathered and handed to the data stream in blocks. The destructor closes.
class STRATO_API PackFileWriteStream final : public IPackageWriteStream {
public:
    explicit PackFileWriteStream(core::IDataWriteStream* stream);
    ~PackFileWriteStream() override;
    // A copy would share the borrowed stream, and both destructors would then close it.
    PackFileWriteStream(const PackFileWriteStream&) = delete;
    PackFileWriteStream& operator=(const PackFileWriteStream&) = delete;

    void writeU8(unsigned char v) override;
    void writeU16(unsigned short v) override;
    void writeU32(unsigned int v) override;
    void writeU64(unsigned long long v) override;
    void writeS8(signed char v) override;
    void writeS16(short v) override;
    void writeS32(int v) override;
    void writeS64(long long v) override;
    void writeF32(float v) override;
    void writeF64(double v) override;
    // 300 takes two bytes, AC 02: the low seven bits with the top bit set, then the rest.
    void writeU16V(unsigned short v) override;
    void writeU32V(unsigned int v) override;
    void writeU64V(unsigned long long v) override;
    // The mapping keeps small negative values short: -3 becomes 5 and takes one byte, -65 becomes
    // 129 and takes two.
    void writeS16V(short v) override;
    void writeS32V(int v) override;
    void writeS64V(long long v) override;
    void writeUTF8String(const core::UTF8String& s) override;
    void writeUUID(const core::UUID& uuid) override;
    void writeVector2f(const core::math::Vector2<float>& v) override;
    void writeVector2d(const core::math::Vector2<double>& v) override;
    void writeVector3f(const core::math::Vector3<float>& v) override;
    void writeVector3d(const core::math::Vector3<double>& v) override;
    void writePoint2f(const core::math::Point2<float>& p) override;
    void writePoint2d(const core::math::Point2<double>& p) override;
    void writePoint3f(const core::math::Point3<float>& p) override;
    void writePoint3d(const core::math::Point3<double>& p) override;
    void writeMatrix3f(const core::math::Matrix3<float>& m) override;
    void writeMatrix3d(const core::math::Matrix3<double>& m) override;
    void writeQuaternionf(const core::math::Quaternion<float>& q) override;
    void writeQuaterniond(const core::math::Quaternion<double>& q) override;
    void writeTransform(const core::math::IAffineTransform* transform) override;
    void writePackFileReference(const PackFileReference& reference) override;
    void writePathID(const InstanceTreeNode::PathID& path) override;
    unsigned long long writeBytes(const void* data, unsigned long long count) override;

    bool open(const char* formatName) override;
    bool close() override;
    void beginEntry(const char* entryClass, const char* entryType, unsigned int version) override;
    // Bytes written after this call and before the next `beginEntry` still count towards the entry
    // just ended.
    void endEntry() override {}
    // Gathered bytes count too: 1000 taken and 24 waiting give 1024.
    unsigned long long cur() const override { return written_ + used_; }
    // False may only mean that the gathered bytes have not yet been handed over.
    bool failed() const override { return failed_; }

private:
    void put(const void* data, u64 count);
    void putVarint(u64 value);
    template <typename T>
    void putLittleEndian(T value);
    bool flush();
    bool fitsLayout(u64 typeTable) const;

    core::IDataWriteStream* stream_;
    // Held in 64 bits in either layout, so an offset of 4 GiB or more does not wrap.
    std::vector<u64> entryOffsets_;
    std::vector<TypeSetEntry> types_;
    std::vector<u8> buffer_;  // the block being gathered, of which the first `used_` bytes are taken
    u64 used_ = 0;
    u64 written_ = 0;  // bytes the data stream has taken
    bool open_ = false;
    bool wide_ = false;
    bool failed_ = false;
};

}  // namespace quellmar::stratolattice::package
