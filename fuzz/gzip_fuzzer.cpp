// Reads any bytes as gzip data, forwards in pieces and then after seeks in every direction, and checks that
// the bytes found again are those read first. Then writes the same bytes through the gzip write stream and
// reads them back, which must give them unchanged. The first byte picks the level and the buffer sizes.

#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/memory_stream.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace quellmar::stratolattice;

namespace {

// Damaged data may inflate to far more than its size; reading stops well past what a sound input here holds.
constexpr u64 kReadLimit = 16u << 20;

std::vector<u8> readToEnd(core::IDataReadStream& stream, u64 piece) {
    std::vector<u8> out;
    std::vector<u8> chunk(piece);
    for (u64 n; out.size() < kReadLimit && (n = stream.read(chunk.data(), chunk.size())) != 0;)
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<long>(n));
    return out;
}

// Reads `count` bytes at `at` after a seek and compares them with `expected`, the bytes read in order.
void checkAt(core::GZipDataReadStream& in, const std::vector<u8>& expected, u64 at, u64 count) {
    if (in.seek(static_cast<i64>(at), core::SeekStart) != at) {
        if (at <= expected.size() && !in.failed()) __builtin_trap();  // a place inside the data was refused
        return;
    }
    std::vector<u8> got(count);
    const u64 n = in.read(got.data(), count);
    if (n > count || at + n > expected.size()) __builtin_trap();
    if (n != 0 && !in.failed() && std::memcmp(got.data(), expected.data() + at, n) != 0) __builtin_trap();
}

void readAsGzip(const std::vector<u8>& bytes, u64 inputSize, u64 windowSize, u64 piece) {
    core::MemDataReadStream source(bytes.data(), bytes.size());
    core::GZipDataReadStream in(&source, inputSize, windowSize, false);
    if (!in.openForRead()) return;
    const std::vector<u8> first = readToEnd(in, piece);
    const bool whole = !in.failed() && first.size() < kReadLimit;
    if (whole) {
        const u64 end = in.seek(0, core::SeekEnd);
        if (end != first.size()) __builtin_trap();
        const u64 size = first.size();
        for (u64 at : {size / 2, u64(0), size - std::min<u64>(size, 100), size, size / 3})
            checkAt(in, first, at, std::min<u64>(size, 300));
        if (in.seek(1, core::SeekEnd) != 0 || in.position() > size) __builtin_trap();
    } else {
        in.seek(static_cast<i64>(first.size() / 2), core::SeekStart);
        in.seek(-1, core::SeekCurrent);
    }
    in.closeForRead();
    // Opened again, the stream starts over and finds the same bytes.
    if (!in.openForRead()) return;
    const std::vector<u8> again = readToEnd(in, piece + 7);
    if (whole && (again != first || in.failed())) __builtin_trap();
    in.closeForRead();
}

void roundTrip(const std::vector<u8>& bytes, int level, u64 bufferSize, u64 piece) {
    core::MemDataWriteStream sink;
    core::GZipDataWriteStream out(&sink, bufferSize, false, level);
    if (!out.openForWrite()) __builtin_trap();
    for (u64 at = 0; at < bytes.size(); at += piece) {
        const u64 n = std::min<u64>(piece, bytes.size() - at);
        if (out.write(bytes.data() + at, n) != n) __builtin_trap();
    }
    if (!out.closeForWrite() || out.estimateCompressedSize() != sink.bytes().size() ||
        out.bytesWritten() != bytes.size())
        __builtin_trap();
    core::MemDataReadStream source(sink.bytes().data(), sink.bytes().size());
    core::GZipDataReadStream in(&source, 1024, 1024, false);
    if (!in.openForRead() || readToEnd(in, 4096) != bytes || in.failed()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const u8 options = data[0];
    const std::vector<u8> bytes(data + 1, data + size);
    const u64 sizes[] = {1024, 4096, 16384, 65536};
    const u64 pieces[] = {1, 100, 4096, 70000};
    const int levels[] = {0, 1, 4, -1};  // stored, the fastest, a middle one and the default
    readAsGzip(bytes, sizes[options & 3], sizes[(options >> 2) & 3], pieces[(options >> 4) & 3]);
    roundTrip(bytes, levels[(options >> 6) & 3], sizes[(options >> 2) & 3], pieces[(options >> 4) & 3]);
    return 0;
}
