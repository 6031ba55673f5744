#include <stratolattice/core/gzip_stream.h>

#include "core/crc32.h"
#include "core/deflate_estimate.h"
#include "core/destructor_step.h"
#include "core/seek_target.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace quellmar::stratolattice::core {

namespace {

// The member header: deflate, no name, no time, no extra flags, written on Unix.
constexpr u8 kGzipHeader[10] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};

// The deflater's level for each level of the stream: 1 to 3 its fastest, 6 to 9 its smallest, and -1 (the
// default) the same as 6. Its level 0 is left out: it codes every block with one fixed table, which makes
// data that does not compress a fifth larger, where the others store such a block. Level 0 has no deflater
// (kStored), any other level none either (kUnknown).
constexpr int kStored = -1;
constexpr int kUnknown = -2;
int deflaterLevel(int level) {
    static constexpr int kLevels[] = {3, kStored, 1, 1, 1, 2, 2, 3, 3, 3, 3};
    return level >= -1 && level <= 9 ? kLevels[level + 1] : kUnknown;
}

// The working memory that each deflater level needs beside the stream. Its room for
// 16 Ki tokens ends a block, with codes of its own, every few tens of kilobytes: on geometry arrays that
// packs smaller than a larger room does, and the compressed size, by which geometry packs are cut, keeps
// close behind the input.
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

// A stored block holds at most this many bytes after its five bytes of header.
constexpr u64 kStoredBlock = 65535;

void putLittleEndian(u8* at, u64 value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<u8>(value >> (8 * i));
}

}  // namespace

struct GZipDataWriteStream::Impl {
    IDataWriteStream* target;
    bool ownsTarget;
    int level;                               // the deflater's, or kStored, or kUnknown
    std::unique_ptr<isal_zstream> deflater;  // made at the first open, reused by later ones
    std::vector<u8> levelBuffer;
    DeflateEstimate firstBlock;  // the input taken before the first block is out
    std::vector<u8> block;       // stored level: the bytes of the block being gathered
    ChecksumCRC32 crc;           // stored level: the CRC of the bytes taken
    std::vector<u8> out;
    bool open = false;
    bool failed = false;
    u64 taken = 0;     // uncompressed bytes
    u64 produced = 0;  // compressed bytes, handed to the target or waiting in `out`
    u64 pending = 0;   // compressed bytes waiting in `out`

    bool stored() const { return level == kStored; }
    void start() {
        std::memcpy(out.data(), kGzipHeader, sizeof kGzipHeader);
        pending = produced = sizeof kGzipHeader;
        if (stored()) {
            block.clear();
            block.reserve(kStoredBlock);
            crc.reset();
            return;
        }
        if (!deflater) deflater = std::make_unique<isal_zstream>();
        levelBuffer.resize(levelBufferSize(level));
        isal_zstream* z = deflater.get();
        isal_deflate_init(z);
        z->level = static_cast<u32>(level);
        z->level_buf = levelBuffer.empty() ? nullptr : levelBuffer.data();
        z->level_buf_size = static_cast<u32>(levelBuffer.size());
        z->gzip_flag = IGZIP_GZIP_NO_HDR;  // the header is ours; the deflater adds the trailer
        z->flush = NO_FLUSH;
        firstBlock.reset();
    }

    // Input after which the first block is still not out goes through the quicker pass as well.
    bool take(u8* data, u64 count) {
        if (!(stored() ? store(data, count) : deflate(data, count))) return false;
        taken += count;
        if (beforeFirstBlock()) firstBlock.add(data, count);
        return true;
    }
    bool finish() {
        if (stored()) return finishStored();
        deflater->next_in = nullptr;
        deflater->avail_in = 0;
        return run(true);
    }

