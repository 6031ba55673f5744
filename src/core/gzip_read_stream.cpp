#include <stratolattice/core/gzip_stream.h>

#include "core/destructor_step.h"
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

// A restart point holds a whole inflater state, so the points beyond the kept bytes stay few: when there would
// be more, the spacing doubles and every other point goes.
constexpr u64 kMostPoints = 128;
constexpr u64 kFirstSpacing = u64(1) << 20;
constexpr u64 kLeastChunk = u64(1) << 16;

// Empties `bytes` and gives back its room, which neither clear() nor assigning {} does.
template <class T>
void release(std::vector<T>& bytes) {
    std::vector<T>().swap(bytes);
}

}  // namespace

// Until the first seek the stream reads forwards through one fixed window. A seek switches it to keeping what
// it inflates from the window on, up to `keepLimit` bytes; a seek before them lets them go and keeps from the
// start instead. Bytes past the most that it keeps are inflated into a window of their own from the nearest
// restart point before them.
struct GZipDataReadStream::Impl {
    // Where inflation stood at an uncompressed offset: the inflater's state (which points only at the input
    // and the output, both given anew at each call, and holds the member's history and the bits it took),
    // the source offset of the next byte that it has not taken, and the member it is in.
    struct Point {
        std::unique_ptr<inflate_state> state;
        u64 at = 0;
        u64 input = 0;  // from the data's start in the source
        u64 members = 0;
        bool atMember = false;
    };

    IDataReadStream* source;
    bool ownsSource;
    std::vector<u8> input;
    u64 windowSize;
    std::unique_ptr<inflate_state> inflater;  // made at the first start, reused by later ones
    bool open = false;
    bool failed = false;
    bool ended = false;     // the inflater read the last member and its trailer
    bool atMember = false;  // the next input begins a member, whose header is not yet checked
    u64 members = 0;        // members begun since the start
    u64 inflated = 0;       // the uncompressed offset of the inflater's next byte
    u64 consumed = 0;       // the source's bytes read since the data's start
    bool lengthKnown = false;
    u64 length = 0;        // the uncompressed size, once the inflater reached the end
    bool keeping = false;  // `data` grows up to `keepLimit` instead of being replaced
    u64 keepLimit = 0;     // set at the first seek, from the source's size
    std::vector<u8> data;  // uncompressed bytes [dataStart, dataStart + data.size()): the window, or the kept
    u64 dataStart = 0;
    u64 position = 0;
    u64 sourceStart = 0;  // where the data starts in the source, taken at the first open
    bool started = false;
    // While keeping: bytes past the kept ones, the restart points in order of offset, one every `spacing`
    // bytes past what the kept bytes may take, and the point where the kept bytes end once they are full.
    std::vector<u8> spare;
    u64 spareStart = 0;
    u64 spareLength = 0;
    std::vector<Point> points;
    u64 spacing = kFirstSpacing;
    Point edge;
    bool edgeSaved = false;

    u64 produced() const { return dataStart + data.size(); }
    bool kept(u64 at) const { return at >= dataStart && at < produced(); }
    bool spared(u64 at) const { return at >= spareStart && at < spareStart + spareLength; }
    bool keptCanGrow() const { return data.size() < keepLimit && !(lengthKnown && produced() >= length); }
    bool start();
    // Brings the inflater and the source back to the data's start; false when the source cannot go there.
    bool rewind();
    // Inflates at most `capacity` bytes into `out`; the count made (0 at the end or on a failure).
    u64 inflateInto(u8* out, u64 capacity);
    // Moves the unread input to the front and reads until `count` bytes are there or the source ends; false
    // when the source fails.
    bool fillInput(u32 count);
    // Checks the header's start and readies the inflater for the member; false at the end or on a failure.
    bool beginMember();
    // Replaces the window with the next bytes; false when none came.
    bool more();
    u64 fromData(u8* out, u64 count);
    // Switches to keeping; the first time, takes the limit from the source's size.
    void beginKeeping();

