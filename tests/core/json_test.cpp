#include "core/json.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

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

}  // namespace
}  // namespace quellmar::stratolattice::core::json
