/*
 * Times zlib and ISA-L's igzip on data held entirely in memory, with one deflating and one
 * inflating function for each library. A deflater passes a list of parts through a single stream
 * and trims the output vector to the bytes produced, so that vector can go straight to the
 * matching inflater. An inflater takes the output vector's size as the expected length and treats
 * any other length as a failure. The four timed functions set their vectors' sizes before the
 * clock starts and return -1.0 on failure; a separate untimed helper reads a gzip file whole.
 */
#include "zlib_floor.h"

#include "harness.h"

#include <memory>

#include <isa-l/igzip_lib.h>
#include <zlib.h>

namespace bench {

double deflateSeconds(const std::vector<std::span<const unsigned char>>& parts, int level, int windowBits, Bytes& out) {
    uLong total = 0;
    for (const auto& part : parts) total += part.size();
    // The slack of 64 bytes for each part and 64 more comes on top of zlib's own bound; two parts
    // add 192 bytes.
    out.resize(compressBound(total) + 64 * (parts.size() + 1));
    z_stream z{};
    const auto start = Clock::now();
    if (deflateInit2(&z, level, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK) return -1.0;
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    bool ok = true;
    for (std::size_t i = 0; i < parts.size() && ok; ++i) {
        z.next_in = const_cast<unsigned char*>(parts[i].data());
        z.avail_in = static_cast<uInt>(parts[i].size());
        ok = deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_in == 0;
    }
    // The finish call has to end the stream in one go: Z_OK here would mean that the output ran
    // out.
    ok = ok && deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(z.total_out);
    deflateEnd(&z);
    const double seconds = since(start);
    return ok ? seconds : -1.0;
}

double inflateSeconds(const Bytes& in, int windowBits, Bytes& out) {
    z_stream z{};
    const auto start = Clock::now();
    if (inflateInit2(&z, windowBits) != Z_OK) return -1.0;
    z.next_in = const_cast<unsigned char*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // Z_STREAM_END alone is not enough: a stream of 90 bytes also ends cleanly in a vector of 100,
    // and only the length test catches it.
    const bool ok = inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == out.size();
    inflateEnd(&z);
    const double seconds = since(start);
    return ok ? seconds : -1.0;
}

double isalDeflateSeconds(const std::vector<std::span<const unsigned char>>& parts, Bytes& out) {
    std::size_t total = 0;
    for (const auto& part : parts) total += part.size();
    out.resize(total + total / 8 + 1024);
    auto stream = std::make_unique<isal_zstream>();
    std::vector<unsigned char> levelBuffer(ISAL_DEF_LVL3_SMALL);
    const auto start = Clock::now();
    isal_zstream* z = stream.get();
    // The init call resets the level, its buffer and the gzip flag, so they are set after it.
    isal_deflate_init(z);
    z->level = kIsalLevel;
    z->level_buf = levelBuffer.data();
    z->level_buf_size = static_cast<std::uint32_t>(levelBuffer.size());
    z->gzip_flag = IGZIP_GZIP;
    z->next_out = out.data();
    z->avail_out = static_cast<std::uint32_t>(out.size());
    bool ok = true;
    for (std::size_t i = 0; i < parts.size() && ok; ++i) {
        z->next_in = const_cast<unsigned char*>(parts[i].data());
        z->avail_in = static_cast<std::uint32_t>(parts[i].size());
        // igzip has no separate finish call here; the last part carries the end mark, so two parts
        // pass 0 and then 1.
        z->end_of_stream = i + 1 == parts.size() ? 1 : 0;
        ok = isal_deflate(z) == COMP_OK && z->avail_in == 0;
    }
    ok = ok && z->internal_state.state == ZSTATE_END;
    out.resize(z->total_out);
    const double seconds = since(start);
    return ok ? seconds : -1.0;
}

double isalInflateSeconds(const Bytes& in, Bytes& out) {
    auto state = std::make_unique<inflate_state>();
    const auto start = Clock::now();
    inflate_state* z = state.get();
    isal_inflate_init(z);
    z->crc_flag = ISAL_GZIP;
    z->next_in = const_cast<unsigned char*>(in.data());
    z->avail_in = static_cast<std::uint32_t>(in.size());
    z->next_out = out.data();
    z->avail_out = static_cast<std::uint32_t>(out.size());
    // A return of zero or more can also mean that the input ended early, hence the tests for a
    // finished stream and a full output.
    const bool ok = isal_inflate(z) >= 0 && z->block_state == ISAL_BLOCK_FINISH && z->avail_out == 0;
    const double seconds = since(start);
    return ok ? seconds : -1.0;
}

Bytes gunzipFile(const char* path) {
    Bytes content;
    gzFile file = gzopen(path, "rb");
    if (file == nullptr) return content;
    unsigned char buffer[1 << 16];
    int count = 0;
    while ((count = gzread(file, buffer, sizeof buffer)) > 0) content.insert(content.end(), buffer, buffer + count);
    gzclose(file);
    return content;
}

}  // namespace bench
