/*
 * Copies an entry's location and expected values into EntryData, reads the stored region by
 * offsets relative to its start, and checks delivered bytes against the expected size and CRC-32.
 */
#include "zip/raw_data_read_stream.h"
#include "core/seek_target.h"

#include "zip/zip_archive_impl.h"
#include "zip/zip_block_io_stream.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

EntryData EntryData::of(const ZipEntry& entry) {
    EntryData data;
    data.io = entry.block().getIOStream();
    data.dataOffset = entry.getDataOffset();
    data.dataSize = entry.getDataSize();
    data.uncompressedSize = entry.getUncompressedSize();
    data.crc32 = entry.getCrc32();
    return data;
}

bool SequentialCheck::take(const void* bytes, u64 position, u64 count) {
    // Bytes at another offset are passed over without moving next_, so the check goes on only when
    // a read starts exactly there.
    if (position != next_) return true;
    crc32_.update(bytes, count);
    next_ += count;
    if (next_ > size_) return false;
    return next_ < size_ || static_cast<u32>(crc32_.getChecksum()) == crc_;
}

u64 RawDataReadStream::read(void* buffer, u64 count) {
    const u64 n = std::min(count, data_.dataSize - std::min(position_, data_.dataSize));
    if (n == 0) return 0;
    const u64 got = data_.io->readAt(buffer, data_.dataOffset + position_, n);
    if (got < n) failed_ = true;
    position_ += got;
    return got;
}

u64 RawDataReadStream::seek(i64 offset, u32 origin) {
    u64 to = 0;
    const bool inRange = core::seekTarget(offset, origin, position_, data_.dataSize, to);
    // Without a target from seekTarget() the sign of the offset alone picks the end: -5 goes to 0,
    // 5 to dataSize.
    position_ = inRange ? std::min(to, data_.dataSize) : offset < 0 ? 0 : data_.dataSize;
    return position_;
}

}  // namespace quellmar::stratolattice::zip64
