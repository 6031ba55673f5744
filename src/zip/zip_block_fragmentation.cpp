// Fragmentation: how much of the archive its gaps take.
#include "zip/zip_data_block_manager.h"

namespace quellmar::stratolattice::zip64 {

double ZipDataBlockManager::fragmentation() {
    u64 free = 0;
    for (const auto& [first, last] : getFreeRanges()) free += last - first + 1;
    if (free == 0) return 0.0;
    u64 used = 0;
    for (const IZipBlock* block : blocks_) used += block->getSize();
    return static_cast<double>(free) / static_cast<double>(free + used);
}

}  // namespace quellmar::stratolattice::zip64
