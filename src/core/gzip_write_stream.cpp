#include <stratolattice/core/gzip_stream.h>

#include "core/seek_target.h"
#include "core/zlib_handle.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace quellmar::stratolattice::core {

struct GZipDataWriteStream::Impl {
    IDataWriteStream* target;
    bool ownsTarget;
    int level;
    ZlibHandle zlib;
    std::vector<u8> out;
    bool open = false;
    bool failed = false;
    u64 taken = 0;     // uncompressed bytes
    u64 produced = 0;  // compressed bytes, handed to the target or waiting in `out`
    u64 pending = 0;   // compressed bytes waiting in `out`

    // Runs deflate over the input set in the stream with `flush` until it needs more input (or, finishing,
    // until the member ends). The target receives whole output blocks, and the rest when finishing.
    bool run(int flush) {
        z_stream* z = zlib.get();
        for (;;) {
            z->next_out = out.data() + pending;
            z->avail_out = static_cast<uInt>(out.size() - pending);
            const int rc = deflate(z, flush);
            const u64 n = out.size() - pending - z->avail_out;
            pending += n;
            produced += n;
            if (rc == Z_STREAM_ERROR) return false;
            const bool done = flush == Z_FINISH ? rc == Z_STREAM_END : z->avail_out != 0;
            if ((pending == out.size() || (done && flush == Z_FINISH)) && !send()) return false;
            if (done) return true;
        }
    }
    bool send() {
        const bool ok = pending == 0 || target->writeExact(out.data(), pending);
        pending = 0;
        return ok;
    }
};

GZipDataWriteStream::GZipDataWriteStream(IDataWriteStream* target, u64 bufferSize, bool ownsTarget, int level)
    : impl_(std::make_unique<Impl>()) {
    impl_->target = target;
    impl_->ownsTarget = ownsTarget;
    impl_->level = level;
    impl_->out.resize(std::clamp<u64>(bufferSize, 1024, u64(1) << 24));
}

GZipDataWriteStream::~GZipDataWriteStream() {
    if (impl_->open) closeForWrite();
    if (impl_->ownsTarget) delete impl_->target;
}

bool GZipDataWriteStream::openForWrite() {
    Impl& s = *impl_;
    if (s.open) return true;
    if (s.target == nullptr || !s.target->openForWrite() || !s.zlib.initDeflateGzip(s.level)) return false;
    s.open = true;
    s.failed = false;
    s.taken = s.produced = s.pending = 0;
    return true;
}

bool GZipDataWriteStream::closeForWrite() {
    Impl& s = *impl_;
    if (!s.open) return !s.failed;
    s.open = false;
    s.zlib.get()->next_in = nullptr;
    s.zlib.get()->avail_in = 0;
    if (!s.failed && !s.run(Z_FINISH)) s.failed = true;
    s.zlib.end();
    if (!s.target->closeForWrite()) s.failed = true;
    return !s.failed;
}

bool GZipDataWriteStream::canWrite() const {
    return impl_->open && !impl_->failed;
}

u64 GZipDataWriteStream::write(const void* data, u64 count) {
    Impl& s = *impl_;
    if (count == 0) return 0;
    if (!canWrite()) {
        s.failed = true;
        return 0;
    }
    z_stream* z = s.zlib.get();
    const auto* in = static_cast<const u8*>(data);
    u64 done = 0;
    while (done < count) {
        const u64 chunk = std::min<u64>(count - done, UINT_MAX);
        z->next_in = const_cast<Bytef*>(in + done);
        z->avail_in = static_cast<uInt>(chunk);
        if (!s.run(Z_NO_FLUSH)) {
            s.failed = true;
            return done;
        }
        done += chunk;
    }
    s.taken += count;
    return count;
}

u64 GZipDataWriteStream::seek(i64 offset, u32 origin) {
    Impl& s = *impl_;
    u64 target = 0;
    const bool stays = seekTarget(offset, origin, s.taken, s.taken, target) && target == s.taken;
    if (!stays) s.failed = true;
    return s.taken;
}

u64 GZipDataWriteStream::position() const {
    return impl_->taken;
}
bool GZipDataWriteStream::failed() const {
    return impl_->failed;
}
u64 GZipDataWriteStream::estimateCompressedSize() const {
    return impl_->produced;
}
u64 GZipDataWriteStream::bytesWritten() const {
    return impl_->taken;
}

}  // namespace quellmar::stratolattice::core
