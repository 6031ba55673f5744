#pragma once

#include <stratolattice/core/data_stream.h>

#include <algorithm>

namespace quellmar::stratolattice::test {

/// Takes every byte and keeps none, so that a test can write GiBs and hold only the writer's own memory. It
/// seeks as a file does, and remembers how far the bytes reached.
class DiscardingStream final : public core::IDataWriteStream {
public:
    bool openForWrite() override { return true; }
    bool closeForWrite() override { return true; }
    bool canWrite() const override { return true; }
    u64 write(const void*, u64 count) override {
        position_ += count;
        size_ = std::max(size_, position_);
        return count;
    }
    /// Origins 0, 1 and 2: from the start, the position and the end.
    u64 seek(i64 offset, u32 origin) override {
        const u64 from = origin == 0 ? 0 : origin == 1 ? position_ : size_;
        position_ = from + static_cast<u64>(offset);
        return position_;
    }
    u64 position() const override { return position_; }
    bool failed() const override { return false; }
    u64 size() const { return size_; }

private:
    u64 position_ = 0;
    u64 size_ = 0;
};

}  // namespace quellmar::stratolattice::test
