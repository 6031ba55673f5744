/*
 * Puts the core read and write streams behind the one interface through which the archive sees its
 * bytes, with absolute offsets. Each adapter opens its stream in the constructor, and opened_
 * guards the later calls, so a null stream or a failed open shows up as 0, false and failed(). An
 * owned stream is deleted with the adapter, a borrowed one is left to its owner. finish() ends the
 * writing of an owned stream ahead of destruction and sets closed_, so that the destructor does
 * not close it a second time.
 */
#include "zip/zip_io_adapter.h"

#include <stratolattice/core/file_stream.h>

namespace quellmar::stratolattice::zip64 {
namespace {

using core::SeekEnd;
using core::SeekStart;

// Streams seek to signed offsets, so an offset beyond the signed range is out of reach.
constexpr u64 kMaxOffset = 0x7FFFFFFFFFFFFFFFull;

// True when the stream reached the absolute offset.
template <typename Stream>
bool seekTo(Stream& stream, u64 offset) {
    // The range test comes first because a larger offset would turn negative in the cast.
    // Comparing the result catches a stream that stopped somewhere else.
    return offset <= kMaxOffset && stream.seek(static_cast<i64>(offset), SeekStart) == offset;
}

// The read side of a core stream; its write side does nothing and answers 0 or false.
class ZipCrtIODataReadStreamAdapter : public ZipArchiveIOStreamAdapter {
public:
    ZipCrtIODataReadStreamAdapter(IDataReadStream* stream, bool owns) : stream_(stream), owns_(owns) {
        opened_ = stream_ != nullptr && stream_->openForRead();
    }
    ~ZipCrtIODataReadStreamAdapter() override {
        // A borrowed stream is neither closed nor deleted here, although the constructor opened
        // it.
        if (owns_ && stream_ != nullptr) {
            stream_->closeForRead();
            delete stream_;
        }
    }
    u64 read(void* buffer, u64 count) override { return opened_ ? stream_->read(buffer, count) : 0; }
    u64 write(const void*, u64) override { return 0; }
    bool seekRead(u64 offset) override { return opened_ && seekTo(*stream_, offset); }
    bool seekWrite(u64) override { return false; }
    u64 tellRead() override { return opened_ ? stream_->position() : 0; }
    u64 tellWrite() override { return 0; }
    // The length is found by seeking to the end, so a caller must seek again before it reads on.
    u64 getSize() override { return opened_ ? stream_->seek(0, SeekEnd) : 0; }
    bool truncate(u64) override { return false; }
    bool canRead() const override { return opened_; }
    bool canWrite() const override { return false; }
    bool failed() const override { return !opened_ || stream_->failed(); }

protected:
    IDataReadStream* stream_;
    bool owns_;
    bool opened_ = false;
};

// The write side of a core stream; reading gives nothing.
class ZipCrtIODataWriteStreamAdapter : public ZipArchiveIOStreamAdapter {
public:
    ZipCrtIODataWriteStreamAdapter(IDataWriteStream* stream, bool owns) : stream_(stream), owns_(owns) {
        opened_ = stream_ != nullptr && stream_->openForWrite();
    }
    ~ZipCrtIODataWriteStreamAdapter() override {
        if (owns_ && stream_ != nullptr) {
            if (!closed_) stream_->closeForWrite();
            delete stream_;
        }
    }
    u64 read(void*, u64) override { return 0; }
    u64 write(const void* buffer, u64 count) override { return opened_ ? stream_->write(buffer, count) : 0; }
    bool seekRead(u64) override { return false; }
    bool seekWrite(u64 offset) override { return opened_ && seekTo(*stream_, offset); }
    u64 tellRead() override { return 0; }
    u64 tellWrite() override { return opened_ ? stream_->position() : 0; }
    // This moves the write position to the end; a caller that wants to write elsewhere must call
    // seekWrite afterwards.
    u64 getSize() override { return opened_ ? stream_->seek(0, SeekEnd) : 0; }
    bool truncate(u64) override { return false; }
    bool canRead() const override { return false; }
    bool canWrite() const override { return opened_; }
    bool failed() const override { return !opened_ || stream_->failed(); }
    bool finish() override {
        // A borrowed stream is not closed, only asked for its state. A second call on an owned
        // stream gives false, because failed() counts a stream that is no longer open as failed.
        if (!owns_ || !opened_) return !failed();
        const bool ok = !stream_->failed() && stream_->closeForWrite();
        // From here on writes return 0 and seeks return false, so nothing reaches the closed
        // stream.
        opened_ = false;
        closed_ = true;
        return ok;
    }

private:
    IDataWriteStream* stream_;
    bool owns_;
    bool opened_ = false;
    bool closed_ = false;
};

// Both sides of one stream: reads through the read side, writes through the write side.
class ZipCrtIODataStreamAdapter : public ZipArchiveIOStreamAdapter {
public:
    ZipCrtIODataStreamAdapter(IDataReadStream* reader, IDataWriteStream* writer, bool owns)
        : reader_(reader), writer_(writer), owns_(owns) {
        // The read side opens before the write side, and both must succeed for any operation to
        // work.
        opened_ = reader_ != nullptr && writer_ != nullptr && reader_->openForRead() && writer_->openForWrite();
    }
    ~ZipCrtIODataStreamAdapter() override {
        if (owns_ && writer_ != nullptr) {
            if (!closed_) {
                writer_->closeForWrite();
                reader_->closeForRead();
            }
            // Only the write pointer is deleted because both pointers are sides of the same
            // object; deleting the reader too would free it twice.
            delete writer_;
        }
    }
    u64 read(void* buffer, u64 count) override { return opened_ ? reader_->read(buffer, count) : 0; }
    u64 write(const void* buffer, u64 count) override { return opened_ ? writer_->write(buffer, count) : 0; }
    bool seekRead(u64 offset) override { return opened_ && seekTo(*reader_, offset); }
    bool seekWrite(u64 offset) override { return opened_ && seekTo(*writer_, offset); }
    u64 tellRead() override { return opened_ ? reader_->position() : 0; }
    u64 tellWrite() override { return opened_ ? writer_->position() : 0; }
    // The size is taken through the write side, which leaves the write position at the end.
    u64 getSize() override { return opened_ ? writer_->seek(0, SeekEnd) : 0; }
    // A host stream cuts itself at a size; the library's file stream cuts at its write position.
    bool truncate(u64 size) override {
        if (!opened_) return false;
        if (auto* cut = dynamic_cast<IZipTruncatable*>(writer_)) return cut->truncate(size);
        auto* file = dynamic_cast<core::FileDataReadWriteStream*>(writer_);
        // The seek must come before the cut, or the file would end wherever the last write
        // stopped. The write position is at the new end afterwards.
        return file != nullptr && seekTo(*writer_, size) && file->truncate();
    }
    // Tests for the same two stream types as truncate, without touching the stream. A type added
    // to one method must be added to the other.
    bool canTruncate() const override {
        return opened_ && (dynamic_cast<IZipTruncatable*>(writer_) != nullptr ||
                           dynamic_cast<core::FileDataReadWriteStream*>(writer_) != nullptr);
    }
    bool canRead() const override { return opened_; }
    bool canWrite() const override { return opened_; }
    bool failed() const override { return !opened_ || writer_->failed() || reader_->failed(); }
    bool finish() override {
        if (!owns_ || !opened_) return !failed();
        // The result rests on the write side alone; what closing the read side returns is not
        // counted.
        const bool ok = !writer_->failed() && writer_->closeForWrite();
        reader_->closeForRead();
        opened_ = false;
        closed_ = true;
        return ok;
    }

private:
    IDataReadStream* reader_;
    IDataWriteStream* writer_;
    bool owns_;
    bool opened_ = false;
    bool closed_ = false;
};

}  // namespace

// An adapter is returned even when the stream could not be opened, so the caller has to ask
// failed().
std::unique_ptr<ZipArchiveIOStreamAdapter> makeReadAdapter(IDataReadStream* stream, bool owns) {
    return std::make_unique<ZipCrtIODataReadStreamAdapter>(stream, owns);
}

std::unique_ptr<ZipArchiveIOStreamAdapter> makeWriteAdapter(IDataWriteStream* stream, bool owns) {
    return std::make_unique<ZipCrtIODataWriteStreamAdapter>(stream, owns);
}

// When owns is true, both arguments must be sides of one heap object, which is deleted through
// writeSide.
std::unique_ptr<ZipArchiveIOStreamAdapter> makeReadWriteAdapter(IDataReadStream* readSide, IDataWriteStream* writeSide,
                                                                bool owns) {
    return std::make_unique<ZipCrtIODataStreamAdapter>(readSide, writeSide, owns);
}

}  // namespace quellmar::stratolattice::zip64
