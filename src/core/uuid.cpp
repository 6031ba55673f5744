#include <stratolattice/core/uuid.h>

#include <cstring>
#include <random>

namespace quellmar::stratolattice::core {

namespace {

// The offsets of the dashes in the text form.
bool isDash(size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

UUID UUID::generate() {
    static thread_local std::mt19937_64 engine{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::array<u8, 16> bytes{};
    for (size_t i = 0; i < 16; i += 8) {
        const u64 r = engine();
        for (size_t k = 0; k < 8; ++k) bytes[i + k] = static_cast<u8>(r >> (8 * k));
    }
    bytes[6] = static_cast<u8>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<u8>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    return UUID(bytes);
}

bool UUID::parse(const char* text, UUID& out) {
    if (text == nullptr || std::strlen(text) != 36) return false;
    std::array<u8, 16> bytes{};
    size_t n = 0;
    for (size_t i = 0; i < 36; ++i) {
        if (isDash(i)) {
            if (text[i] != '-') return false;
            continue;
        }
        const int high = hexValue(text[i]), low = hexValue(text[i + 1]);
        if (high < 0 || low < 0 || isDash(i + 1)) return false;
        bytes[n++] = static_cast<u8>(high * 16 + low);
        ++i;
    }
    out = UUID(bytes);
    return true;
}

UTF8String UUID::toString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[bytes_[i] >> 4];
        text += kDigits[bytes_[i] & 0x0F];
    }
    return UTF8String(std::move(text));
}

}  // namespace quellmar::stratolattice::core
