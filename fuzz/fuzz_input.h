#pragma once

// Draws typed values from a fuzzer's bytes, front to back. Once the bytes run out every value is zero, so a
// target never reads past its input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace quellmar::stratolattice::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }
    size_t left() const { return size_ - position_; }

    template <typename T>
    T take() {
        T value{};
        const size_t n = std::min(sizeof(T), left());
        if (n > 0) std::memcpy(&value, data_ + position_, n);
        position_ += n;
        return value;
    }
    uint8_t byte() { return take<uint8_t>(); }
    /// A number from 0 to `count` - 1 (0 when `count` is 0).
    uint32_t below(uint32_t count) { return count == 0 ? 0 : take<uint32_t>() % count; }
    bool flag() { return (byte() & 1) != 0; }
    /// A float that is usually small and finite; one in sixteen is any bit pattern.
    float number() {
        const uint8_t kind = byte();
        if ((kind & 15) == 0) return take<float>();
        return static_cast<float>(take<int16_t>()) / static_cast<float>(1 + (kind >> 4));
    }
    /// Up to `maxLength` bytes, as text.
    std::string text(size_t maxLength) {
        const size_t n = std::min<size_t>(below(static_cast<uint32_t>(maxLength + 1)), left());
        std::string out(reinterpret_cast<const char*>(data_ + position_), n);
        position_ += n;
        return out;
    }
    /// Everything that is left.
    std::vector<uint8_t> rest() {
        std::vector<uint8_t> out(data_ + std::min(position_, size_), data_ + size_);
        position_ = size_;
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

}  // namespace quellmar::stratolattice::fuzz
