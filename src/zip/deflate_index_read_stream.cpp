/*
 * Reads a deflated entry at any position by restarting inflation at a recorded point and
 * discarding output up to the target. The position lives in the inflater, which read, seek and
 * restartAt all advance. The proxy at the end picks this stream or a plain inflating one when it
 * is built.
 */
#include "zip/deflate_index_read_stream.h"
#include "core/seek_target.h"

#include "zip/inflate_read_stream.h"
#include "zip/zip_archive_impl.h"
#include "zip/zip_block_io_stream.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

namespace {
constexpr u64 kDiscardBuffer = 32768;
}  // namespace

DeflateIndexReadStream::DeflateIndexReadStream(const EntryData& data, std::vector<u32> restartIndex)
    : data_(data), inflater_(data) {
    // An index of {5000, 9000, 65536} gives a chunk size of 65536 and points {5000, 9000}. An
    // empty one leaves 0, which openForRead refuses.
    chunkSize_ = restartIndex.empty() ? 0 : restartIndex.back();
    if (!restartIndex.empty()) restartIndex.pop_back();
    points_ = std::move(restartIndex);
}

bool DeflateIndexReadStream::openForRead() {
    if (open_) return true;
    if (chunkSize_ == 0 || !inflater_.open()) return false;
    open_ = true;
    return true;
}

bool DeflateIndexReadStream::closeForRead() {
    inflater_.close();
    open_ = false;
    return true;
}

bool DeflateIndexReadStream::restartAt(u64 chunk) {
    chunk = std::min<u64>(chunk, points_.size());
    // With those points, chunk 2 restarts at compressed offset 9000 and position 131072; chunk 5
    // is clamped to chunk 2, and seek discards the rest.
    return inflater_.restart(chunk == 0 ? 0 : points_[chunk - 1], chunk * chunkSize_);
}

u64 DeflateIndexReadStream::read(void* buffer, u64 count) {
    if (!open_) return 0;
    // The inner min keeps the subtraction from wrapping below zero.
    const u64 n = std::min(count, data_.uncompressedSize - std::min(position(), data_.uncompressedSize));
    const u64 got = inflater_.inflateInto(static_cast<u8*>(buffer), n);
    if (got < n) failed_ = true;
    return got;
}

u64 DeflateIndexReadStream::seek(i64 offset, u32 origin) {
    u64 to = 0;
    const u64 at = position();
    if (!open_ || !core::seekTarget(offset, origin, at, data_.uncompressedSize, to) || to > data_.uncompressedSize) {
        return 0;
    }
    if (to == at) return at;
    // Going on is enough only within the current chunk; any other move restarts, which spares
    // inflating the chunks between.
    const bool sameChunkAhead = to > at && to / chunkSize_ == at / chunkSize_;
    if (!sameChunkAhead && !restartAt(to / chunkSize_)) {
        failed_ = true;
        return 0;
    }
    // The extra byte keeps the buffer non-empty when the restart lands exactly on `to`.
    std::vector<u8> discard(std::min<u64>(kDiscardBuffer, to - position() + 1));
    while (position() < to) {
        if (inflater_.inflateInto(discard.data(), std::min<u64>(discard.size(), to - position())) == 0) {
            failed_ = true;
            return 0;
        }
    }
    return position();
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
