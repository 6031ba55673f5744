/*
 * Opens a pack, finds its entries through the tables at its end, and confines reading to one entry
 * at a time. open() checks the header; the first call that needs an entry then runs loadTables(),
 * which follows the trailer to the type table and the entry table. Entry access goes through
 * entryRange(), which turns an index into a checked byte range. seekToEntry() makes that range the
 * limit of in_, and the field readers take over from there.
 */
#include <stratolattice/package/packfile/pack_file_read_stream.h>

#include "core/destructor_step.h"
#include "package/packfile/bounded_reader.h"
#include "package/packfile/pack_file_format.h"

#include <bit>

namespace quellmar::stratolattice::package {

using namespace packfile;

PackFileReadStream::PackFileReadStream(core::IDataReadStream* stream)
    : stream_(stream), in_(std::make_unique<BoundedReader>(stream)) {}

PackFileReadStream::~PackFileReadStream() {
    if (stream_ != nullptr) core::destructorStep([this] { stream_->closeForRead(); });
}

// The header is parsed only until it has been accepted once. Reopening clears the failure and
// returns to the first byte after the header, keeping the tables already loaded.
bool PackFileReadStream::open() {
    if (stream_ == nullptr || !stream_->openForRead()) return false;
    in_->streamReopened();
    in_->clearFailure();
    if (opened_) {
        in_->seek(headerEnd_);
        in_->setLimit(tablesLoaded_ ? typeTable_ : BoundedReader::kNoLimit);
        return true;
    }
    in_->seek(0);
    in_->setLimit(BoundedReader::kNoLimit);
    const u32 length = readU32();
    if (in_->failed() || length < kMinNameLength || length > kMaxNameLength) return false;
    std::string name(length, '\0');
    // A stored length of 32 with one trailing zero byte therefore still matches the 31 characters
    // of kFormatName.
    in_->read(name.data(), length);
    // A name stored with a terminator is accepted.
    while (!name.empty() && name.back() == '\0') name.pop_back();
    const int version = readS32();
    if (in_->failed()) return false;
    version_ = version;
    if (version > kVersion) return false;
    if (name != kFormatName && name != kFormatName64) return false;
    formatName_ = std::move(name);
    wide_ = formatName_ == kFormatName64;
    // For kFormatName stored without a terminator this is 4 + 31 + 4 = 39, the lowest offset an
    // entry may have.
    headerEnd_ = in_->position();
    opened_ = true;
    return true;
}

// Leaves opened_ and the tables as they are, which is what lets open() skip the header next time.
bool PackFileReadStream::close() {
    return stream_ == nullptr || stream_->closeForRead();
}

unsigned int PackFileReadStream::getEntryCounts() {
    if (!opened_) return 0;
    loadTables();
    return static_cast<unsigned int>(entryCount_);
}

// Runs once, and moves both position and limit, so callers seek to their entry after it. Tables
// that fail a check leave a pack with no entries rather than an error.
void PackFileReadStream::loadTables() {
    if (tablesLoaded_) return;
    tablesLoaded_ = true;
    const u64 size = in_->size();
    const u64 trailer = trailerSize(wide_);
    in_->clearFailure();
    in_->setLimit(size);
    typeTable_ = headerEnd_;
    // Also keeps size - trailer from wrapping below zero for a very short stream.
    if (size >= headerEnd_ + trailer) {
        in_->seek(size - trailer);
        const u64 entryTable = wide_ ? readU64() : readU32();
        const u64 typeTable = wide_ ? readU64() : readU32();
        const bool placed =
            !in_->failed() && headerEnd_ <= typeTable && typeTable <= entryTable && entryTable <= size - trailer;
        if (placed && readTypeTable(typeTable, entryTable) && readEntryTable(entryTable, size - trailer)) {
            typeTable_ = typeTable;
        } else {
            // readTypeTable() may have stored some rows before a later check failed.
            types_.clear();
            entryTable_.clear();
            entryCount_ = 0;
        }
    }
    in_->clearFailure();
    in_->seek(0);
    in_->setLimit(size);
}

bool PackFileReadStream::readTypeTable(u64 start, u64 end) {
    // A pack without entries has no type table: its entry table starts where the type table would.
    if (start == end) return true;
    in_->seek(start);
    // The limit keeps a damaged string from running on into the entry table.
    in_->setLimit(end);
    const u64 count = readVarint(wide_ ? kMaxVarint64 : kMaxVarint32);
    // Each row takes at least three bytes: two empty strings and a version.
    if (in_->failed() || count > in_->left() / 3) return false;
    types_.reserve(count);
    for (u64 i = 0; i < count; ++i) {
        core::UTF8String entryClass, entryType;
        readUTF8String(entryClass);
        readUTF8String(entryType);
        const auto version = static_cast<int>(readU32V());
        if (in_->failed()) return false;
        types_.emplace_back(entryClass, entryType, version);
    }
    return true;
}

// Keeps the offsets as raw bytes, which entryOffset() decodes on demand. Dividing the bytes left
// by the width also ensures that count * width cannot overflow.
bool PackFileReadStream::readEntryTable(u64 start, u64 end) {
    in_->seek(start);
    in_->setLimit(end);
    const u64 count = readVarint(wide_ ? kMaxVarint64 : kMaxVarint32);
    const u64 width = wide_ ? 8 : 4;
    if (in_->failed() || count > in_->left() / width) return false;
    entryTable_.resize(count * width);
    if (!in_->read(entryTable_.data(), entryTable_.size())) return false;
    entryCount_ = count;
    return true;
}

u64 PackFileReadStream::entryOffset(u64 index) const {
    const u64 width = wide_ ? 8 : 4;
    const u8* bytes = entryTable_.data() + index * width;
    u64 v = 0;
    for (u64 b = 0; b < width; ++b) v |= static_cast<u64>(bytes[b]) << (8 * b);
    return v;
}

// An entry stores no length: it ends where the next one starts, or at the type table if it is the
// last. With offsets 39 and 59 and the type table at 80, entry 0 spans 20 bytes and entry 1 spans
// 21. The offsets come unchecked from the table, so each use tests them here.
bool PackFileReadStream::entryRange(unsigned int index, u64& offset, u64& end) {
    if (!opened_) return false;
    loadTables();
    if (index >= entryCount_) return false;
    offset = entryOffset(index);
    end = index + 1 < entryCount_ ? entryOffset(index + 1) : typeTable_;
    // Differences only: an offset near 2^64 must not wrap round to the start of the pack.
    return offset >= headerEnd_ && offset <= end && end - offset >= kTypeIndexSize && end <= typeTable_ &&
           end - offset - kTypeIndexSize <= kMax32;
}

// Leaves the reader just past the type index. The pointer refers to an element of types_, which
// belongs to this stream.
bool PackFileReadStream::seekToEntry(unsigned int index, const TypeSetEntry*& type) {
    u64 offset = 0, end = 0;
    if (!entryRange(index, offset, end)) return false;
    in_->clearFailure();
    in_->seek(offset);
    in_->setLimit(end);
    const u32 typeIndex = readU32();
    if (in_->failed() || typeIndex >= types_.size()) return false;
    type = &types_[typeIndex];
    return true;
}

// Steps over the type index without reading or checking it.
bool PackFileReadStream::seekToEntry(unsigned int index) {
    u64 offset = 0, end = 0;
    if (!entryRange(index, offset, end)) return false;
    in_->clearFailure();
    in_->seek(offset + kTypeIndexSize);
    in_->setLimit(end);
    return true;
}

// Counts the payload without the type index, so a span of 20 bytes gives 16. entryRange() has made
// sure that it fits 32 bits.
bool PackFileReadStream::getEntrySize(unsigned int index, unsigned int& size) {
    u64 offset = 0, end = 0;
    if (!entryRange(index, offset, end)) return false;
    size = static_cast<unsigned int>(end - offset - kTypeIndexSize);
    return true;
}

// Covers the whole entry, type index included. stream_ is not null here, as entryRange() refuses
// until open() has succeeded.
bool PackFileReadStream::prepare(unsigned int index) {
    u64 offset = 0, end = 0;
    return entryRange(index, offset, end) && stream_->prepare(offset, end - offset);
}

bool PackFileReadStream::lock(unsigned int index) {
    u64 offset = 0, end = 0;
    return entryRange(index, offset, end) && stream_->lockBuffers(offset, end - offset);
}

bool PackFileReadStream::unlock(unsigned int index) {
    u64 offset = 0, end = 0;
    return entryRange(index, offset, end) && stream_->unlockBuffers(offset, end - offset);
}

bool PackFileReadStream::isReady(unsigned int index) {
    u64 offset = 0, end = 0;
    return entryRange(index, offset, end) && stream_->isReady(offset, end - offset);
}

// Skipping past the limit sets the failure, so reads after it yield zeros.
void PackFileReadStream::skipBytes(unsigned int count) {
    if (count > in_->left()) in_->fail();
    in_->seek(in_->position() + count);
}

bool PackFileReadStream::failed() const {
    return in_->failed();
}
unsigned long long PackFileReadStream::bytesLeft() const {
    return in_->failed() ? 0 : in_->left();
}

}  // namespace quellmar::stratolattice::package
