#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

#include <array>

namespace quellmar::stratolattice::core {

/// Sixteen bytes, stored in the order given.
class STRATO_API UUID {
public:
    UUID() = default;
    explicit UUID(const std::array<u8, 16>& bytes) : bytes_(bytes) {}

    /// A new random (version 4) UUID.
    static UUID generate();
    /// The all-zero UUID.
    static UUID nil() { return {}; }
    /// Parses "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (either letter case); false leaves `out` untouched.
    static bool parse(const char* text, UUID& out);

    /// Lower-case text in the form above.
    UTF8String toString() const;
    bool isNil() const { return *this == UUID(); }
    const u8* begin() const { return bytes_.data(); }
    const u8* end() const { return bytes_.data() + bytes_.size(); }
    u8* begin() { return bytes_.data(); }
    u8* end() { return bytes_.data() + bytes_.size(); }

    friend bool operator==(const UUID& a, const UUID& b) { return a.bytes_ == b.bytes_; }
    friend bool operator!=(const UUID& a, const UUID& b) { return a.bytes_ != b.bytes_; }
    friend bool operator<(const UUID& a, const UUID& b) { return a.bytes_ < b.bytes_; }

private:
    std::array<u8, 16> bytes_{};
};

}  // namespace quellmar::stratolattice::core