    // The input taken whose compressed bytes are not out yet. The deflater keeps its tokens until a block
    // is full, and the start of that block is the end of what is out.
    u64 waiting() const {
        if (stored()) return block.size();
        const isal_zstate& state = deflater->internal_state;
        return static_cast<u32>(deflater->total_in - state.block_next);  // both count modulo 2^32
    }
    // Whether the deflater keeps tokens and has not yet let a block of them out. At 16 Ki tokens a block can
    // hold the whole of a small stream.
    bool beforeFirstBlock() const { return !stored() && taken == waiting(); }
    // The bytes out so far and the waiting input at the ratio of what is out; before the first block, a
    // quicker pass over the input tells its size instead.
    u64 estimate() const {
        if (!open) return produced;
        if (beforeFirstBlock()) return produced + firstBlock.bytes();
        const u64 rest = waiting();
        const u64 done = taken - rest;
        if (done == 0) return produced + rest;
        const double ratio = static_cast<double>(produced - sizeof kGzipHeader) / static_cast<double>(done);
        return produced + static_cast<u64>(static_cast<double>(rest) * ratio);
    }

    bool deflate(u8* data, u64 count) {
        isal_zstream* z = deflater.get();
        for (u64 done = 0; done < count;) {
            const u64 chunk = std::min<u64>(count - done, u64(1) << 30);
            z->next_in = data + done;
            z->avail_in = static_cast<u32>(chunk);
            if (!run(false)) return false;
            done += chunk;
        }
        return true;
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

    // Gathers the input into stored blocks of the largest size.
    bool store(const u8* data, u64 count) {
        crc.update(data, count);
        while (count != 0) {
            const u64 n = std::min(count, kStoredBlock - block.size());
            block.insert(block.end(), data, data + n);
            data += n;
            count -= n;
            if (block.size() == kStoredBlock && !putStoredBlock(false)) return false;
        }
        return true;
    }
    // The last block, which may be empty, and the trailer: the CRC and the length modulo 2^32.
    bool finishStored() {
        if (!putStoredBlock(true)) return false;
        u8 trailer[8];
        putLittleEndian(trailer, crc.getChecksum(), 4);
        putLittleEndian(trailer + 4, taken, 4);
        return put(trailer, sizeof trailer) && send();
    }
    bool putStoredBlock(bool last) {
        u8 header[5] = {static_cast<u8>(last ? 1 : 0)};
        putLittleEndian(header + 1, block.size(), 2);
        putLittleEndian(header + 3, ~block.size() & 0xFFFF, 2);
        const bool ok = put(header, sizeof header) && put(block.data(), block.size());
        block.clear();
        return ok;
    }
    // Appends bytes to the output, handing each full block to the target.
    bool put(const u8* data, u64 count) {
        while (count != 0) {
            const u64 n = std::min(count, out.size() - pending);
            std::memcpy(out.data() + pending, data, n);
            pending += n;
            produced += n;
            data += n;
            count -= n;
            if (pending == out.size() && !send()) return false;
        }
        return true;
    }

    bool send() {
        const bool ok = pending == 0 || target->writeExact(out.data(), pending);
        pending = 0;
        return ok;
    }
};

GZipDataWriteStream::GZipDataWriteStream(IDataWriteStream* target, u64 bufferSize, bool ownsTarget, int level) try
    : impl_(std::make_unique<Impl>()) {
    impl_->target = target;
    impl_->ownsTarget = ownsTarget;
    impl_->level = deflaterLevel(level);
    impl_->out.resize(std::clamp<u64>(bufferSize, 1024, u64(1) << 24));
} catch (...) {
    if (ownsTarget) delete target;
}

GZipDataWriteStream::~GZipDataWriteStream() {
    if (impl_->open) destructorStep([this] { closeForWrite(); });
    if (impl_->ownsTarget) delete impl_->target;
}

bool GZipDataWriteStream::openForWrite() {
    Impl& s = *impl_;
    if (s.open) return true;
    // An unknown level fails before the target is touched.
    if (s.target == nullptr || s.level == kUnknown || !s.target->openForWrite()) return false;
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
    if (!s.failed && !s.finish()) s.failed = true;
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
    // The deflater only reads the input.
    if (!s.take(static_cast<u8*>(const_cast<void*>(data)), count)) {
        s.failed = true;
        return 0;
    }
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
    return impl_->estimate();
}
u64 GZipDataWriteStream::bytesWritten() const {
    return impl_->taken;
}

}  // namespace quellmar::stratolattice::core
