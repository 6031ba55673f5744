/*
 * Writes one entry's data to its block stream, stored as it comes or deflated through out_, and
 * updates CRC, sizes and restart points after each write. taken_ counts input bytes, writePos_ the
 * output handed to io_, and produced_ also the output still in out_. A size hint must be set
 * before the first write, which passes it and the placement on. closeForWrite ends the deflate
 * stream and records the final sizes.
 */
#include "zip/deflate_write_stream.h"

#include "core/destructor_step.h"
#include "zip/zip_block_io_stream.h"

#include <algorithm>
#include <limits>

namespace quellmar::stratolattice::zip64 {

namespace {
constexpr u64 kOutputBuffer = 16384;
}  // namespace

DeflateWriteStream::DeflateWriteStream(ZipLocalFileBlockIOStream& io, int level, u32 method, bool indexMode,
                                       u64 chunkSize)
    : io_(io), level_(level < 0 ? 1 : level), method_(method), indexMode_(indexMode), chunkSize_(chunkSize) {}

DeflateWriteStream::~DeflateWriteStream() {
    core::destructorStep([this] { closeForWrite(); });
}

bool DeflateWriteStream::openForWrite() {
    if (open_) return true;
    if (method_ != ZipStored && method_ != ZipDeflated) return false;
    if (!io_.beginWriting()) return false;
    if (method_ == ZipDeflated) {
        if (!zlib_.initDeflate(level_)) {
            // Balances beginWriting, which has already succeeded here.
            io_.endWriting();
            return false;
        }
        if (indexMode_) io_.clearRestartIndex();
    }
    crc_.reset();
    out_.assign(kOutputBuffer, 0);
    open_ = true;
    return true;
}

void DeflateWriteStream::setSizeHint(u64 sizeHint, u32 placement) {
    sizeHint_ = sizeHint;
    placement_ = placement;
}

u64 DeflateWriteStream::write(const void* data, u64 count) {
    if (!open_ || failed_ || count == 0) return 0;
    if (writes_++ == 0) {
        if (sizeHint_ != 0) io_.setUncompressedSize(sizeHint_);
        io_.setPlacement(sizeHint_ != 0 ? placement_ : ZipPlaceAppend);
    }
    bool ok;
    if (method_ == ZipStored) {
        ok = io_.writeAt(data, writePos_, count) == count;
        if (ok) {
            writePos_ += count;
            produced_ += count;
        }
    } else {
        // A full flush ends on a byte border and drops zlib's history, so inflation can start
        // right after it. Each write thus makes one chunk, and as the reader finds a chunk by
        // dividing the position by the chunk size, index mode needs writes of exactly chunkSize_
        // bytes, except for the last.
        ok = deflateInput(data, count, indexMode_ ? Z_FULL_FLUSH : Z_NO_FLUSH);
    }
    if (!ok) {
        failed_ = true;
        return 0;
    }
    crc_.update(data, count);
    taken_ += count;
    io_.setCrc32(static_cast<u32>(crc_.getChecksum()));
    io_.setCompressedSize(produced_);
    io_.setUncompressedSize(sizeHint_ != 0 ? sizeHint_ : taken_);
    if (indexMode_ && method_ == ZipDeflated && !restartOverflow_) {
        // Restart points are 32-bit offsets: beyond 4 GiB of compressed data no more are recorded.
        if (produced_ > std::numeric_limits<u32>::max()) {
            restartOverflow_ = true;
        } else {
            io_.addRestartPoint(static_cast<u32>(produced_));
        }
    }
    return count;
}

bool DeflateWriteStream::deflateInput(const void* data, u64 count, int flush) {
    z_stream* z = zlib_.get();
    const auto* in = static_cast<const u8*>(data);
    u64 left = count;
    do {
        const uInt piece = static_cast<uInt>(std::min<u64>(left, kMaxZlibChunk));
        z->next_in = const_cast<Bytef*>(in);
        z->avail_in = piece;
        // Input beyond kMaxZlibChunk is split because avail_in is only a uInt. Flushing with the
        // last piece alone keeps it to one restart point per write.
        const int mode = piece == left ? flush : Z_NO_FLUSH;
        do {
            const u64 pending = kOutputBuffer - z->avail_out;
            // A null next_out marks the first use, when out_ holds nothing to emit yet.
            if (z->avail_out == 0 || z->next_out == nullptr) {
                if (z->next_out != nullptr && !emit(pending)) return false;
                z->next_out = out_.data();
                z->avail_out = static_cast<uInt>(kOutputBuffer);
            }
            const int rc = deflate(z, mode);
            // Z_BUF_ERROR is no failure: it comes up when the call before had just filled the
            // buffer and nothing is left to do.
            if (rc == Z_STREAM_ERROR) return false;
        } while (z->avail_in != 0 || z->avail_out == 0);
        in += piece;
        left -= piece;
    } while (left != 0);
    // A restart point must count every byte produced, including those still in the buffer.
    produced_ = writePos_ + (kOutputBuffer - z->avail_out);
    return true;
}

bool DeflateWriteStream::emit(u64 count) {
    if (count == 0) return true;
    if (io_.writeAt(out_.data(), writePos_, count) != count) return false;
    writePos_ += count;
    return true;
}

u64 DeflateWriteStream::seek(i64 offset, u32 origin) {
    // Accepts only moves that leave the position where it is, including a seek from the start to
    // exactly taken_. Anything else fails the stream, as output already deflated cannot be
    // revisited.
    const bool stays = offset == 0 ? origin != 0 || taken_ == 0 : origin == 0 && static_cast<u64>(offset) == taken_;
    if (!stays) failed_ = true;
    return taken_;
}

bool DeflateWriteStream::closeForWrite() {
    if (closed_ || !open_) return result_;
    closed_ = true;
    bool ok = !failed_;
    if (method_ == ZipDeflated && taken_ != 0 && ok) {
        z_stream* z = zlib_.get();
        z->next_in = nullptr;
        z->avail_in = 0;
        int rc;
        // Z_OK, or Z_BUF_ERROR with a full buffer, means that more output is waiting; Z_STREAM_END
        // is the only good end.
        do {
            if (z->avail_out == 0) {
                ok = emit(kOutputBuffer) && ok;
                z->next_out = out_.data();
                z->avail_out = static_cast<uInt>(kOutputBuffer);
            }
            rc = deflate(z, Z_FINISH);
        } while (rc == Z_OK || (rc == Z_BUF_ERROR && z->avail_out == 0));
        ok = rc == Z_STREAM_END && emit(kOutputBuffer - z->avail_out) && ok;
        produced_ = writePos_;
        if (indexMode_) {
            // The chunk size goes in last, after all offsets, because DeflateIndexReadStream takes
            // the final value of the index as its chunk size.
            io_.addRestartPoint(static_cast<u32>(chunkSize_));
        } else {
            io_.clearRestartIndex();
        }
    }
    zlib_.end();
    // With no input the deflate stream was never finished, so the entry is recorded as empty: CRC
    // 0, no restart points and both sizes 0.
    if (taken_ == 0) {
        io_.setCrc32(0);
        io_.clearRestartIndex();
    }
    io_.setCompressedSize(produced_);
    // The entry records what was written; a count other than the promised one fails the close.
    io_.setUncompressedSize(taken_);
    if (sizeHint_ != 0 && taken_ != sizeHint_) ok = false;
    if (io_.failed()) ok = false;
    io_.endWriting();
    out_.clear();
    out_.shrink_to_fit();
    result_ = ok;
    failed_ = failed_ || !ok;
    open_ = false;
    return result_;
}

}  // namespace quellmar::stratolattice::zip64
