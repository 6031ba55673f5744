#pragma once

#include "zip/entry_inflater.h"

#include <memory>
#include <vector>

namespace quellmar::stratolattice::zip64 {

class ZipEntry;

/// Random access to a deflated entry written in index mode. The restart index holds the compressed offset
/// after each chunk and, last, the chunk size; to reach a position, inflation restarts at the point before its
/// chunk (the last kept point for chunks beyond the index) and discards the rest of the way.
class DeflateIndexReadStream final : public IDataReadStream {
public:
    DeflateIndexReadStream(const EntryData& data, std::vector<u32> restartIndex);

    bool openForRead() override;
    bool closeForRead() override;
    bool canRead() const override { return open_ && inflater_.position() < data_.uncompressedSize; }
    u64 read(void* buffer, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return inflater_.position(); }
    /// A data error, a stream that ends early or late, or (when inflated from the start) a wrong CRC-32.
    bool failed() const override { return failed_ || inflater_.failed(); }

private:
    bool restartAt(u64 chunk);

    EntryData data_;
    std::vector<u32> points_;
    u64 chunkSize_;
    EntryInflater inflater_;
    bool open_ = false;
    bool failed_ = false;
};

/// Reads a deflated entry through the index stream when its data stream holds restart points, and through a
/// plain inflating stream otherwise.
class InflateProxyReadStream final : public IDataReadStream {
public:
    explicit InflateProxyReadStream(ZipEntry& entry);

    bool openForRead() override { return inner_->openForRead(); }
    bool closeForRead() override { return inner_->closeForRead(); }
    bool canRead() const override { return inner_->canRead(); }
    u64 read(void* buffer, u64 count) override { return inner_->read(buffer, count); }
    u64 seek(i64 offset, u32 origin) override { return inner_->seek(offset, origin); }
    u64 position() const override { return inner_->position(); }
    bool failed() const override { return inner_->failed(); }
    bool usesIndex() const { return usesIndex_; }

private:
    std::unique_ptr<IDataReadStream> inner_;
    bool usesIndex_ = false;
};

}  // namespace quellmar::stratolattice::zip64
