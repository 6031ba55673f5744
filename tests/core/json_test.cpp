#include "core/json.h"

#include "support/host_locales.h"
#include "support/leak_check.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quellmar::stratolattice::core::json {
namespace {

Json parseText(const std::string& text) {
    return parse(text.data(), text.size());
}

// A locale with a decimal comma, when the machine has one.
bool useCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name) != nullptr) return true;
    return false;
}

TEST(Json, NumbersPrintAsCustomaryTextAndReadBackExactly) {
    const bool comma = useCommaLocale();
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.1, "0.1"},
                 {1.0, "1"},
                 {-2.5, "-2.5"},
                 {1e21, "1e+21"},
                 {123456789.125, "123456789.125"},
                 {5e9, "5000000000"},
                 {0.30000000000000004, "0.30000000000000004"},
                 {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
                 {-0.0, "-0"},
                 {5e-324, "4.94065645841247e-324"},
                 {std::numeric_limits<double>::infinity(), "null"},
                 {std::nan(""), "null"}};
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.text);

    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        double value = 0;
        const u64 bits = random();
        static_assert(sizeof value == sizeof bits);
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        double back = 0;
        ASSERT_TRUE(parseNumber(formatNumber(value).c_str(), back)) << formatNumber(value);
        EXPECT_EQ(back, value);
        // Through a whole document and cJSON's reader too.
        const Json doc = parseText("[" + formatNumber(value) + "]");
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(cJSON_GetArrayItem(doc.get(), 0)->valuedouble, value);
    }
    std::setlocale(LC_ALL, "C");
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma here; checked in the C locale only";
}

TEST(Json, ParseNumberRefusesWhatIsNotWhollyANumber) {
    double out = 42;
    for (const char* text : {"", "1,5", "1.5x", " 1", "nan", "inf", "1e999", "--1", "0x10"})
        EXPECT_FALSE(parseNumber(text, out)) << text;
    EXPECT_EQ(out, 42);
    ASSERT_TRUE(parseNumber("-1.25e-3", out));
    EXPECT_EQ(out, -1.25e-3);
}

TEST(Json, PrintsTreesWithEscapesAndRoundTrips) {
    const std::string text =
        R"({"name":"a\"b\\c\n\u0001\u00e9","list":[1,2.5,true,false,null,[],{}],"nested":{"x":[{"y":-0}]}})";
    const Json doc = parseText(text);
    ASSERT_NE(doc, nullptr);
    const std::string printed = print(doc.get());
    EXPECT_EQ(printed,
              "{\"name\":\"a\\\"b\\\\c\\n\\u0001\xC3\xA9\",\"list\":[1,2.5,true,false,null,[],{}],"
              "\"nested\":{\"x\":[{\"y\":-0}]}}");
    const Json pretty = parseText(print(doc.get(), true));
    ASSERT_NE(pretty, nullptr);
    EXPECT_EQ(print(pretty.get()), printed);
    for (const char* bad : {"{", "[1,]", "{\"a\":1} x", "\"open"}) EXPECT_EQ(parseText(bad), nullptr) << bad;
    EXPECT_EQ(parse("[1] trailing", 12), nullptr);
    EXPECT_NE(parse("[1] trailing", 3), nullptr);  // only the bytes given count
}

// The formatted layout is the JSON library's own: members on lines of their own, a tab after each colon,
// arrays on one line, and empty objects closed on a line of their own.
TEST(Json, FormattedTextHasTheLayoutOfTheJsonLibrary) {
    const std::string text = R"({"a":{"empty":{},"list":[1,{"k":"v\t"},[],[[0.5,2]],{}],"none":[]},"b":{},"c":true})";
    const Json doc = parseText(text);
    ASSERT_NE(doc, nullptr);
    char* theirs = cJSON_Print(doc.get());
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(print(doc.get(), true), theirs);
    cJSON_free(theirs);
    const std::string opening = "{\n\t\"a\":\t{\n\t\t\"empty\":\t{\n\t\t}";
    EXPECT_EQ(print(doc.get(), true).substr(0, opening.size()), opening);
}

TEST(Json, PrintsADeepChainWithoutRecursion) {
    // Built by hand: deeper than any reader would accept, which the printer must not mind.
    Json root(cJSON_CreateArray());
    cJSON* at = root.get();
    const int depth = 100000;
    for (int i = 0; i < depth; ++i) {
        cJSON* next = cJSON_CreateArray();
        cJSON_AddItemToArray(at, next);
        at = next;
    }
    const std::string printed = print(root.get());
    EXPECT_EQ(printed, std::string(depth + 1, '[') + std::string(depth + 1, ']'));
    // Destroying the handle deletes the chain without recursion too.
}

