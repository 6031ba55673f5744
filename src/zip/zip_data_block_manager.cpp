#include "zip/zip_data_block_manager.h"

#include "zip/zip_block_io_stream.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_end_records.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

using namespace record;

ZipDataBlockManager::ZipDataBlockManager(std::unique_ptr<ZipArchiveIOStreamAdapter> adapter, bool writable)
    : adapter_(std::move(adapter)), writable_(writable) {}

ZipDataBlockManager::~ZipDataBlockManager() {
    // The adapter goes first: it closes an owned stream before the blocks that described it.
    adapter_.reset();
}

ZipCentralDir& ZipDataBlockManager::centralDir() {
    if (!centralDir_) centralDir_ = std::make_unique<ZipCentralDir>(*this);
    return *centralDir_;
}

ZipLocalFileBlock* ZipDataBlockManager::findLocalBlock(const std::string& name) const {
    auto it = localBlocks_.find(name);
    return it == localBlocks_.end() ? nullptr : it->second.get();
}

bool ZipDataBlockManager::insertBlock(IZipBlock* block) {
    switch (block->getSignature()) {
        case kLocalHeaderSignature:
            blocks_.push_front(block);
            return true;
        case kEndOfCentralDirSignature:
            blocks_.push_back(block);
            return true;
        case kZip64LocatorSignature:
            blocks_.insert(blocks_.empty() ? blocks_.end() : std::prev(blocks_.end()), block);
            return true;
        case kZip64EndOfCentralDirSignature:
            blocks_.insert(blocks_.size() < 2 ? blocks_.begin() : std::prev(blocks_.end(), 2), block);
            return true;
        case kCentralHeaderSignature: {
            const size_t back = zip64Mode_ ? 3 : 1;
            blocks_.insert(blocks_.size() < back ? blocks_.begin() : std::prev(blocks_.end(), back), block);
            return true;
        }
        default:
            return false;
    }
}

// The map owns the block before the list points to it, and lets it go when the list cannot grow, so that the
// list never keeps a freed block.
ZipLocalFileBlock* ZipDataBlockManager::keepLocalBlock(const std::string& name,
                                                       std::unique_ptr<ZipLocalFileBlock> block) {
    const auto kept = localBlocks_.emplace(name, std::move(block)).first;
    try {
        insertBlock(kept->second.get());
    } catch (...) {
        localBlocks_.erase(kept);
        throw;
    }
    return kept->second.get();
}

void ZipDataBlockManager::unlinkBlock(IZipBlock* block) {
    blocks_.remove(block);
}

void ZipDataBlockManager::createArchive(bool zip64) {
    centralDir().reset(0);
    centralDir_->setDirty();
    endOfCentralDir_ = std::make_unique<ZipEndOfCentralDir>(*this);
    blocks_.push_back(centralDir_.get());
    if (zip64) {
        zip64EndOfCentralDir_ = std::make_unique<Zip64EndOfCentralDir>(*this);
        zip64Locator_ = std::make_unique<Zip64EOCLocator>(*this);
        blocks_.push_back(zip64EndOfCentralDir_.get());
        blocks_.push_back(zip64Locator_.get());
    }
    blocks_.push_back(endOfCentralDir_.get());
    zip64Mode_ = zip64;
    localBlocksRead_ = true;
}

void ZipDataBlockManager::switchToZip64() {
    if (zip64Mode_) return;
    zip64Mode_ = true;
    zip64Locator_ = std::make_unique<Zip64EOCLocator>(*this);
    insertBlock(zip64Locator_.get());
    zip64EndOfCentralDir_ = std::make_unique<Zip64EndOfCentralDir>(*this);
    insertBlock(zip64EndOfCentralDir_.get());
}

bool ZipDataBlockManager::readEndRecords() {
    if (!endOfCentralDir_) endOfCentralDir_ = std::make_unique<ZipEndOfCentralDir>(*this);
    if (!endOfCentralDir_->read()) return false;
    insertBlock(endOfCentralDir_.get());
    if (!endOfCentralDir_->isZip64Needed()) return true;
    // Saturated fields without a locator are taken as they stand; the directory checks then decide.
    auto locator = std::make_unique<Zip64EOCLocator>(*this);
    if (!locator->read()) return true;
    zip64Locator_ = std::move(locator);
    zip64EndOfCentralDir_ = std::make_unique<Zip64EndOfCentralDir>(*this);
    if (!zip64EndOfCentralDir_->read()) return false;
    zip64Mode_ = true;
    insertBlock(zip64Locator_.get());
    insertBlock(zip64EndOfCentralDir_.get());
    return true;
}

bool ZipDataBlockManager::readCentralDir() {
    if (!centralDir().read()) return false;
    if (std::find(blocks_.begin(), blocks_.end(), centralDir_.get()) == blocks_.end()) insertBlock(centralDir_.get());
    return true;
}

bool ZipDataBlockManager::readLocalBlocks() {
    if (centralDir().isDirty() && !readCentralDir()) return false;
    for (const auto& header : centralDir_->getHeaders()) {
        if (localBlocks_.count(header->getName()) != 0) continue;
        auto block = std::make_unique<ZipLocalFileBlock>(*this, header->getName());
        if (!block->read()) return false;
        keepLocalBlock(header->getName(), std::move(block));
    }
    if (!blocksAreDisjoint()) return false;
    localBlocksRead_ = true;
    return true;
}

