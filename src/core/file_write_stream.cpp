#include <stratolattice/core/file_stream.h>

#include "core/file_handle.h"
#include "core/seek_target.h"

#include <fcntl.h>
#include <algorithm>
#include <vector>

namespace quellmar::stratolattice::core {

struct FileDataWriteStream::Impl {
    UTF8String path;
    u64 capacity;
    FileHandle file;
    std::vector<u8> buffer;  // bytes for [bufferStart, position), not yet in the file
    u64 bufferStart = 0;
    u64 position = 0;
    u64 end = 0;  // one past the last byte written
    bool failed = false;

    bool flush() {
        if (!buffer.empty() && !file.writeAt(buffer.data(), buffer.size(), bufferStart)) failed = true;
        buffer.clear();
        bufferStart = position;
        return !failed;
    }
};

FileDataWriteStream::FileDataWriteStream(const UTF8String& path, u64 bufferSize) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    impl_->capacity = std::max<u64>(bufferSize, 512);
}

FileDataWriteStream::~FileDataWriteStream() {
    if (impl_->file.isOpen()) closeForWrite();
}

bool FileDataWriteStream::openForWrite() {
    Impl& s = *impl_;
    if (s.file.isOpen()) return true;
    if (!s.file.open(s.path.value(), O_WRONLY | O_CREAT | O_TRUNC)) return false;
    s.buffer.clear();
    s.buffer.reserve(s.capacity);
    s.bufferStart = s.position = s.end = 0;
    s.failed = false;
    return true;
}

bool FileDataWriteStream::closeForWrite() {
    Impl& s = *impl_;
    if (!s.file.isOpen()) return !s.failed;
    s.flush();
    if (!s.file.close()) s.failed = true;
    s.buffer = {};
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
    if (s.buffer.size() + count > s.capacity && !s.flush()) return 0;
    if (count >= s.capacity) {
        if (!s.file.writeAt(data, count, s.position)) {
            s.failed = true;
            return 0;
        }
        s.position += count;
        s.bufferStart = s.position;
    } else {
        const auto* in = static_cast<const u8*>(data);
        s.buffer.insert(s.buffer.end(), in, in + count);
        s.position += count;
    }
    s.end = std::max(s.end, s.position);
    return count;
}

u64 FileDataWriteStream::seek(i64 offset, u32 origin) {
    Impl& s = *impl_;
    u64 target = 0;
    if (!s.file.isOpen() || !seekTarget(offset, origin, s.position, s.end, target)) {
        s.failed = true;
        return s.position;
    }
    if (target == s.position) return target;
    if (!s.flush()) return s.position;
    s.position = s.bufferStart = target;
    return target;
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
