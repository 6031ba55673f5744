#include <stratolattice/core/gzip_stream.h>

#include "core/inflate_budget.h"
#include "core/seek_target.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace quellmar::stratolattice::core {

namespace {

// A member starts with ID1, ID2, CM and FLG; FLG's top three bits are reserved and must be zero.
constexpr u32 kFlagsAt = 3;
constexpr u8 kReservedFlags = 0xE0;

}  // namespace

// Until the first seek the stream reads forwards through one fixed window. A seek switches it to keeping what
// it inflates from the window on, up to `keepLimit` bytes; past that it lets go of the older half, and a seek
// before the bytes it keeps inflates once more from the start.
struct GZipDataReadStream::Impl {
    IDataReadStream* source;
    bool ownsSource;
    std::vector<u8> input;
    u64 windowSize;
    std::unique_ptr<inflate_state> inflater;  // made at the first start, reused by later ones
    bool open = false;
    bool failed = false;
    bool ended = false;     // the last member and its trailer were read
    bool atMember = false;  // the next input begins a member, whose header is not yet checked
    u64 members = 0;        // members begun since the start
    bool keeping = false;   // `data` grows up to `keepLimit` instead of being replaced
    u64 keepLimit = 0;      // set at the first seek, from the source's size
    std::vector<u8> data;   // uncompressed bytes [dataStart, dataStart + data.size())
    u64 dataStart = 0;
    u64 position = 0;
    u64 sourceStart = 0;  // where the data starts in the source, taken at the first open
    bool started = false;

    u64 produced() const { return dataStart + data.size(); }
    bool start();
    // Inflates at most `capacity` bytes into `out`; the count made (0 at the end or on a failure).
    u64 inflateInto(u8* out, u64 capacity);
    // Moves the unread input to the front and reads until `count` bytes are there or the source ends; false
    // when the source fails.
    bool fillInput(u32 count);
    // Checks the header's start and readies the inflater for the member; false at the end or on a failure.
    bool beginMember();
    // Adds the next bytes to `data` (replacing the window unless keeping); false when none came.
    bool more();
    u64 fromData(u8* out, u64 count);
    bool inflateUpTo(u64 target);
    // Inflates until `data` reaches `target`, from the start again when the bytes before it are gone; false
    // when the data ends or fails first. A failure stays: nothing starts over after it.
    bool reach(u64 target);
    // Switches to keeping; the first time, takes the limit from the source's size.
    void beginKeeping();
};

bool GZipDataReadStream::Impl::start() {
    data.clear();
    dataStart = position = 0;
    ended = failed = false;
    atMember = true;
    members = 0;
    if (!inflater) inflater = std::make_unique<inflate_state>();
    isal_inflate_init(inflater.get());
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
        if (atMember) {
            if (!beginMember()) break;
        } else if (hungry) {
            if (z->avail_in != 0) {
                failed = true;  // the inflater takes nothing more and gives nothing
                break;
            }
            if (!fillInput(1)) break;
            if (z->avail_in == 0) {
                failed = true;  // the data stops before the member's end
                break;
            }
        }
        const int rc = isal_inflate(z);
        if (rc != ISAL_DECOMP_OK && rc != ISAL_END_INPUT && rc != ISAL_OUT_OVERFLOW) {
            failed = true;  // damaged data, or a CRC or length that does not match the trailer
            break;
        }
        atMember = z->block_state == ISAL_BLOCK_FINISH;
        hungry = !atMember && z->avail_out > 0;
    }
    return static_cast<u64>(z->next_out - out);
}

bool GZipDataReadStream::Impl::fillInput(u32 count) {
    inflate_state* z = inflater.get();
    std::memmove(input.data(), z->next_in, z->avail_in);
    z->next_in = input.data();
    while (z->avail_in < count) {
        const u64 n = source->read(input.data() + z->avail_in, input.size() - z->avail_in);
        if (source->failed()) {
            failed = true;
            return false;
        }
        if (n == 0) break;
        z->avail_in += static_cast<u32>(n);
    }
    return true;
}

bool GZipDataReadStream::Impl::beginMember() {
    inflate_state* z = inflater.get();
    if (!fillInput(kFlagsAt + 1)) return false;
    if (z->avail_in == 0 && members > 0) {
        ended = true;  // the source ends where a member ended
        return false;
    }
    if (z->avail_in <= kFlagsAt || (z->next_in[kFlagsAt] & kReservedFlags) != 0) {
        failed = true;  // no data, a cut header, bytes that are not a member, or flags from a later format
        return false;
    }
    u8* const in = z->next_in;
    const u32 left = z->avail_in;
    u8* const outAt = z->next_out;
    const u32 room = z->avail_out;
    isal_inflate_reset(z);
    z->crc_flag = ISAL_GZIP;  // reads the header, checks the trailer's CRC and length
    z->next_in = in;
    z->avail_in = left;
    z->next_out = outAt;
    z->avail_out = room;
    atMember = false;
    ++members;
    return true;
}

bool GZipDataReadStream::Impl::more() {
    if (!keeping) {
        dataStart += data.size();
        data.resize(windowSize);
        data.resize(inflateInto(data.data(), windowSize));
        return !data.empty();
    }
    const u64 chunk = std::max<u64>(windowSize, 65536);
    if (data.size() + chunk > keepLimit) {
        const u64 dropped = data.size() / 2;
        data.erase(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(dropped));
        dataStart += dropped;
    }
    const u64 old = data.size();
    reserveWithin(data, old + chunk, keepLimit);
    data.resize(old + chunk);
    data.resize(old + inflateInto(data.data() + old, chunk));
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

bool GZipDataReadStream::Impl::reach(u64 target) {
    if (target < dataStart && (failed || !start())) return false;
    return inflateUpTo(target);
}

void GZipDataReadStream::Impl::beginKeeping() {
    keeping = true;
    if (keepLimit != 0) return;
    const u64 at = source->position();
    const u64 end = source->seek(0, SeekEnd);
    if (source->seek(static_cast<i64>(at), SeekStart) != at) failed = true;
    keepLimit = inflateBudget(end > sourceStart ? end - sourceStart : 0);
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
    if (s.position < s.dataStart) {
        const u64 at = s.position;
        if (!s.reach(at)) return 0;
        s.position = at;
    }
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
    if (!s.keeping) s.beginKeeping();
    if (origin == SeekEnd) s.inflateUpTo(UINT64_MAX);
    u64 target = 0;
    if (!seekTarget(offset, origin, s.position, s.produced(), target) || !s.reach(target)) return 0;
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
