#pragma once

#include <stratolattice/core/types.h>

#include <cmath>

namespace quellmar::stratolattice::codec {

/// floorf(value) as a 32-bit integer: the low 32 bits of the whole number, and 0 for a value that is not
/// finite or lies beyond 64 bits. It is defined for every input; values it cannot represent make a mesh
/// fail the MG2 precision check rather than the conversion.
inline i32 floorToI32(float value) {
    const float whole = std::floor(value);
    if (!(whole >= -9223372036854775808.0f && whole < 9223372036854775808.0f)) return 0;
    return static_cast<i32>(static_cast<u32>(static_cast<u64>(static_cast<i64>(whole))));
}

}  // namespace quellmar::stratolattice::codec
