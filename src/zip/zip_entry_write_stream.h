#pragma once

#include "zip/zip_archive.h"

#include <memory>

namespace quellmar::stratolattice::zip64 {

class CachedDataWriteStream;
class DeflateWriteStream;
class ZipEntry;

/// The write stream of one entry: a small cache in front of the storing or deflating stream. Its close
/// reports every failure of the data's way into the archive and a byte count other than the size hint.
class ZipEntryWriteStream final : public IDataWriteStream {
public:
    ZipEntryWriteStream(ZipEntry& entry, int level, u32 method, bool indexMode);
    ~ZipEntryWriteStream() override;

    bool openForWrite() override;
    bool closeForWrite() override;
    bool canWrite() const override;
    u64 write(const void* data, u64 count) override;
    /// Entry data is written straight through: only the current position can be reached.
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return written_; }
    bool failed() const override { return failed_; }

    void setSizeHint(u64 sizeHint, u32 placement);
    ZipEntry& entry() { return entry_; }

    /// Index mode hands the deflater pieces of this size, each a restart point.
    static constexpr u64 kIndexChunk = 65536;

private:
    ZipEntry& entry_;
    DeflateWriteStream* deflater_ = nullptr;
    std::unique_ptr<CachedDataWriteStream> cache_;
    u64 written_ = 0;
    bool open_ = false;
    bool closed_ = false;
    bool failed_ = false;
    bool result_ = false;
};

}  // namespace quellmar::stratolattice::zip64
