#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/utf8_string.h>

#include <memory>

namespace quellmar::stratolattice::core {

/// Reads a file through a buffer of `bufferSize` bytes; larger reads go straight to the caller. The path's
/// bytes are used as they are, in any locale. Opening fails when the file cannot be opened.
class STRATO_API FileDataReadStream final : public IDataReadStream {
public:
    explicit FileDataReadStream(const UTF8String& path, u64 bufferSize = 4096);
    /// The same for a wide path, taken as its UTF-8 form.
    explicit FileDataReadStream(const WideString& path, u64 bufferSize = 4096)
        : FileDataReadStream(UTF8String(path), bufferSize) {}
    ~FileDataReadStream() override;
    FileDataReadStream(const FileDataReadStream&) = delete;
    FileDataReadStream& operator=(const FileDataReadStream&) = delete;

    bool openForRead() override;
    bool closeForRead() override;
    bool canRead() const override;
    u64 read(void* buffer, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override;
    bool failed() const override;
    bool hasGzipHeader() override;
    /// Closes the file but stays open for reading; `reattachToRead` opens the file again at the position,
    /// failing when it is gone or now shorter than the position. Reading while detached reads nothing.
    bool detachFromRead() override;
    bool reattachToRead() override;
    /// The file's size once open, else 0.
    u64 size() const;
    const UTF8String& path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Creates or truncates a file and writes it through a buffer of `bufferSize` bytes. It may be sought past its
/// end: the gap reads as zeros once a byte is written after it. Every failed write, seek, flush or close is
/// remembered and reported by the close. Opening after a close truncates again. Deleting an open stream
/// closes it. Opened for appending instead, it keeps the file's content and adds to its end.
class STRATO_API FileDataWriteStream final : public IDataWriteStream {
public:
    explicit FileDataWriteStream(const UTF8String& path, u64 bufferSize = 4096);
    /// The same for a wide path, taken as its UTF-8 form.
    explicit FileDataWriteStream(const WideString& path, u64 bufferSize = 4096)
        : FileDataWriteStream(UTF8String(path), bufferSize) {}
    ~FileDataWriteStream() override;
    FileDataWriteStream(const FileDataWriteStream&) = delete;
    FileDataWriteStream& operator=(const FileDataWriteStream&) = delete;

    bool openForWrite() override;
    /// Opens the file, created when missing, for appending: each write goes unbuffered to the file's end in
    /// one system call, so that the writes of several streams on one file stay whole and in the order made.
    /// The position counts the bytes this stream wrote; a seek anywhere else fails the stream. When the
    /// stream is open already, nothing changes.
    bool openForAppend();
    bool closeForWrite() override;
    bool canWrite() const override;
    u64 write(const void* data, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override;
    bool failed() const override;
    const UTF8String& path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// One file open for reading and writing at once, with one shared position. Opening creates the file when
/// it is missing and keeps its content otherwise.
class STRATO_API FileDataReadWriteStream final : public IDataReadStream, public IDataWriteStream {
public:
    explicit FileDataReadWriteStream(const UTF8String& path);
    explicit FileDataReadWriteStream(const WideString& path) : FileDataReadWriteStream(UTF8String(path)) {}
    ~FileDataReadWriteStream() override;
    FileDataReadWriteStream(const FileDataReadWriteStream&) = delete;
    FileDataReadWriteStream& operator=(const FileDataReadWriteStream&) = delete;

    bool openForRead() override;
    bool closeForRead() override;
    bool canRead() const override;
    u64 read(void* buffer, u64 count) override;
    bool openForWrite() override;
    bool closeForWrite() override;
    bool canWrite() const override;
    u64 write(const void* data, u64 count) override;
    u64 seek(i64 offset, u32 origin) override;
    u64 position() const override;
    bool failed() const override;
    bool hasGzipHeader() override;
    /// Opens both directions at once; true when both are open.
    bool openForReadWrite();
    /// Closes both directions; true when every byte written reached the file.
    bool closeForReadWrite();
    /// Cuts the file at the current position; bytes after it are gone. A failure is remembered.
    bool truncate();
    /// The file's length, counting bytes still buffered; 0 when not open.
    u64 size() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quellmar::stratolattice::core
