// Gzip data for the gzip stream target: members written by the library at each level, members in a row, and
// one whose header carries a name, an extra field and a header CRC.

#include "seed_files.h"

#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/memory_stream.h>

#include <zlib.h>

namespace quellmar::stratolattice::fuzz {

namespace {

Bytes gzipOf(const Bytes& content, int level) {
    core::MemDataWriteStream sink;
    {
        core::GZipDataWriteStream gzip(&sink, 16384, false, level);
        gzip.openForWrite();
        gzip.write(content.data(), content.size());
        gzip.closeForWrite();
    }
    return sink.release();
}

Bytes text(size_t count) {
    static const char words[] = "vertex normal index fragment mesh part ";
    Bytes out(count);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(words[(i * 7 + i / 40) % (sizeof words - 1)]);
    return out;
}

// The member with the flags for a name, an extra field and a header CRC set, and those fields inserted.
Bytes withFullHeader(const Bytes& member) {
    Bytes out(member.begin(), member.begin() + 10);
    out[3] = 0x02 | 0x04 | 0x08;
    const uint8_t extra[] = {6, 0, 'a', 'b', 2, 0, 1, 2};
    out.insert(out.end(), extra, extra + sizeof extra);
    const char name[] = "part.bin";
    out.insert(out.end(), name, name + sizeof name);
    const uLong crc = crc32(0, out.data(), static_cast<uInt>(out.size()));
    out.push_back(static_cast<uint8_t>(crc));
    out.push_back(static_cast<uint8_t>(crc >> 8));
    out.insert(out.end(), member.begin() + 10, member.end());
    return out;
}

}  // namespace

void addGzipSeeds(SeedFiles& out) {
    // The first byte of each input chooses the level and the sizes.
    const auto add = [&](uint8_t options, const Bytes& data) {
        Bytes input{options};
        input.insert(input.end(), data.begin(), data.end());
        out.add("gzip", input);
    };
    const int levels[] = {0, 1, 4, -1};  // as the target picks them
    for (int i = 0; i < 4; ++i) add(static_cast<uint8_t>(i << 6 | i * 5), gzipOf(text(20000), levels[i]));
    add(0x11, gzipOf({}, -1));
    Bytes two = gzipOf(text(3000), 1);
    const Bytes second = gzipOf(noise(2000, 5), -1);
    two.insert(two.end(), second.begin(), second.end());
    add(0x26, two);
    add(0x39, withFullHeader(gzipOf(text(5000), 4)));
}

}  // namespace quellmar::stratolattice::fuzz
