#pragma once

#include "zip/zip_bytes.h"

namespace quellmar::stratolattice::zip64 {

/// The record that may follow an entry's data: CRC-32 and sizes, in one of four forms (12 or 20 bytes without
/// the signature, 16 or 24 with it; the larger ones hold 64-bit sizes).
struct ZipLocalFileDataDescriptor {
    u32 crc32 = 0;
    u64 compressedSize = 0;
    u64 uncompressedSize = 0;
    u16 recordSize = 16;

    /// Recognises the form whose values match the central header's; false when none does or the bytes run out.
    bool read(const u8* bytes, u64 available, u32 crc, u64 compressed, u64 uncompressed);
    /// Writes the descriptor in its form; 32-bit forms hold sizes beyond 32 bits saturated.
    void write(ByteWriter& out) const;
};

}  // namespace quellmar::stratolattice::zip64
