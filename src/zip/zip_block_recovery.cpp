// Recovery: finding a removed entry's local header again within the gaps.
#include "zip/zip_central_dir.h"
#include "zip/zip_constants.h"
#include "zip/zip_data_block_manager.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quellmar::stratolattice::zip64 {

using namespace record;

// The removed directory header supplies the sizes and CRC-32 to check a candidate against. A name
// that has a local block again is refused, so a newer entry is not replaced.
bool ZipDataBlockManager::recoverLocalBlock(const std::string& name) {
    ZipCentralDir& dir = centralDir();
    const ZipCentralFileHeader* header = dir.findRemovedHeader(name);
    if (header == nullptr || localBlocks_.count(name) != 0 || !canRead()) return false;
    const u64 headerLength = kLocalHeaderSize + name.size();
    for (const auto& [first, last] : getFreeRanges()) {
        const u64 size = last - first + 1;
        if (size <= headerLength) continue;
        std::vector<u8> bytes(size);
        if (!readAt(first, bytes.data(), size)) continue;
        for (u64 at = 0; at + headerLength <= size; ++at) {
            // The local header signature can also turn up inside old data, so a hit counts only if
            // the name follows the fixed part and readHeader accepts it; otherwise the scan goes
            // on one byte further.
            if (bytes[at] != 0x50 || bytes[at + 1] != 0x4B || bytes[at + 2] != 0x03 || bytes[at + 3] != 0x04) continue;
            if (std::memcmp(bytes.data() + at + kLocalHeaderSize, name.data(), name.size()) != 0) continue;
            auto block = std::make_unique<ZipLocalFileBlock>(*this, name);
            if (!block->readHeader(first + at, header->getCompressedSize(), header->getUncompressedSize(),
                                   header->getCrc32(), last + 1)) {
                continue;
            }
            dir.restoreHeader(name);
            keepLocalBlock(name, std::move(block));
            // The block now covers part of this gap, so the ranges must be recomputed before the
            // next placement.
            freeRangesValid_ = false;
            return true;
        }
    }
    return false;
}

}  // namespace quellmar::stratolattice::zip64
