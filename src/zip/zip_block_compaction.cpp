// Compaction: closing every gap between the local blocks.
#include "zip/zip_block_io_stream.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"
#include "zip/zip_end_records.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>
#include <vector>

namespace quellmar::stratolattice::zip64 {

u64 ZipDataBlockManager::compact() {
    // Whatever can refuse is checked before the first move, so that a refused compaction leaves the archive as
    // it was. The compacted archive ends earlier, and a stale tail behind its end record would be read as the
    // archive: the stream must be one that can be cut.
    if (!canRead() || !canWrite() || !adapter_->canTruncate() || hasOpenData() || failed_) return 0;
    if (!localBlocksRead_ && !readLocalBlocks()) return 0;
    // The moves copy bytes from the stream, but the headers and descriptors of changed entries exist only in
    // memory until a commit writes them.
    if (!commit()) return 0;
    std::vector<ZipLocalFileBlock*> order;
    for (const auto& [name, block] : localBlocks_) order.push_back(block.get());
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->getOffset() < b->getOffset(); });
    const u64 streamSize = getStreamSize();
    for (const ZipLocalFileBlock* block : order) {
        if (block->getSize() > streamSize || block->getOffset() > streamSize - block->getSize()) return 0;
    }
    u64 cursor = 0;
    for (ZipLocalFileBlock* block : order) {
        const u64 offset = block->getOffset();
        if (offset > cursor) {
            if (!moveBytes(offset, cursor, block->getSize())) return 0;
            block->moveBy(static_cast<i64>(cursor) - static_cast<i64>(offset));
        }
        cursor = std::max(cursor, block->getOffset() + block->getSize());
    }
    ZipCentralDir& dir = centralDir();
    const u64 freed = dir.getOffset() > cursor ? dir.getOffset() - cursor : 0;
    // The directory and the end records follow the last block; the stream is cut behind them at close.
    dir.setOffset(cursor);
    freeRanges_.clear();
    freeRangesValid_ = false;
    return freed;
}

}  // namespace quellmar::stratolattice::zip64
