#include "zip/zip_central_dir.h"

#include "zip/zip_data_block_manager.h"
#include "zip/zip_end_records.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

using namespace record;

void ZipCentralDir::moveBy(i64 delta) {
    offset_ = static_cast<u64>(static_cast<i64>(offset_) + delta);
    dirty_ = true;
}

void ZipCentralDir::setOffset(u64 offset) {
    offset_ = offset;
    dirty_ = true;
}

void ZipCentralDir::addHeader(const ZipLocalFileBlock& block) {
    auto header = std::make_unique<ZipCentralFileHeader>();
    header->fillFrom(block, manager_.isZip64Mode());
    appendHeader(std::move(header));
    dirty_ = true;
}

// The list owns the header before the index points to it, and lets it go when the index cannot grow.
void ZipCentralDir::appendHeader(std::unique_ptr<ZipCentralFileHeader> header) {
    headers_.push_back(std::move(header));
    try {
        byName_.emplace(headers_.back()->getName(), headers_.back().get());
    } catch (...) {
        headers_.pop_back();
        throw;
    }
    size_ += headers_.back()->getRecordSize();
}

bool ZipCentralDir::read() {
    if (!dirty_) return true;
    if (!manager_.readEndRecords()) return false;
    const ZipEndOfCentralDir& end = *manager_.endOfCentralDir();
    if (manager_.isZip64Mode()) {
        const Zip64EndOfCentralDir& end64 = *manager_.zip64EndOfCentralDir();
        return readHeaders(end64.getCentralDirOffset(), end64.getTotalEntries(), end64.getCentralDirSize());
    }
    return readHeaders(end.getCentralDirOffset(), end.getTotalEntries(), end.getCentralDirSize());
}

bool ZipCentralDir::readHeaders(u64 offset, u64 count, u64 size) {
    // The directory lies before the records that point at it; each header takes 46 bytes at least.
    const IZipBlock* next = manager_.zip64EndOfCentralDir() != nullptr && manager_.isZip64Mode()
                                ? static_cast<const IZipBlock*>(manager_.zip64EndOfCentralDir())
                                : manager_.endOfCentralDir();
    const u64 limit = next != nullptr ? next->getOffset() : manager_.getStreamSize();
    if (offset > limit || size > limit - offset) return false;
    if (size != 0 && count > size / kCentralHeaderSize) return false;
    headers_.clear();
    byName_.clear();
    size_ = 0;
    if (size != 0) {
        std::vector<u8> bytes(size);
        if (!manager_.readAt(offset, bytes.data(), size)) return false;
        ByteCursor in(bytes);
        for (u64 i = 0; i < count; ++i) {
            auto header = std::make_unique<ZipCentralFileHeader>();
            if (!header->read(in, manager_.isZip64Mode())) return false;
            appendHeader(std::move(header));
        }
    }
    offset_ = offset;
    size_ = size;
    dirty_ = false;
    return true;
}

void ZipCentralDir::prepare() {
    if (offset_ >= kSaturated32 && !manager_.isZip64Mode()) manager_.switchToZip64();
    for (const auto& [name, block] : manager_.localBlocks()) {
        auto it = byName_.find(name);
        if (it == byName_.end() || !it->second->differsFrom(*block)) continue;
        const u32 before = it->second->getRecordSize();
        it->second->fillFrom(*block, manager_.isZip64Mode());
        size_ = size_ - before + it->second->getRecordSize();
        dirty_ = true;
    }
}

bool ZipCentralDir::write() {
    if (!dirty_ || !manager_.isWritable()) return true;
    ByteWriter out;
    for (const auto& header : headers_) header->write(out);
    const bool ok = manager_.writeAt(offset_, out.data().data(), out.data().size());
    dirty_ = false;
    return ok;
}

const ZipCentralFileHeader* ZipCentralDir::findHeader(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ZipCentralFileHeader* ZipCentralDir::findRemovedHeader(const std::string& name) const {
    auto it = removed_.find(name);
    return it == removed_.end() ? nullptr : it->second.get();
}

bool ZipCentralDir::removeHeader(const std::string& name) {
    auto it = std::find_if(headers_.begin(), headers_.end(), [&](const auto& h) { return h->getName() == name; });
    if (it == headers_.end()) return false;
    const u32 size = (*it)->getRecordSize();
    removed_[name] = std::move(*it);
    headers_.erase(it);
    byName_.erase(name);
    for (const auto& h : headers_) byName_.emplace(h->getName(), h.get());
    size_ -= size;
    dirty_ = true;
    return true;
}

bool ZipCentralDir::restoreHeader(const std::string& name) {
    auto it = removed_.find(name);
    if (it == removed_.end()) return false;
    std::unique_ptr<ZipCentralFileHeader> header = std::move(it->second);
    removed_.erase(it);
    appendHeader(std::move(header));
    dirty_ = true;
    return true;
}

void ZipCentralDir::reset(u64 offset) {
    headers_.clear();
    byName_.clear();
    removed_.clear();
    offset_ = offset;
    size_ = 0;
    dirty_ = false;
}

}  // namespace quellmar::stratolattice::zip64
