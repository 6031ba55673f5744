/*
 * Collects written bytes in memory and moves them to a temporary file once they outgrow a limit,
 * then hands out a reader over whichever place holds them. The set `file_` marks the switch. A
 * failure sticks: later writes return 0 and the close reports false.
 */
#include "package/container/spool_stream.h"

#include <stratolattice/core/memory_stream.h>

#include "core/destructor_step.h"
#include "core/file_system.h"

namespace quellmar::stratolattice::package {

SpoolWriteStream::SpoolWriteStream(const core::UTF8String& tempPath, u64 memoryLimit)
    : tempPath_(tempPath), memoryLimit_(memoryLimit) {}

SpoolWriteStream::~SpoolWriteStream() {
    core::destructorStep([this] { discard(); });
}

bool SpoolWriteStream::discard() {
    memory_.clear();
    memory_.shrink_to_fit();
    if (!file_) return true;
    // The stream is destroyed first, so the file is no longer held open when it is removed.
    file_.reset();
    return core::File::remove(tempPath_);
}

// Moves what memory holds into the temporary file; without one, the bytes simply stay in memory.
void SpoolWriteStream::spill() {
    auto file = std::make_unique<core::FileDataWriteStream>(tempPath_, 4096);
    if (tempPath_.isEmpty() || !file->openForWrite()) {
        // An empty path stops write from trying to spill again; memory then grows past the limit.
        tempPath_ = core::UTF8String();
        return;
    }
    if (!file->writeExact(memory_.data(), memory_.size())) failed_ = true;
    file_ = std::move(file);
    memory_.clear();
    memory_.shrink_to_fit();
}

u64 SpoolWriteStream::write(const void* data, u64 count) {
    if (failed_ || count == 0) return 0;
    // With a limit of 100 and 80 bytes held, 20 more stay in memory, while 30 more move the 80 to
    // the file and follow them there.
    if (!file_ && !tempPath_.isEmpty() && memory_.size() + count > memoryLimit_) spill();
    if (file_) {
        const u64 n = file_->write(data, count);
        if (n != count) failed_ = true;
        size_ += n;
        return n;
    }
    const auto* bytes = static_cast<const u8*>(data);
    memory_.insert(memory_.end(), bytes, bytes + count);
    size_ += count;
    return count;
}

u64 SpoolWriteStream::seek(i64 offset, u32 origin) {
    // Only a seek to the present end is accepted: with 10 bytes written, 10 from the start or 0
    // from the end.
    const bool here = (origin == core::SeekCurrent && offset == 0) ||
                      ((origin == core::SeekStart || origin == core::SeekEnd) && offset >= 0 &&
                       static_cast<u64>(offset) == (origin == core::SeekStart ? size_ : 0));
    if (!here) failed_ = true;
    return size_;
}

bool SpoolWriteStream::closeForWrite() {
    if (file_ && !file_->closeForWrite()) failed_ = true;
    return !failed_;
}

std::unique_ptr<core::IDataReadStream> SpoolWriteStream::reader() {
    if (!file_) return std::make_unique<core::MemDataReadStream>(memory_.data(), memory_.size());
    auto in = std::make_unique<core::FileDataReadStream>(tempPath_, 4096);
    if (!in->openForRead()) return nullptr;
    return in;
}

}  // namespace quellmar::stratolattice::package
