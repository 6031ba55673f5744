#pragma once

#include "zip/zip_block.h"
#include "zip/zip_data_descriptor.h"
#include "zip/zip_extra_field.h"

#include <memory>
#include <optional>
#include <string>

namespace quellmar::stratolattice::zip64 {

class ZipDataBlockManager;
class ZipLocalFileBlockIOStream;
class ZipCentralFileHeader;

/// One entry's local header with its data region and optional data descriptor. The 64-bit sizes are the true
/// ones; the 32-bit fields are what the header stores.
class ZipLocalFileBlock final : public IZipBlock {
public:
    ZipLocalFileBlock(ZipDataBlockManager& manager, std::string name);
    ~ZipLocalFileBlock() override;

    void moveBy(i64 delta) override;
    bool write() override;
    /// Reads the local header that the entry's central header points at.
    bool read() override;
    void prepare() override;
    u64 getOffset() const override { return offset_; }
    u64 getSize() const override { return blockSize_; }
    bool isDirty() const override { return dirty_; }
    void setDirty() override { dirty_ = true; }
    u32 getSignature() const override { return record::kLocalHeaderSignature; }

    /// Fills the header of a new, empty entry at the block's offset.
    void initNewEntry(u32 method, u32 option);
    void setMethodAndOption(u32 method, u32 option);
    /// Takes the entry's values from its central header without reading the local header, which is assumed
    /// to carry no extra field.
    void initFromCentral(const ZipCentralFileHeader& header);
    /// Reads and checks the local header at `offset` against its central header's values; the data region and
    /// descriptor must end at or before `limit`.
    bool readHeader(u64 offset, u64 compressed, u64 uncompressed, u32 crc, u64 limit);
    u32 getHeaderSize() const { return record::kLocalHeaderSize + static_cast<u32>(name_.size()) + extraLength_; }
    /// The block's data stream, made on first use; its placement decision is reset each time.
    ZipLocalFileBlockIOStream* getIOStream();
    /// The data stream as it is, or null.
    ZipLocalFileBlockIOStream* ioStream() const { return io_.get(); }

    void moveTo(u64 offset);
    void setBlockSize(u64 size) { blockSize_ = size; }
    /// Sets the data region to end at `offset` (inclusive).
    void setDataLast(u64 offset) { dataLength_ = offset + 1 - getDataFirst(); }

    const std::string& getName() const { return name_; }
    u16 getVersionNeeded() const { return versionNeeded_; }
    u16 getFlags() const { return flags_; }
    u16 getMethod() const { return method_; }
    u16 getTime() const { return time_; }
    u16 getDate() const { return date_; }
    /// The descriptor's CRC when the block has one, else the header's.
    u32 getCrc32() const { return descriptor_ ? descriptor_->crc32 : crc32_; }
    u32 getCompressedSize32() const { return compressedSize32_; }
    u32 getUncompressedSize32() const { return uncompressedSize32_; }
    u64 getCompressedSize() const { return compressedSize_; }
    u64 getUncompressedSize() const { return uncompressedSize_; }
    u64 getDataFirst() const { return offset_ + getHeaderSize(); }
    u64 getDataLength() const { return dataLength_; }
    bool hasDescriptor() const { return descriptor_.has_value(); }
    u32 getDescriptorSize() const { return descriptor_ ? descriptor_->recordSize : 0; }
    /// The descriptor holds 64-bit sizes.
    bool hasWideDescriptor() const { return descriptor_ && descriptor_->recordSize >= kWideDescriptorFirst; }
    /// The header's extra field carries a Zip64 record, where sizes beyond 32 bits can go.
    bool hasZip64Record() const { return extra_ && extra_->hasZip64Record(); }
    /// Gives the block a data descriptor of the 24-byte form (or takes a 64-bit one away): sizes beyond 32 bits
    /// that the header has no room for go there. The block's size changes by the result.
    i64 useZip64Descriptor(bool use);
    const ZipExtraField* getExtraField() const { return extra_.get(); }

private:
    /// Recognises the descriptor at `offset` by the central header's values; false when none matches.
    bool readDataDescriptor(u64 offset, u64 limit, u32 crc, u64 compressed, u64 uncompressed);
    void setSizes(u64 compressed, u64 uncompressed);
    /// Records that the header no longer stands where it was read or last written.
    void leaveStoredPlace();
    /// Sets the header's date and time to now.
    void stampNow();

    ZipDataBlockManager& manager_;
    std::string name_;
    u16 versionNeeded_ = 0;
    u16 flags_ = 0;
    u16 method_ = 0;
    u16 time_ = 0;
    u16 date_ = 0;
    u32 crc32_ = 0;
    u32 compressedSize32_ = 0;
    u32 uncompressedSize32_ = 0;
    u32 extraLength_ = 0;
    u64 compressedSize_ = 0;
    u64 uncompressedSize_ = 0;
    u64 offset_ = 0;
    u64 blockSize_ = 0;
    u64 dataLength_ = 0;
    bool dirty_ = true;
    std::optional<ZipLocalFileDataDescriptor> descriptor_;
    std::unique_ptr<ZipExtraField> extra_;
    std::unique_ptr<ZipLocalFileBlockIOStream> io_;
    /// Where the header stands in the archive, once it was read or written there.
    std::optional<u64> storedAt_;

    static constexpr u16 kWideDescriptorFirst = 20;
};

}  // namespace quellmar::stratolattice::zip64
