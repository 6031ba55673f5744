#pragma once

#include <stratolattice/core/types.h>

namespace quellmar::stratolattice::core {

/// The CRC-32 of ZIP and gzip files (zlib's).
class ChecksumCRC32 {
public:
    void reset() { crc_ = 0; }
    void update(const void* buffer, u64 offset, u64 length);
    void update(const void* buffer, u64 length) { update(buffer, 0, length); }
    /// The CRC in the low 32 bits.
    u64 getChecksum() const { return crc_; }

private:
    u64 crc_ = 0;
};

}  // namespace quellmar::stratolattice::core
