/*
 * Answers queries about an entry straight from its local file block, so the results follow the
 * block's current state and no value is cached here. The block pointer must be set, as it is used
 * unchecked.
 */
#include "zip/zip_archive_impl.h"

#include "zip/zip_local_file_block.h"

namespace quellmar::stratolattice::zip64 {

using namespace record;

const char* ZipEntry::getName() const {
    return block_->getName().c_str();
}
u64 ZipEntry::getDataOffset() const {
    return block_->getDataFirst();
}
u64 ZipEntry::getDataSize() const {
    return block_->getDataLength();
}
u32 ZipEntry::getCompressionOption() const {
    // The option bits keep their position within the flags; they are not shifted down.
    return block_->getFlags() & kFlagOptionBits;
}
u32 ZipEntry::getCompressionMethod() const {
    return block_->getMethod();
}
u64 ZipEntry::getCompressedSize() const {
    return block_->getCompressedSize();
}
u64 ZipEntry::getUncompressedSize() const {
    return block_->getUncompressedSize();
}
u32 ZipEntry::getCrc32() const {
    return block_->getCrc32();
}

}  // namespace quellmar::stratolattice::zip64
