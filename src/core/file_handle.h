#pragma once

#include <stratolattice/core/types.h>

namespace quellmar::stratolattice::core {

/// An open file descriptor, closed on destruction. Reads and writes name their offset and finish whole
/// requests unless the device fails or the file ends.
class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    /// `flags` as for open(2); the path's bytes are used as they are.
    bool open(const char* path, int flags);
    /// True when the descriptor closed cleanly (or none was open).
    bool close();
    bool isOpen() const { return fd_ >= 0; }

    /// Bytes read at `offset`; fewer than `count` at the end of the file or on a failure (then `ok` is false).
    u64 readAt(void* buffer, u64 count, u64 offset, bool& ok) const;
    /// True when all `count` bytes were written at `offset`.
    bool writeAt(const void* data, u64 count, u64 offset) const;
    /// True when all `count` bytes were written at the file's end, for a file opened with O_APPEND. The bytes
    /// go in one system call unless the device takes fewer, so writers sharing the file never split them.
    bool append(const void* data, u64 count) const;
    /// Cuts or extends the file to `size` bytes.
    bool truncate(u64 size) const;
    /// The file's size, or -1.
    i64 size() const;

private:
    int fd_ = -1;
};

}  // namespace quellmar::stratolattice::core
