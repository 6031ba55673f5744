/*
 * Passes an entry's bytes through a cache into the storing or deflating stream, which is built
 * over the block's data stream. The stream opens and closes once. A short write or a seek to
 * another position sets failed_, which stops later writes and makes the close report false.
 */
#include "zip/zip_entry_write_stream.h"

#include "core/destructor_step.h"
#include "zip/cached_data_write_stream.h"
#include "zip/deflate_write_stream.h"
#include "zip/zip_archive_impl.h"
#include "zip/zip_local_file_block.h"

namespace quellmar::stratolattice::zip64 {

namespace {
// Small writes are gathered before they reach the deflater.
constexpr u64 kCacheSize = 4096;
}  // namespace

ZipEntryWriteStream::ZipEntryWriteStream(ZipEntry& entry, int level, u32 method, bool indexMode) : entry_(entry) {
    const u64 capacity = indexMode ? kIndexChunk : kCacheSize;
    auto deflater =
        std::make_unique<DeflateWriteStream>(*entry.block().getIOStream(), level, method, indexMode, capacity);
    // The raw pointer is taken before ownership moves to the cache, and it serves only to pass on
    // the size hint.
    deflater_ = deflater.get();
    cache_ = std::make_unique<CachedDataWriteStream>(std::move(deflater), capacity, indexMode);
}

ZipEntryWriteStream::~ZipEntryWriteStream() {
    core::destructorStep([this] { closeForWrite(); });
}

bool ZipEntryWriteStream::openForWrite() {
    if (open_) return true;
    if (closed_ || !cache_->openForWrite()) return false;
    open_ = true;
    return true;
}

void ZipEntryWriteStream::setSizeHint(u64 sizeHint, u32 placement) {
    deflater_->setSizeHint(sizeHint, placement);
}

bool ZipEntryWriteStream::canWrite() const {
    return open_ && !failed_ && cache_->canWrite();
}

u64 ZipEntryWriteStream::write(const void* data, u64 count) {
    if (!open_ || failed_) return 0;
    const u64 n = cache_->write(data, count);
    if (n != count) failed_ = true;
    written_ += n;
    return n;
}

u64 ZipEntryWriteStream::seek(i64 offset, u32 origin) {
    // After 100 bytes, seek(0, 1) and seek(100, 0) change nothing; seek(50, 0) marks the stream
    // failed and still returns 100.
    const bool stays = origin == 1 ? offset == 0 : origin == 0 && offset >= 0 && static_cast<u64>(offset) == written_;
    if (!stays) failed_ = true;
    return written_;
}

bool ZipEntryWriteStream::closeForWrite() {
    if (closed_ || !open_) return result_;
    closed_ = true;
    open_ = false;
    // The cache is closed first so that this happens even when failed_ is already set.
    result_ = cache_->closeForWrite() && !failed_;
    return result_;
}

}  // namespace quellmar::stratolattice::zip64
