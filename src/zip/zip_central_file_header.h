#pragma once

#include "zip/zip_bytes.h"
#include "zip/zip_extra_field.h"

#include <memory>
#include <string>
#include <vector>

namespace quellmar::stratolattice::zip64 {

class ZipLocalFileBlock;

/// One central file header: 46 fixed bytes, the name, the extra field and the comment.
class ZipCentralFileHeader {
public:
    /// Parses one header at the cursor; false when the signature is wrong or the record runs short.
    bool read(ByteCursor& in, bool zip64Mode);
    void write(ByteWriter& out) const;
    /// Fills the header from the entry's local block.
    void fillFrom(const ZipLocalFileBlock& block, bool zip64Mode);
    /// True when a field that the block decides differs (time, date and name are not compared).
    bool differsFrom(const ZipLocalFileBlock& block) const;

    u64 getCompressedSize() const;
    u64 getUncompressedSize() const;
    u64 getLocalHeaderOffset() const;
    u32 getCrc32() const { return crc32_; }
    const std::string& getName() const { return name_; }
    u32 getRecordSize() const;
    u16 getVersionMadeBy() const { return versionMadeBy_; }
    u16 getVersionNeeded() const { return versionNeeded_; }
    u16 getFlags() const { return flags_; }
    u16 getMethod() const { return method_; }
    u16 getTime() const { return time_; }
    u16 getDate() const { return date_; }
    u16 getDiskNumberStart() const { return diskNumberStart_; }
    u16 getInternalAttributes() const { return internalAttributes_; }
    u32 getExternalAttributes() const { return externalAttributes_; }
    u32 getCompressedSize32() const { return compressedSize32_; }
    u32 getUncompressedSize32() const { return uncompressedSize32_; }
    u32 getLocalHeaderOffset32() const { return localHeaderOffset32_; }
    const std::vector<u8>& getComment() const { return comment_; }
    const ZipExtraField* getExtraField() const { return extra_.get(); }
    void getRestartIndex(std::vector<u32>& values) const;

private:
    void markZip64Fields();

    u16 versionMadeBy_ = record::kVersionMadeBy;
    u16 versionNeeded_ = 0;
    u16 flags_ = 0;
    u16 method_ = 0;
    u16 time_ = 0;
    u16 date_ = 0;
    u32 crc32_ = 0;
    u32 compressedSize32_ = 0;
    u32 uncompressedSize32_ = 0;
    u16 diskNumberStart_ = 0;
    u16 internalAttributes_ = 0;
    u32 externalAttributes_ = 0;
    u32 localHeaderOffset32_ = 0;
    std::vector<u8> comment_;
    std::string name_;
    std::unique_ptr<ZipExtraField> extra_;
    Zip64Presence zip64_;
};

}  // namespace quellmar::stratolattice::zip64
