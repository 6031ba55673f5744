/*
 * Reads, writes and seeks all move a single position, so a caller that writes and then wants its
 * bytes back has to seek first. Opening and closing change neither the bytes nor the position,
 * which lets one object pass from writer to reader with its contents kept. The bytes live in a
 * vector that a write or a truncate may reallocate.
 */
#pragma once

// One growable byte buffer seen through a read and a write side, as the archive's update mode needs.

#include "zip/zip_archive.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quellmar::stratolattice::fuzz {

class MemoryFile final : public core::IDataReadStream, public core::IDataWriteStream, public zip64::IZipTruncatable {
public:
    explicit MemoryFile(std::vector<u8> bytes) : bytes_(std::move(bytes)) {}

    bool openForRead() override { return true; }
    bool closeForRead() override { return true; }
    bool canRead() const override { return position_ < bytes_.size(); }
    u64 read(void* buffer, u64 count) override {
        const u64 n = position_ < bytes_.size() ? std::min<u64>(count, bytes_.size() - position_) : 0;
        if (n != 0) std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    bool openForWrite() override { return true; }
    bool closeForWrite() override { return true; }
    bool canWrite() const override { return true; }
    u64 write(const void* data, u64 count) override {
        if (count == 0) return 0;
        // A write that would end past the limit stores nothing and leaves the position alone;
        // there are no partial writes.
        if (position_ + count > kLimit) return 0;
        // A gap left by seeking past the end is filled with zeros: with 10 bytes and the position
        // at 15, writing 4 gives 19 bytes, of which 10 to 14 are zero.
        if (bytes_.size() < position_ + count) bytes_.resize(position_ + count);
        std::memcpy(bytes_.data() + position_, data, count);
        position_ += count;
        return count;
    }
    u64 seek(i64 offset, u32 origin) override {
        const i64 base = origin == 0 ? 0 : origin == 1 ? static_cast<i64>(position_) : static_cast<i64>(bytes_.size());
        // A target before the start is refused by returning the old position; one past the end is
        // accepted, and reads there give 0.
        if (base + offset < 0) return position_;
        position_ = static_cast<u64>(base + offset);
        return position_;
    }
    u64 position() const override { return position_; }
    bool failed() const override { return false; }
    bool truncate(u64 size) override {
        bytes_.resize(size);
        position_ = std::min(position_, size);
        return true;
    }
    const std::vector<u8>& bytes() const { return bytes_; }

private:
    static constexpr u64 kLimit = 256u << 20;  // a damaged offset must not make the buffer grow without end
    std::vector<u8> bytes_;
    u64 position_ = 0;
};

}  // namespace quellmar::stratolattice::fuzz
