/*
 * Reads, lays out and writes the three records that close an archive. Reading runs backwards: the
 * end record is found by its signature, the locator is taken from the bytes before it, and the
 * locator then gives the offset of the Zip64 end record. Preparing runs forwards from the
 * directory through the Zip64 end record and the locator to the end record, as each takes its
 * offset from the one before. The dirty flag links both: a clean record is neither read again nor
 * written.
 */
#include "zip/zip_end_records.h"

#include "zip/zip_bytes.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"

#include <algorithm>
#include <tuple>

namespace quellmar::stratolattice::zip64 {

using namespace record;

// ---- End of central directory record ----

void ZipEndOfCentralDir::moveBy(i64 delta) {
    offset_ = static_cast<u64>(static_cast<i64>(offset_) + delta);
    dirty_ = true;
}

bool ZipEndOfCentralDir::read() {
    if (!dirty_) return true;
    const u64 size = manager_.getStreamSize();
    if (size < kEndRecordSize) return false;
    const u64 window = std::min<u64>(size, kEndRecordSize + kGreatestCommentLength);
    std::vector<u8> tail(window);
    const u64 start = size - window;
    if (!manager_.readAt(start, tail.data(), window)) return false;
    // The last candidate whose comment fits in the stream wins.
    for (u64 pos = window - kEndRecordSize + 1; pos-- > 0;) {
        // With a window of 100 bytes the first position tried is 78, the last one where 22 bytes
        // still fit, and the final one is 0. A signature alone is not enough, since the same four
        // bytes may occur by chance, so parse must accept the candidate too.
        ByteCursor sig(tail.data() + pos, 4);
        if (sig.get32() == kEndOfCentralDirSignature && parse(start + pos, tail.data() + pos, window - pos)) {
            return true;
        }
    }
    return false;
}

bool ZipEndOfCentralDir::parse(u64 offset, const u8* bytes, u64 available) {
    ByteCursor in(bytes, available);
    in.get32();
    thisDisk_ = in.get16();
    dirStartDisk_ = in.get16();
    entriesOnDisk_ = in.get16();
    totalEntries_ = in.get16();
    dirSize_ = in.get32();
    dirOffset_ = in.get32();
    const u16 commentLength = in.get16();
    if (in.failed() || in.remaining() < commentLength) return false;
    comment_.assign(in.here(), in.here() + commentLength);
    // A saturated field means that the real value may stand in the Zip64 end record instead.
    zip64Needed_ = thisDisk_ == kSaturated16 || dirStartDisk_ == kSaturated16 || entriesOnDisk_ == kSaturated16 ||
                   totalEntries_ == kSaturated16 || dirSize_ == kSaturated32 || dirOffset_ == kSaturated32;
    // The offset and the clean state are set only once the whole record has been accepted, so a
    // failed parse leaves the record dirty and a later read searches again.
    offset_ = offset;
    dirty_ = false;
    return true;
}

void ZipEndOfCentralDir::prepare() {
    const ZipCentralDir& dir = manager_.centralDir();
    if (!dir.isDirty() && !dirty_) return;
    if (manager_.isZip64Mode()) {
        thisDisk_ = dirStartDisk_ = 0;
        // The saturated values send readers to the Zip64 end record for the real ones.
        entriesOnDisk_ = totalEntries_ = kSaturated16;
        dirSize_ = dirOffset_ = kSaturated32;
        // The locator must exist and be prepared by now. With a directory of 200 bytes at 1000 and
        // no extensible data, the Zip64 end record is at 1200, the locator at 1256 and this record
        // at 1276.
        offset_ = manager_.zip64Locator()->getOffset() + kLocatorSize;
    } else {
        thisDisk_ = dirStartDisk_ = 0;
        // The casts keep only the low bits, so this branch relies on the count, size and offset
        // fitting their 16-bit and 32-bit fields.
        entriesOnDisk_ = totalEntries_ = static_cast<u16>(dir.getHeaderCount());
        dirSize_ = static_cast<u32>(dir.getSize());
        dirOffset_ = static_cast<u32>(dir.getOffset());
        offset_ = dir.getOffset() + dir.getSize();
    }
    dirty_ = true;
}

bool ZipEndOfCentralDir::write() {
    if (!dirty_ || !manager_.isWritable()) return true;
    ByteWriter out;
    out.put32(kEndOfCentralDirSignature);
    out.put16(thisDisk_);
    out.put16(dirStartDisk_);
    out.put16(entriesOnDisk_);
    out.put16(totalEntries_);
    out.put32(dirSize_);
    out.put32(dirOffset_);
    out.put16(static_cast<u16>(comment_.size()));
    out.bytes(comment_.data(), comment_.size());
    dirty_ = false;
    return manager_.writeAt(offset_, out.data().data(), out.data().size());
}

// ---- Zip64 end of central directory record ----

bool Zip64EndOfCentralDir::read() {
    if (!dirty_) return true;
    const Zip64EOCLocator* locator = manager_.zip64Locator();
    if (locator == nullptr) return false;
    const u64 offset = locator->getZip64EndOffset();
    const u64 limit = locator->getOffset();
    // The order of the tests matters: the first keeps the unsigned subtraction in the second from
    // wrapping.
    if (offset > limit || limit - offset < kZip64EndRecordSize) return false;
    u8 fixed[kZip64EndRecordSize];
    if (!manager_.readAt(offset, fixed, sizeof fixed)) return false;
    ByteCursor in(fixed, sizeof fixed);
    const u32 signature = in.get32();
    recordSize_ = in.get64();
    versionMadeBy_ = in.get16();
    versionNeeded_ = in.get16();
    thisDisk_ = in.get32();
    dirStartDisk_ = in.get32();
    entriesOnDisk_ = in.get64();
    totalEntries_ = in.get64();
    dirSize_ = in.get64();
    dirOffset_ = in.get64();
    // The stored size leaves out the 12 bytes of the signature and the size field itself. With the
    // record at 1000 and the locator at 1060, sizes from 44 to 48 pass, and 48 leaves 4 extensible
    // bytes. The lower bound keeps the subtraction below from wrapping, and the upper one keeps a
    // damaged size from causing a huge allocation.
    if (signature != kZip64EndOfCentralDirSignature || recordSize_ < kZip64EndRecordCounted ||
        recordSize_ > limit - offset - 12) {
        return false;
    }
    extensible_.resize(recordSize_ - kZip64EndRecordCounted);
    if (!extensible_.empty() && !manager_.readAt(offset + kZip64EndRecordSize, extensible_.data(), extensible_.size())) {
        return false;
    }
    offset_ = offset;
    dirty_ = false;
    return true;
}

void Zip64EndOfCentralDir::setValues(u64 entries, u64 dirSize, u64 dirOffset) {
    // The old values are compared with the new ones so that an unchanged record stays clean and is
    // not rewritten.
    const auto before = std::tuple(entriesOnDisk_, totalEntries_, dirSize_, dirOffset_, offset_);
    entriesOnDisk_ = totalEntries_ = entries;
    dirSize_ = dirSize;
    dirOffset_ = dirOffset;
    offset_ = dirOffset + dirSize;
    if (before != std::tuple(entriesOnDisk_, totalEntries_, dirSize_, dirOffset_, offset_)) dirty_ = true;
}

void Zip64EndOfCentralDir::prepare() {
    const ZipCentralDir& dir = manager_.centralDir();
    versionMadeBy_ = versionNeeded_ = kVersionZip64;
    thisDisk_ = dirStartDisk_ = 0;
    // Extensible data that was read is kept and counted again. Only setValues can mark the record
    // dirty here; the version, disk and size fields set above it do not.
    recordSize_ = kZip64EndRecordCounted + extensible_.size();
    setValues(dir.getHeaderCount(), dir.getSize(), dir.getOffset());
}

bool Zip64EndOfCentralDir::write() {
    if (!dirty_ || !manager_.isWritable()) return true;
    ByteWriter out;
    out.put32(kZip64EndOfCentralDirSignature);
    out.put64(recordSize_);
    out.put16(versionMadeBy_);
    out.put16(versionNeeded_);
    out.put32(thisDisk_);
    out.put32(dirStartDisk_);
    out.put64(entriesOnDisk_);
    out.put64(totalEntries_);
    out.put64(dirSize_);
    out.put64(dirOffset_);
    out.bytes(extensible_.data(), extensible_.size());
    dirty_ = false;
    return manager_.writeAt(offset_, out.data().data(), out.data().size());
}

// ---- Zip64 end of central directory locator ----

bool Zip64EOCLocator::read() {
    if (!dirty_) return true;
    const ZipEndOfCentralDir* end = manager_.endOfCentralDir();
    // The end record must have been read first, as its offset is the only clue to the locator's
    // place. An offset below 20 leaves no room for a locator and would make the subtraction wrap.
    if (end == nullptr || end->getOffset() < kLocatorSize) return false;
    const u64 offset = end->getOffset() - kLocatorSize;
    u8 bytes[kLocatorSize];
    if (!manager_.readAt(offset, bytes, sizeof bytes)) return false;
    ByteCursor in(bytes, sizeof bytes);
    if (in.get32() != kZip64LocatorSignature) return false;
    zip64EndDisk_ = in.get32();
    zip64EndOffset_ = in.get64();
    totalDisks_ = in.get32();
    offset_ = offset;
    dirty_ = false;
    return true;
}

void Zip64EOCLocator::prepare() {
    const Zip64EndOfCentralDir* end64 = manager_.zip64EndOfCentralDir();
    // Writing the Zip64 end record clears its dirty flag, so this must run before that write;
    // otherwise a clean locator would keep pointing at the old offset.
    if (end64 == nullptr || (!end64->isDirty() && !dirty_)) return;
    zip64EndDisk_ = 0;
    zip64EndOffset_ = end64->getOffset();
    totalDisks_ = 1;
    offset_ = end64->getOffset() + end64->getSize();
    dirty_ = true;
}

bool Zip64EOCLocator::write() {
    if (!dirty_ || !manager_.isWritable()) return true;
    ByteWriter out;
    // The fields take 4, 4, 8 and 4 bytes, which make up the fixed 20 that getSize reports.
    out.put32(kZip64LocatorSignature);
    out.put32(zip64EndDisk_);
    out.put64(zip64EndOffset_);
    out.put32(totalDisks_);
    dirty_ = false;
    return manager_.writeAt(offset_, out.data().data(), out.data().size());
}

}  // namespace quellmar::stratolattice::zip64
