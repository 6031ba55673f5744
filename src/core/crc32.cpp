/*
 * Runs a buffer through zlib's crc32, each call carrying on from the CRC so far.
 */
#include "core/crc32.h"

#include <zlib.h>
#include <algorithm>
#include <climits>

namespace quellmar::stratolattice::core {

void ChecksumCRC32::update(const void* buffer, u64 offset, u64 length) {
    const auto* bytes = static_cast<const Bytef*>(buffer) + offset;
    while (length > 0) {
        // zlib's length is a uInt, so 4294967300 bytes go as 4294967295 and then 5.
        const u64 chunk = std::min<u64>(length, UINT_MAX);
        crc_ = ::crc32(static_cast<uLong>(crc_), bytes, static_cast<uInt>(chunk));
        bytes += chunk;
        length -= chunk;
    }
}

}  // namespace quellmar::stratolattice::core
