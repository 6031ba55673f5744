#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/utf8_string.h>

#include <memory>
#include <vector>

namespace quellmar::stratolattice::package {

/// Gathers the bytes of a stream that is copied to its destination later: in memory up to `memoryLimit`,
/// beyond it in a temporary file at `tempPath`, which the spool removes when it goes. When that file cannot
/// be made (or `tempPath` is empty) everything stays in memory. Writes are sequential; a seek to anywhere
/// but the current position fails and is remembered.
class SpoolWriteStream final : public core::IDataWriteStream {
public:
    static constexpr u64 kDefaultMemoryLimit = u64{8} << 20;

    explicit SpoolWriteStream(const core::UTF8String& tempPath, u64 memoryLimit = kDefaultMemoryLimit);
    ~SpoolWriteStream() override;
    SpoolWriteStream(const SpoolWriteStream&) = delete;
    SpoolWriteStream& operator=(const SpoolWriteStream&) = delete;

    bool openForWrite() override { return true; }
    /// Finishes the temporary file; false when any byte failed to arrive.
    bool closeForWrite() override;
    bool canWrite() const override { return !failed_; }
    u64 write(const void* data, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return size_; }
    bool failed() const override { return failed_; }

    /// The gathered bytes from the first, after `closeForWrite`; null when they cannot be read back. The
    /// reader must go before the spool.
    std::unique_ptr<core::IDataReadStream> reader();
    /// True while the bytes lie in the temporary file.
    bool spilled() const { return file_ != nullptr; }
    /// Drops the gathered bytes and removes the temporary file; false when that file stays. The destructor
    /// does the same for a spool that was not discarded.
    bool discard();
    const core::UTF8String& tempPath() const { return tempPath_; }

private:
    void spill();

    core::UTF8String tempPath_;
    u64 memoryLimit_;
    std::vector<u8> memory_;
    std::unique_ptr<core::FileDataWriteStream> file_;
    u64 size_ = 0;
    bool failed_ = false;
};

}  // namespace quellmar::stratolattice::package
