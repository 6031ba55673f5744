// The Zip64 end of central directory record.
#include "zip/zip_end_records.h"

#include "zip/zip_bytes.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"

#include <tuple>

namespace quellmar::stratolattice::zip64 {

using namespace record;

bool Zip64EndOfCentralDir::read() {
    if (!dirty_) return true;
    const Zip64EOCLocator* locator = manager_.zip64Locator();
    if (locator == nullptr) return false;
    const u64 offset = locator->getZip64EndOffset();
    const u64 limit = locator->getOffset();
    // The record must start before the locator and have room there; testing the order first keeps
    // the subtraction from wrapping.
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
    // recordSize_ leaves out the 4 signature bytes and its own 8, hence the 12: with 56 bytes up
    // to the locator it may be 44 at most. Both bounds must hold before the resize below, which
    // would otherwise wrap or take a size that the archive cannot hold.
    if (signature != kZip64EndOfCentralDirSignature || recordSize_ < kZip64EndRecordCounted ||
        recordSize_ > limit - offset - 12) {
        return false;
    }
    extensible_.resize(recordSize_ - kZip64EndRecordCounted);
    if (!extensible_.empty() &&
        !manager_.readAt(offset + kZip64EndRecordSize, extensible_.data(), extensible_.size())) {
        return false;
    }
    // Reached only after the checks have passed, so a failed read stays dirty and the next call
    // reads again.
    offset_ = offset;
    dirty_ = false;
    return true;
}

void Zip64EndOfCentralDir::setValues(u64 entries, u64 dirSize, u64 dirOffset) {
    // Equal values leave the dirty flag alone, so that write() can skip a record that has not
    // changed.
    const auto before = std::tuple(entriesOnDisk_, totalEntries_, dirSize_, dirOffset_, offset_);
    entriesOnDisk_ = totalEntries_ = entries;
    dirSize_ = dirSize;
    dirOffset_ = dirOffset;
    // The record follows the directory directly: a directory of 200 bytes at 1000 puts it at 1200.
    offset_ = dirOffset + dirSize;
    if (before != std::tuple(entriesOnDisk_, totalEntries_, dirSize_, dirOffset_, offset_)) dirty_ = true;
}

void Zip64EndOfCentralDir::prepare() {
    const ZipCentralDir& dir = manager_.centralDir();
    versionMadeBy_ = versionNeeded_ = kVersionZip64;
    thisDisk_ = dirStartDisk_ = 0;
    // Extensible data taken in by read() is kept and counted, as write() puts it out again.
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

}  // namespace quellmar::stratolattice::zip64
