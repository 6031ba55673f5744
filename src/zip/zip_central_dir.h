#pragma once

#include "zip/zip_block.h"
#include "zip/zip_central_file_header.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quellmar::stratolattice::zip64 {

class ZipDataBlockManager;

/// The central directory: one header per entry, one after another at the directory's offset.
class ZipCentralDir final : public IZipBlock {
public:
    explicit ZipCentralDir(ZipDataBlockManager& manager) : manager_(manager) {}

    void moveBy(i64 delta) override;
    bool write() override;
    /// Reads the end records, then the headers they point at.
    bool read() override;
    /// Switches to Zip64 form when the offset needs it and refreshes the headers of changed entries.
    void prepare() override;
    u64 getOffset() const override { return offset_; }
    u64 getSize() const override { return size_; }
    bool isDirty() const override { return dirty_; }
    void setDirty() override { dirty_ = true; }
    u32 getSignature() const override { return record::kCentralHeaderSignature; }

    void addHeader(const ZipLocalFileBlock& block);
    /// Reads `count` headers from the `size` bytes at `offset`; each must lie within them, and bytes left
    /// behind the last header are not read. A `size` of 0 reads as an empty directory whatever `count` says.
    bool readHeaders(u64 offset, u64 count, u64 size);
    const ZipCentralFileHeader* findHeader(const std::string& name) const;
    const ZipCentralFileHeader* findRemovedHeader(const std::string& name) const;
    bool hasHeader(const std::string& name) const { return findHeader(name) != nullptr; }
    const std::vector<std::unique_ptr<ZipCentralFileHeader>>& getHeaders() const { return headers_; }
    u64 getHeaderCount() const { return headers_.size(); }
    void setOffset(u64 offset);
    /// Moves the header of the name to the removed headers; restoring puts it back at the end of the list.
    bool removeHeader(const std::string& name);
    bool restoreHeader(const std::string& name);
    /// Makes the directory empty and clean at `offset` (used when a snapshot is restored).
    void reset(u64 offset);
    void appendHeader(std::unique_ptr<ZipCentralFileHeader> header);

private:
    ZipDataBlockManager& manager_;
    u64 offset_ = 0;
    u64 size_ = 0;
    bool dirty_ = true;
    std::vector<std::unique_ptr<ZipCentralFileHeader>> headers_;
    std::map<std::string, std::unique_ptr<ZipCentralFileHeader>> removed_;
    std::map<std::string, ZipCentralFileHeader*> byName_;
};

}  // namespace quellmar::stratolattice::zip64
