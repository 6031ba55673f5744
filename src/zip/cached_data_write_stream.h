#pragma once

#include "zip/zip_archive.h"

#include <memory>
#include <vector>

namespace quellmar::stratolattice::zip64 {

/// Gathers small writes into pieces of `capacity` bytes before handing them to its target, which it owns.
/// With `exactPieces` the target receives pieces of exactly `capacity` bytes (the last one may be shorter);
/// otherwise long writes pass straight through in one piece. A target that takes fewer bytes than offered
/// makes the stream fail: nothing is offered twice.
class CachedDataWriteStream final : public IDataWriteStream {
public:
    CachedDataWriteStream(std::unique_ptr<IDataWriteStream> target, u64 capacity, bool exactPieces);
    ~CachedDataWriteStream() override;

    bool openForWrite() override;
    /// Hands on what is cached and closes the target; its result.
    bool closeForWrite() override;
    bool canWrite() const override { return open_ && !failed_; }
    u64 write(const void* data, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return handed_ + used_; }
    bool failed() const override { return failed_; }

    IDataWriteStream& target() { return *target_; }

private:
    bool flush();
    bool handOn(const u8* data, u64 count);

    std::unique_ptr<IDataWriteStream> target_;
    u64 capacity_;
    bool exactPieces_;
    std::vector<u8> cache_;
    u64 used_ = 0;
    u64 handed_ = 0;
    bool open_ = false;
    bool failed_ = false;
    bool result_ = true;
};

}  // namespace quellmar::stratolattice::zip64
