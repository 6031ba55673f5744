#include <stratolattice/core/gzip_stream.h>

#include "core/seek_target.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace quellmar::stratolattice::core {

// Until the first seek the stream reads forwards through one fixed window. A seek switches it to keeping
// every byte it inflates from the start, so later seeks in either direction inflate nothing twice.
struct GZipDataReadStream::Impl {
    IDataReadStream* source;
    bool ownsSource;
    std::vector<u8> input;
    u64 windowSize;
    std::unique_ptr<inflate_state> inflater;  // made at the first start, reused by later ones
    bool open = false;
    bool failed = false;
    bool ended = false;    // the last member and its trailer were read
    bool keeping = false;  // `data` holds every byte from the start
    std::vector<u8> data;  // uncompressed bytes [dataStart, dataStart + data.size())
    u64 dataStart = 0;
    u64 position = 0;
    u64 sourceStart = 0;  // where the data starts in the source, taken at the first open
    bool started = false;

    u64 produced() const { return dataStart + data.size(); }
    bool start();
    // Inflates at most `capacity` bytes into `out`; the count made (0 at the end or on a failure).
    u64 inflateInto(u8* out, u64 capacity);
    // Called where a member ends: starts the next one when more data follows, else ends the data.
    void nextMember();
    // Adds the next bytes to `data` (replacing the window unless keeping); false when none came.
    bool more();
    u64 fromData(u8* out, u64 count);
    bool inflateUpTo(u64 target);
};

bool GZipDataReadStream::Impl::start() {
    data.clear();
    dataStart = position = 0;
    ended = failed = false;
    if (!inflater) inflater = std::make_unique<inflate_state>();
    isal_inflate_init(inflater.get());
    inflater->crc_flag = ISAL_GZIP;  // reads the header, checks the trailer's CRC and length
    if (source->seek(static_cast<i64>(sourceStart), SeekStart) != sourceStart) {
        failed = true;
        return false;
    }
    inflater->next_in = input.data();
    inflater->avail_in = 0;
    return true;
}

u64 GZipDataReadStream::Impl::inflateInto(u8* out, u64 capacity) {
    inflate_state* z = inflater.get();
    z->next_out = out;
    z->avail_out = static_cast<u32>(std::min<u64>(capacity, u64(1) << 30));
    // The inflater returns when its input is used up or its output is full, and may still hold inflated
    // bytes of its own when the output was full; so the source is read only once a call left room unused.
    bool hungry = false;
    while (z->avail_out > 0 && !ended && !failed) {
        if (hungry) {
            if (z->avail_in != 0) {
                failed = true;  // the inflater takes nothing more and gives nothing
                break;
            }
            const u64 n = source->read(input.data(), input.size());
            if (n == 0 || source->failed()) {
                failed = true;  // the data stops before the member's end
                break;
            }
            z->next_in = input.data();
            z->avail_in = static_cast<u32>(n);
        }
        const int rc = isal_inflate(z);
        if (rc != ISAL_DECOMP_OK && rc != ISAL_END_INPUT && rc != ISAL_OUT_OVERFLOW) {
            failed = true;  // damaged data, or a CRC or length that does not match the trailer
            break;
        }
        if (z->block_state == ISAL_BLOCK_FINISH)
            nextMember();
        else
            hungry = z->avail_out > 0;
    }
    return static_cast<u64>(z->next_out - out);
}

void GZipDataReadStream::Impl::nextMember() {
    inflate_state* z = inflater.get();
    u8 next = 0;
    if (z->avail_in == 0 && source->read(&next, 1) == 1) {
        input[0] = next;
        z->next_in = input.data();
        z->avail_in = 1;
    }
    if (z->avail_in == 0) {
        ended = !source->failed();
        failed = source->failed();
        return;
    }
    u8* const in = z->next_in;
    const u32 left = z->avail_in;
    u8* const outAt = z->next_out;
    const u32 room = z->avail_out;
    isal_inflate_reset(z);
    z->crc_flag = ISAL_GZIP;
    z->next_in = in;
    z->avail_in = left;
    z->next_out = outAt;
    z->avail_out = room;
}

