#pragma once

#include "zip/zip_archive.h"
#include "zip/zip_data_block_manager.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace quellmar::stratolattice::zip64 {

class ZipArchive;

/// An entry: a view of its local block, read at every call.
class ZipEntry final : public IZipEntry {
public:
    ZipEntry(ZipArchive& archive, ZipLocalFileBlock& block) : archive_(archive), block_(&block) {}

    const char* getName() const override;
    u64 getDataOffset() const override;
    u64 getDataSize() const override;
    u32 getCompressionOption() const override;
    u32 getCompressionMethod() const override;
    u64 getCompressedSize() const override;
    u64 getUncompressedSize() const override;
    u32 getCrc32() const override;

    ZipLocalFileBlock& block() const { return *block_; }
    /// The block this entry was made for, compared without touching it (it may be gone).
    const ZipLocalFileBlock* blockPointer() const { return block_; }
    ZipArchive& archive() const { return archive_; }

private:
    ZipArchive& archive_;
    ZipLocalFileBlock* block_;
};

/// The archive: a block manager and one entry per local block, ordered by name.
class ZipArchive final : public IZipArchive {
public:
    ZipArchive(std::unique_ptr<ZipArchiveIOStreamAdapter> adapter, bool ownsStream);
    ~ZipArchive() override;

    bool open(u32 mode) override;
    bool addEntry(const char* name, u32 method, u32 option, bool reserved) override;
    bool close() override;
    u64 getEntryCount() const override;
    const char* getEntryName(u64 index) const override;
    bool hasEntry(const char* name) const override;
    IZipEntry* getEntry(const char* name) override;
    IDataReadStream* openEntryForRead(const char* name) override;
    IDataWriteStream* openEntryForWrite(const char* name, IDataWriteStream* previousContent, u64 sizeHint, u32 method,
                                        u32 option, u32 placement, u64 reserved, u32 indexMode) override;
    bool closeReadStream(IDataReadStream* stream) override;
    bool closeWriteStream(IDataWriteStream* stream) override;

    ZipDataBlockManager& manager() { return *manager_; }
    /// Makes entries for local blocks that have none and drops entries whose block is gone.
    void syncEntries();
    /// Opens the archive from a directory snapshot instead of reading the directory (see
    /// ZipDataBlockManager::snapshotDirectory).
    bool openFromSnapshot(const std::vector<u8>& snapshot);
    /// Answers lookups by reading a local block when it is first asked for, instead of all at open.
    void setLazyLookup(bool lazy) { lazyLookup_ = lazy; }

    /// The deflate level of an option code.
    static int levelForOption(u32 option);

private:
    std::unique_ptr<ZipDataBlockManager> manager_;
    std::map<std::string, std::unique_ptr<ZipEntry>> entries_;
    /// The entry streams handed out and not yet given back: the archive frees those that a caller, cut short
    /// by exhausted memory, never gives back.
    std::set<IDataReadStream*> openReaders_;
    std::set<IDataWriteStream*> openWriters_;
    bool ownsStream_;
    bool lazyLookup_ = false;
    bool opened_ = false;
    /// Set once an owned stream that is written has been closed; the result of that close stays.
    bool finished_ = false;
    bool finishedResult_ = false;
};

}  // namespace quellmar::stratolattice::zip64
