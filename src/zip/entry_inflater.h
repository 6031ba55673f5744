#pragma once

#include "zip/raw_data_read_stream.h"
#include "zip/zip_zlib.h"

#include <vector>

namespace quellmar::stratolattice::zip64 {

/// Where inflation stood at one uncompressed offset, to go on from there later without inflating the bytes
/// before it again.
struct InflatePoint {
    RawZlibStream state;
    u64 compressedOffset = 0;
    u64 at = 0;
};

/// Inflates a deflated entry's stored bytes from a point of its data region on, and never past the
/// uncompressed size that the entry declares: there the stream must end. A stream that runs on, ends early or
/// holds an error is damage, and so is a wrong CRC-32 when inflation ran from the entry's first byte.
class EntryInflater {
public:
    explicit EntryInflater(const EntryData& data) : data_(data), raw_(data) {}

    /// Takes the buffers and starts at the entry's first byte; an entry that declares no bytes is checked at
    /// once, as no read would reach its end. False when zlib cannot start.
    bool open();
    void close();
    /// Starts anew at `compressedOffset` of the data region, where the uncompressed offset `at` begins.
    bool restart(u64 compressedOffset, u64 at);
    /// Records the current state into `point`; false when zlib has no memory for it.
    bool mark(InflatePoint& point);
    /// Goes on from a point that mark() recorded; the CRC-32 is not checked from there.
    bool resume(InflatePoint& point);
    /// Inflates up to `count` bytes into `out`, no further than the declared size; the bytes produced. At the
    /// declared size it makes sure that the stream ends there.
    u64 inflateInto(u8* out, u64 count);
    /// The uncompressed offset of the next byte.
    u64 position() const { return position_; }
    bool ended() const { return ended_; }
    bool failed() const { return failed_; }

private:
    bool refill();
    void finish(bool streamEnded);

    EntryData data_;
    RawDataReadStream raw_;
    RawZlibStream zlib_;
    std::vector<u8> input_;
    core::ChecksumCRC32 crc_;
    bool checksCrc_ = false;
    u64 position_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

}  // namespace quellmar::stratolattice::zip64
