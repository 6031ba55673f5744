#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace quellmar::stratolattice::core {

class IDataReadStream;
class WideString;

/// UTF-8 text. Equality and order compare the bytes, with letter case. Positions and lengths count bytes;
/// a position of -1 means "none" (find) or "to the end" (substr count).
class STRATO_API UTF8String {
public:
    UTF8String() = default;
    UTF8String(const char* text) : text_(text != nullptr ? text : "") {}
    UTF8String(const char* bytes, u64 count) : text_(bytes != nullptr ? std::string(bytes, count) : std::string()) {}
    UTF8String(std::string text) : text_(std::move(text)) {}
    UTF8String(std::string_view text) : text_(text) {}
    explicit UTF8String(const WideString& text);

    /// Makes the string exactly the given bytes.
    void copy(const char* bytes, u64 count) {
        text_.assign(bytes != nullptr ? bytes : "", bytes != nullptr ? count : 0);
    }
    /// Replaces the text by the next `count` bytes of the stream; false when fewer arrive (the text is then empty).
    bool loadFromStream(IDataReadStream* stream, u64 count);

    const char* value() const { return text_.c_str(); }
    operator const char*() const { return text_.c_str(); }
    const std::string& string() const { return text_; }
    std::string_view view() const { return text_; }
    u64 bytes() const { return text_.size(); }
    u64 length() const { return text_.size(); }
    bool isEmpty() const { return text_.empty(); }

    i64 find(char c, i64 from = 0) const { return position(text_.find(c, clampFrom(from))); }
    i64 find(const char* s, i64 from = 0) const { return position(text_.find(s != nullptr ? s : "", clampFrom(from))); }
    i64 rfind(char c) const { return position(text_.rfind(c)); }
    /// `count` bytes from `pos`; a count of -1 (or past the end) runs to the end, a position past the end gives "".
    UTF8String substr(i64 pos, i64 count = -1) const;
    UTF8String concat(const UTF8String& other) const { return UTF8String(text_ + other.text_); }

    UTF8String& operator+=(const UTF8String& other) {
        text_ += other.text_;
        return *this;
    }
    friend UTF8String operator+(const UTF8String& a, const UTF8String& b) { return a.concat(b); }
    friend UTF8String operator+(const UTF8String& a, const char* b) {
        return UTF8String(a.text_ + (b != nullptr ? b : ""));
    }
    friend UTF8String operator+(const char* a, const UTF8String& b) {
        return UTF8String((a != nullptr ? a : "") + b.text_);
    }

    friend bool operator==(const UTF8String& a, const UTF8String& b) { return a.text_ == b.text_; }
    friend bool operator==(const UTF8String& a, const char* b) { return a.text_ == (b != nullptr ? b : ""); }
    friend bool operator!=(const UTF8String& a, const UTF8String& b) { return a.text_ != b.text_; }
    friend bool operator!=(const UTF8String& a, const char* b) { return !(a == b); }
    friend bool operator<(const UTF8String& a, const UTF8String& b) { return a.text_ < b.text_; }
    friend bool operator>(const UTF8String& a, const UTF8String& b) { return a.text_ > b.text_; }
    friend bool operator<=(const UTF8String& a, const UTF8String& b) { return a.text_ <= b.text_; }
    friend bool operator>=(const UTF8String& a, const UTF8String& b) { return a.text_ >= b.text_; }

private:
    static i64 position(std::string::size_type p) { return p == std::string::npos ? -1 : static_cast<i64>(p); }
    static std::string::size_type clampFrom(i64 from) {
        return from < 0 ? 0 : static_cast<std::string::size_type>(from);
    }

    std::string text_;
};

/// Wide-character text, used for paths handed to the platform.
class STRATO_API WideString {
public:
    WideString() = default;
    WideString(const wchar_t* text) : text_(text != nullptr ? text : L"") {}
    WideString(std::wstring text) : text_(std::move(text)) {}

    const wchar_t* value() const { return text_.c_str(); }
    const std::wstring& string() const { return text_; }
    u64 length() const { return text_.size(); }
    bool isEmpty() const { return text_.empty(); }
    i64 rfind(wchar_t c) const {
        const auto p = text_.rfind(c);
        return p == std::wstring::npos ? -1 : static_cast<i64>(p);
    }
    WideString substr(i64 start, i64 count = -1) const;
    WideString concat(const WideString& other) const { return WideString(text_ + other.text_); }

    friend bool operator==(const WideString& a, const WideString& b) { return a.text_ == b.text_; }
    friend bool operator<(const WideString& a, const WideString& b) { return a.text_ < b.text_; }

private:
    std::wstring text_;
};

/// Conversions between UTF-8 and wide text. Malformed UTF-8 becomes U+FFFD; nothing fails.
struct STRATO_API StringAlgorithm {
    static UTF8String UTF8Encode(const wchar_t* text);
    static WideString UTF8Decode(const char* text);
};

}  // namespace quellmar::stratolattice::core

template <>
struct std::hash<quellmar::stratolattice::core::UTF8String> {
    std::size_t operator()(const quellmar::stratolattice::core::UTF8String& s) const noexcept {
        return std::hash<std::string_view>{}(s.view());
    }
};
