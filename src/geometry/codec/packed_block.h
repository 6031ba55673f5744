#pragma once

#include "geometry/codec/codec_io.h"

#include <vector>

namespace quellmar::stratolattice::codec {

// A packed block: `count` elements of `size` 32-bit components, split into four byte planes (most
// significant byte first), component-major inside each plane, compressed as one zlib stream and stored
// after its u32 packed size. Signed blocks store x as 2x, or as the complement of 2x when x < 0. Element
// types are u32 (unsigned), i32 (signed) and float (its bit pattern).

/// Writes the block of values[i * size + k]; false with the error code in `error`.
template <typename T>
bool writePackedBlock(CodecWriter& out, const T* values, u64 count, u32 size, u32& error);

/// Reads a block into `values` (count × size elements); false with the error code in `error`. The
/// inflated size is held against what the packed bytes can give before its buffer is allocated.
template <typename T>
bool readPackedBlock(CodecReader& in, std::vector<T>& values, u64 count, u32 size, u32& error);

}  // namespace quellmar::stratolattice::codec
