#pragma once

#include "zip/zip_bytes.h"
#include "zip/zip_constants.h"

#include <vector>

namespace quellmar::stratolattice::zip64 {

/// One record of an extra field: an id and its data.
struct ZipExtraData {
    u16 id = 0;
    std::vector<u8> data;
};

/// Which header fields a Zip64 record extends, in the order the record holds them.
struct Zip64Presence {
    bool uncompressed = false;
    bool compressed = false;
    bool offset = false;
    bool disk = false;
};

/// The extra field of a local or central header. Every record read stays in the list and is written back
/// unchanged, except the Zip64 and restart-index records, which the engine rewrites.
class ZipExtraField {
public:
    /// Parses `length` bytes; stops at the first record that does not fit. The Zip64 values are then taken as
    /// far as the record reaches, for the fields that `present` names.
    void read(const u8* bytes, u16 length, const Zip64Presence& present);
    void takeZip64Values(const Zip64Presence& present);
    void write(ByteWriter& out) const;
    /// Bytes the field takes when written.
    u32 getSize() const;
    bool hasZip64Record() const { return find(record::kExtraZip64) != nullptr; }

    /// Makes the first Zip64 record (or a new one at the end) hold all three values, 24 bytes.
    void setZip64Values(u64 uncompressed, u64 compressed, u64 localHeaderOffset);
    /// Overwrites the sizes that an existing Zip64 record holds without changing its length (local headers).
    void updateZip64Sizes(u64 uncompressed, u64 compressed);
    u64 getCompressedSize() const { return compressed_; }
    u64 getUncompressedSize() const { return uncompressed_; }
    u64 getLocalHeaderOffset() const { return offset_; }

    /// Replaces the restart-index record by one built from `values` (none when empty), cut to `maxValues`:
    /// the first maxValues - 1 values and the last one.
    void setRestartIndex(const std::vector<u32>& values, u32 maxValues);
    /// Appends the values of the restart-index record, if any.
    void getRestartIndex(std::vector<u32>& values) const;

    const std::vector<ZipExtraData>& records() const { return records_; }

private:
    const ZipExtraData* find(u16 id) const;

    std::vector<ZipExtraData> records_;
    u64 uncompressed_ = 0;
    u64 compressed_ = 0;
    u64 offset_ = 0;
};

}  // namespace quellmar::stratolattice::zip64