    // Keeping. Whether the data reaches `at` (its end included), inflating as far as it takes.
    bool reaches(u64 at);
    // Readies the byte at `at`: kept, in the spare window, or next from the inflater. False when the data
    // ends or fails before it.
    bool locate(u64 at);
    // Lets go of the kept bytes and keeps from the data's start on; false when the source cannot go there.
    bool keepFromStart();
    // Adds the next bytes to the kept ones, from where they end (where the inflater stands while they can
    // grow); false when none came.
    bool growKept();
    // Brings the inflater to `at`, past what the kept bytes take, from the nearest point before it when that
    // is nearer than where the inflater stands; false when the data ends or fails before.
    bool bringTo(u64 at);
    // Replaces the spare window with at most `most` bytes from where the inflater stands, stopping where a
    // point is due and recording it there; false when none came.
    bool refillSpare(u64 most);
    void markIfDue();
    void mark(Point& point);
    bool resume(const Point& point);
    u64 readKeeping(u8* out, u64 count);
};

bool GZipDataReadStream::Impl::start() {
    data.clear();
    dataStart = position = 0;
    lengthKnown = false;
    failed = false;
    release(spare);
    spareStart = spareLength = 0;
    points.clear();
    spacing = kFirstSpacing;
    edgeSaved = false;
    return rewind();
}

bool GZipDataReadStream::Impl::rewind() {
    ended = false;
    atMember = true;
    members = inflated = consumed = 0;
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
    const u64 made = static_cast<u64>(z->next_out - out);
    inflated += made;
    if (ended) {
        lengthKnown = true;
        length = inflated;
    }
    return made;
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
        consumed += n;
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
    dataStart += data.size();
    data.resize(windowSize);
    data.resize(inflateInto(data.data(), windowSize));
    return !data.empty();
}

u64 GZipDataReadStream::Impl::fromData(u8* out, u64 count) {
    if (position < dataStart || position >= produced()) return 0;
    const u64 n = std::min(count, produced() - position);
    std::memcpy(out, data.data() + (position - dataStart), n);
    position += n;
    return n;
}

void GZipDataReadStream::Impl::beginKeeping() {
    spare.resize(std::max(windowSize, kLeastChunk));
    keeping = true;
    if (keepLimit != 0) return;
    const u64 at = source->position();
    const u64 end = source->seek(0, SeekEnd);
    if (source->seek(static_cast<i64>(at), SeekStart) != at) failed = true;
    keepLimit = inflateBudget(end > sourceStart ? end - sourceStart : 0);
}

bool GZipDataReadStream::Impl::reaches(u64 at) {
    if ((at >= dataStart && at <= produced()) || (at >= spareStart && at <= spareStart + spareLength)) return true;
    return locate(at) || (lengthKnown && at <= length);
}

bool GZipDataReadStream::Impl::locate(u64 at) {
    if (kept(at) || spared(at)) return true;
    if (at < dataStart && !keepFromStart()) return false;
    while (keptCanGrow() && at >= produced()) {
        if (!growKept()) break;
    }
    return kept(at) || bringTo(at);
}

bool GZipDataReadStream::Impl::keepFromStart() {
    if (failed) return false;  // a failure stays: nothing starts over after it
    data.clear();
    dataStart = 0;
    edgeSaved = false;
    spareLength = 0;
    std::erase_if(points, [&](const Point& point) { return point.at < keepLimit; });
    return rewind();
}

bool GZipDataReadStream::Impl::growKept() {
    if (inflated != produced()) return false;
    const u64 old = data.size();
    const u64 chunk = std::min(std::max(windowSize, kLeastChunk), keepLimit - old);
    reserveWithin(data, old + chunk, keepLimit);
    data.resize(old + chunk);
    data.resize(old + inflateInto(data.data() + old, chunk));
    // From the end of the kept bytes on, the way leads through restart points.
    if (data.size() == keepLimit && !ended) {
        mark(edge);
        edgeSaved = true;
    }
    return data.size() > old;
}

bool GZipDataReadStream::Impl::bringTo(u64 at) {
    if (lengthKnown && at > length) return false;
    if (inflated != at) {
        const auto after = std::upper_bound(points.begin(), points.end(), at,
                                            [](u64 offset, const Point& point) { return offset < point.at; });
        const Point* nearest = after == points.begin() ? nullptr : &*(after - 1);
        if (edgeSaved && edge.at <= at && (nearest == nullptr || edge.at > nearest->at)) nearest = &edge;
        const u64 from = nearest != nullptr ? nearest->at : 0;
        if ((inflated > at || inflated < from) && !(nearest != nullptr ? resume(*nearest) : !failed && rewind())) {
            return false;
        }
    }
    spareLength = 0;
    while (inflated < at) {
        if (!refillSpare(at - inflated)) return false;
    }
    return true;
}

