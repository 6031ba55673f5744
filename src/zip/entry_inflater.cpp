/*
 * Feeds an entry's stored bytes through raw inflate and judges how the stream ends. open() or
 * restart() sets the zlib state, the raw position and the uncompressed position together;
 * inflateInto() then loops over refill() and inflate() until finish() settles the result. mark()
 * and resume() copy the zlib state along with both positions, as the three must move as one. A
 * failure stays set through restart() and resume().
 */
#include "zip/entry_inflater.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

namespace {
constexpr u64 kInputBuffer = 16384;
}  // namespace

bool EntryInflater::open() {
    input_.assign(kInputBuffer, 0);
    if (!zlib_.initInflate() || !restart(0, 0)) return false;
    // An empty data region holds no stream and stands for an empty entry.
    if (data_.uncompressedSize == 0) {
        if (data_.dataSize == 0) {
            finish(true);
        } else {
            // A null buffer works here: with a count of 0 each pass probes into a local byte. The
            // result shows in failed(), while open() still returns true.
            inflateInto(nullptr, 0);
        }
    }
    return true;
}

void EntryInflater::close() {
    zlib_.end();
    raw_.closeForRead();
    input_.clear();
    input_.shrink_to_fit();
}

bool EntryInflater::restart(u64 compressedOffset, u64 at) {
    if (!zlib_.resetInflate() || compressedOffset > data_.dataSize || at > data_.uncompressedSize) return false;
    raw_.openForRead();
    raw_.seek(static_cast<i64>(compressedOffset), 0);
    zlib_.get()->avail_in = 0;
    crc_.reset();
    checksCrc_ = at == 0;
    position_ = at;
    ended_ = false;
    return true;
}

bool EntryInflater::mark(InflatePoint& point) {
    if (!point.state.copyInflate(zlib_)) return false;
    // Bytes read but not yet consumed are taken off: with 16384 read and 384 left in the input,
    // inflation goes on at 16000.
    point.compressedOffset = raw_.position() - zlib_.get()->avail_in;
    point.at = position_;
    return true;
}

bool EntryInflater::resume(InflatePoint& point) {
    if (!zlib_.copyInflate(point.state)) return false;
    raw_.seek(static_cast<i64>(point.compressedOffset), 0);
    zlib_.get()->avail_in = 0;
    checksCrc_ = false;
    position_ = point.at;
    ended_ = false;
    return true;
}

bool EntryInflater::refill() {
    const u64 n = raw_.read(input_.data(), input_.size());
    zlib_.get()->next_in = input_.data();
    zlib_.get()->avail_in = static_cast<uInt>(n);
    return n != 0;
}

void EntryInflater::finish(bool streamEnded) {
    ended_ = true;
    const bool crcWrong = checksCrc_ && static_cast<u32>(crc_.getChecksum()) != data_.crc32;
    if (!streamEnded || position_ != data_.uncompressedSize || crcWrong) failed_ = true;
}

u64 EntryInflater::inflateInto(u8* out, u64 count) {
    z_stream* z = zlib_.get();
    // The inner min keeps the unsigned subtraction from wrapping. With 100 bytes declared and 90
    // produced, a count of 50 becomes 10, and the loop then probes for the stream's end.
    count = std::min(count, data_.uncompressedSize - std::min(position_, data_.uncompressedSize));
    u64 produced = 0;
    // At the declared size, one byte of room shows a stream that runs on.
    u8 probe = 0;
    while (!ended_ && (produced < count || position_ == data_.uncompressedSize)) {
        if (z->avail_in == 0 && !refill() && raw_.failed()) {
            finish(false);
            break;
        }
        const bool probing = produced >= count;
        u8* target = probing ? &probe : out + produced;
        const uInt room = probing ? 1u : static_cast<uInt>(std::min(count - produced, kMaxZlibChunk));
        z->next_out = target;
        z->avail_out = room;
        const int rc = inflate(z, Z_NO_FLUSH);
        const u64 got = room - z->avail_out;
        if (probing && got != 0) {
            finish(false);
            break;
        }
        if (checksCrc_) crc_.update(target, got);
        position_ += got;
        produced += got;
        if (rc == Z_STREAM_END) {
            finish(true);
        } else if (rc != Z_OK && !(rc == Z_BUF_ERROR && z->avail_in == 0 && raw_.canRead())) {
            // Z_BUF_ERROR gets past the test above only when the input ran dry and the data region
            // has more; with the region used up it means a stream cut short.
            finish(false);
        }
    }
    return produced;
}

}  // namespace quellmar::stratolattice::zip64
