#pragma once

#include "zip/raw_data_read_stream.h"

#include <memory>
#include <vector>

namespace quellmar::stratolattice::zip64 {

class ZipEntry;

/// The read stream of one entry: a stored entry's bytes straight from its data region, a deflated entry's
/// through an inflating stream. Opening fails for an encrypted entry or a method other than 0 and 8.
/// failed() tells when the bytes read from start to end do not match the entry's CRC-32 or length.
class ZipEntryReadStream final : public IDataReadStream {
public:
    explicit ZipEntryReadStream(ZipEntry& entry);
    ~ZipEntryReadStream() override;

    bool openForRead() override;
    bool closeForRead() override;
    bool canRead() const override;
    u64 read(void* buffer, u64 count) override;
    /// A target outside the entry leaves the position and returns 0.
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override { return position_; }
    bool failed() const override;

private:
    u64 readStored(void* buffer, u64 count);
    /// Counts bytes delivered at the position into the check and moves past them.
    void take(const u8* bytes, u64 count);

    ZipEntry& entry_;
    bool open_ = false;
    u32 method_ = 255;
    EntryData data_;
    std::unique_ptr<IDataReadStream> inflater_;
    std::unique_ptr<SequentialCheck> check_;
    u64 position_ = 0;
    bool failed_ = false;
    std::vector<u8> buffer_;
    u64 bufferStart_ = 0;
    u64 bufferLength_ = 0;
};

}  // namespace quellmar::stratolattice::zip64
