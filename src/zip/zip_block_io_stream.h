#pragma once

#include "zip/byte_pieces.h"

#include <stratolattice/core/types.h>

#include <vector>

namespace quellmar::stratolattice::zip64 {

class ZipDataBlockManager;
class ZipLocalFileBlock;

/// The data stream of one local block: reads the entry's stored bytes, writes compressed or stored bytes into
/// its data region (the block manager decides where that lies at the first write), and keeps what the header
/// will record: CRC-32, sizes and the restart index.
class ZipLocalFileBlockIOStream {
public:
    ZipLocalFileBlockIOStream(ZipDataBlockManager& manager, ZipLocalFileBlock& block);

    /// Reads at an absolute archive offset inside the data region; the bytes read.
    u64 readAt(void* buffer, u64 offset, u64 count);
    /// Writes at a position of the data region; `count`, or 0 when the bytes could not be placed or written
    /// (the failure stays).
    u64 writeAt(const void* buffer, u64 pos, u64 count);
    bool hasWritten() const { return written_; }
    bool failed() const { return failed_; }

    u32 getCrc32() const { return crc32_; }
    void setCrc32(u32 crc) { crc32_ = crc; }
    u64 getCompressedSize() const { return compressedSize_; }
    void setCompressedSize(u64 size) { compressedSize_ = size; }
    u64 getUncompressedSize() const { return uncompressedSize_; }
    void setUncompressedSize(u64 size) { uncompressedSize_ = size; }

    void setPlacement(u32 placement) { placement_ = placement; }
    void resetPlacementDecision() { decided_ = false; }

    void addRestartPoint(u32 offset) { restartIndex_.push_back(offset); }
    void clearRestartIndex() { restartIndex_.clear(); }
    const std::vector<u32>& getRestartIndex() const { return restartIndex_; }

    /// A writer takes the stream; false when one holds it already. Its earlier kept bytes are dropped.
    bool beginWriting();
    /// The writer is done: the end of the archive is freed and kept bytes are placed when they can be.
    void endWriting();
    bool isWriting() const { return writing_; }
    /// Bytes waiting in memory for the end of the archive.
    bool hasPending() const { return pendingActive_; }

    ZipLocalFileBlock& block() { return block_; }

private:
    friend class ZipDataBlockManager;

    ZipDataBlockManager& manager_;
    ZipLocalFileBlock& block_;
    bool written_ = false;
    bool failed_ = false;
    bool writing_ = false;
    u32 placement_ = 2;
    bool decided_ = false;
    u64 limit_ = 0;
    u32 crc32_ = 0;
    u64 compressedSize_ = 0;
    u64 uncompressedSize_ = 0;
    std::vector<u32> restartIndex_;
    BytePieces pending_;
    bool pendingActive_ = false;
};

}  // namespace quellmar::stratolattice::zip64
