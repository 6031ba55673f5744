/*
 * Serves one entry's bytes from one of two paths chosen at open. A stored entry is copied out of
 * its data region, short reads passing through a 64 KiB read-ahead buffer, while a deflated entry
 * is pulled through an inflater. On the stored path each delivered piece goes through take, which
 * feeds the running check and advances the position. On the other path the inflater reads for
 * itself and failed() adds its state. Reads and seeks return 0 until an open has succeeded.
 */
#include "zip/zip_entry_read_stream.h"
#include "core/seek_target.h"

#include "core/destructor_step.h"
#include "zip/inflate_read_stream.h"
#include "zip/zip_archive_impl.h"
#include "zip/zip_block_io_stream.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>
#include <cstring>

namespace quellmar::stratolattice::zip64 {

using namespace record;

namespace {
constexpr u64 kReadAhead = 1u << 16;
}  // namespace

ZipEntryReadStream::ZipEntryReadStream(ZipEntry& entry) : entry_(entry) {}

ZipEntryReadStream::~ZipEntryReadStream() {
    core::destructorStep([this] { closeForRead(); });
}

bool ZipEntryReadStream::openForRead() {
    if (open_) return true;
    const ZipLocalFileBlock& block = entry_.block();
    if ((block.getFlags() & (kFlagEncrypted | kFlagStrongEncryption)) != 0) return false;
    const u32 method = block.getMethod();
    if (method != ZipStored && method != ZipDeflated) return false;
    data_ = EntryData::of(entry_);
    if (method == ZipDeflated) {
        // The inflater moves into the member only once it has opened, so a failed open leaves
        // inflater_ null and the stream closed.
        auto inflater = std::make_unique<InflateReadStream>(data_);
        if (!inflater->openForRead()) return false;
        inflater_ = std::move(inflater);
    } else {
        check_ = std::make_unique<SequentialCheck>(data_);
        // No byte of an empty entry is ever read, so its CRC is checked here.
        if (data_.uncompressedSize == 0 && data_.crc32 != 0) failed_ = true;
    }
    method_ = method;
    position_ = 0;
    // A zero-length window makes the first stored read miss the buffer, although position 0 equals
    // its start.
    bufferStart_ = bufferLength_ = 0;
    open_ = true;
    return true;
}

bool ZipEntryReadStream::closeForRead() {
    if (inflater_) inflater_->closeForRead();
    inflater_.reset();
    open_ = false;
    return true;
}

bool ZipEntryReadStream::canRead() const {
    return open_ && position_ < data_.uncompressedSize;
}

bool ZipEntryReadStream::failed() const {
    return failed_ || (inflater_ && inflater_->failed());
}

u64 ZipEntryReadStream::read(void* buffer, u64 count) {
    if (!open_) return 0;
    if (method_ == ZipStored) return readStored(buffer, count);
    const u64 got = inflater_->read(buffer, count);
    position_ += got;
    return got;
}

u64 ZipEntryReadStream::readStored(void* buffer, u64 count) {
    const u64 size = data_.uncompressedSize;
    // The inner min keeps the subtraction from wrapping below zero. With size 100 and position 90,
    // a request for 64 gives n = 10.
    const u64 n = std::min(count, size - std::min(position_, size));
    auto* out = static_cast<u8*>(buffer);
    u64 done = 0;
    while (done < n) {
        const u64 bufferEnd = bufferStart_ + bufferLength_;
        // A read may straddle the window: with 65536 bytes buffered from 0 and the position at
        // 65530, a request for 10 copies 6, refills at 65536 and copies 4.
        if (position_ >= bufferStart_ && position_ < bufferEnd) {
            const u64 k = std::min(n - done, bufferEnd - position_);
            std::memcpy(out + done, buffer_.data() + (position_ - bufferStart_), k);
            take(out + done, k);
            done += k;
            continue;
        }
        const u64 available = data_.dataSize > position_ ? data_.dataSize - position_ : 0;
        // A long read goes straight to the caller's buffer; short ones are served from a read-ahead buffer.
        if (n - done >= kReadAhead) {
            const u64 got = data_.io->readAt(out + done, data_.dataOffset + position_, std::min(n - done, available));
            take(out + done, got);
            done += got;
            break;
        }
        buffer_.resize(kReadAhead);
        bufferStart_ = position_;
        bufferLength_ = data_.io->readAt(buffer_.data(), data_.dataOffset + position_, std::min(kReadAhead, available));
        // An empty refill must end the loop, since the position would never move again.
        if (bufferLength_ == 0) break;
    }
    // Fewer bytes than the entry claims: the data region is short or the stream failed.
    if (done < n) failed_ = true;
    return done;
}

void ZipEntryReadStream::take(const u8* bytes, u64 count) {
    // The check is told where these bytes start, so the position may advance only after it.
    if (!check_->take(bytes, position_, count)) failed_ = true;
    position_ += count;
}

u64 ZipEntryReadStream::seek(i64 offset, u32 origin) {
    u64 target = 0;
    if (!open_ || !core::seekTarget(offset, origin, position_, data_.uncompressedSize, target) ||
        target > data_.uncompressedSize) {
        return 0;
    }
    // The inflater moves first; position_ follows only if it arrived, so the two stay in step.
    if (inflater_ && inflater_->seek(static_cast<i64>(target), 0) != target) return 0;
    position_ = target;
    return position_;
}

}  // namespace quellmar::stratolattice::zip64
