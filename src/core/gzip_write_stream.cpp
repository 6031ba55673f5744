#include <stratolattice/core/gzip_stream.h>

#include "core/seek_target.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace quellmar::stratolattice::core {

namespace {

// The member header: deflate, no name, no time, no extra flags, written on Unix.
constexpr u8 kGzipHeader[10] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};

// The working memory that each level needs beside the stream (level 0 needs none). Its room for 16 Ki
// tokens ends a block, with codes of its own, every few tens of kilobytes: on geometry arrays that packs
// smaller than a larger room does, and the compressed size, by which geometry packs are cut, keeps close
// behind the input.
u32 levelBufferSize(int level) {
    switch (level) {
        case 1:
            return ISAL_DEF_LVL1_SMALL;
        case 2:
            return ISAL_DEF_LVL2_SMALL;
        case 3:
            return ISAL_DEF_LVL3_SMALL;
        default:
            return 0;
    }
}

}  // namespace

struct GZipDataWriteStream::Impl {
    IDataWriteStream* target;
    bool ownsTarget;
    int level;
    std::unique_ptr<isal_zstream> deflater;  // made at the first open, reused by later ones
    std::vector<u8> levelBuffer;
    std::vector<u8> out;
    bool open = false;
    bool failed = false;
    u64 taken = 0;     // uncompressed bytes
    u64 produced = 0;  // compressed bytes, handed to the target or waiting in `out`
    u64 pending = 0;   // compressed bytes waiting in `out`

    bool knownLevel() const { return level >= ISAL_DEF_MIN_LEVEL && level <= ISAL_DEF_MAX_LEVEL; }
    void start() {
        if (!deflater) deflater = std::make_unique<isal_zstream>();
        levelBuffer.resize(levelBufferSize(level));
        isal_zstream* z = deflater.get();
        isal_deflate_init(z);
        z->level = static_cast<u32>(level);
        z->level_buf = levelBuffer.empty() ? nullptr : levelBuffer.data();
        z->level_buf_size = static_cast<u32>(levelBuffer.size());
        z->gzip_flag = IGZIP_GZIP_NO_HDR;  // the header is ours; the deflater adds the trailer
        z->flush = NO_FLUSH;
        std::memcpy(out.data(), kGzipHeader, sizeof kGzipHeader);
        pending = produced = sizeof kGzipHeader;
    }

    // Runs the deflater over the input set in the stream until it needs more input (or, finishing, until
    // the member's trailer is out). The target receives whole output blocks, and the rest when finishing.
    bool run(bool finish) {
        isal_zstream* z = deflater.get();
        z->end_of_stream = finish ? 1 : 0;
        for (;;) {
            z->next_out = out.data() + pending;
            z->avail_out = static_cast<u32>(out.size() - pending);
            const int rc = isal_deflate(z);
            const u64 n = out.size() - pending - z->avail_out;
            pending += n;
            produced += n;
            if (rc != COMP_OK) return false;
            const bool done = finish ? z->internal_state.state == ZSTATE_END : z->avail_in == 0;
            if ((pending == out.size() || (done && finish)) && !send()) return false;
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
    // An unknown level fails before the target is touched.
    if (s.target == nullptr || !s.knownLevel() || !s.target->openForWrite()) return false;
    s.start();
    s.open = true;
    s.failed = false;
    s.taken = 0;
    return true;
}

bool GZipDataWriteStream::closeForWrite() {
    Impl& s = *impl_;
    if (!s.open) return !s.failed;
    s.open = false;
    s.deflater->next_in = nullptr;
    s.deflater->avail_in = 0;
    if (!s.failed && !s.run(true)) s.failed = true;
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
    isal_zstream* z = s.deflater.get();
    auto* in = static_cast<u8*>(const_cast<void*>(data));  // the deflater only reads it
    u64 done = 0;
    while (done < count) {
        const u64 chunk = std::min<u64>(count - done, u64(1) << 30);
        z->next_in = in + done;
        z->avail_in = static_cast<u32>(chunk);
        if (!s.run(false)) {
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
