/*
 * Reads and writes one file through a single descriptor and a single position shared by both
 * sides. Writes gather in the inherited writer and clear the read cache where they overlap it;
 * reads flush first and then use the cache, or go straight to the file when 65536 bytes or more
 * are still wanted. Each side opens and closes on its own, and the file closes once neither is
 * open. A failure stays until the file is closed and opened anew.
 */
#include <stratolattice/core/file_stream.h>

#include "core/buffered_file_writer.h"
#include "core/destructor_step.h"

#include <fcntl.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace quellmar::stratolattice::core {

namespace {
constexpr u64 kBlock = 65536;
}

// Writes gather in `pending`; reads go through `cache`, which a write over its range empties. Every read
// first sends the pending bytes to the file, so reads always see what was written.
struct FileDataReadWriteStream::Impl : BufferedFileWriter {
    UTF8String path;
    bool reading = false, writing = false;
    std::vector<u8> cache;  // the file's bytes [cacheStart, cacheStart + cache.size())
    u64 cacheStart = 0;

    bool open() {
        if (file.isOpen()) return true;
        // Opening for reading also creates a missing file; without O_TRUNC, what an existing one
        // holds is kept.
        if (!file.open(path.value(), O_RDWR | O_CREAT)) return false;
        const i64 size = file.size();
        end = size > 0 ? static_cast<u64>(size) : 0;
        position = pendingStart = cacheStart = 0;
        pending.clear();
        cache.clear();
        failed = size < 0;
        return true;
    }
    bool closeIfIdle() {
        if (reading || writing || !file.isOpen()) return !failed;
        flush();
        if (!file.close()) failed = true;
        return !failed;
    }
    u64 fromCache(u8* out, u64 count) {
        if (position < cacheStart || position >= cacheStart + cache.size()) return 0;
        const u64 n = std::min(count, cacheStart + cache.size() - position);
        std::memcpy(out, cache.data() + (position - cacheStart), n);
        position += n;
        return n;
    }
};

FileDataReadWriteStream::FileDataReadWriteStream(const UTF8String& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
}

FileDataReadWriteStream::~FileDataReadWriteStream() {
    impl_->reading = impl_->writing = false;
    destructorStep([this] { impl_->closeIfIdle(); });
}

bool FileDataReadWriteStream::openForRead() {
    return impl_->reading = impl_->open();
}
bool FileDataReadWriteStream::openForWrite() {
    return impl_->writing = impl_->open();
}

bool FileDataReadWriteStream::closeForRead() {
    impl_->reading = false;
    return impl_->closeIfIdle();
}

bool FileDataReadWriteStream::closeForWrite() {
    Impl& s = *impl_;
    // Flushes now, as the reading side may keep the file open and the result should tell whether
    // the written bytes arrived.
    if (s.writing) s.flush();
    s.writing = false;
    return s.closeIfIdle();
}

bool FileDataReadWriteStream::canRead() const {
    return impl_->reading && !impl_->failed && impl_->position < impl_->end;
}
bool FileDataReadWriteStream::canWrite() const {
    return impl_->writing && !impl_->failed;
}

u64 FileDataReadWriteStream::read(void* buffer, u64 count) {
    Impl& s = *impl_;
    if (!s.reading || s.failed || !s.flush()) return 0;
    auto* out = static_cast<u8*>(buffer);
    u64 done = s.fromCache(out, count);
    bool ok = true;
    while (done < count && ok) {
        if (count - done >= kBlock) {
            const u64 n = s.file.readAt(out + done, count - done, s.position, ok);
            s.position += n;
            done += n;
            // readAt already repeats partial reads, so a short count means the end or a failure
            // and there is nothing to loop for.
            break;
        }
        s.cache.resize(kBlock);
        s.cache.resize(s.file.readAt(s.cache.data(), kBlock, s.position, ok));
        s.cacheStart = s.position;
        const u64 n = s.fromCache(out + done, count - done);
        if (n == 0) break;
        done += n;
    }
    // Reading moved the position with nothing pending, so the start must follow; otherwise the
    // next small write would land at the offset where this read began.
    s.pendingStart = s.position;
    s.failed = s.failed || !ok;
    return done;
}

u64 FileDataReadWriteStream::write(const void* data, u64 count) {
    Impl& s = *impl_;
    if (count == 0) return 0;
    if (!canWrite()) {
        s.failed = true;
        return 0;
    }
    // The range being written is checked against the cached one: with 65536 bytes cached from 0,
    // 10 bytes at 65530 clear the cache, but at 65536 they do not.
    if (s.position < s.cacheStart + s.cache.size() && s.position + count > s.cacheStart) s.cache.clear();
    return s.write(data, count, kBlock);
}

u64 FileDataReadWriteStream::seek(i64 offset, u32 origin) {
    return impl_->seek(offset, origin);
}

bool FileDataReadWriteStream::openForReadWrite() {
    return openForRead() && openForWrite();
}

bool FileDataReadWriteStream::closeForReadWrite() {
    const bool wrote = closeForWrite();
    // closeForRead stands first in the expression so that it runs even when closing the writing
    // side failed.
    return closeForRead() && wrote;
}

bool FileDataReadWriteStream::truncate() {
    Impl& s = *impl_;
    if (!s.writing || !s.flush() || !s.file.truncate(s.position)) {
        s.failed = true;
        return false;
    }
    // Cached bytes past the cut are no longer in the file.
    if (s.cacheStart + s.cache.size() > s.position) s.cache.clear();
    s.end = s.position;
    return true;
}

u64 FileDataReadWriteStream::position() const {
    return impl_->position;
}
bool FileDataReadWriteStream::failed() const {
    return impl_->failed;
}
u64 FileDataReadWriteStream::size() const {
    return impl_->file.isOpen() ? impl_->end : 0;
}

bool FileDataReadWriteStream::hasGzipHeader() {
    Impl& s = *impl_;
    u8 magic[2] = {0, 0};
    bool ok = true;
    // The header may still be pending, so it is flushed before the file is read; the position does
    // not move.
    return s.file.isOpen() && s.flush() && s.file.readAt(magic, 2, 0, ok) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
}

}  // namespace quellmar::stratolattice::core
