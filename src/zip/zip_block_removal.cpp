// Removing an entry's block; its bytes stay until a gap is reused.
#include "zip/zip_block_io_stream.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"
#include "zip/zip_end_records.h"
#include "zip/zip_local_file_block.h"

namespace quellmar::stratolattice::zip64 {

bool ZipDataBlockManager::removeLocalBlock(const std::string& name) {
    auto it = localBlocks_.find(name);
    if (it == localBlocks_.end() || hasOpenData()) return false;
    ZipLocalFileBlock* block = it->second.get();
    std::map<u64, u64>& ranges = getFreeRanges();
    // The gap joins a free range that ends right before it or starts right after it.
    u64 first = block->getOffset();
    u64 last = block->getOffset() + block->getSize() - 1;
    auto after = ranges.find(last + 1);
    if (after != ranges.end()) {
        last = after->second;
        ranges.erase(after);
    }
    for (auto& [start, end] : ranges) {
        if (end + 1 == first) {
            first = start;
            break;
        }
    }
    ranges[first] = last;
    unlinkBlock(block);
    trailing_.clear();
    localBlocks_.erase(it);
    centralDir().removeHeader(name);
    return true;
}

}  // namespace quellmar::stratolattice::zip64
