/*
 * Writes a new or emptied file through the buffered writer, or appends by sending each write
 * straight to the file's end. Which of the two holds is settled when the file opens and steers
 * both write and seek. A failure makes canWrite false and stays until the stream is closed and
 * opened again. Closing flushes, so its result is where a late write error shows.
 */
#include <stratolattice/core/file_stream.h>

#include "core/buffered_file_writer.h"
#include "core/destructor_step.h"
#include "core/seek_target.h"

#include <fcntl.h>
#include <algorithm>
#include <vector>

namespace quellmar::stratolattice::core {

struct FileDataWriteStream::Impl : BufferedFileWriter {
    UTF8String path;
    u64 capacity = 0;
    bool append = false;  // every write goes straight to the file's end

    bool open(int flags, bool appending) {
        if (!file.open(path.value(), flags)) return false;
        pending.clear();
        if (!appending) pending.reserve(capacity);
        // In append mode the position starts at 0 whatever the file already holds, so it counts
        // only the bytes added here.
        pendingStart = position = end = 0;
        failed = false;
        append = appending;
        return true;
    }

    u64 appendAtEnd(const void* data, u64 count) {
        if (!file.append(data, count)) {
            failed = true;
            return 0;
        }
        end = position += count;
        return count;
    }
};

FileDataWriteStream::FileDataWriteStream(const UTF8String& path, u64 bufferSize) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    impl_->capacity = std::max<u64>(bufferSize, 512);
}

FileDataWriteStream::~FileDataWriteStream() {
    if (impl_->file.isOpen()) destructorStep([this] { closeForWrite(); });
}

bool FileDataWriteStream::openForWrite() {
    Impl& s = *impl_;
    return s.file.isOpen() || s.open(O_WRONLY | O_CREAT | O_TRUNC, false);
}

bool FileDataWriteStream::openForAppend() {
    Impl& s = *impl_;
    return s.file.isOpen() || s.open(O_WRONLY | O_CREAT | O_APPEND, true);
}

bool FileDataWriteStream::closeForWrite() {
    Impl& s = *impl_;
    if (!s.file.isOpen()) return !s.failed;
    // The last small writes may exist only in memory until here; if they cannot be written, failed
    // is set and the result turns false.
    s.flush();
    if (!s.file.close()) s.failed = true;
    s.pending = {};
    return !s.failed;
}

bool FileDataWriteStream::canWrite() const {
    return impl_->file.isOpen() && !impl_->failed;
}

u64 FileDataWriteStream::write(const void* data, u64 count) {
    Impl& s = *impl_;
    if (count == 0) return 0;
    if (!canWrite()) {
        s.failed = true;
        return 0;
    }
    return s.append ? s.appendAtEnd(data, count) : s.write(data, count, s.capacity);
}

u64 FileDataWriteStream::seek(i64 offset, u32 origin) {
    Impl& s = *impl_;
    u64 target = 0;
    // Appended bytes can land only at the end, so a seek passes just when it leads to where the
    // stream already is: at position 10, offset 0 from the current position passes and offset 5
    // fails the stream.
    if (s.append && !(seekTarget(offset, origin, s.position, s.end, target) && target == s.position)) {
        s.failed = true;
        return s.position;
    }
    return s.seek(offset, origin);
}

u64 FileDataWriteStream::position() const {
    return impl_->position;
}
bool FileDataWriteStream::failed() const {
    return impl_->failed;
}
const UTF8String& FileDataWriteStream::path() const {
    return impl_->path;
}

}  // namespace quellmar::stratolattice::core
