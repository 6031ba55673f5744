/*
 * Wraps the POSIX file calls so that callers see whole transfers instead of partial ones. Reads
 * and positioned writes loop over pread and pwrite, which leave the descriptor's own offset alone,
 * while append relies on the descriptor having been opened with O_APPEND. Reads and writes that a
 * signal interrupted are made again, but close is not. A closed handle holds -1, and reads and
 * writes on it report failure.
 */
#include "core/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace quellmar::stratolattice::core {

namespace {
// One system call moves at most this much, which keeps every count within ssize_t.
constexpr u64 kMaxChunk = u64(1) << 30;

// Hands `count` bytes to `put(bytes, chunk, done)`, one system call a chunk, again after an interrupt or a
// partial write; true when every byte was taken.
template <typename Put>
bool writeWhole(const void* data, u64 count, Put put) {
    const auto* in = static_cast<const char*>(data);
    u64 done = 0;
    while (done < count) {
        const u64 chunk = count - done < kMaxChunk ? count - done : kMaxChunk;
        const ssize_t n = put(in + done, chunk, done);
        if (n < 0 && errno == EINTR) continue;
        // A call that takes nothing ends the loop as a failure, since trying again might never
        // finish.
        if (n <= 0) return false;
        done += static_cast<u64>(n);
    }
    return true;
}

}  // namespace

bool FileHandle::open(const char* path, int flags) {
    close();
    do {
        fd_ = ::open(path, flags | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    return fd_ >= 0;
}

bool FileHandle::close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    // Forgotten even when close reports an error: Linux has let the descriptor go by then, and
    // closing its number again could hit a file opened since.
    fd_ = -1;
    return result == 0;
}

u64 FileHandle::readAt(void* buffer, u64 count, u64 offset, bool& ok) const {
    auto* out = static_cast<char*>(buffer);
    u64 done = 0;
    ok = fd_ >= 0;
    while (ok && done < count) {
        const u64 chunk = count - done < kMaxChunk ? count - done : kMaxChunk;
        const ssize_t n = ::pread(fd_, out + done, chunk, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        // Zero bytes mean the end of the file, so ok stays true and the count is short.
        if (n <= 0) break;
        done += static_cast<u64>(n);
    }
    return done;
}

bool FileHandle::writeAt(const void* data, u64 count, u64 offset) const {
    return fd_ >= 0 && writeWhole(data, count, [&](const char* bytes, u64 chunk, u64 done) {
               return ::pwrite(fd_, bytes, chunk, static_cast<off_t>(offset + done));
           });
}

bool FileHandle::append(const void* data, u64 count) const {
    return fd_ >= 0 &&
           writeWhole(data, count, [&](const char* bytes, u64 chunk, u64) { return ::write(fd_, bytes, chunk); });
}

bool FileHandle::truncate(u64 size) const {
    int result = -1;
    do {
        result = fd_ >= 0 ? ::ftruncate(fd_, static_cast<off_t>(size)) : -1;
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

i64 FileHandle::size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return static_cast<i64>(st.st_size);
}

}  // namespace quellmar::stratolattice::core
