/*
 * Feeds small JSON documents to PureJSONAssetAdapter and checks how it finds properties and
 * converts their values. The adapter works on the first member of "materials" and searches that
 * asset's property groups in order. A getter's return value tells whether there was a value to
 * read, not whether its type fitted; when it is false for a missing value, the output keeps what
 * the caller put there. Without a tree or an asset the calls print assertion texts to stderr and
 * return false or null.
 */
#include "materials/conversion/asset_adapter.h"

#include "materials/asset_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace KTV::Quorlin {
namespace {

using namespace quellmar::stratolattice::package::testing_assets;

TEST(AssetAdapter, ReadsTheFirstAssetAndFindsPropertiesByExactNameInAnyGroup) {
    // The group "colors" is a number, not an object, and must be passed over without ending the
    // search.
    const std::string text =
        "{\"materials\": {\"first\": {\"definition\": \"Generic\", \"properties\": {"
        "  \"colors\": 5,"
        "  \"floats\": {\"generic_glossiness\": {\"VALUES\": [0.5]}, \"twice\": {\"values\": [1]}},"
        "  \"more\": {\"generic_diffuse\": {\"values\": [" +
        rgba(0.5, 0.25, 0, 1) +
        "]}, \"twice\": {\"values\": [2]}}}},"
        " \"second\": {\"definition\": \"Ceramic\"}, \"third\": {\"definition\": \"Metal\"}}}";
    PureJSONAssetAdapter adapter(text.c_str());
    EXPECT_STREQ(adapter.getDefinition(), "Generic");
    float color[4] = {};
    EXPECT_TRUE(adapter.getColor("generic_diffuse", color));
    EXPECT_EQ(color[1], 0.25f);
    // Property names are compared with case, while the key "VALUES" above is accepted for
    // "values".
    EXPECT_FALSE(adapter.getColor("Generic_Diffuse", color));
    float gloss = 0.0f;
    EXPECT_TRUE(adapter.getFloat("generic_glossiness", gloss));
    EXPECT_EQ(gloss, 0.5f);
    int twice = 0;
    EXPECT_TRUE(adapter.getInt("twice", twice));
    EXPECT_EQ(twice, 1);  // the earlier group wins
}

TEST(AssetAdapter, ValuesOfEachKindReadAsTheAccessorSays) {
    // Each property here is a case of its own: numbers, a boolean, a string, colors with members
    // left out, a mixed list, and two forms without a value.
    const std::string text = document(
        "Generic", prop("one", "1") + ", " + prop("t", "true") + ", " + prop("up", "2.9") + ", " +
                       prop("down", "-2.9") + ", " + prop("text", "\"word\"") + ", " + prop("partial", "{\"g\": 0.5}") +
                       ", " + "\"three\": {\"values\": [1, 2.5, true]}, \"empty\": {\"values\": []}, \"bare\": {}, " +
                       "\"huge\": {\"values\": [1e39, -1e39]}, " + prop("bright", "{\"r\": 1e39, \"g\": -1e39}"));
    PureJSONAssetAdapter a(text.c_str());
    struct IntCase {
        const char* name;
        int value;
    } const ints[] = {{"up", 2}, {"down", -2}, {"t", 1}, {"text", 0}, {"one", 1}};
    for (const IntCase& c : ints) {
        // Starting from 99 shows that the 0 for "text" is really written and not just left over.
        int out = 99;
        EXPECT_TRUE(a.getInt(c.name, out)) << c.name;
        EXPECT_EQ(out, c.value) << c.name;
    }
    bool flag = true;
    EXPECT_TRUE(a.getBool("one", flag));
    // The call still succeeds, because a value is present; it only reads as false.
    EXPECT_FALSE(flag);  // a number is not JSON true
    float f = 9.0f;
    // Unlike getInt(), which reads true as 1, getFloat() reads it as 0 and still succeeds.
    EXPECT_TRUE(a.getFloat("t", f));
    EXPECT_EQ(f, 0.0f);
    float color[4] = {9, 9, 9, 9};
    EXPECT_TRUE(a.getColor("partial", color));
    // Missing color members get defaults: 0 for red and 1 for alpha. The 9s put there before are
    // overwritten.
    EXPECT_EQ(color[0], 0.0f);
    EXPECT_EQ(color[1], 0.5f);
    EXPECT_EQ(color[3], 1.0f);
    EXPECT_STREQ(a.getString("text"), "word");
    // No number is turned into text; a value that is not a string gives null.
    EXPECT_EQ(a.getString("one"), nullptr);

    std::vector<int> list{7, 8};
    // Array getters append and do not clear, so 7 and 8 stay in front. The elements convert as in
    // getInt(): 2.5 becomes 2 and true becomes 1.
    EXPECT_TRUE(a.getIntArray("three", list));
    EXPECT_EQ(list, (std::vector<int>{7, 8, 1, 2, 1}));
    std::vector<float> floats;
    EXPECT_TRUE(a.getFloatArray("three", floats));
    // The same true that was 1 in the int list is 0 here, as with the single values.
    EXPECT_EQ(floats, (std::vector<float>{1.0f, 2.5f, 0.0f}));
    std::vector<std::array<float, 4>> colors;
    EXPECT_TRUE(a.getColorArray("partial", colors));
    EXPECT_EQ(colors.size(), 1u);
    // Numbers beyond a float's range read as the largest float of their sign.
    floats.clear();
    // 1e39 is above FLT_MAX, about 3.4e38. Clamping keeps infinity out of the results.
    EXPECT_TRUE(a.getFloatArray("huge", floats));
    EXPECT_EQ(floats, (std::vector<float>{FLT_MAX, -FLT_MAX}));
    EXPECT_TRUE(a.getColor("bright", color));
    EXPECT_EQ(color[0], FLT_MAX);
    EXPECT_EQ(color[1], -FLT_MAX);

    // An empty "values" list, no "values" at all and no such property are treated alike by the
    // getters.
    for (const char* missing : {"empty", "bare", "absent"}) {
        int i = 5;
        float value = 5.0f;
        int unit = 5;
        bool b = true;
        EXPECT_FALSE(a.getInt(missing, i));
        EXPECT_FALSE(a.getBool(missing, b));
        EXPECT_FALSE(a.getFloat(missing, value));
        EXPECT_FALSE(a.getColor(missing, color));
        EXPECT_FALSE(a.getDistance(missing, value, unit));
        EXPECT_FALSE(a.getIntArray(missing, list));
        EXPECT_EQ(a.getString(missing), nullptr);
        // The outputs still hold their starting values, so a caller can set a default first and
        // ignore the result.
        EXPECT_EQ(i, 5);
        EXPECT_EQ(value, 5.0f);
        EXPECT_EQ(unit, 5);
        EXPECT_TRUE(b);
    }
    // hasProperty() asks only for the name, so it is true even where every getter fails.
    EXPECT_TRUE(a.hasProperty("empty"));
    EXPECT_TRUE(a.hasProperty("bare"));
    EXPECT_FALSE(a.hasProperty("absent"));
}

TEST(AssetAdapter, DistancesCarryTheirUnitIds) {
    struct Case {
        std::string units;  // empty: no "units" member
        bool result;
        int unit;
    } const cases[] = {
        {"\"in\"", true, 0x2016},
        {"\"ft\"", true, 0x2017},
        {"\"mi\"", true, 0x2021},
        {"\"yard\"", true, 0x201D},
        {"\"m\"", true, 0x2001},
        {"\"cm\"", true, 0x200D},
        {"\"mm\"", true, 0x200E},
        {"\"km\"", true, 0x2009},
        {"\"Inch\"", true, 0x2016},
        {"\"Meter\"", true, 0x2001},
        {"\"yd\"", true, 0},
        {"\"FT\"", true, 0},
        {"", false, -1},
        {"3", false, -1},
    };
    for (const Case& c : cases) {
        // With empty units the member is left out altogether, which differs from a "units" that is
        // present but not a string.
        const std::string more = c.units.empty() ? "" : "\"units\": " + c.units;
        const std::string text = document("Generic", prop("size", "2.5", more));
        PureJSONAssetAdapter a(text.c_str());
        float value = 0.0f;
        // Starting at -1 tells an untouched unit apart from the 0 that stands for an unknown unit
        // text.
        int unit = -1;
        // Any units string counts as success, even an unknown one such as "yd", which gives unit
        // 0. The match is by case: "ft" is known and "FT" is not. Missing or numeric units give
        // false.
        EXPECT_EQ(a.getDistance("size", value, unit), c.result) << c.units;
        // The value is written even when the call returns false for want of units, so false does
        // not mean that both outputs are untouched.
        EXPECT_EQ(value, 2.5f) << c.units;
        EXPECT_EQ(unit, c.unit) << c.units;
    }
}

TEST(AssetAdapter, ConnectedAssetsAreFoundByIdWithoutRegardToCase) {
    const std::string text = document("Generic",
                                      connection("tex", "BITMAP") + ", " + connection("lost", "nowhere") + ", " +
                                          "\"unlinked\": {\"values\": [1]}, \"numeric\": {\"connections\": [5]}",
                                      bitmap("bitmap", "wood.png"));
    PureJSONAssetAdapter a(text.c_str());
    // The connection says "BITMAP" and the asset is named "bitmap". Property names, in contrast,
    // must match in case.
    const auto connected = a.getConnectedAsset("tex");
    ASSERT_NE(connected, nullptr);
    EXPECT_STREQ(connected->getDefinition(), "UnifiedBitmap");
    EXPECT_STREQ(connected->getBitmapPath(), "wood.png");
    // Each way a connection can fail gives null: an id without an asset, a property without
    // connections, a connection that is not a string, and no such property.
    EXPECT_EQ(a.getConnectedAsset("lost"), nullptr);
    EXPECT_EQ(a.getConnectedAsset("unlinked"), nullptr);
    EXPECT_EQ(a.getConnectedAsset("numeric"), nullptr);
    EXPECT_EQ(a.getConnectedAsset("absent"), nullptr);
}

TEST(AssetAdapter, SidednessIsSingleUnlessExactlyFalse) {
    struct Case {
        const char* member;
        bool single;
    } const cases[] = {{"", true},
                       {"\"IsSingleSided\": true", true},
                       {"\"IsSingleSided\": false", false},
                       {"\"IsSingleSided\": 1", false},
                       {"\"issinglesided\": \"true\"", false}};
    // Only a missing member or JSON true gives single-sided; the number 1 and the string "true" do
    // not. The last case also shows that the member's name is matched without regard to case,
    // since a member not found would give true.
    for (const Case& c : cases) {
        const std::string text = document("Generic", "", "", c.member);
        PureJSONAssetAdapter a(text.c_str());
        EXPECT_EQ(a.isSingleSided(), c.single) << c.member;
    }
}

TEST(AssetAdapter, MissingTreeOrAssetPrintsItsDiagnostics) {
    struct Case {
        const char* text;  // null: the null pointer
        const char* construction;
        const char* accessor;
        const char* sided;
    } const cases[] = {
        {nullptr, "Assertion return failed: pSource != NULL", "Assertion return bool failed: mpAsset != NULL",
         "Assertion return pointer failed: mpRoot != NULL"},
        {"{oops", "Assertion return failed: mpRoot != NULL", "Assertion return bool failed: mpAsset != NULL",
         "Assertion return pointer failed: mpRoot != NULL"},
        {"{\"materials\": {}}", "", "Assertion return bool failed: mpAsset != NULL", ""},
        {"{\"other\": 1}", "", "Assertion return bool failed: mpAsset != NULL", ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        // Only a null text or text that does not parse prints here. Valid JSON without materials
        // is accepted silently, and the missing asset shows up at the first getter.
        PureJSONAssetAdapter a(c.text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.construction);
        testing::internal::CaptureStderr();
        int i = 0;
        EXPECT_FALSE(a.getInt("x", i));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.accessor);
        testing::internal::CaptureStderr();
        EXPECT_EQ(a.getDefinition(), nullptr);
        EXPECT_EQ(a.getString("x"), nullptr);
        EXPECT_EQ(a.getConnectedAsset("x"), nullptr);
        const std::string pointer = "Assertion return pointer failed: mpAsset != NULL";
        // Each of the three calls prints its own message without a line break, so the captured
        // text is the same message three times in a row.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), pointer + pointer + pointer);
        testing::internal::CaptureStderr();
        const bool sided = a.isSingleSided();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.sided);
        // Sidedness needs the root but no asset. With a parsed tree the missing member gives true,
        // and without a tree the message is printed and the result is false.
        EXPECT_EQ(sided, std::string(c.sided).empty());
    }
}

TEST(AssetAdapter, OverAnExistingTreeBorrowsIt) {
    // cJSON copies what it parses, so the temporary text may go away after this line.
    cJSON* root = cJSON_Parse(document("Generic", prop("x", "3")).c_str());
    cJSON* first = cJSON_GetObjectItem(root, "materials")->child;
    {
        // The inner scope destroys the adapter before the tree is used again, which shows that
        // this constructor does not take ownership.
        PureJSONAssetAdapter borrowed(root, first);
        int x = 0;
        EXPECT_TRUE(borrowed.getInt("x", x));
        EXPECT_EQ(x, 3);
    }
    testing::internal::CaptureStderr();
    // A null root and a null asset are each rejected with their own message, in the order of
    // construction.
    PureJSONAssetAdapter noRoot(nullptr, first);
    PureJSONAssetAdapter noAsset(root, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Assertion return failed: pRoot != NULLAssertion return failed: pAsset != NULL");
    EXPECT_NE(cJSON_GetObjectItem(root, "materials"), nullptr);  // still alive
    // The test parsed the tree and has to free it; an adapter that freed it as well would cause a
    // double delete.
    cJSON_Delete(root);
}

}  // namespace
}  // namespace KTV::Quorlin
