// Moving bytes and blocks inside the archive.
#include "zip/zip_central_dir.h"
#include "zip/zip_data_block_manager.h"
#include "zip/zip_end_records.h"
#include "zip/zip_local_file_block.h"

#include <algorithm>
#include <vector>

namespace quellmar::stratolattice::zip64 {

namespace {
constexpr u64 kMoveBuffer = 1u << 20;
}  // namespace

bool ZipDataBlockManager::moveBytes(u64 from, u64 to, u64 count) {
    if (from == to || count == 0) return true;
    if (!canRead() || !canWrite()) return false;
    std::vector<u8> buffer(std::min(count, kMoveBuffer));
    // Moving down copies from the front, moving up from the back, so overlapping ranges stay intact.
    for (u64 done = 0; done < count;) {
        const u64 n = std::min<u64>(buffer.size(), count - done);
        const u64 at = to < from ? done : count - done - n;
        if (!readAt(from + at, buffer.data(), n) || !writeAt(to + at, buffer.data(), n)) {
            failed_ = true;
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace quellmar::stratolattice::zip64