bool ZipDataBlockManager::blocksAreDisjoint() const {
    std::vector<const ZipLocalFileBlock*> order;
    order.reserve(localBlocks_.size());
    for (const auto& [name, block] : localBlocks_) order.push_back(block.get());
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->getOffset() < b->getOffset(); });
    for (size_t i = 1; i < order.size(); ++i) {
        if (order[i]->getOffset() - order[i - 1]->getOffset() < order[i - 1]->getSize()) return false;
    }
    return true;
}

ZipLocalFileBlock* ZipDataBlockManager::addLocalBlock(const std::string& name, u32 method, u32 option, bool) {
    if (localBlocks_.count(name) != 0 || centralDir().hasHeader(name)) return nullptr;
    if (name.size() > kSaturated16) return nullptr;
    auto block = std::make_unique<ZipLocalFileBlock>(*this, name);
    block->moveTo(centralDir_->getOffset());
    block->initNewEntry(method, option);
    ZipLocalFileBlock* added = keepLocalBlock(name, std::move(block));
    try {
        // Behind an entry that grows at the end, the new block moves along with that end.
        if (tailOwner_ != nullptr) trailing_.push_back(added);
        centralDir_->addHeader(*added);
    } catch (...) {
        if (!trailing_.empty() && trailing_.back() == added) trailing_.pop_back();
        unlinkBlock(added);
        localBlocks_.erase(name);
        throw;
    }
    centralDir_->setOffset(centralDir_->getOffset() + added->getSize());
    return added;
}

bool ZipDataBlockManager::hasOpenData() const {
    return openWriters_ != 0 || !pending_.empty();
}

bool ZipDataBlockManager::commit() {
    if (tailOwner_ == nullptr) flushPending();
    if (centralDir().getHeaderCount() >= kSaturated16 && !zip64Mode_) switchToZip64();
    const bool wasZip64 = zip64Mode_;
    // Preparing may switch to Zip64 form, which adds blocks behind the directory; they are prepared too.
    for (IZipBlock* block : blocks_) block->prepare();
    // Blocks prepared before a switch to Zip64 form are prepared again to take it.
    if (zip64Mode_ && !wasZip64) {
        for (IZipBlock* block : blocks_) block->prepare();
    }
    clearStaleHeaders();
    bool ok = true;
    for (IZipBlock* block : blocks_) ok = block->write() && ok;
    // An entry whose data could not all be placed stays damaged until it is written again.
    for (const auto& [name, block] : localBlocks_) {
        if (block->ioStream() != nullptr && block->ioStream()->failed()) ok = false;
    }
    return ok && !failed_ && !adapter_->failed() && !hasOpenData();
}

void ZipDataBlockManager::clearStaleHeaders() {
    if (staleHeaders_.empty() || !writable_) return;
    // The blocks' ranges in order of their first byte, each with the farthest end of any block up to it, so
    // that one search tells whether any block covers a given stretch.
    std::vector<std::pair<u64, u64>> ranges;
    for (IZipBlock* block : blocks_) {
        if (block->getSize() != 0) ranges.emplace_back(block->getOffset(), block->getOffset() + block->getSize());
    }
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i) ranges[i].second = std::max(ranges[i].second, ranges[i - 1].second);
    const u64 streamSize = getStreamSize();
    const u8 zeros[4] = {};
    for (const u64 at : staleHeaders_) {
        if (at >= streamSize) continue;
        const u64 last = at + sizeof zeros - 1;
        auto it = std::upper_bound(ranges.begin(), ranges.end(), std::make_pair(last, ~u64{0}));
        // A block now over any of the four bytes writes its own bytes there.
        if (it != ranges.begin() && std::prev(it)->second > at) continue;
        writeAt(at, zeros, std::min<u64>(sizeof zeros, streamSize - at));
    }
    staleHeaders_.clear();
}

bool ZipDataBlockManager::isLongerThanArchive() {
    const u64 end = endOfCentralDir_->getOffset() + endOfCentralDir_->getSize();
    return getStreamSize() != end;
}

bool ZipDataBlockManager::truncateToEnd() {
    return adapter_->truncate(endOfCentralDir_->getOffset() + endOfCentralDir_->getSize());
}

bool ZipDataBlockManager::readAt(u64 offset, void* buffer, u64 count) {
    return readSome(offset, buffer, count) == count;
}

u64 ZipDataBlockManager::readSome(u64 offset, void* buffer, u64 count) {
    if (count == 0) return 0;
    if (!adapter_->seekRead(offset)) return 0;
    u64 done = 0;
    auto* out = static_cast<u8*>(buffer);
    while (done < count) {
        const u64 n = adapter_->read(out + done, count - done);
        if (n == 0) break;
        done += n;
    }
    return done;
}

bool ZipDataBlockManager::writeAt(u64 offset, const void* buffer, u64 count) {
    if (count == 0) return !failed_;
    if (!adapter_->seekWrite(offset) || adapter_->write(buffer, count) != count) failed_ = true;
    return !failed_;
}

u64 ZipDataBlockManager::getStreamSize() {
    return adapter_->getSize();
}

u32 ZipDataBlockManager::toDosDateTime(const std::tm& t) {
    const u32 date = static_cast<u32>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
    const u32 time = static_cast<u32>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    return (date << 16) | (time & 0xFFFF);
}

u32 ZipDataBlockManager::dosDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The DOS form starts in 1980.
    if (local.tm_year < 80) {
        local = std::tm{};
        local.tm_year = 80;
        local.tm_mday = 1;
    }
    return toDosDateTime(local);
}

}  // namespace quellmar::stratolattice::zip64
