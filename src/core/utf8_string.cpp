/*
 * Converts between UTF-8 and wide strings, and loads and slices both kinds of text. Conversion
 * goes one code point at a time: encoding joins surrogate pairs and appends UTF-8 bytes, and
 * decoding reads one sequence and appends one or two wide units. Malformed input does not fail; it
 * turns into the replacement character, and null text gives an empty string.
 */
#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/utf8_string.h>

namespace quellmar::stratolattice::core {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // The lead byte carries the top four bits and each following byte six: 0x20AC becomes E2
        // 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendWide(std::wstring& out, char32_t c) {
    if constexpr (sizeof(wchar_t) == 2) {
        // Where wchar_t has 16 bits, larger code points need a surrogate pair: 0x1F600 less
        // 0x10000 is 0xF600, which splits into D83D and DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (c >> 10));
            out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
            return;
        }
    }
    out += static_cast<wchar_t>(c);
}

// Decodes one sequence at `p`; advances `p` past it (one byte for a malformed start).
char32_t decodeOne(const unsigned char*& p) {
    const unsigned char lead = *p++;
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0, minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
        // The smallest value that needs this many bytes; anything below it is an overlong form,
        // refused at the end.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
        minimum = 0x10000;
    } else
        return kReplacement;
    for (int i = 0; i < extra; ++i) {
        // Stops on the offending byte without consuming it, so it is decoded afresh. This also
        // keeps a truncated sequence from stepping over the terminating zero.
        if ((p[i] & 0xC0) != 0x80) {
            p += i;
            return kReplacement;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += extra;
    // C0 80 would decode to 0, below the minimum of 0x80, and is replaced; here the whole sequence
    // has been consumed.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

}  // namespace

UTF8String::UTF8String(const WideString& text) : text_(StringAlgorithm::UTF8Encode(text.value()).string()) {}

bool UTF8String::loadFromStream(IDataReadStream* stream, u64 count) {
    // Cleared first, so a failed or short read leaves an empty string rather than the old text or
    // part of the new. A null stream succeeds just for a count of 0.
    text_.clear();
    if (stream == nullptr) return count == 0;
    std::string bytes(count, '\0');
    if (count > 0 && !stream->readExact(bytes.data(), count)) return false;
    text_ = std::move(bytes);
    return true;
}

// Positions and counts are in bytes, so a cut can fall inside a multibyte character. A negative
// start becomes 0 without shortening the count, a negative count runs to the end, and a start at
// or past the end gives an empty string.
UTF8String UTF8String::substr(i64 pos, i64 count) const {
    if (pos < 0) pos = 0;
    if (static_cast<u64>(pos) >= text_.size()) return UTF8String();
    const auto n = count < 0 ? std::string::npos : static_cast<std::string::size_type>(count);
    return UTF8String(text_.substr(static_cast<std::string::size_type>(pos), n));
}

WideString WideString::substr(i64 start, i64 count) const {
    if (start < 0) start = 0;
    if (static_cast<u64>(start) >= text_.size()) return WideString();
    const auto n = count < 0 ? std::wstring::npos : static_cast<std::wstring::size_type>(count);
    return WideString(text_.substr(static_cast<std::wstring::size_type>(start), n));
}

UTF8String StringAlgorithm::UTF8Encode(const wchar_t* text) {
    std::string out;
    if (text == nullptr) return UTF8String();
    for (const wchar_t* p = text; *p != 0; ++p) {
        char32_t c = static_cast<char32_t>(*p);
        // A surrogate pair, whatever the width of wchar_t, stands for one character.
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Looking at p[1] stays in bounds
            // because the current unit is not the terminator.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
            ++p;
        }
        // A surrogate without its partner arrives here unchanged and is written as the replacement
        // character.
        appendUtf8(out, c);
    }
    return UTF8String(std::move(out));
}

WideString StringAlgorithm::UTF8Decode(const char* text) {
    std::wstring out;
    if (text == nullptr) return WideString();
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) appendWide(out, decodeOne(p));
    return WideString(std::move(out));
}

}  // namespace quellmar::stratolattice::core