TEST(Json, MembersMatchWithAsciiLettersFoldedInEveryHostLocale) {
    // "\xC4\xB0" is the dotted capital I of UTF-8; "\xDD" and "\xFD" are the dotted capital and the dotless
    // small i of ISO-8859-9, which a Turkish locale pairs with "i" and "I".
    const std::string text = "{\"IN\": 1, \"uri\": 2, \"a\": 3, \"A\": 4, \"\xC4\xB0n\": 5, \"x\xDD\": 6}";
    const struct {
        const char* key;
        int value;  // 0: no member
    } cases[] = {{"in", 1},    {"In", 1},    {"URI", 2},       {"uRi", 2},       {"A", 3},
                 {"\xFDn", 0}, {"\xDDN", 0}, {"\xC4\xB0N", 5}, {"\xC4\xB1n", 0}, {"X\xDD", 6},
                 {"x\xFD", 0}, {"xi", 0},    {"i", 0},         {"inn", 0},       {"", 0}};
    for (const char* locale : test::kHostLocales) {
        const test::ProcessLocale host(locale);
        ASSERT_TRUE(host.active()) << locale << " is not installed";
        const Json doc = parseText(text);
        ASSERT_NE(doc, nullptr);
        for (const auto& c : cases) {
            const cJSON* found = member(doc.get(), c.key);
            EXPECT_EQ(found != nullptr ? found->valueint : 0, c.value) << locale << ": " << c.key;
        }
    }
    const Json list = parseText(R"([{"a": 1}])");
    EXPECT_EQ(member(list.get(), "a"), nullptr);
    EXPECT_EQ(member(cJSON_GetArrayItem(list.get(), 0), nullptr), nullptr);
    EXPECT_EQ(member(nullptr, "a"), nullptr);
}

TEST(Json, NumbersBeyondAFloatGiveTheLargestFloatOfTheirSign) {
    const double beyond = static_cast<double>(FLT_MAX) * 1.0000001;
    const struct {
        double value;
        float expected;
    } cases[] = {{1e39, FLT_MAX},      {-1e39, -FLT_MAX},   {beyond, FLT_MAX},     {-beyond, -FLT_MAX},
                 {1e308, FLT_MAX},     {HUGE_VAL, FLT_MAX}, {-HUGE_VAL, -FLT_MAX}, {FLT_MAX, FLT_MAX},
                 {-FLT_MAX, -FLT_MAX}, {0.1, 0.1f},         {-2.5, -2.5f},         {1e-50, 0.0f}};
    for (const auto& c : cases) EXPECT_EQ(toFloat(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::signbit(toFloat(-0.0)));
    EXPECT_TRUE(std::isnan(toFloat(std::nan(""))));
    // What a float prints as reads back as that float, the largest one included.
    for (const float f : {FLT_MAX, -FLT_MAX, 0.1f, 3.0e38f}) {
        const Json doc = parseText("[" + formatNumber(f) + "]");
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(toFloat(cJSON_GetArrayItem(doc.get(), 0)->valuedouble), f) << formatNumber(f);
    }
}

// Where the JSON library finds no memory it drops the member it was adding or answers null: a document built
// or parsed then throws as the standard library does, rather than going out without the member or reading as
// no JSON. Run in a child whose address space is capped just above what it uses, with 64 MiB of text at hand.
TEST(Json, TheJsonLibraryRunningOutOfMemoryThrowsBadAlloc) {
#ifdef STRATO_TEST_LEAK_CHECK
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address space limit";
#endif
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string big(u64{64} << 20, 'x');
        const std::string quoted = '"' + big + '"';
        Json document = newObject();
        long pages = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) ::_exit(2);
        std::fclose(statm);
        const rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (u64{16} << 20);
        const rlimit limit{cap, cap};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
        int bits = 0;
        cJSON_AddStringToObject(document.get(), "big", big.c_str());
        try {
            print(document.get());
        } catch (const std::bad_alloc&) {
            bits |= 1;
        }
        try {
            parseLeading(quoted.data(), quoted.size());
        } catch (const std::bad_alloc&) {
            bits |= 2;
        }
        ::_exit(bits);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "1: the print threw, 2: the parse threw";
}

}  // namespace
}  // namespace quellmar::stratolattice::core::json
