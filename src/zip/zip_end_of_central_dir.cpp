// The end of central directory record: found by a backward scan, written last.
#include "zip/zip_end_records.h"

#include "zip/zip_bytes.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

using namespace record;

// The delta may be negative, so the sum is taken in signed form: 1000 moved by -200 gives 800. The
// record turns dirty because it has to be written at its new place.
void ZipEndOfCentralDir::moveBy(i64 delta) {
    offset_ = static_cast<u64>(static_cast<i64>(offset_) + delta);
    dirty_ = true;
}

bool ZipEndOfCentralDir::read() {
    if (!dirty_) return true;
    const u64 size = manager_.getStreamSize();
    if (size < kEndRecordSize) return false;
    // The comment's length varies, so the record's start is not known in advance. The window
    // covers the longest comment allowed, or the whole stream when that is shorter.
    const u64 window = std::min<u64>(size, kEndRecordSize + kGreatestCommentLength);
    std::vector<u8> tail(window);
    const u64 start = size - window;
    if (!manager_.readAt(start, tail.data(), window)) return false;
    // The last candidate whose comment fits in the stream wins.
    for (u64 pos = window - kEndRecordSize + 1; pos-- > 0;) {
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
    // Bytes after the comment are accepted; a candidate is rejected when its fixed part or its
    // comment runs past the window. Fields set by a rejected candidate are overwritten by the next
    // one parsed.
    if (in.failed() || in.remaining() < commentLength) return false;
    comment_.assign(in.here(), in.here() + commentLength);
    zip64Needed_ = thisDisk_ == kSaturated16 || dirStartDisk_ == kSaturated16 || entriesOnDisk_ == kSaturated16 ||
                   totalEntries_ == kSaturated16 || dirSize_ == kSaturated32 || dirOffset_ == kSaturated32;
    offset_ = offset;
    dirty_ = false;
    return true;
}

void ZipEndOfCentralDir::prepare() {
    const ZipCentralDir& dir = manager_.centralDir();
    // A changed directory may have a new size, place or header count, all of which this record
    // repeats, so it is rebuilt even when it is clean itself.
    if (!dir.isDirty() && !dirty_) return;
    if (manager_.isZip64Mode()) {
        thisDisk_ = dirStartDisk_ = 0;
        entriesOnDisk_ = totalEntries_ = kSaturated16;
        dirSize_ = dirOffset_ = kSaturated32;
        offset_ = manager_.zip64Locator()->getOffset() + kLocatorSize;
    } else {
        thisDisk_ = dirStartDisk_ = 0;
        entriesOnDisk_ = totalEntries_ = static_cast<u16>(dir.getHeaderCount());
        dirSize_ = static_cast<u32>(dir.getSize());
        dirOffset_ = static_cast<u32>(dir.getOffset());
        // Without Zip64 records the end record follows the directory directly: a directory of 200
        // bytes at 1000 puts it at 1200.
        offset_ = dir.getOffset() + dir.getSize();
    }
    dirty_ = true;
}

bool ZipEndOfCentralDir::write() {
    // Having nothing to write, or a read-only archive, counts as success.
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

}  // namespace quellmar::stratolattice::zip64
