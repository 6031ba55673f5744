#pragma once

#include <cstdint>
#include <span>
#include <vector>

// zlib alone, in memory: the floor that the library's writes and reads are held against; and ISA-L alone,
// the compressor of the library's gzip streams, beside it.
namespace bench {

using Bytes = std::vector<unsigned char>;

/// zlib's window bits for gzip data (the library's side files and geometry packs) and for the raw deflate
/// data of archive entries.
inline constexpr int kGzipWindow = 15 + 16;
inline constexpr int kRawWindow = -15;
/// The level of the library's gzip streams.
inline constexpr int kGzipLevel = 4;

/// Seconds to deflate `parts`, one after the other, into one stream at `level` with memory level 9, as the
/// library's deflaters are set up; the stream goes to `out`. False from zlib shows as a negative time.
double deflateSeconds(const std::vector<std::span<const unsigned char>>& parts, int level, int windowBits, Bytes& out);

/// Seconds to inflate `in` into `out`, which must already have the size of the inflated data.
double inflateSeconds(const Bytes& in, int windowBits, Bytes& out);

/// igzip's level and working memory in the library's gzip streams.
inline constexpr int kIsalLevel = 3;

/// Seconds for ISA-L's igzip alone to deflate `parts`, one after the other, into one gzip stream at
/// `kIsalLevel`; the stream goes to `out`. A failure shows as a negative time.
double isalDeflateSeconds(const std::vector<std::span<const unsigned char>>& parts, Bytes& out);

/// Seconds for igzip to inflate the gzip data `in` into `out`, which must already have the inflated size.
double isalInflateSeconds(const Bytes& in, Bytes& out);

/// The inflated content of the gzip file `path`; empty when it cannot be read.
Bytes gunzipFile(const char* path);

template <typename T>
std::span<const unsigned char> bytesOf(const std::vector<T>& values) {
    return {reinterpret_cast<const unsigned char*>(values.data()), values.size() * sizeof(T)};
}

}  // namespace bench
