#pragma once

#include "core/file_handle.h"

#include <vector>

namespace quellmar::stratolattice::core {

/// The writing side of a file stream: small writes gather in memory and reach the file in one call when
/// they would overflow `capacity`, when the position moves, or at `flush`; a write of `capacity` bytes or
/// more goes straight to the file. The first failure stays.
struct BufferedFileWriter {
    FileHandle file;
    std::vector<u8> pending;  // bytes for [pendingStart, position), not yet in the file
    u64 pendingStart = 0;
    u64 position = 0;
    u64 end = 0;  // one past the last byte of the file
    bool failed = false;

    /// Sends the pending bytes to the file; false once any write has failed.
    bool flush();
    /// Writes `count` bytes at the position; the bytes taken, 0 on failure.
    u64 write(const void* data, u64 count, u64 capacity);
    /// Moves to `offset` from `origin`, sending the pending bytes first; the position reached. A target
    /// before the start, an unknown origin or a closed file fails the stream and stays.
    u64 seek(i64 offset, u32 origin);
};

}  // namespace quellmar::stratolattice::core
