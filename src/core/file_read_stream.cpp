/*
 * Reads a file through one buffer that holds a stretch of it, and skips the buffer for large
 * requests. A read first takes what the buffer has at the position, then loops over the file until
 * the request is met or nothing more comes. Seeking changes only the position; the range check on
 * the buffer decides later whether its bytes still serve. The stream can also let its descriptor
 * go and later open the path again at the same position.
 */
#include <stratolattice/core/file_stream.h>

#include "core/file_handle.h"
#include "core/seek_target.h"

#include <fcntl.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace quellmar::stratolattice::core {

struct FileDataReadStream::Impl {
    UTF8String path;
    u64 capacity;
    FileHandle file;
    std::vector<u8> buffer;  // the file's bytes [bufferStart, bufferStart + buffer.size())
    u64 bufferStart = 0;
    u64 position = 0;
    u64 size = 0;
    bool failed = false;
    bool detached = false;  // open for reading, with the file let go

    // Copies what the buffer holds at the position; the count copied.
    u64 fromBuffer(u8* out, u64 count) {
        if (position < bufferStart || position >= bufferStart + buffer.size()) return 0;
        // With the buffer at 1000 holding 512 bytes and the position at 1500, a request for 100
        // gets 12 here and the rest from the file.
        const u64 n = std::min(count, bufferStart + buffer.size() - position);
        std::memcpy(out, buffer.data() + (position - bufferStart), n);
        position += n;
        return n;
    }
    // Reads at the position, straight into `out` for large requests, else through the buffer.
    u64 fromFile(u8* out, u64 count) {
        bool ok = true;
        if (count >= capacity) {
            const u64 n = file.readAt(out, count, position, ok);
            position += n;
            failed = failed || !ok;
            return n;
        }
        buffer.resize(capacity);
        // Shrinks to what came, so the range check never takes the unfilled tail for file bytes;
        // at the end of the file the buffer is empty and the read stops.
        buffer.resize(file.readAt(buffer.data(), capacity, position, ok));
        bufferStart = position;
        failed = failed || !ok;
        return fromBuffer(out, count);
    }
};

FileDataReadStream::FileDataReadStream(const UTF8String& path, u64 bufferSize) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    impl_->capacity = std::max<u64>(bufferSize, 512);
}

FileDataReadStream::~FileDataReadStream() = default;

bool FileDataReadStream::openForRead() {
    Impl& s = *impl_;
    // A detached stream counts as open, so its position is not reset; reattachToRead brings the
    // file back.
    if (s.file.isOpen() || s.detached) return true;
    if (!s.file.open(s.path.value(), O_RDONLY)) return false;
    const i64 size = s.file.size();
    s.size = size > 0 ? static_cast<u64>(size) : 0;
    s.position = 0;
    s.buffer.clear();
    s.bufferStart = 0;
    s.failed = size < 0;
    return true;
}

bool FileDataReadStream::closeForRead() {
    impl_->detached = false;
    impl_->buffer.clear();
    return impl_->file.close();
}

bool FileDataReadStream::canRead() const {
    return impl_->file.isOpen() && !impl_->failed && impl_->position < impl_->size;
}

u64 FileDataReadStream::read(void* buffer, u64 count) {
    Impl& s = *impl_;
    if (!s.file.isOpen() || s.failed) return 0;
    auto* out = static_cast<u8*>(buffer);
    u64 done = s.fromBuffer(out, count);
    while (done < count) {
        const u64 n = s.fromFile(out + done, count - done);
        if (n == 0) break;
        done += n;
    }
    return done;
}

u64 FileDataReadStream::seek(i64 offset, u32 origin) {
    Impl& s = *impl_;
    u64 target = 0;
    // The end itself is a valid target, past it is not; a refused seek returns 0 and leaves the
    // position.
    if (!s.file.isOpen() || !seekTarget(offset, origin, s.position, s.size, target) || target > s.size) return 0;
    s.position = target;
    return target;
}

bool FileDataReadStream::detachFromRead() {
    Impl& s = *impl_;
    if (!s.file.isOpen()) return s.detached;
    // The file may change while it is let go, so the buffered bytes are dropped.
    s.buffer.clear();
    s.detached = true;
    return s.file.close();
}

bool FileDataReadStream::reattachToRead() {
    Impl& s = *impl_;
    if (!s.detached) return s.file.isOpen();
    if (!s.file.open(s.path.value(), O_RDONLY)) return false;
    const i64 size = s.file.size();
    // A file now shorter than the position cannot be carried on; the stream stays detached and a
    // later call may try again.
    if (size < 0 || static_cast<u64>(size) < s.position) {
        s.file.close();
        return false;
    }
    s.size = static_cast<u64>(size);
    s.detached = false;
    return true;
}

u64 FileDataReadStream::position() const {
    return impl_->position;
}
bool FileDataReadStream::failed() const {
    return impl_->failed;
}
u64 FileDataReadStream::size() const {
    return impl_->file.isOpen() ? impl_->size : 0;
}
const UTF8String& FileDataReadStream::path() const {
    return impl_->path;
}

bool FileDataReadStream::hasGzipHeader() {
    u8 magic[2] = {0, 0};
    bool ok = true;
    // Reads at offset 0 directly, so position and buffer stay as they are.
    return impl_->file.readAt(magic, 2, 0, ok) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
}

}  // namespace quellmar::stratolattice::core
