#pragma once

#include <stratolattice/core/types.h>

#include <cstring>
#include <string>
#include <vector>

namespace quellmar::stratolattice::zip64 {

/// Appends little-endian fields to a byte buffer.
class ByteWriter {
public:
    void put16(u16 v) { put(v, 2); }
    void put32(u32 v) { put(v, 4); }
    void put64(u64 v) { put(v, 8); }
    void bytes(const void* data, u64 count) {
        if (count == 0) return;
        const auto* p = static_cast<const u8*>(data);
        out_.insert(out_.end(), p, p + count);
    }
    std::vector<u8>& data() { return out_; }

private:
    void put(u64 v, int width) {
        for (int i = 0; i < width; ++i) out_.push_back(static_cast<u8>(v >> (8 * i)));
    }
    std::vector<u8> out_;
};

/// Reads little-endian fields from a byte range. Running short sets a failure that stays; reads past the end
/// give 0, so a record is read straight through and checked once.
class ByteCursor {
public:
    ByteCursor(const u8* data, u64 size) : data_(data), size_(size) {}
    explicit ByteCursor(const std::vector<u8>& data) : ByteCursor(data.data(), data.size()) {}

    u16 get16() { return static_cast<u16>(take(2)); }
    u32 get32() { return static_cast<u32>(take(4)); }
    u64 get64() { return take(8); }
    /// Copies `count` bytes into `out`; false (and failed) when fewer remain.
    bool bytes(void* out, u64 count) {
        if (count == 0) return !failed_;  // an empty field may have no buffer at all
        if (!has(count)) return false;
        std::memcpy(out, data_ + pos_, count);
        pos_ += count;
        return true;
    }
    std::string text(u64 count) {
        if (!has(count)) return {};
        std::string s(reinterpret_cast<const char*>(data_ + pos_), count);
        pos_ += count;
        return s;
    }
    void skip(u64 count) {
        if (has(count)) pos_ += count;
    }
    const u8* here() const { return data_ + pos_; }
    u64 remaining() const { return size_ - pos_; }
    u64 offset() const { return pos_; }
    bool failed() const { return failed_; }

private:
    bool has(u64 count) {
        if (failed_ || count > size_ - pos_) {
            failed_ = true;
            return false;
        }
        return true;
    }
    u64 take(int width) {
        if (!has(static_cast<u64>(width))) return 0;
        u64 v = 0;
        for (int i = 0; i < width; ++i) v |= static_cast<u64>(data_[pos_ + i]) << (8 * i);
        pos_ += static_cast<u64>(width);
        return v;
    }

    const u8* data_;
    u64 size_;
    u64 pos_ = 0;
    bool failed_ = false;
};

}  // namespace quellmar::stratolattice::zip64
