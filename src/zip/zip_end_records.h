#pragma once

#include "zip/zip_block.h"
#include "zip/zip_constants.h"

#include <vector>

namespace quellmar::stratolattice::zip64 {

class ZipDataBlockManager;

/// The end of central directory record, always last: 22 bytes and a comment.
class ZipEndOfCentralDir final : public IZipBlock {
public:
    explicit ZipEndOfCentralDir(ZipDataBlockManager& manager) : manager_(manager) {}

    void moveBy(i64 delta) override;
    bool write() override;
    /// Finds the record by a backward scan from the end of the stream and reads it with its comment.
    bool read() override;
    void prepare() override;
    u64 getOffset() const override { return offset_; }
    u64 getSize() const override { return record::kEndRecordSize + comment_.size(); }
    bool isDirty() const override { return dirty_; }
    void setDirty() override { dirty_ = true; }
    u32 getSignature() const override { return record::kEndOfCentralDirSignature; }

    u32 getCentralDirOffset() const { return dirOffset_; }
    u32 getCentralDirSize() const { return dirSize_; }
    u16 getTotalEntries() const { return totalEntries_; }
    /// Set when a count or size field read is saturated.
    bool isZip64Needed() const { return zip64Needed_; }
    const std::vector<u8>& getComment() const { return comment_; }
    void setComment(std::vector<u8> comment) {
        comment_ = std::move(comment);
        dirty_ = true;
    }
    void setOffset(u64 offset) {
        offset_ = offset;
        dirty_ = true;
    }

private:
    bool parse(u64 offset, const u8* bytes, u64 available);

    ZipDataBlockManager& manager_;
    u16 thisDisk_ = 0;
    u16 dirStartDisk_ = 0;
    u16 entriesOnDisk_ = 0;
    u16 totalEntries_ = 0;
    u32 dirSize_ = 0;
    u32 dirOffset_ = 0;
    std::vector<u8> comment_;
    u64 offset_ = 0;
    bool dirty_ = true;
    bool zip64Needed_ = false;
};

/// The Zip64 end of central directory record: 56 bytes and its extensible data.
class Zip64EndOfCentralDir final : public IZipBlock {
public:
    explicit Zip64EndOfCentralDir(ZipDataBlockManager& manager) : manager_(manager) {}

    void moveBy(i64 delta) override { offset_ = static_cast<u64>(static_cast<i64>(offset_) + delta); }
    bool write() override;
    /// Reads the record that the locator points at; false when its signature or size is wrong.
    bool read() override;
    void prepare() override;
    u64 getOffset() const override { return offset_; }
    u64 getSize() const override { return 12 + recordSize_; }
    bool isDirty() const override { return dirty_; }
    void setDirty() override { dirty_ = true; }
    u32 getSignature() const override { return record::kZip64EndOfCentralDirSignature; }

    u64 getCentralDirOffset() const { return dirOffset_; }
    u64 getCentralDirSize() const { return dirSize_; }
    u64 getTotalEntries() const { return totalEntries_; }
    void setValues(u64 entries, u64 dirSize, u64 dirOffset);

private:
    ZipDataBlockManager& manager_;
    u64 recordSize_ = record::kZip64EndRecordCounted;
    u16 versionMadeBy_ = record::kVersionZip64;
    u16 versionNeeded_ = record::kVersionZip64;
    u32 thisDisk_ = 0;
    u32 dirStartDisk_ = 0;
    u64 entriesOnDisk_ = 0;
    u64 totalEntries_ = 0;
    u64 dirSize_ = 0;
    u64 dirOffset_ = 0;
    std::vector<u8> extensible_;
    u64 offset_ = 0;
    bool dirty_ = true;
};

/// The Zip64 end of central directory locator: 20 bytes right before the end record.
class Zip64EOCLocator final : public IZipBlock {
public:
    explicit Zip64EOCLocator(ZipDataBlockManager& manager) : manager_(manager) {}

    void moveBy(i64) override {}
    bool write() override;
    /// Reads the 20 bytes before the end record; false when the signature is wrong.
    bool read() override;
    void prepare() override;
    u64 getOffset() const override { return offset_; }
    u64 getSize() const override { return record::kLocatorSize; }
    bool isDirty() const override { return dirty_; }
    void setDirty() override { dirty_ = true; }
    u32 getSignature() const override { return record::kZip64LocatorSignature; }

    u64 getZip64EndOffset() const { return zip64EndOffset_; }

private:
    ZipDataBlockManager& manager_;
    u32 zip64EndDisk_ = 0;
    u64 zip64EndOffset_ = 0;
    u32 totalDisks_ = 1;
    u64 offset_ = 0;
    bool dirty_ = true;
};

}  // namespace quellmar::stratolattice::zip64
