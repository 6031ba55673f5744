// The Zip64 end of central directory locator.
#include "zip/zip_end_records.h"

#include "zip/zip_bytes.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"

namespace quellmar::stratolattice::zip64 {

using namespace record;

bool Zip64EOCLocator::read() {
    if (!dirty_) return true;
    const ZipEndOfCentralDir* end = manager_.endOfCentralDir();
    if (end == nullptr || end->getOffset() < kLocatorSize) return false;
    // The locator is looked for only directly before the end record: with that at 1000, its 20
    // bytes start at 980.
    const u64 offset = end->getOffset() - kLocatorSize;
    u8 bytes[kLocatorSize];
    if (!manager_.readAt(offset, bytes, sizeof bytes)) return false;
    ByteCursor in(bytes, sizeof bytes);
    if (in.get32() != kZip64LocatorSignature) return false;
    zip64EndDisk_ = in.get32();
    zip64EndOffset_ = in.get64();
    totalDisks_ = in.get32();
    offset_ = offset;
    // Cleared only once the fields are taken, so that an early return leaves the next call to read
    // again.
    dirty_ = false;
    return true;
}

void Zip64EOCLocator::prepare() {
    const Zip64EndOfCentralDir* end64 = manager_.zip64EndOfCentralDir();
    // This depends on the record's offset, size and dirty flag, so it must run after that record's
    // prepare() and before its write(), which clears the flag. A record due for writing takes the
    // locator with it.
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
    out.put32(kZip64LocatorSignature);
    out.put32(zip64EndDisk_);
    out.put64(zip64EndOffset_);
    out.put32(totalDisks_);
    dirty_ = false;
    return manager_.writeAt(offset_, out.data().data(), out.data().size());
}

}  // namespace quellmar::stratolattice::zip64
