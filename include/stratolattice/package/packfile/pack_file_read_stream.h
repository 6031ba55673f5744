#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/export.h>
#include <stratolattice/package/packfile/package_stream.h>

#include <memory>
#include <string>
#include <vector>

namespace quellmar::stratolattice::package {

namespace packfile {
class BoundedReader;
}

/// The pack-file reader over a borrowed data stream, which it closes but never deletes. Bytes are fetched in
/// blocks. Counts read from the data are checked against the bytes left before anything is allocated.
class STRATO_API PackFileReadStream final : public IPackageReadStream {
public:
    explicit PackFileReadStream(core::IDataReadStream* stream);
    ~PackFileReadStream() override;
    PackFileReadStream(const PackFileReadStream&) = delete;
    PackFileReadStream& operator=(const PackFileReadStream&) = delete;

    unsigned char readU8() override;
    unsigned short readU16() override;
    unsigned int readU32() override;
    unsigned long long readU64() override;
    signed char readS8() override;
    short readS16() override;
    int readS32() override;
    long long readS64() override;
    float readF32() override;
    double readF64() override;
    unsigned short readU16V() override;
    unsigned int readU32V() override;
    unsigned long long readU64V() override;
    short readS16V() override;
    int readS32V() override;
    long long readS64V() override;
    bool readUTF8String(core::UTF8String& s) override;
    core::UUID readUUID() override;
    core::math::Vector2<float> readVector2f() override;
    core::math::Vector2<double> readVector2d() override;
    core::math::Vector3<float> readVector3f() override;
    core::math::Vector3<double> readVector3d() override;
    core::math::Point2<float> readPoint2f() override;
    core::math::Point2<double> readPoint2d() override;
    core::math::Point3<float> readPoint3f() override;
    core::math::Point3<double> readPoint3d() override;
    core::math::Matrix3<float> readMatrix3f() override;
    core::math::Matrix3<double> readMatrix3d() override;
    core::math::Quaternion<float> readQuaternionf() override;
    core::math::Quaternion<double> readQuaterniond() override;
    core::math::IAffineTransform* readTransform() override;
    bool readPackFileReference(PackFileReference& reference) override;
    InstanceTreeNode::PathID readPathID() override;
    unsigned long long readBytes(void* buffer, unsigned long long count) override;

    bool open() override;
    bool close() override;
    unsigned int getEntryCounts() override;
    bool seekToEntry(unsigned int index, const TypeSetEntry*& type) override;
    bool seekToEntry(unsigned int index) override;
    bool getEntrySize(unsigned int index, unsigned int& size) override;
    void skipBytes(unsigned int count) override;
    bool prepare(unsigned int index) override;
    bool lock(unsigned int index) override;
    bool unlock(unsigned int index) override;
    bool isReady(unsigned int index) override;
    bool failed() const override;
    unsigned long long bytesLeft() const override;

    /// The header's version; -1 until a header was accepted.
    int getVersion() const { return version_; }

private:
    template <typename T>
    T readLittleEndian();
    u64 readVarint(unsigned maxBytes);
    void loadTables();
    bool readTypeTable(u64 start, u64 end);
    bool readEntryTable(u64 start, u64 end);
    /// The entry's offset and the end of its bytes; false when there is no such entry or it is damaged.
    bool entryRange(unsigned int index, u64& offset, u64& end);
    /// Offset `index` of the entry table, below `entryCount_`.
    u64 entryOffset(u64 index) const;

    core::IDataReadStream* stream_;
    std::unique_ptr<packfile::BoundedReader> in_;
    std::string formatName_;
    u64 typeTable_ = 0;
    std::vector<u8> entryTable_;  // the offsets as stored, 4 or 8 bytes each, so that a table reached at random
                                  // takes no more of the cache than it must
    u64 entryCount_ = 0;
    std::vector<TypeSetEntry> types_;
    u64 headerEnd_ = 0;
    int version_ = -1;
    bool wide_ = false;
    bool opened_ = false;
    bool tablesLoaded_ = false;
};

}  // namespace quellmar::stratolattice::package
