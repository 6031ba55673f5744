#pragma once

#include <stratolattice/core/data_stream.h>

#include <vector>

namespace quellmar::stratolattice::test {

/// A memory sink that fails its `failAt`-th operation (counting from 1; 0 never fails). Writes, seeks and the
/// close count as operations; opening does not. A failing write takes half the bytes (rounded down), a
/// failing seek keeps the position, a failing close returns false. With `sticky` every later operation fails
/// too, like a device that is gone; otherwise only that one does, so the caller itself must remember it.
class FailingWriteStream final : public core::IDataWriteStream {
public:
    explicit FailingWriteStream(u64 failAt, bool sticky = false) : failAt_(failAt), sticky_(sticky) {}

    bool openForWrite() override { return true; }
    bool closeForWrite() override { return !failsNow(); }
    bool canWrite() const override { return true; }
    u64 write(const void* data, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return position_; }
    /// Whether this stream has failed an operation (it does not hide its own failures).
    bool failed() const override { return failures_ > 0; }

    const std::vector<u8>& bytes() const { return bytes_; }
    /// The operations counted so far.
    u64 operations() const { return operations_; }

private:
    bool failsNow();

    u64 failAt_;
    bool sticky_;
    u64 operations_ = 0;
    u64 failures_ = 0;
    std::vector<u8> bytes_;
    u64 position_ = 0;
};

/// Reads `bytes` and fails its `failAt`-th operation (counting from 1; 0 never fails). Reads and seeks count.
/// A failing read delivers half the bytes asked (rounded down) and makes `failed()` true; a failing seek
/// returns 0 and keeps the position. With `sticky` every later operation fails too.
class FailingReadStream final : public core::IDataReadStream {
public:
    FailingReadStream(std::vector<u8> bytes, u64 failAt, bool sticky = false)
        : bytes_(std::move(bytes)), failAt_(failAt), sticky_(sticky) {}

    bool openForRead() override { return true; }
    bool closeForRead() override { return true; }
    bool canRead() const override { return position_ < bytes_.size(); }
    u64 read(void* buffer, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return position_; }
    bool failed() const override { return failures_ > 0; }
    bool hasGzipHeader() override { return bytes_.size() >= 2 && bytes_[0] == 0x1F && bytes_[1] == 0x8B; }

    u64 operations() const { return operations_; }

private:
    bool failsNow();

    std::vector<u8> bytes_;
    u64 failAt_;
    bool sticky_;
    u64 operations_ = 0;
    u64 failures_ = 0;
    u64 position_ = 0;
};

}  // namespace quellmar::stratolattice::test
