// Where an entry's data goes: in place, grown into the gap behind it, moved into a gap, or at the end.
#include "zip/zip_block_io_stream.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace quellmar::stratolattice::zip64 {

namespace {
constexpr u64 kDeflateBlock = 16384;
// Deflate adds at most 5 bytes for every started 16 KiB, and 6 more for its start and end.
constexpr u64 kBlockOverhead = 5;
constexpr u64 kStreamOverhead = 6;
}  // namespace

// Tries the block's own range, then the gap right behind it, then another gap, and falls back to
// appending. The limit is the exclusive end of the reserved room and is set only when
// ZipPlaceByHint is returned; by then the block may have moved and the gap has been taken from the
// free ranges.
u32 ZipDataBlockManager::decidePlacement(ZipLocalFileBlock& block, u64 hint, u32 placement, u64& limit) {
    if (placement == ZipPlaceAppend || hint == 0) return ZipPlaceAppend;
    // Worst case for data that does not compress: a hint of 40000 starts 3 blocks, so the bound is
    // 40015, and 40021 with the stream overhead.
    const u64 bound = hint + kBlockOverhead * ((hint + kDeflateBlock - 1) / kDeflateBlock);
    // Sizes beyond 32 bits will need a descriptor of 64-bit sizes behind the data: its room is planned here.
    const bool wide = bound + kStreamOverhead > record::kSaturated32 && !block.hasZip64Record();
    const u64 descriptor = wide ? record::kZip64DescriptorSize : block.getDescriptorSize();
    const u64 needed = block.getHeaderSize() + bound + kStreamOverhead + descriptor;
    if (block.getSize() >= needed) {
        limit = block.getOffset() + block.getSize();
        return ZipPlaceByHint;
    }
    std::map<u64, u64>& ranges = getFreeRanges();
    const u64 blockEnd = block.getOffset() + block.getSize();
    auto best = ranges.end();
    for (auto it = ranges.begin(); it != ranges.end(); ++it) {
        const u64 size = it->second - it->first + 1;
        if (it->first == blockEnd && needed <= block.getSize() + size) {
            // Growing in place wins over any roomier gap noted earlier in the loop. A block at
            // 1000 with size 500 that needs 800 takes 300 bytes of the gap 1500 to 1999: the limit
            // is 1800, and 1800 to 1999 stays free.
            limit = block.getOffset() + needed;
            if (limit - 1 == it->second) {
                eraseFreeRange(it->first);
            } else {
                shrinkFreeRange(it->first, limit);
            }
            return ZipPlaceByHint;
        }
        // The roomiest candidate wins; on a tie the later one.
        if (size >= needed && (best == ranges.end() || size - needed >= best->second - best->first + 1 - needed)) {
            best = it;
        }
    }
    if (best == ranges.end()) return ZipPlaceAppend;
    // Copied because the iterator is dead once the range is erased or shrunk below.
    const u64 first = best->first;
    const u64 size = best->second - best->first + 1;
    block.moveTo(first);
    trailing_.erase(std::remove(trailing_.begin(), trailing_.end(), &block), trailing_.end());
    limit = first + needed;
    if (size == needed) {
        eraseFreeRange(first);
    } else {
        shrinkFreeRange(first, first + needed);
    }
    return ZipPlaceByHint;
}

bool ZipDataBlockManager::writeReserved(ZipLocalFileBlockIOStream& io, const void* buffer, u64 pos, u64 count,
                                        u64 limit) {
    ZipLocalFileBlock& block = io.block();
    const u64 first = block.getDataFirst();
    // Data that outgrows its room would overwrite the next block: the write fails instead.
    if (first + pos + count + block.getDescriptorSize() > limit) return false;
    if (!writeAt(first + pos, buffer, count)) return false;
    // The block ends where the latest write ends, so writes must come in ascending order; one at a
    // lower position would shorten it.
    block.setBlockSize(block.getHeaderSize() + block.getDescriptorSize() + pos + count);
    block.setDataLast(first + pos + count - 1);
    return true;
}

std::map<u64, u64>& ZipDataBlockManager::getFreeRanges() {
    if (!freeRangesValid_) computeFreeRanges();
    return freeRanges_;
}

// Collects where gaps start (a block's end at which no block begins) and where they end (the byte
// before a block, if no block ends there), then pairs both sorted lists. Blocks at 0 to 99 and 150
// to 199 with the directory at 300 give 100 to 149 and 200 to 299.
void ZipDataBlockManager::computeFreeRanges() {
    if (!localBlocksRead_) readLocalBlocks();
    freeRanges_.clear();
    freeRangesValid_ = true;
    const u64 dirOffset = centralDir().getOffset();
    // Nothing lies before a directory at 0, and the subtraction of 1 further down would wrap
    // around.
    if (dirOffset == 0) return;
    std::set<u64> starts;
    std::set<u64> ends;
    for (const auto& [name, block] : localBlocks_) {
        starts.insert(block->getOffset());
        ends.insert(block->getOffset() + block->getSize() - 1);
    }
    std::vector<u64> rangeStarts;
    std::vector<u64> rangeEnds;
    for (const auto& [name, block] : localBlocks_) {
        const u64 offset = block->getOffset();
        const u64 end = offset + block->getSize();
        if (offset != 0 && ends.count(offset - 1) == 0) rangeEnds.push_back(offset - 1);
        if (end < dirOffset && starts.count(end) == 0) rangeStarts.push_back(end);
    }
    if (starts.empty() || *starts.begin() > 0) rangeStarts.push_back(0);
    if (ends.count(dirOffset - 1) == 0) rangeEnds.push_back(dirOffset - 1);
    std::sort(rangeStarts.begin(), rangeStarts.end());
    std::sort(rangeEnds.begin(), rangeEnds.end());
    // Blocks that share an edge report it twice, and a duplicate would shift the pairing by index.
    rangeStarts.erase(std::unique(rangeStarts.begin(), rangeStarts.end()), rangeStarts.end());
    rangeEnds.erase(std::unique(rangeEnds.begin(), rangeEnds.end()), rangeEnds.end());
    for (size_t i = 0; i < rangeStarts.size() && i < rangeEnds.size(); ++i) {
        if (rangeStarts[i] <= rangeEnds[i]) freeRanges_[rangeStarts[i]] = rangeEnds[i];
    }
}

void ZipDataBlockManager::eraseFreeRange(u64 first) {
    freeRanges_.erase(first);
}

// The start is the map key, so the range is taken out and put back under its new start; nothing
// returns when no byte is left.
void ZipDataBlockManager::shrinkFreeRange(u64 first, u64 newFirst) {
    auto it = freeRanges_.find(first);
    if (it == freeRanges_.end()) return;
    const u64 last = it->second;
    freeRanges_.erase(it);
    if (newFirst <= last) freeRanges_[newFirst] = last;
}

}  // namespace quellmar::stratolattice::zip64
