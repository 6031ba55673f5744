#pragma once

#include <stratolattice/core/data_stream.h>

namespace quellmar::stratolattice::core {

/// The absolute position that `offset` from `origin` names, given the current position and the end.
/// False for an unknown origin or a target before the start or beyond 2^63.
inline bool seekTarget(i64 offset, u32 origin, u64 current, u64 end, u64& target) {
    i64 base = 0;
    switch (origin) {
        case SeekStart:
            base = 0;
            break;
        case SeekCurrent:
            base = static_cast<i64>(current);
            break;
        case SeekEnd:
            base = static_cast<i64>(end);
            break;
        default:
            return false;
    }
    i64 result = 0;
    if (__builtin_add_overflow(base, offset, &result) || result < 0) return false;
    target = static_cast<u64>(result);
    return true;
}

}  // namespace quellmar::stratolattice::core
