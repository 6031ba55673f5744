#pragma once

#include "geometry/codec/mesh_codec.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace quellmar::stratolattice::codec {

static_assert(std::endian::native == std::endian::little, "the stream's numbers are stored as in memory");

/// A four-letter block tag or method tag ("MG1" and a 0 byte).
using Tag = char[5];

/// Writes a stream through the caller's write function. Small fields are staged and go out with the next
/// array, so an array is one call; the first short write is remembered and every later write is skipped.
class CodecWriter {
public:
    CodecWriter(CTMwritefn write, void* userData) : write_(write), userData_(userData) {}

    void u32le(u32 value);
    void f32le(float value) { u32le(std::bit_cast<u32>(value)); }
    void tag(const Tag& tag);
    /// Length and bytes; an empty text is its length 0 alone.
    void string(const std::string& text);
    void bytes(const void* data, u64 count);
    /// Sends what is staged; false once any write has failed.
    bool flush();
    bool failed() const { return failed_; }

private:
    void send(const void* data, u64 count);

    CTMwritefn write_;
    void* userData_;
    std::vector<unsigned char> staged_;
    bool failed_ = false;
};

/// Reads a stream through the caller's read function. Running short is remembered: every later read
/// gives zeros, and the caller asks `failed` once after a record. Arrays grow with the bytes that actually
/// arrive, so a count from damaged data never allocates more than the data holds.
class CodecReader {
public:
    CodecReader(CTMreadfn read, void* userData) : read_(read), userData_(userData) {}

    u32 u32le();
    float f32le() { return std::bit_cast<float>(u32le()); }
    /// Reads four bytes and tells whether they are the tag.
    bool tag(const Tag& tag);
    /// A text of a stored length; empty for length 0.
    std::string string();
    /// Exactly `count` bytes into `buffer`.
    bool bytes(void* buffer, u64 count);
    /// Exactly `count` elements, replacing `out`; the buffer grows by doubling as they arrive, so a count
    /// from damaged data costs memory only as far as data follows it.
    template <typename T>
    bool array(std::vector<T>& out, u64 count) {
        constexpr u64 kFirstChunk = (u64{1} << 20) / sizeof(T);
        out.clear();
        u64 have = 0;
        while (!failed_ && have < count) {
            const u64 next = std::min(count, std::max(2 * have, kFirstChunk));
            out.resize(next);
            bytes(out.data() + have, (next - have) * sizeof(T));
            have = next;
        }
        if (failed_) out.clear();
        return !failed_;
    }
    bool failed() const { return failed_; }

private:
    CTMreadfn read_;
    void* userData_;
    bool failed_ = false;
};

}  // namespace quellmar::stratolattice::codec
