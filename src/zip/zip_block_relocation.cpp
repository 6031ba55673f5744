// Relocation: a block moves with its bytes; the part of its old range left uncovered becomes a gap.
#include "zip/zip_block_io_stream.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"
#include "zip/zip_end_records.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

bool ZipDataBlockManager::relocateBlock(ZipLocalFileBlock& block, u64 offset) {
    if (block.ioStream() != nullptr && (block.ioStream()->isWriting() || block.ioStream()->hasPending())) {
        return false;
    }
    const u64 size = block.getSize();
    const u64 end = offset + size;
    // The new range must be free: before the directory and clear of every other block.
    if (end > centralDir().getOffset()) return false;
    for (const auto& [name, other] : localBlocks_) {
        if (other.get() == &block) continue;
        if (offset < other->getOffset() + other->getSize() && other->getOffset() < end) return false;
    }
    const u64 oldFirst = block.getOffset();
    const u64 oldEnd = oldFirst + size;
    // The header and descriptor of a changed entry exist only in memory until a commit writes them.
    if (block.isDirty() && !commit()) return false;
    if (oldEnd > getStreamSize() || !moveBytes(oldFirst, offset, size)) return false;
    block.moveTo(offset);
    // The uncovered rest of the old range: the part before the new range and the part after it.
    const u64 gapFirst = oldFirst < offset ? oldFirst : std::max(end, oldFirst);
    const u64 gapEnd = oldFirst < offset ? std::min(offset, oldEnd) : oldEnd;
    if (gapEnd > gapFirst && freeRangesValid_) freeRanges_[gapFirst] = gapEnd - 1;
    if (freeRangesValid_) {
        // The new range is no longer free.
        for (auto it = freeRanges_.begin(); it != freeRanges_.end();) {
            const u64 first = it->first;
            const u64 last = it->second;
            if (first < end && offset <= last) {
                it = freeRanges_.erase(it);
                if (first < offset) freeRanges_[first] = offset - 1;
                if (last >= end) freeRanges_[end] = last;
            } else {
                ++it;
            }
        }
    }
    return true;
}

}  // namespace quellmar::stratolattice::zip64
