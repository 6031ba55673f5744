// Directory snapshot: the directory and its end records in one buffer, and the archive rebuilt from it.
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"
#include "zip/zip_end_records.h"
#include "zip/zip_local_file_block.h"

namespace quellmar::stratolattice::zip64 {

using namespace record;

namespace {
constexpr u32 kSnapshotTag = 0x5A534E50;
}  // namespace

// The order and width of the fields must match what restoreDirectory reads. Local blocks are not
// stored, since they can be rebuilt from the directory headers.
std::vector<u8> ZipDataBlockManager::snapshotDirectory() {
    ZipCentralDir& dir = centralDir();
    ByteWriter out;
    out.put32(kSnapshotTag);
    out.put16(zip64Mode_ ? 1 : 0);
    out.put64(dir.getOffset());
    out.put64(dir.getHeaderCount());
    out.put64(dir.getSize());
    // Stands in when there is no end record, so that a comment length of 0 is written.
    const std::vector<u8> noComment;
    const std::vector<u8>& comment = endOfCentralDir_ ? endOfCentralDir_->getComment() : noComment;
    out.put16(static_cast<u16>(comment.size()));
    out.bytes(comment.data(), comment.size());
    for (const auto& header : dir.getHeaders()) header->write(out);
    return std::move(out.data());
}

bool ZipDataBlockManager::restoreDirectory(const std::vector<u8>& snapshot) {
    if (hasOpenData()) return false;
    ByteCursor in(snapshot);
    const bool tagged = in.get32() == kSnapshotTag;
    const bool zip64 = in.get16() != 0;
    const u64 offset = in.get64();
    const u64 count = in.get64();
    const u64 size = in.get64();
    std::vector<u8> comment(in.get16());
    in.bytes(comment.data(), comment.size());
    // Each header takes at least its fixed size, so a count the remaining bytes cannot hold is
    // refused before the loop; dividing avoids the overflow a multiplication could bring.
    if (!tagged || in.failed() || count > in.remaining() / kCentralHeaderSize) return false;
    std::vector<std::unique_ptr<ZipCentralFileHeader>> headers;
    // Headers are parsed into a local list first, so a damaged one returns false with the archive
    // still unchanged.
    for (u64 i = 0; i < count; ++i) {
        auto header = std::make_unique<ZipCentralFileHeader>();
        if (!header->read(in, zip64)) return false;
        headers.push_back(std::move(header));
    }
    // Everything is rebuilt: the blocks, the directory and the end records.
    blocks_.clear();
    // This frees the blocks, so the lists that point to them are emptied along with it.
    localBlocks_.clear();
    trailing_.clear();
    freeRanges_.clear();
    freeRangesValid_ = false;
    createArchive(zip64 || zip64Mode_);
    centralDir_->reset(offset);
    for (auto& header : headers) centralDir_->appendHeader(std::move(header));
    centralDir_->setDirty();
    endOfCentralDir_->setComment(std::move(comment));
    for (const auto& header : centralDir_->getHeaders()) {
        // When a name occurs twice in the directory, the first header supplies the block.
        if (localBlocks_.count(header->getName()) != 0) continue;
        auto block = std::make_unique<ZipLocalFileBlock>(*this, header->getName());
        block->initFromCentral(*header);
        keepLocalBlock(header->getName(), std::move(block));
    }
    // A size mismatch is found only after the rebuild: false here, unlike the earlier returns,
    // leaves the new state in place.
    return centralDir_->getSize() == size;
}

}  // namespace quellmar::stratolattice::zip64
