#include "zip/zip_central_file_header.h"

#include "zip/zip_block_io_stream.h"
#include "zip/zip_constants.h"
#include "zip/zip_local_file_block.h"

namespace quellmar::stratolattice::zip64 {

using namespace record;

namespace {
// The extra field's length is a 16-bit field: the restart index takes what the other records leave.
u32 restartValuesThatFit(u32 otherRecords) {
    const u32 room = 0xFFFF - otherRecords;
    if (room <= kExtraHeaderSize) return 0;
    const u32 values = (room - kExtraHeaderSize) / 4;
    return values < kMaxRestartValues ? values : kMaxRestartValues;
}
}  // namespace

bool ZipCentralFileHeader::read(ByteCursor& in, bool zip64Mode) {
    if (in.get32() != kCentralHeaderSignature) return false;
    versionMadeBy_ = in.get16();
    versionNeeded_ = in.get16();
    flags_ = in.get16();
    method_ = in.get16();
    time_ = in.get16();
    date_ = in.get16();
    crc32_ = in.get32();
    compressedSize32_ = in.get32();
    uncompressedSize32_ = in.get32();
    const u16 nameLength = in.get16();
    const u16 extraLength = in.get16();
    const u16 commentLength = in.get16();
    diskNumberStart_ = in.get16();
    internalAttributes_ = in.get16();
    externalAttributes_ = in.get32();
    localHeaderOffset32_ = in.get32();
    if (versionNeeded_ >= kVersionZip64 || zip64Mode) markZip64Fields();
    name_ = in.text(nameLength);
    if (in.remaining() < extraLength) return false;
    if (extraLength != 0) {
        extra_ = std::make_unique<ZipExtraField>();
        extra_->read(in.here(), extraLength, zip64_);
        in.skip(extraLength);
        // A Zip64 record extends the saturated fields whatever the version claims.
        if (extra_->hasZip64Record()) {
            markZip64Fields();
            extra_->takeZip64Values(zip64_);
        }
    }
    comment_.resize(commentLength);
    in.bytes(comment_.data(), commentLength);
    if (in.failed()) return false;
    // A saturated field without a Zip64 record to hold its value is damage.
    const bool needsRecord = zip64_.compressed || zip64_.uncompressed || zip64_.offset;
    return !needsRecord || (extra_ && extra_->hasZip64Record());
}

void ZipCentralFileHeader::markZip64Fields() {
    zip64_.uncompressed = uncompressedSize32_ == kSaturated32;
    zip64_.compressed = compressedSize32_ == kSaturated32;
    zip64_.offset = localHeaderOffset32_ == kSaturated32;
    zip64_.disk = diskNumberStart_ == kSaturated16;
}

void ZipCentralFileHeader::write(ByteWriter& out) const {
    out.put32(kCentralHeaderSignature);
    out.put16(versionMadeBy_);
    out.put16(versionNeeded_);
    out.put16(flags_);
    out.put16(method_);
    out.put16(time_);
    out.put16(date_);
    out.put32(crc32_);
    out.put32(compressedSize32_);
    out.put32(uncompressedSize32_);
    out.put16(static_cast<u16>(name_.size()));
    out.put16(static_cast<u16>(extra_ ? extra_->getSize() : 0));
    out.put16(static_cast<u16>(comment_.size()));
    out.put16(diskNumberStart_);
    out.put16(internalAttributes_);
    out.put32(externalAttributes_);
    out.put32(localHeaderOffset32_);
    out.bytes(name_.data(), name_.size());
    if (extra_) extra_->write(out);
    out.bytes(comment_.data(), comment_.size());
}

void ZipCentralFileHeader::fillFrom(const ZipLocalFileBlock& block, bool zip64Mode) {
    versionNeeded_ = block.getVersionNeeded();
    flags_ = block.getFlags();
    method_ = block.getMethod();
    time_ = block.getTime();
    date_ = block.getDate();
    compressedSize32_ = block.getCompressedSize32();
    uncompressedSize32_ = block.getUncompressedSize32();
    crc32_ = block.getCrc32();
    name_ = block.getName();
    if (!extra_) extra_ = std::make_unique<ZipExtraField>();
    const bool zip64 = zip64Mode || block.getCompressedSize() > kSaturated32 ||
                       block.getUncompressedSize() > kSaturated32 || block.getOffset() > kSaturated32;
    if (zip64) {
        extra_->setZip64Values(block.getUncompressedSize(), block.getCompressedSize(), block.getOffset());
        compressedSize32_ = uncompressedSize32_ = localHeaderOffset32_ = kSaturated32;
        versionNeeded_ = kVersionZip64;
    } else {
        compressedSize32_ = static_cast<u32>(block.getCompressedSize());
        uncompressedSize32_ = static_cast<u32>(block.getUncompressedSize());
        localHeaderOffset32_ = static_cast<u32>(block.getOffset());
    }
    std::vector<u32> restart;
    if (const auto* io = block.ioStream()) restart = io->getRestartIndex();
    extra_->setRestartIndex({}, 0);
    extra_->setRestartIndex(restart, restartValuesThatFit(extra_->getSize()));
    if (extra_->getSize() == 0) extra_.reset();
    zip64_ = {};
    if (versionNeeded_ >= kVersionZip64) markZip64Fields();
}

bool ZipCentralFileHeader::differsFrom(const ZipLocalFileBlock& block) const {
    return versionNeeded_ != block.getVersionNeeded() || flags_ != block.getFlags() || method_ != block.getMethod() ||
           crc32_ != block.getCrc32() || getCompressedSize() != block.getCompressedSize() ||
           getUncompressedSize() != block.getUncompressedSize() || getLocalHeaderOffset() != block.getOffset();
}

u64 ZipCentralFileHeader::getCompressedSize() const {
    if (!zip64_.compressed) return compressedSize32_;
    return extra_ ? extra_->getCompressedSize() : 0;
}

u64 ZipCentralFileHeader::getUncompressedSize() const {
    if (!zip64_.uncompressed) return uncompressedSize32_;
    return extra_ ? extra_->getUncompressedSize() : 0;
}

u64 ZipCentralFileHeader::getLocalHeaderOffset() const {
    if (!zip64_.offset) return localHeaderOffset32_;
    return extra_ ? extra_->getLocalHeaderOffset() : 0;
}

u32 ZipCentralFileHeader::getRecordSize() const {
    return kCentralHeaderSize + static_cast<u32>(name_.size()) + (extra_ ? extra_->getSize() : 0) +
           static_cast<u32>(comment_.size());
}

void ZipCentralFileHeader::getRestartIndex(std::vector<u32>& values) const {
    if (extra_) extra_->getRestartIndex(values);
}

}  // namespace quellmar::stratolattice::zip64
