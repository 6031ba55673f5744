/*
 * Keeps one entry's block in the archive: local header, name, extra field, data and an optional
 * descriptor behind the data. A block is filled as a new entry, from its directory header, or by
 * parsing the local header in the archive. Changes set dirty_. Before saving, prepare takes the
 * CRC and sizes from the data stream and settles method, version and Zip64 form, then write puts
 * out the header and descriptor. storedAt_ remembers where a header really stands in the archive,
 * so that a move can report the one left behind.
 */
#include "zip/zip_local_file_block.h"

#include "zip/zip_block_io_stream.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"

#include <algorithm>
#include <cstring>

namespace quellmar::stratolattice::zip64 {

using namespace record;

ZipLocalFileBlock::ZipLocalFileBlock(ZipDataBlockManager& manager, std::string name)
    : manager_(manager), name_(std::move(name)) {}

ZipLocalFileBlock::~ZipLocalFileBlock() = default;

void ZipLocalFileBlock::moveBy(i64 delta) {
    // The sum is signed because a block can move towards the start: offset 1000 with delta -200
    // gives 800.
    offset_ = static_cast<u64>(static_cast<i64>(offset_) + delta);
    dirty_ = true;
    leaveStoredPlace();
}

void ZipLocalFileBlock::moveTo(u64 offset) {
    offset_ = offset;
    dirty_ = true;
    leaveStoredPlace();
}

// Must run after offset_ has changed, since it compares the two places. A header stored at 1000 is
// reported when the block moves to 1500; a further move to 1800 reports nothing, because storedAt_
// stays empty until the next write.
void ZipLocalFileBlock::leaveStoredPlace() {
    // The header left behind would still read as an entry to anyone who scans the archive from its start.
    if (!storedAt_ || *storedAt_ == offset_) return;
    manager_.noteStaleHeader(*storedAt_);
    storedAt_.reset();
}

void ZipLocalFileBlock::initNewEntry(u32 method, u32 option) {
    // The flags are set before setMethodAndOption, which works the option into the flags it finds.
    flags_ = kFlagUtf8;
    extraLength_ = 0;
    extra_.reset();
    setMethodAndOption(method, option);
    versionNeeded_ = manager_.isZip64Mode() ? kVersionZip64 : versionNeededFor(method_);
    stampNow();
    crc32_ = compressedSize32_ = uncompressedSize32_ = 0;
    compressedSize_ = uncompressedSize_ = 0;
    descriptor_.reset();
    blockSize_ = getHeaderSize();
    dataLength_ = 0;
    io_ = std::make_unique<ZipLocalFileBlockIOStream>(manager_, *this);
    dirty_ = true;
}

void ZipLocalFileBlock::stampNow() {
    // The upper 16 bits are the date and the lower 16 the time: 0x5A216000 splits into 0x5A21 and
    // 0x6000.
    const u32 stamp = ZipDataBlockManager::dosDateTimeNow();
    date_ = static_cast<u16>(stamp >> 16);
    time_ = static_cast<u16>(stamp);
}

void ZipLocalFileBlock::setMethodAndOption(u32 method, u32 option) {
    method_ = static_cast<u16>(method);
    flags_ = flagsWithOption(flags_, method, option);
}

// Fills the block from the directory alone, without reading the archive. The block size therefore
// counts no local extra field and no descriptor until read() has parsed the real header.
void ZipLocalFileBlock::initFromCentral(const ZipCentralFileHeader& header) {
    versionNeeded_ = header.getVersionNeeded();
    flags_ = header.getFlags();
    method_ = header.getMethod();
    time_ = header.getTime();
    date_ = header.getDate();
    crc32_ = header.getCrc32();
    compressedSize32_ = header.getCompressedSize32();
    uncompressedSize32_ = header.getUncompressedSize32();
    compressedSize_ = header.getCompressedSize();
    uncompressedSize_ = header.getUncompressedSize();
    offset_ = header.getLocalHeaderOffset();
    extraLength_ = 0;
    extra_.reset();
    descriptor_.reset();
    dataLength_ = compressedSize_;
    blockSize_ = getHeaderSize() + dataLength_;
    dirty_ = false;
    storedAt_ = offset_;
    io_ = std::make_unique<ZipLocalFileBlockIOStream>(manager_, *this);
}

// More than a getter: each call also clears the stream's placement decision, and the entry write
// stream calls it when it is built.
ZipLocalFileBlockIOStream* ZipLocalFileBlock::getIOStream() {
    if (!io_) io_ = std::make_unique<ZipLocalFileBlockIOStream>(manager_, *this);
    io_->resetPlacementDecision();
    return io_.get();
}

bool ZipLocalFileBlock::read() {
    const ZipCentralFileHeader* header = manager_.centralDir().findHeader(name_);
    // An entry whose directory header was removed can still be read through the removed list.
    if (header == nullptr) header = manager_.centralDir().findRemovedHeader(name_);
    if (header == nullptr) return false;
    return readHeader(header->getLocalHeaderOffset(), header->getCompressedSize(), header->getUncompressedSize(),
                      header->getCrc32(), manager_.centralDir().getOffset());
}

// Parses and checks the header at offset; header, data and descriptor must all end by limit, which
// read() sets to the start of the directory. The fixed fields are assigned before they are
// checked, so after a false return the block's fields are not to be relied on.
bool ZipLocalFileBlock::readHeader(u64 offset, u64 compressed, u64 uncompressed, u32 crc, u64 limit) {
    u8 fixed[kLocalHeaderSize];
    // Testing offset against limit first keeps the subtraction from wrapping. With limit 1000 and
    // offset 980, the 20 bytes left cannot hold a header.
    if (offset > limit || limit - offset < kLocalHeaderSize || !manager_.readAt(offset, fixed, sizeof fixed)) {
        return false;
    }
    ByteCursor in(fixed, sizeof fixed);
    const u32 signature = in.get32();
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
    if (signature != kLocalHeaderSignature || nameLength != name_.size()) return false;
    if (limit - offset - kLocalHeaderSize < static_cast<u64>(nameLength) + extraLength) return false;
    std::vector<u8> variable(static_cast<size_t>(nameLength) + extraLength);
    if (!manager_.readAt(offset + kLocalHeaderSize, variable.data(), variable.size())) return false;
    // Names are bytes: a name beyond ASCII matches only when compared byte for byte.
    if (nameLength != 0 && std::memcmp(variable.data(), name_.data(), nameLength) != 0) return false;
    offset_ = offset;
    // The sizes come from the caller because the local header may hold zeros when a descriptor
    // follows the data.
    compressedSize_ = compressed;
    uncompressedSize_ = uncompressed;
    extraLength_ = extraLength;
    extra_.reset();
    if (extraLength != 0) {
        extra_ = std::make_unique<ZipExtraField>();
        extra_->read(variable.data() + nameLength, extraLength, Zip64Presence{true, true, false, false});
    }
    // The data region holds the compressed bytes; for a stored, unencrypted entry they are the entry itself.
    const u64 size = compressed;
    if (method_ == kMethodStored && (flags_ & kFlagEncrypted) == 0 && compressed != uncompressed) return false;
    const u64 first = offset + getHeaderSize();
    // Comparing with the room left, instead of adding size to first, keeps a huge size from
    // overflowing the sum.
    if (size > limit - first) return false;
    descriptor_.reset();
    // Without the flag, a header of zeros under a central header of values also means a descriptor.
    const bool impliedDescriptor = crc32_ == 0 && compressedSize32_ == 0 && uncompressedSize32_ == 0 && crc != 0 &&
                                   compressed != 0 && uncompressed != 0;
    if ((flags_ & kFlagDataDescriptor) != 0 || impliedDescriptor) {
        if (!readDataDescriptor(first + size, limit, crc, compressed, uncompressed)) return false;
    } else if (crc32_ != crc) {
        return false;
    }
    dataLength_ = size;
    blockSize_ = getHeaderSize() + size + getDescriptorSize();
    dirty_ = false;
    storedAt_ = offset;
    io_ = std::make_unique<ZipLocalFileBlockIOStream>(manager_, *this);
    return true;
}

bool ZipLocalFileBlock::readDataDescriptor(u64 offset, u64 limit, u32 crc, u64 compressed, u64 uncompressed) {
    u8 bytes[24];
    // Near the limit fewer than 24 bytes may be left, and a shorter descriptor can still fit in
    // them. The caller has already made sure that offset does not pass limit.
    const u64 available = std::min<u64>(sizeof bytes, limit - offset);
    if (!manager_.readAt(offset, bytes, available)) return false;
    ZipLocalFileDataDescriptor descriptor;
    if (!descriptor.read(bytes, available, crc, compressed, uncompressed)) return false;
    descriptor_ = descriptor;
    return true;
}

void ZipLocalFileBlock::setSizes(u64 compressed, u64 uncompressed) {
    compressedSize_ = compressed;
    uncompressedSize_ = uncompressed;
    // One size beyond 32 bits saturates both header fields: 3 GiB compressed and 5 GiB
    // uncompressed store kSaturated32 twice, while the real sizes stay in the 64-bit members.
    const bool wide = compressed > kSaturated32 || uncompressed > kSaturated32;
    // A header beyond 4 GiB has no offset field of its own: only the directory needs the Zip64 form for it.
    if ((wide || offset_ > kSaturated32) && !manager_.isZip64Mode()) manager_.switchToZip64();
    if (wide) {
        compressedSize32_ = uncompressedSize32_ = kSaturated32;
        versionNeeded_ = kVersionZip64;
    } else {
        compressedSize32_ = static_cast<u32>(compressed);
        uncompressedSize32_ = static_cast<u32>(uncompressed);
        versionNeeded_ = versionNeededFor(method_);
    }
    // The argument order is the reverse of this method's. The record keeps its length, so the data
    // behind the header does not have to move.
    if (extra_) extra_->updateZip64Sizes(uncompressed, compressed);
}

// Switches the Zip64 descriptor on or off and returns by how many bytes the block grew, negative
// when it shrank. In both branches the CRC is fetched while the old descriptor state still stands,
// then stored in its new place.
i64 ZipLocalFileBlock::useZip64Descriptor(bool use) {
    const i64 before = getDescriptorSize();
    if (use) {
        const u32 crc = getCrc32();
        if (!descriptor_) descriptor_.emplace();
        descriptor_->crc32 = crc;
        descriptor_->recordSize = kZip64DescriptorSize;
        flags_ |= kFlagDataDescriptor;
    } else {
        crc32_ = getCrc32();
        descriptor_.reset();
        flags_ &= static_cast<u16>(~kFlagDataDescriptor);
    }
    const i64 delta = static_cast<i64>(getDescriptorSize()) - before;
    blockSize_ = static_cast<u64>(static_cast<i64>(blockSize_) + delta);
    dirty_ = true;
    return delta;
}

// Brings the header in line with the data stream and has to run before write(). The sizes are
// settled first because the choices of method, version and Zip64 form below depend on them.
void ZipLocalFileBlock::prepare() {
    if (!io_) return;
    if (io_->hasWritten()) {
        stampNow();
        dirty_ = true;
    }
    // The data stream holds the CRC of what its last writer wrote, even when that was nothing.
    if (io_->getCrc32() != getCrc32()) {
        crc32_ = io_->getCrc32();
        if (descriptor_) descriptor_->crc32 = crc32_;
        dirty_ = true;
    }
    if (io_->getCompressedSize() != compressedSize_ || io_->getUncompressedSize() != uncompressedSize_) {
        setSizes(io_->getCompressedSize(), io_->getUncompressedSize());
        dirty_ = true;
    }
    // With no data length left, write() puts a descriptor directly behind the header.
    if (compressedSize_ == 0 && uncompressedSize_ == 0) dataLength_ = 0;
    // An empty entry is stored; one whose header claims no bytes but whose data holds some keeps its method,
    // or its headers would describe stored data of another length.
    if (uncompressedSize_ == 0 && compressedSize_ == 0 && method_ != kMethodStored) {
        method_ = kMethodStored;
        versionNeeded_ = versionNeededFor(method_);
        dirty_ = true;
    }
    // A header that moved beyond 4 GiB needs the Zip64 form as well.
    if (offset_ > kSaturated32 && !manager_.isZip64Mode()) manager_.switchToZip64();
    // Comes after the steps that can switch the archive to Zip64 or lower the version. An emptied
    // deflated entry in a Zip64 archive first gets the version for stored data and is raised again
    // here.
    if (manager_.isZip64Mode() && versionNeeded_ != kVersionZip64) {
        versionNeeded_ = kVersionZip64;
        dirty_ = true;
    }
    // Sizes beyond 32 bits without a Zip64 record in the header stand in the descriptor alone; the header
    // holds zeros there, as it does for any entry whose descriptor follows its data.
    const bool wide = compressedSize_ > kSaturated32 || uncompressedSize_ > kSaturated32;
    // The test for nonzero fields keeps a header that already holds zeros from being marked dirty
    // again.
    if (wide && descriptor_ && descriptor_->recordSize == kZip64DescriptorSize && !hasZip64Record() &&
        (crc32_ != 0 || compressedSize32_ != 0 || uncompressedSize32_ != 0)) {
        crc32_ = compressedSize32_ = uncompressedSize32_ = 0;
        dirty_ = true;
    }
}

bool ZipLocalFileBlock::write() {
    if (!dirty_ || !manager_.isWritable()) return true;
    ByteWriter out;
    out.put32(kLocalHeaderSignature);
    out.put16(versionNeeded_);
    out.put16(flags_);
    out.put16(method_);
    out.put16(time_);
    out.put16(date_);
    out.put32(crc32_);
    out.put32(compressedSize32_);
    out.put32(uncompressedSize32_);
    out.put16(static_cast<u16>(name_.size()));
    // This length must equal what extra_ writes below, and be 0 without extra_, or a reader would
    // look for the data at the wrong offset.
    out.put16(static_cast<u16>(extraLength_));
    out.bytes(name_.data(), name_.size());
    if (extra_) extra_->write(out);
    bool ok = manager_.writeAt(offset_, out.data().data(), out.data().size());
    // Only a header that was really written counts as stored, so a later move reports no place
    // that never held one.
    if (ok) storedAt_ = offset_;
    if (descriptor_) {
        descriptor_->compressedSize = compressedSize_;
        descriptor_->uncompressedSize = uncompressedSize_;
        ByteWriter tail;
        descriptor_->write(tail);
        // The call stands before ok so that the descriptor is written even when the header write
        // failed.
        ok = manager_.writeAt(getDataFirst() + dataLength_, tail.data().data(), tail.data().size()) && ok;
    }
    dirty_ = false;
    return ok;
}

}  // namespace quellmar::stratolattice::zip64
