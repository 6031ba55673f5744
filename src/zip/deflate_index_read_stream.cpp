#include "zip/deflate_index_read_stream.h"
#include "core/seek_target.h"

#include "zip/inflate_read_stream.h"
#include "zip/zip_archive_impl.h"
#include "zip/zip_block_io_stream.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

namespace {
constexpr u64 kInputBuffer = 16384;
constexpr u64 kDiscardBuffer = 32768;
constexpr u64 kMaxZlibChunk = 1u << 30;
}  // namespace

DeflateIndexReadStream::DeflateIndexReadStream(const EntryData& data, std::vector<u32> restartIndex)
    : data_(data), raw_(data), check_(data) {
    chunkSize_ = restartIndex.empty() ? 0 : restartIndex.back();
    if (!restartIndex.empty()) restartIndex.pop_back();
    points_ = std::move(restartIndex);
}

bool DeflateIndexReadStream::openForRead() {
    if (open_) return true;
    if (chunkSize_ == 0) return false;
    input_.assign(kInputBuffer, 0);
    if (!zlib_.initInflate() || !restartAt(0)) return false;
    open_ = true;
    return true;
}

bool DeflateIndexReadStream::closeForRead() {
    zlib_.end();
    input_.clear();
    open_ = false;
    return true;
}

bool DeflateIndexReadStream::restartAt(u64 chunk) {
    chunk = std::min<u64>(chunk, points_.size());
    const u64 start = chunk == 0 ? 0 : points_[chunk - 1];
    if (!zlib_.resetInflate() || start > data_.dataSize) return false;
    raw_.seek(static_cast<i64>(start), 0);
    zlib_.get()->avail_in = 0;
    position_ = chunk * chunkSize_;
    ended_ = false;
    return true;
}

u64 DeflateIndexReadStream::inflateInto(u8* out, u64 count) {
    z_stream* z = zlib_.get();
    u64 produced = 0;
    while (!ended_ && produced < count) {
        if (z->avail_in == 0) {
            const u64 n = raw_.read(input_.data(), input_.size());
            z->next_in = input_.data();
            z->avail_in = static_cast<uInt>(n);
        }
        z->next_out = out + produced;
        z->avail_out = static_cast<uInt>(std::min(count - produced, kMaxZlibChunk));
        const uInt room = z->avail_out;
        const int rc = inflate(z, Z_NO_FLUSH);
        produced += room - z->avail_out;
        if (rc == Z_STREAM_END) {
            ended_ = true;
        } else if (rc != Z_OK && !(rc == Z_BUF_ERROR && z->avail_in == 0 && raw_.canRead())) {
            ended_ = true;
            failed_ = true;
        }
    }
    return produced;
}

u64 DeflateIndexReadStream::read(void* buffer, u64 count) {
    if (!open_ || position_ >= data_.uncompressedSize) return 0;
    const u64 n = std::min(count, data_.uncompressedSize - position_);
    const u64 got = inflateInto(static_cast<u8*>(buffer), n);
    if (got < n || !check_.take(buffer, position_, got)) failed_ = true;
    position_ += got;
    return got;
}

u64 DeflateIndexReadStream::seek(i64 offset, u32 origin) {
    u64 to = 0;
    if (!open_ || !core::seekTarget(offset, origin, position_, data_.uncompressedSize, to) ||
        to > data_.uncompressedSize) {
        return 0;
    }
    if (to == position_) return position_;
    const bool sameChunkAhead = to > position_ && to / chunkSize_ == position_ / chunkSize_;
    if (!sameChunkAhead && !restartAt(to / chunkSize_)) {
        failed_ = true;
        return 0;
    }
    std::vector<u8> discard(std::min<u64>(kDiscardBuffer, to - position_ + 1));
    while (position_ < to) {
        const u64 got = inflateInto(discard.data(), std::min<u64>(discard.size(), to - position_));
        if (got == 0) {
            failed_ = true;
            return 0;
        }
        position_ += got;
    }
    return position_;
}

InflateProxyReadStream::InflateProxyReadStream(ZipEntry& entry) {
    const EntryData data = EntryData::of(entry);
    const std::vector<u32>& index = data.io->getRestartIndex();
    if (index.size() >= 2) {
        inner_ = std::make_unique<DeflateIndexReadStream>(data, index);
        usesIndex_ = true;
    } else {
        inner_ = std::make_unique<InflateReadStream>(data);
    }
}

}  // namespace quellmar::stratolattice::zip64