bool GZipDataReadStream::Impl::refillSpare(u64 most) {
    markIfDue();  // before the window changes, which a failed allocation leaves as it was
    const u64 next = (inflated / spacing + 1) * spacing;
    spareStart = inflated;
    spareLength = inflateInto(spare.data(), std::min({most, spare.size(), next - inflated}));
    return spareLength != 0;
}

void GZipDataReadStream::Impl::markIfDue() {
    if (inflated % spacing != 0 || inflated == 0 || ended) return;
    if (inflated >= dataStart && inflated < dataStart + keepLimit) return;  // the kept bytes hold it
    const auto after = std::upper_bound(points.begin(), points.end(), inflated,
                                        [](u64 offset, const Point& point) { return offset < point.at; });
    if (after != points.begin() && (after - 1)->at == inflated) return;
    // The state is made first, so that a point without one is never listed.
    auto state = std::make_unique<inflate_state>();
    Point& point = *points.emplace(after);
    point.state = std::move(state);
    mark(point);
    while (points.size() > kMostPoints) {
        spacing *= 2;
        std::erase_if(points, [&](const Point& point) { return point.at % spacing != 0; });
    }
}

void GZipDataReadStream::Impl::mark(Point& point) {
    if (!point.state) point.state = std::make_unique<inflate_state>();
    *point.state = *inflater;
    point.at = inflated;
    point.input = consumed - inflater->avail_in;
    point.members = members;
    point.atMember = atMember;
}

bool GZipDataReadStream::Impl::resume(const Point& point) {
    if (failed) return false;
    const u64 from = sourceStart + point.input;
    if (source->seek(static_cast<i64>(from), SeekStart) != from) {
        failed = true;
        return false;
    }
    *inflater = *point.state;
    inflater->next_in = input.data();
    inflater->avail_in = 0;
    consumed = point.input;
    inflated = point.at;
    members = point.members;
    atMember = point.atMember;
    ended = false;
    return true;
}

u64 GZipDataReadStream::Impl::readKeeping(u8* out, u64 count) {
    u64 done = 0;
    while (done < count && locate(position)) {
        const u8* from = nullptr;
        u64 available = 0;
        if (kept(position)) {
            from = data.data() + (position - dataStart);
            available = produced() - position;
        } else if (spared(position)) {
            from = spare.data() + (position - spareStart);
            available = spareStart + spareLength - position;
        } else {
            // The inflater stands at the position.
            if (!refillSpare(spare.size())) break;
            continue;
        }
        const u64 n = std::min(count - done, available);
        std::memcpy(out + done, from, n);
        position += n;
        done += n;
    }
    return done;
}

GZipDataReadStream::GZipDataReadStream(IDataReadStream* source, u64 inputBufferSize, u64 outputBufferSize,
                                       bool ownsSource) try
    : impl_(std::make_unique<Impl>()) {
    impl_->source = source;
    impl_->ownsSource = ownsSource;
    impl_->input.resize(std::clamp<u64>(inputBufferSize, 1024, u64(1) << 24));
    impl_->windowSize = std::clamp<u64>(outputBufferSize, 1024, u64(1) << 24);
} catch (...) {
    if (ownsSource) delete source;
}

GZipDataReadStream::~GZipDataReadStream() {
    if (impl_->open) destructorStep([this] { closeForRead(); });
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
    release(s.data);
    release(s.spare);
    release(s.points);
    s.edge.state.reset();
    s.edgeSaved = false;
    s.dataStart = s.position = 0;
    return !s.ownsSource || s.source == nullptr || s.source->closeForRead();
}

bool GZipDataReadStream::canRead() const {
    const Impl& s = *impl_;
    if (!s.open) return false;
    if (!s.keeping) return s.position < s.produced() || (!s.ended && !s.failed);
    return s.kept(s.position) || s.spared(s.position) || (!s.failed && !(s.lengthKnown && s.position >= s.length));
}

u64 GZipDataReadStream::read(void* buffer, u64 count) {
    Impl& s = *impl_;
    if (!s.open) return 0;
    auto* out = static_cast<u8*>(buffer);
    if (s.keeping) return s.readKeeping(out, count);
    u64 done = s.fromData(out, count);
    while (done < count) {
        if (s.position == s.produced() && count - done >= s.windowSize) {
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
    if (origin == SeekEnd) s.reaches(UINT64_MAX);
    const u64 end = s.lengthKnown ? s.length : std::max(s.produced(), s.inflated);
    u64 target = 0;
    if (!seekTarget(offset, origin, s.position, end, target) || !s.reaches(target)) return 0;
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
