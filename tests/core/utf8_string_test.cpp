/*
 * Checks the byte-based UTF-8 string, its stream loading and its conversion to and from wide text.
 * Positions in the UTF8String tests count bytes, and searches give an absolute index or -1.
 * Malformed input to the decoder turns into replacement characters instead of stopping the
 * conversion.
 */
#include <stratolattice/core/memory_stream.h>
#include <stratolattice/core/utf8_string.h>

#include <gtest/gtest.h>

#include <clocale>
#include <map>

namespace quellmar::stratolattice::core {
namespace {

TEST(UTF8String, ComparesBytesWithLetterCase) {
    EXPECT_NE(UTF8String("Meter"), UTF8String("meter"));
    EXPECT_TRUE(UTF8String("B") < UTF8String("a"));  // byte order, not dictionary order
    // The lead byte 0xC3 ranks above 'z' (0x7A) only when bytes compare as unsigned; as a signed
    // char it would be negative.
    EXPECT_TRUE(UTF8String("\xC3\xA9") > UTF8String("z"));
    EXPECT_EQ(UTF8String("abc"), "abc");
    EXPECT_NE(UTF8String("abc"), "ab");
    EXPECT_EQ(UTF8String(std::string("a\0b", 3)).bytes(), 3u);
    EXPECT_NE(UTF8String(std::string("a\0b", 3)), UTF8String("a"));

    std::map<UTF8String, int> keys{{"b", 1}, {"B", 2}, {"a", 3}};
    EXPECT_EQ(keys.begin()->first, "B");
}

TEST(UTF8String, FindAndSubstrFollowTheirContract) {
    const UTF8String s("dir/sub/file.txt");
    EXPECT_EQ(s.find('/'), 3);
    EXPECT_EQ(s.find('/', 4), 7);
    EXPECT_EQ(s.find('#'), -1);
    EXPECT_EQ(s.find("sub"), 4);
    EXPECT_EQ(s.find("sub", 5), -1);
    EXPECT_EQ(s.rfind('/'), 7);
    // Without a slash, -1 + 1 gives 0, so taking the text after the last slash needs no separate
    // case for a bare name.
    EXPECT_EQ(UTF8String("name").rfind('/') + 1, 0);
    EXPECT_EQ(s.substr(8), "file.txt");
    EXPECT_EQ(s.substr(0, 3), "dir");
    EXPECT_EQ(s.substr(13, 100), "txt");
    EXPECT_EQ(s.substr(99), "");
    EXPECT_EQ(s.substr(4, 3).concat("!") + "?", "sub!?");
}

TEST(UTF8String, CopyAndLoadTakeExactBytes) {
    UTF8String s;
    s.copy("abcdef", 3);
    EXPECT_EQ(s, "abc");
    const char data[] = "hello world";
    MemDataReadStream in(data, 11);
    ASSERT_TRUE(s.loadFromStream(&in, 5));
    EXPECT_EQ(s, "hello");
    // Six of the 11 bytes are left, so the request for 50 fails, and the earlier "hello" is
    // dropped too.
    EXPECT_FALSE(s.loadFromStream(&in, 50));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(in.position(), 5u);  // a short load leaves the stream where it was
}

TEST(StringAlgorithm, ConvertsWithoutTheLocale) {
    std::setlocale(LC_ALL, "C");
    // Two, three and four byte sequences: e-acute, euro sign, and a character beyond the first plane.
    const char* utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const WideString wide = StringAlgorithm::UTF8Decode(utf8);
    // A two-byte wchar_t needs a surrogate pair for the last character, so this direct comparison
    // is for four-byte wchar_t; the round trip below covers both.
    if constexpr (sizeof(wchar_t) == 4) {
        EXPECT_EQ(wide.string(), std::wstring(L"a\u00E9\u20AC\U0001F600"));
    }
    EXPECT_EQ(StringAlgorithm::UTF8Encode(wide.value()), utf8);
    EXPECT_EQ(UTF8String(wide), utf8);
    // A surrogate pair in wide text is one character.
    const wchar_t pair[] = {0xD83D, 0xDE00, 0};
    EXPECT_EQ(StringAlgorithm::UTF8Encode(pair), "\xF0\x9F\x98\x80");
}

TEST(StringAlgorithm, MalformedUtf8BecomesReplacement) {
    // The literals are split because a hex escape swallows following hex digits, and 'a' is one. A
    // broken sequence gives one replacement, not one per byte: ED A0 80 would decode to 0xD800 and
    // yields a single U+FFFD.
    const struct {
        const char* input;
        std::wstring expected;
    } cases[] = {
        {"\xFF"
         "a",
         L"\uFFFD"
         L"a"},  // never a lead byte
        {"\xC3"
         "a",
         L"\uFFFD"
         L"a"},                       // cut short, the next byte survives
        {"\xC0\xAF", L"\uFFFD"},      // overlong '/'
        {"\xED\xA0\x80", L"\uFFFD"},  // an encoded surrogate
        {"\xE2\x82", L"\uFFFD"},      // truncated at the end
    };
    for (const auto& c : cases) EXPECT_EQ(StringAlgorithm::UTF8Decode(c.input).string(), c.expected) << c.input;
}

TEST(WideString, RfindAndSubstr) {
    const WideString path(L"C:\\dir\\file");
    EXPECT_EQ(path.rfind(L'\\'), 6);
    EXPECT_EQ(path.rfind(L'/'), -1);
    EXPECT_EQ(path.substr(0, 7).concat(L"other").string(), L"C:\\dir\\other");
    EXPECT_EQ(path.substr(7).string(), L"file");
}

}  // namespace
}  // namespace quellmar::stratolattice::core
