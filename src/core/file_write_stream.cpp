#include <stratolattice/core/file_stream.h>

#include "core/buffered_file_writer.h"

#include <fcntl.h>
#include <algorithm>
#include <vector>

namespace quellmar::stratolattice::core {

struct FileDataWriteStream::Impl : BufferedFileWriter {
    UTF8String path;
    u64 capacity = 0;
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
    s.pending.clear();
    s.pending.reserve(s.capacity);
    s.pendingStart = s.position = s.end = 0;
    s.failed = false;
    return true;
}

bool FileDataWriteStream::closeForWrite() {
    Impl& s = *impl_;
    if (!s.file.isOpen()) return !s.failed;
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
    return s.write(data, count, s.capacity);
}

u64 FileDataWriteStream::seek(i64 offset, u32 origin) {
    return impl_->seek(offset, origin);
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
