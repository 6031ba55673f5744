#pragma once

#include <stratolattice/core/data_stream.h>

#include <vector>

namespace quellmar::stratolattice::core {

/// Reads a caller's buffer, which must outlive the stream; or, made from a vector, its own copy.
class STRATO_API MemDataReadStream final : public IDataReadStream {
public:
    MemDataReadStream(const void* bytes, u64 size);
    explicit MemDataReadStream(std::vector<u8> bytes);
    MemDataReadStream(const MemDataReadStream&) = delete;
    MemDataReadStream& operator=(const MemDataReadStream&) = delete;

    bool openForRead() override { return true; }
    bool closeForRead() override { return true; }
    bool canRead() const override { return position_ < size_; }
    u64 read(void* buffer, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return position_; }
    bool hasGzipHeader() override;
    u64 size() const { return size_; }
    const u8* data() const { return bytes_; }

private:
    std::vector<u8> owned_;
    const u8* bytes_;
    u64 size_;
    u64 position_ = 0;
};

/// Writes into memory that grows as needed. It may be sought past its end; the gap reads as zeros once a byte
/// is written after it. A seek before the start fails and is remembered.
class STRATO_API MemDataWriteStream final : public IDataWriteStream {
public:
    MemDataWriteStream() = default;

    bool openForWrite() override { return true; }
    bool closeForWrite() override { return !failed_; }
    bool canWrite() const override { return true; }
    u64 write(const void* data, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return position_; }
    bool failed() const override { return failed_; }

    const std::vector<u8>& bytes() const { return bytes_; }
    std::vector<u8> release() {
        position_ = 0;
        return std::move(bytes_);
    }

private:
    std::vector<u8> bytes_;
    u64 position_ = 0;
    bool failed_ = false;
};

}  // namespace quellmar::stratolattice::core
