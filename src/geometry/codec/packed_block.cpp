/*
 * Packs arrays of 32-bit values into zlib-compressed byte planes and unpacks them again. Writing
 * maps each value with toStored, spreads its bytes over the planes with interleave, compresses
 * them and writes the size and the bytes; reading takes the same steps in reverse. Only the packed
 * size is stored, so the reader must pass the same count, size and element type as the writer.
 */
#include "geometry/codec/packed_block.h"

#include "geometry/codec/stream_format.h"

#include <zlib.h>
#include <memory>
#include <type_traits>

namespace quellmar::stratolattice::codec {

namespace {

// Deflate never packs more than 1032 bytes into one; a block claiming more is damaged.
constexpr u64 kMaxInflateRatio = 1032;
// The packed size is stored in 32 bits.
constexpr u64 kMaxPacked = 0xFFFFFFFFu;

template <typename T>
u32 toStored(T value) {
    if constexpr (std::is_same_v<T, i32>) {
        // Small values of either sign become small numbers whose high bytes are zero, which
        // compress well. 5 becomes 10; -3 doubles to 0xFFFFFFFA, whose complement is 5.
        const u32 doubled = static_cast<u32>(value) << 1;
        return value < 0 ? ~doubled : doubled;
    } else {
        return std::bit_cast<u32>(value);
    }
}

template <typename T>
T fromStored(u32 stored) {
    if constexpr (std::is_same_v<T, i32>) {
        // An odd number marks a negative value: the subtraction yields all ones and the XOR
        // inverts the bits. 5 gives 2, inverted to -3; 10 gives 5.
        return static_cast<i32>((stored >> 1) ^ (0u - (stored & 1u)));
    } else {
        return std::bit_cast<T>(stored);
    }
}

template <typename T>
void interleave(const T* values, u64 count, u32 size, unsigned char* planes) {
    const u64 plane = count * size;
    for (u32 k = 0; k < size; ++k) {
        // Byte b of component k of element i lands at b * plane + k * count + i. With count 2 and
        // size 3, the top byte of component 2 of element 1 is at 5 and its next byte at 11.
        // deinterleave must use the same layout.
        unsigned char* p = planes + k * count;
        for (u64 i = 0; i < count; ++i) {
            const u32 v = toStored(values[i * size + k]);
            p[i] = static_cast<unsigned char>(v >> 24);
            p[i + plane] = static_cast<unsigned char>(v >> 16);
            p[i + 2 * plane] = static_cast<unsigned char>(v >> 8);
            p[i + 3 * plane] = static_cast<unsigned char>(v);
        }
    }
}

template <typename T>
void deinterleave(const unsigned char* planes, u64 count, u32 size, T* values) {
    const u64 plane = count * size;
    for (u32 k = 0; k < size; ++k) {
        const unsigned char* p = planes + k * count;
        for (u64 i = 0; i < count; ++i) {
            const u32 v =
                u32{p[i]} << 24 | u32{p[i + plane]} << 16 | u32{p[i + 2 * plane]} << 8 | u32{p[i + 3 * plane]};
            values[i * size + k] = fromStored<T>(v);
        }
    }
}

}  // namespace

template <typename T>
bool writePackedBlock(CodecWriter& out, const T* values, u64 count, u32 size, u32& error) {
    const u64 rawSize = count * size * 4;
    const uLong bound = compressBound(static_cast<uLong>(rawSize));
    // The bound is the worst case for this input, so testing it up front ensures that the packed
    // size fits its 32-bit field.
    if (bound > kMaxPacked) return failWith(error, CTM_LZMA_ERROR);
    // The extra byte keeps the allocation from being empty when the block has no elements.
    const auto raw = std::make_unique_for_overwrite<unsigned char[]>(rawSize + 1);
    interleave(values, count, size, raw.get());
    const auto packed = std::make_unique_for_overwrite<unsigned char[]>(bound);
    // Holds the buffer's capacity on the way into compress2 and the bytes actually used on the way
    // out.
    uLongf packedSize = bound;
    if (compress2(packed.get(), &packedSize, raw.get(), static_cast<uLong>(rawSize), Z_DEFAULT_COMPRESSION) != Z_OK) {
        return failWith(error, CTM_LZMA_ERROR);
    }
    out.u32le(static_cast<u32>(packedSize));
    out.bytes(packed.get(), packedSize);
    return !out.failed() || failWith(error, CTM_FILE_ERROR);
}

template <typename T>
bool readPackedBlock(CodecReader& in, std::vector<T>& values, u64 count, u32 size, u32& error) {
    const u32 packedSize = in.u32le();
    std::vector<unsigned char> packed;
    if (!in.array(packed, packedSize)) return failWith(error, CTM_LZMA_ERROR);
    const u64 rawSize = count * size * 4;
    // 100 packed bytes may claim at most 1032 * 100 + 64 = 103264 raw bytes; the 64 leaves some
    // room for tiny blocks.
    if (rawSize > kMaxInflateRatio * packedSize + 64) return failWith(error, CTM_LZMA_ERROR);
    const auto raw = std::make_unique_for_overwrite<unsigned char[]>(rawSize + 1);
    uLongf inflated = static_cast<uLongf>(rawSize);
    // A stream that inflates to more than rawSize makes uncompress fail, and one that gives less
    // is caught by the size comparison, so the planes are completely filled before they are read.
    if (uncompress(raw.get(), &inflated, packed.data(), packedSize) != Z_OK || inflated != rawSize) {
        return failWith(error, CTM_LZMA_ERROR);
    }
    // `values` is resized only after the data has inflated, so a failed read leaves it unchanged.
    values.resize(count * size);
    deinterleave(raw.get(), count, size, values.data());
    return true;
}

// The template bodies are visible only in this source file, so another element type needs its own
// instantiation here or its callers will not link.
template bool writePackedBlock<u32>(CodecWriter&, const u32*, u64, u32, u32&);
template bool writePackedBlock<i32>(CodecWriter&, const i32*, u64, u32, u32&);
template bool writePackedBlock<float>(CodecWriter&, const float*, u64, u32, u32&);
template bool readPackedBlock<u32>(CodecReader&, std::vector<u32>&, u64, u32, u32&);
template bool readPackedBlock<i32>(CodecReader&, std::vector<i32>&, u64, u32, u32&);
template bool readPackedBlock<float>(CodecReader&, std::vector<float>&, u64, u32, u32&);

}  // namespace quellmar::stratolattice::codec
