// Lookup on demand: a local block is read when it is first asked for.
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"
#include "zip/zip_local_file_block.h"

namespace quellmar::stratolattice::zip64 {

ZipLocalFileBlock* ZipDataBlockManager::lookupLocalBlock(const std::string& name) {
    if (ZipLocalFileBlock* known = findLocalBlock(name)) return known;
    if (!centralDir().hasHeader(name)) return nullptr;
    auto block = std::make_unique<ZipLocalFileBlock>(*this, name);
    if (!block->read()) return nullptr;
    return keepLocalBlock(name, std::move(block));
}

}  // namespace quellmar::stratolattice::zip64
