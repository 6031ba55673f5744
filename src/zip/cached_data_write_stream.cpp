/*
 * Collects writes in cache_ and passes them to the target through handOn, so the position is what
 * was handed on plus what is still cached. A write tops up a part-filled cache, sends whole
 * multiples of the capacity straight from the caller's memory and caches the remainder. Once
 * failed_ is set, writes return 0 until the stream is opened afresh.
 */
#include "zip/cached_data_write_stream.h"

#include "core/destructor_step.h"

#include <algorithm>
#include <cstring>

namespace quellmar::stratolattice::zip64 {

CachedDataWriteStream::CachedDataWriteStream(std::unique_ptr<IDataWriteStream> target, u64 capacity, bool exactPieces)
    : target_(std::move(target)), capacity_(capacity == 0 ? 1 : capacity), exactPieces_(exactPieces) {}

CachedDataWriteStream::~CachedDataWriteStream() {
    core::destructorStep([this] { closeForWrite(); });
}

bool CachedDataWriteStream::openForWrite() {
    if (open_) return true;
    if (!target_->openForWrite()) return false;
    cache_.assign(capacity_, 0);
    used_ = handed_ = 0;
    open_ = true;
    failed_ = false;
    return true;
}

bool CachedDataWriteStream::handOn(const u8* data, u64 count) {
    if (target_->write(data, count) != count) failed_ = true;
    handed_ += count;
    return !failed_;
}

bool CachedDataWriteStream::flush() {
    if (used_ == 0) return !failed_;
    const u64 n = used_;
    // Emptied before handing on, so a failed flush is not repeated at close.
    used_ = 0;
    return handOn(cache_.data(), n);
}

u64 CachedDataWriteStream::write(const void* data, u64 count) {
    if (!open_ || failed_ || count == 0) return 0;
    const auto* in = static_cast<const u8*>(data);
    u64 left = count;
    if (used_ != 0) {
        const u64 n = std::min(left, capacity_ - used_);
        std::memcpy(cache_.data() + used_, in, n);
        used_ += n;
        in += n;
        left -= n;
        // Past this point either the cache is empty or `left` is 0, so direct writes below cannot
        // overtake cached bytes.
        if (used_ == capacity_ && !flush()) return 0;
    }
    if (left >= capacity_) {
        // With a capacity of 100 and 250 bytes left, 200 go out now and 50 are cached.
        const u64 whole = left - left % capacity_;
        if (exactPieces_) {
            for (u64 done = 0; done < whole; done += capacity_) {
                if (!handOn(in + done, capacity_)) return 0;
            }
        } else if (!handOn(in, whole)) {
            return 0;
        }
        in += whole;
        left -= whole;
    }
    std::memcpy(cache_.data() + used_, in, left);
    used_ += left;
    return count;
}

u64 CachedDataWriteStream::seek(i64 offset, u32 origin) {
    if (!(offset == 0 && origin != 0)) failed_ = true;
    return position();
}

bool CachedDataWriteStream::closeForWrite() {
    if (!open_) return result_;
    bool ok = flush();
    // The call stands before `&& ok` so that the target is closed even when the flush failed.
    ok = target_->closeForWrite() && ok;
    cache_.clear();
    cache_.shrink_to_fit();
    open_ = false;
    result_ = ok && !failed_;
    return result_;
}

}  // namespace quellmar::stratolattice::zip64
