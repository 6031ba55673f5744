/*
 * Carries one entry's bytes between its user and the block manager. A writer claims the stream
 * with beginWriting, writeAt has the manager choose a place at the first non-empty write, and
 * endWriting gives the claim back. A failed write blocks further ones until the next claim.
 */
#include "zip/zip_block_io_stream.h"

#include "zip/zip_archive.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

ZipLocalFileBlockIOStream::ZipLocalFileBlockIOStream(ZipDataBlockManager& manager, ZipLocalFileBlock& block)
    : manager_(manager), block_(block) {
    crc32_ = block.getCrc32();
    compressedSize_ = block.getCompressedSize();
    uncompressedSize_ = block.getUncompressedSize();
    if (const ZipCentralFileHeader* header = manager.centralDir().findHeader(block.getName())) {
        header->getRestartIndex(restartIndex_);
    }
}

u64 ZipLocalFileBlockIOStream::readAt(void* buffer, u64 offset, u64 count) {
    if (count == 0) return 0;
    if (pendingActive_) {
        // Kept bytes are counted from the start of the data region, while the offset is absolute:
        // with data at 130, offset 150 reads kept byte 20.
        const u64 first = block_.getDataFirst();
        return offset < first ? 0 : pending_.read(offset - first, buffer, count);
    }
    return manager_.readSome(offset, buffer, count);
}

u64 ZipLocalFileBlockIOStream::writeAt(const void* buffer, u64 pos, u64 count) {
    if (count == 0) return 0;
    if (failed_) return 0;
    written_ = true;
    if (!decided_) {
        // The uncompressed size set so far is the size hint, so it has to be set before the first
        // write; 0 means append.
        placement_ = manager_.decidePlacement(block_, uncompressedSize_, placement_, limit_);
        decided_ = true;
    }
    const bool ok = placement_ == ZipPlaceAppend ? manager_.appendData(*this, buffer, pos, count)
                                                 : manager_.writeReserved(*this, buffer, pos, count, limit_);
    if (!ok) {
        failed_ = true;
        return 0;
    }
    return count;
}

bool ZipLocalFileBlockIOStream::beginWriting() {
    if (writing_) return false;
    writing_ = true;
    failed_ = false;
    written_ = false;
    manager_.dropPending(*this);
    ++manager_.openWriters_;
    return true;
}

void ZipLocalFileBlockIOStream::endWriting() {
    if (!writing_) return;
    writing_ = false;
    // Lowered first, so releaseWriter no longer counts this writer.
    --manager_.openWriters_;
    manager_.releaseWriter(*this);
}

}  // namespace quellmar::stratolattice::zip64
