// The end of the archive: one entry at a time grows there; the data of others waits in memory meanwhile (in
// pieces of 1 MiB, which take little more than the data itself), so that no entry that holds data is ever
// moved without it.
#include "zip/zip_block_io_stream.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

using namespace record;

bool ZipDataBlockManager::appendData(ZipLocalFileBlockIOStream& io, const void* buffer, u64 pos, u64 count) {
    if (tailOwner_ != nullptr && tailOwner_ != &io) {
        // Another entry grows at the end: these bytes wait in memory until it is done.
        if (!io.pendingActive_) {
            io.pendingActive_ = true;
            pending_.push_back(&io);
        }
        return io.pending_.write(pos, buffer, count);
    }
    if (tailOwner_ == nullptr) placeAtEnd(io);
    return writeAtTail(io, buffer, pos, count);
}

void ZipDataBlockManager::placeAtEnd(ZipLocalFileBlockIOStream& io) {
    tailOwner_ = &io;
    trailing_.clear();
    moveBlockToEnd(io.block());
    if (!io.pendingActive_) return;
    const BytePieces kept = std::move(io.pending_);
    io.pending_.clear();
    io.pendingActive_ = false;
    pending_.erase(std::remove(pending_.begin(), pending_.end(), &io), pending_.end());
    u64 pos = 0;
    const bool written = kept.forEach([&](const u8* bytes, u64 count) {
        pos += count;
        return writeAtTail(io, bytes, pos - count, count);
    });
    if (!written) io.failed_ = true;
}

bool ZipDataBlockManager::writeAtTail(ZipLocalFileBlockIOStream& io, const void* buffer, u64 pos, u64 count) {
    ZipLocalFileBlock& block = io.block();
    const u64 first = block.getDataFirst();
    if (!writeAt(first + pos, buffer, count)) return false;
    const u64 end = first + pos + count + block.getDescriptorSize();
    block.setBlockSize(end - block.getOffset());
    block.setDataLast(first + pos + count - 1);
    followTail(block);
    return true;
}

void ZipDataBlockManager::followTail(ZipLocalFileBlock& block) {
    u64 next = block.getOffset() + block.getSize();
    for (ZipLocalFileBlock* behind : trailing_) {
        behind->moveTo(next);
        next += behind->getSize();
    }
    centralDir().setOffset(next);
}

void ZipDataBlockManager::moveBlockToEnd(ZipLocalFileBlock& block) {
    ZipCentralDir& dir = centralDir();
    if (block.getOffset() + block.getSize() == dir.getOffset()) return;
    block.moveTo(dir.getOffset());
    block.setBlockSize(block.getHeaderSize() + block.getDescriptorSize());
    block.setDataLast(block.getDataFirst() - 1);
    dir.setOffset(block.getOffset() + block.getSize());
}

void ZipDataBlockManager::fitDescriptor(ZipLocalFileBlockIOStream& io) {
    ZipLocalFileBlock& block = io.block();
    if (block.hasZip64Record()) return;
    // The local header is written at a fixed length before the data: sizes beyond 32 bits that its extra
    // field has no record for go into a descriptor of 64-bit sizes behind the data, and such a descriptor
    // goes again once the sizes fit in the header.
    const bool wide = io.getCompressedSize() > kSaturated32 || io.getUncompressedSize() > kSaturated32;
    if (wide == block.hasWideDescriptor() && (!wide || block.getDescriptorSize() == kZip64DescriptorSize)) return;
    const bool growing = tailOwner_ == &io;
    if (wide && !growing && !io.pendingActive_ && io.decided_ && io.placement_ != ZipPlaceAppend &&
        block.getOffset() + block.getSize() + kZip64DescriptorSize - block.getDescriptorSize() > io.limit_) {
        // Reserved room that cannot hold the descriptor: the entry stays damaged until it is written again.
        io.failed_ = true;
        return;
    }
    block.useZip64Descriptor(wide);
    if (growing) followTail(block);
}

void ZipDataBlockManager::releaseWriter(ZipLocalFileBlockIOStream& io) {
    fitDescriptor(io);
    if (tailOwner_ == &io) {
        tailOwner_ = nullptr;
        trailing_.clear();
    }
    flushPending();
}

void ZipDataBlockManager::flushPending() {
    while (tailOwner_ == nullptr) {
        auto done = std::find_if(pending_.begin(), pending_.end(), [](auto* io) { return !io->isWriting(); });
        if (done == pending_.end()) return;
        ZipLocalFileBlockIOStream& io = **done;
        placeAtEnd(io);
        tailOwner_ = nullptr;
        trailing_.clear();
    }
}

void ZipDataBlockManager::dropPending(ZipLocalFileBlockIOStream& io) {
    if (!io.pendingActive_) return;
    io.pending_.clear();
    io.pendingActive_ = false;
    pending_.erase(std::remove(pending_.begin(), pending_.end(), &io), pending_.end());
}

}  // namespace quellmar::stratolattice::zip64
