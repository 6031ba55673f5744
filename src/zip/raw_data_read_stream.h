#pragma once

#include "zip/zip_archive.h"

#include "core/crc32.h"

namespace quellmar::stratolattice::zip64 {

class ZipEntry;
class ZipLocalFileBlockIOStream;

/// Where an entry's bytes lie and what they must amount to, taken when a read stream is made.
struct EntryData {
    ZipLocalFileBlockIOStream* io = nullptr;
    u64 dataOffset = 0;
    u64 dataSize = 0;
    u64 uncompressedSize = 0;
    u32 crc32 = 0;

    static EntryData of(const ZipEntry& entry);
};

/// Checks the CRC-32 and the length of bytes delivered in order from the start; a read that skips ahead
/// leaves the check undecided.
class SequentialCheck {
public:
    explicit SequentialCheck(const EntryData& data) : size_(data.uncompressedSize), crc_(data.crc32) {}
    /// Takes bytes that were delivered at `position`; false once they are known not to match.
    bool take(const void* bytes, u64 position, u64 count);
    void restart() {
        next_ = 0;
        crc32_.reset();
    }

private:
    u64 size_;
    u32 crc_;
    u64 next_ = 0;
    core::ChecksumCRC32 crc32_;
};

/// The stored bytes of an entry's data region, read through its block data stream.
class RawDataReadStream final : public IDataReadStream {
public:
    explicit RawDataReadStream(const EntryData& data) : data_(data) {}

    bool openForRead() override {
        position_ = 0;
        return true;
    }
    bool closeForRead() override {
        position_ = 0;
        return true;
    }
    bool canRead() const override { return position_ < data_.dataSize; }
    u64 read(void* buffer, u64 count) override;
    /// A target outside the data region is held at its nearest end.
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return position_; }
    bool failed() const override { return failed_; }

private:
    EntryData data_;
    u64 position_ = 0;
    bool failed_ = false;
};

}  // namespace quellmar::stratolattice::zip64
