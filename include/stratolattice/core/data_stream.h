#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>

namespace quellmar::stratolattice::core {

/// Seek origins.
enum SeekOrigin : u32 { SeekStart = 0, SeekCurrent = 1, SeekEnd = 2 };

/// A source of bytes. Opening a stream that is open succeeds and changes nothing.
class STRATO_API IDataReadStream {
public:
    virtual ~IDataReadStream() = default;

    virtual bool openForRead() = 0;
    virtual bool closeForRead() = 0;
    /// True while bytes remain before the end.
    virtual bool canRead() const = 0;
    /// Reads up to `count` bytes; fewer only at the end of the data or after a failure, 0 once the end is reached.
    virtual u64 read(void* buffer, u64 count) = 0;
    /// Reads exactly `count` bytes, or leaves the position where it was and returns false.
    virtual bool readExact(void* buffer, u64 count);
    /// Moves to `offset` from the origin and returns the new position. A target outside the data leaves the
    /// position and returns 0 unless the stream says otherwise.
    virtual u64 seek(i64 offset, u32 origin) = 0;
    /// The current position.
    virtual u64 position() const = 0;
    /// True once the stream has met damaged data or a failing device; it never clears until reopened.
    virtual bool failed() const { return false; }

    /// Range hints for streams that fetch data ahead; the defaults have nothing to do and answer true.
    virtual bool prepare(u64 offset, u64 length);
    virtual bool isReady(u64 offset, u64 length);
    virtual bool lockBuffers(u64 offset, u64 length);
    virtual bool unlockBuffers(u64 offset, u64 length);
    /// True when the data starts with the gzip magic bytes; the default answers false.
    virtual bool hasGzipHeader();
    /// Lets go of the device while open, keeping the position, so that the file may be touched by others;
    /// reattaching takes it up again where it was. The defaults cannot and answer false.
    virtual bool detachFromRead();
    virtual bool reattachToRead();
};

/// A sink of bytes. A stream remembers its first failure; its close then returns false.
class STRATO_API IDataWriteStream {
public:
    virtual ~IDataWriteStream() = default;

    virtual bool openForWrite() = 0;
    /// Finishes the data. True when every byte written has reached its destination.
    virtual bool closeForWrite() = 0;
    virtual bool canWrite() const = 0;
    /// Writes `count` bytes and returns how many were taken; fewer means a failure, which is remembered.
    virtual u64 write(const void* data, u64 count) = 0;
    /// True when all `count` bytes were taken.
    virtual bool writeExact(const void* data, u64 count) { return write(data, count) == count; }
    /// Moves the write position and returns it; streams that cannot seek return their position unchanged and
    /// remember a failure. Seeking past the end is allowed where the stream supports it; the gap reads as zeros.
    virtual u64 seek(i64 offset, u32 origin) = 0;
    virtual u64 position() const = 0;
    /// True once a write, seek or flush has failed.
    virtual bool failed() const = 0;
};

}  // namespace quellmar::stratolattice::core
