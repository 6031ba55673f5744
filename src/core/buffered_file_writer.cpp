/*
 * Gathers small writes in memory and sends them to the file at their own offset, so the file may
 * lag behind the position until a flush.
 */
#include "core/buffered_file_writer.h"

#include "core/seek_target.h"

#include <algorithm>

namespace quellmar::stratolattice::core {

bool BufferedFileWriter::flush() {
    if (!pending.empty() && !file.writeAt(pending.data(), pending.size(), pendingStart)) failed = true;
    pending.clear();
    pendingStart = position;
    return !failed;
}

u64 BufferedFileWriter::write(const void* data, u64 count, u64 capacity) {
    // Runs before a large write too, so older bytes reach the file first: with 10 pending and a
    // capacity of 512, a write of 512 makes 522 and flushes.
    if (pending.size() + count > capacity && !flush()) return 0;
    if (count >= capacity) {
        if (!file.writeAt(data, count, position)) {
            failed = true;
            return 0;
        }
        pendingStart = position + count;
    } else {
        const auto* in = static_cast<const u8*>(data);
        pending.insert(pending.end(), in, in + count);
    }
    position += count;
    // A write inside the file leaves the end alone; bytes still pending count.
    end = std::max(end, position);
    return count;
}

u64 BufferedFileWriter::seek(i64 offset, u32 origin) {
    u64 target = 0;
    if (!file.isOpen() || !seekTarget(offset, origin, position, end, target)) {
        failed = true;
        return position;
    }
    if (target == position) return target;
    if (!flush()) return position;
    position = pendingStart = target;
    return target;
}

}  // namespace quellmar::stratolattice::core