bool GZipDataReadStream::Impl::more() {
    if (!keeping) {
        dataStart += data.size();
        data.resize(windowSize);
        data.resize(inflateInto(data.data(), windowSize));
        return !data.empty();
    }
    const u64 old = data.size();
    data.resize(old + std::max<u64>(windowSize, 65536));
    data.resize(old + inflateInto(data.data() + old, data.size() - old));
    return data.size() > old;
}

u64 GZipDataReadStream::Impl::fromData(u8* out, u64 count) {
    if (position < dataStart || position >= produced()) return 0;
    const u64 n = std::min(count, produced() - position);
    std::memcpy(out, data.data() + (position - dataStart), n);
    position += n;
    return n;
}

bool GZipDataReadStream::Impl::inflateUpTo(u64 target) {
    while (produced() < target && more()) {
    }
    return produced() >= target;
}

GZipDataReadStream::GZipDataReadStream(IDataReadStream* source, u64 inputBufferSize, u64 outputBufferSize,
                                       bool ownsSource)
    : impl_(std::make_unique<Impl>()) {
    impl_->source = source;
    impl_->ownsSource = ownsSource;
    impl_->input.resize(std::clamp<u64>(inputBufferSize, 1024, u64(1) << 24));
    impl_->windowSize = std::clamp<u64>(outputBufferSize, 1024, u64(1) << 24);
}

GZipDataReadStream::~GZipDataReadStream() {
    if (impl_->open) closeForRead();
    if (impl_->ownsSource) delete impl_->source;
}

bool GZipDataReadStream::openForRead() {
    Impl& s = *impl_;
    if (s.open) return true;
    if (s.source == nullptr || !s.source->openForRead()) return false;
    if (!s.started) s.sourceStart = s.source->position();
    s.started = true;
    s.keeping = false;
    s.open = s.start();
    return s.open;
}

bool GZipDataReadStream::closeForRead() {
    Impl& s = *impl_;
    s.open = false;
    s.data = {};
    s.dataStart = s.position = 0;
    return !s.ownsSource || s.source == nullptr || s.source->closeForRead();
}

bool GZipDataReadStream::canRead() const {
    const Impl& s = *impl_;
    return s.open && (s.position < s.produced() || (!s.ended && !s.failed));
}

u64 GZipDataReadStream::read(void* buffer, u64 count) {
    Impl& s = *impl_;
    if (!s.open) return 0;
    auto* out = static_cast<u8*>(buffer);
    u64 done = s.fromData(out, count);
    while (done < count) {
        if (!s.keeping && s.position == s.produced() && count - done >= s.windowSize) {
            // A large read inflates straight into the caller's buffer.
            s.dataStart += s.data.size();
            s.data.clear();
            const u64 n = s.inflateInto(out + done, count - done);
            s.dataStart += n;
            s.position += n;
            done += n;
            if (n == 0) break;
            continue;
        }
        if (!s.more()) break;
        done += s.fromData(out + done, count - done);
    }
    return done;
}

u64 GZipDataReadStream::seek(i64 offset, u32 origin) {
    Impl& s = *impl_;
    if (!s.open) return 0;
    if (origin == SeekCurrent && offset == 0) return s.position;  // only asks where the stream is
    if (!s.keeping) {
        // Keep from here on; the bytes before the window are gone, so inflation starts over when needed.
        s.keeping = true;
        if (s.dataStart != 0) {
            const u64 at = s.position;
            if (!s.start()) return 0;
            s.keeping = true;
            s.position = at;
        }
    }
    if (origin == SeekEnd) s.inflateUpTo(UINT64_MAX);
    u64 target = 0;
    if (!seekTarget(offset, origin, s.position, s.produced(), target) || !s.inflateUpTo(target)) return 0;
    s.position = target;
    return target;
}

u64 GZipDataReadStream::position() const {
    return impl_->position;
}
bool GZipDataReadStream::failed() const {
    return impl_->failed;
}

}  // namespace quellmar::stratolattice::core
