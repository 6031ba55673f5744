/*
 * Checks the text that SimpleMaterial prints as JSON and the state it takes on when reading such
 * text. Printing tests fill a material through its setters, call toJSON() and compare either the
 * whole string or fragments found in it, so tabs, key order and number format are part of the
 * contract. Reading tests hand small documents to parseJSON() and look at the getters, the return
 * value and stderr. Round-trip tests join the two, feeding printed output back in. The locale
 * tests change process or thread state, which has to be put back before the next test runs.
 */
#include <stratolattice/materials/simple_material.h>

#include "core/numeric_locale.h"
#include "materials/phong_json_text.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quellmar::stratolattice::package {
namespace {

using ColorType = SimpleMaterial::ColorType;
using FlagType = SimpleMaterial::FlagType;
using ScalarType = SimpleMaterial::ScalarType;
using TextureType = SimpleMaterial::TextureType;

// Switches the whole process to a locale whose decimal separator is a comma, for one test.
class DecimalCommaLocale {
public:
    // setlocale(LC_ALL, nullptr) only queries, and the string it returns may be overwritten by the
    // next setlocale call, so it is copied into saved_ before the switch. If the locale is not
    // installed, the second call returns null and changes nothing, and active_ stays false for the
    // test to check.
    DecimalCommaLocale() {
        saved_ = std::setlocale(LC_ALL, nullptr);
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT;
    // otherwise the comma would leak into later tests.
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

// Formats with the locale in force at the call, which makes it the probe for the decimal
// separator: 0.5 gives "0,500000" under a comma locale and "0.500000" under the C locale.
std::string printedNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// A material with nothing set still prints its mode, four booleans and the transparency, while
// colors and textures stay empty. The closing brace of an empty object sits one tab shallower than
// its key: "colors" is at four tabs and its brace at three. A filled object closes at the depth of
// its key, as the fully textured text below shows.
const char* const kNewMaterialText =
    "{\n"
    "\t\"version\":\t2,\n"
    "\t\"userassets\":\t[\"0\"],\n"
    "\t\"materials\":\t{\n"
    "\t\t\"0\":\t{\n"
    "\t\t\t\"tag\":\t\"\",\n"
    "\t\t\t\"quorlinType\":\t\"\",\n"
    "\t\t\t\"definition\":\t\"SimplePhong\",\n"
    "\t\t\t\"properties\":\t{\n"
    "\t\t\t\t\"integers\":\t{\n"
    "\t\t\t\t\t\"mode\":\t4\n"
    "\t\t\t\t},\n"
    "\t\t\t\t\"booleans\":\t{\n"
    "\t\t\t\t\t\"color_by_object\":\tfalse,\n"
    "\t\t\t\t\t\"generic_is_metal\":\tfalse,\n"
    "\t\t\t\t\t\"generic_backface_cull\":\ttrue,\n"
    "\t\t\t\t\t\"generic_baked_lighting\":\tfalse\n"
    "\t\t\t\t},\n"
    "\t\t\t\t\"scalars\":\t{\n"
    "\t\t\t\t\t\"generic_transparency\":\t{\n"
    "\t\t\t\t\t\t\"units\":\t\"\",\n"
    "\t\t\t\t\t\t\"values\":\t[0]\n"
    "\t\t\t\t\t}\n"
    "\t\t\t\t},\n"
    "\t\t\t\t\"colors\":\t{\n"
    "\t\t\t}\n"
    "\t\t\t},\n"
    "\t\t\t\"transparent\":\tfalse,\n"
    "\t\t\t\"textures\":\t{\n"
    "\t\t}\n"
    "\t\t}\n"
    "\t}\n"
    "}";

TEST(SimplePhongJson, NewMaterialPrintsItsExactText) {
    const SimpleMaterial m;
    EXPECT_EQ(m.toJSON().string(), kNewMaterialText);
}

// One texture asset as printed for `n`_`key`, with the scalars it carries already formatted.
std::string textureAsset(int n, const std::string& key, const std::string& scalars, const std::string& file,
                         const char* uRepeat, const char* invert, int channel, bool last) {
    // The tag is fixed to the escaped name of the one test that uses this helper. uRepeat and
    // invert are pasted in as JSON literals, so they must be "true" or "false", and last decides
    // whether a comma follows the closing brace.
    return "\t\t\"" + std::to_string(n) + "_" + key +
           "\":\t{\n"
           "\t\t\t\"tag\":\t\"Full \\\"one\\\"\",\n"
           "\t\t\t\"definition\":\t\"UnifiedBitmap\",\n"
           "\t\t\t\"properties\":\t{\n"
           "\t\t\t\t\"scalars\":\t{\n" +
           scalars +
           "\t\t\t\t},\n"
           "\t\t\t\t\"uris\":\t{\n"
           "\t\t\t\t\t\"unifiedbitmap_Bitmap\":\t{\n"
           "\t\t\t\t\t\t\"values\":\t[\"" +
           file +
           "\"]\n"
           "\t\t\t\t\t}\n"
           "\t\t\t\t},\n"
           "\t\t\t\t\"booleans\":\t{\n"
           "\t\t\t\t\t\"texture_URepeat\":\t" +
           uRepeat +
           ",\n"
           "\t\t\t\t\t\"texture_VRepeat\":\ttrue,\n"
           "\t\t\t\t\t\"unifiedbitmap_Invert\":\t" +
           invert +
           "\n"
           "\t\t\t\t},\n"
           "\t\t\t\t\"integers\":\t{\n"
           "\t\t\t\t\t\"texture_MapChannel\":\t" +
           std::to_string(channel) +
           "\n"
           "\t\t\t\t}\n"
           "\t\t\t}\n"
           "\t\t}" +
           (last ? "\n" : ",\n");
}

// The value is pasted between the brackets as it stands, so callers pass text already in the
// printed number format. Five tabs is the depth of a scalar both in the material's own properties
// and in a texture asset, so one helper serves both.
std::string scalar(const char* key, const char* value, bool last, int tabs = 5) {
    const std::string in(static_cast<size_t>(tabs), '\t');
    return in + "\"" + key + "\":\t{\n" + in + "\t\"units\":\t\"\",\n" + in + "\t\"values\":\t[" + value + "]\n" + in +
           (last ? "}\n" : "},\n");
}

// Sets values away from their defaults so that optional parts of the text appear, and pins their
// order. Colors and scalars that are not set here, such as the specular color, have no entry in
// the expected text.
TEST(SimplePhongJson, FullyTexturedMaterialPrintsItsExactText) {
    SimpleMaterial m;
    m.setName("Full \"one\"");
    m.setQuorlinType("Generic");
    const char* files[] = {"d.png", "s.png", "b.png", "a.png", "l.png", "r.png"};
    // The loop index is cast to the enum, so the file list must follow the enum order: diffuse,
    // specular, bump, alpha, lightmap, reflection. Index 0 is printed as asset "1_generic_diffuse"
    // and index 5 as "6_generic_reflection".
    for (int i = 0; i < 6; ++i) m.setTextureMap(static_cast<TextureType>(i), files[i]);
    m.setTextureMap(TextureType::Emission, "e.png");  // has no place in the text
    // The fields are uScale, vScale, uOffset, vOffset and wAngle. The zero vOffset is still
    // printed because the uOffset beside it is not zero: offsets appear as a pair.
    m.setTextureTransform(TextureType::Diffuse, {2.0f, 0.5f, 0.25f, 0.0f, 1.5707964f});
    m.setTextureSamplerState(TextureType::Diffuse, {false, true});
    m.setTextureInvert(TextureType::Diffuse, true);
    m.setTextureMapChannel(TextureType::Diffuse, 3);
    // The brightness of a bump texture is printed as the material's generic_bump_amount, here "0",
    // and its asset carries no unifiedbitmap_RGBAmount. The other five assets do carry that
    // scalar.
    m.setTextureBrightness(TextureType::Bump, 0.0f);
    // Both scales are 1 and the angle is 0, so they are left out, and the asset lists just the two
    // offsets, 0 and -0.500000.
    m.setTextureTransform(TextureType::Bump, {1.0f, 1.0f, 0.0f, -0.5f, 0.0f});
    m.setFlag(FlagType::BumpIsNormal, true);
    // Two-sidedness is printed inverted: true here becomes "generic_backface_cull": false.
    m.setFlag(FlagType::TwoSided, true);
    m.setFlag(FlagType::Metal, true);
    m.setColor(ColorType::Diffuse, {0.5f, 0.25f, 0.0f, 1.0f});
    // The red value of 3 is printed as 3, so emissive components are not clamped to 1.
    m.setColor(ColorType::Emissive, {3.0f, 0.0f, 0.0f, 1.0f});
    m.setScalarProperty(ScalarType::Shininess, 110.0f);
    // The text stores transparency, which is 1 - 0.5 = 0.5, and an opacity below 1 also turns
    // "transparent" to true although the flag itself is not set.
    m.setScalarProperty(ScalarType::Opacity, 0.5f);

    const std::string expected =
        "{\n"
        "\t\"version\":\t2,\n"
        "\t\"userassets\":\t[\"0\"],\n"
        "\t\"materials\":\t{\n"
        "\t\t\"0\":\t{\n"
        "\t\t\t\"tag\":\t\"Full \\\"one\\\"\",\n"
        "\t\t\t\"quorlinType\":\t\"Generic\",\n"
        "\t\t\t\"definition\":\t\"SimplePhong\",\n"
        "\t\t\t\"properties\":\t{\n"
        "\t\t\t\t\"integers\":\t{\n"
        "\t\t\t\t\t\"mode\":\t4\n"
        "\t\t\t\t},\n"
        "\t\t\t\t\"booleans\":\t{\n"
        "\t\t\t\t\t\"color_by_object\":\tfalse,\n"
        "\t\t\t\t\t\"generic_is_metal\":\ttrue,\n"
        "\t\t\t\t\t\"generic_backface_cull\":\tfalse,\n"
        "\t\t\t\t\t\"generic_baked_lighting\":\tfalse,\n"
        "\t\t\t\t\t\"generic_bump_is_normal\":\ttrue\n"
        "\t\t\t\t},\n"
        "\t\t\t\t\"scalars\":\t{\n" +
        scalar("generic_bump_amount", "0", false) + scalar("generic_glossiness", "110", false) +
        scalar("generic_transparency", "0.500000", true) +
        "\t\t\t\t},\n"
        "\t\t\t\t\"colors\":\t{\n"
        "\t\t\t\t\t\"generic_diffuse\":\t{\n"
        "\t\t\t\t\t\t\"values\":\t[{\n"
        "\t\t\t\t\t\t\t\t\"r\":\t0.500000,\n"
        "\t\t\t\t\t\t\t\t\"g\":\t0.250000,\n"
        "\t\t\t\t\t\t\t\t\"b\":\t0,\n"
        "\t\t\t\t\t\t\t\t\"a\":\t1\n"
        "\t\t\t\t\t\t\t}]\n"
        "\t\t\t\t\t},\n"
        "\t\t\t\t\t\"generic_emissive\":\t{\n"
        "\t\t\t\t\t\t\"values\":\t[{\n"
        "\t\t\t\t\t\t\t\t\"r\":\t3,\n"
        "\t\t\t\t\t\t\t\t\"g\":\t0,\n"
        "\t\t\t\t\t\t\t\t\"b\":\t0,\n"
        "\t\t\t\t\t\t\t\t\"a\":\t1\n"
        "\t\t\t\t\t\t\t}]\n"
        "\t\t\t\t\t}\n"
        "\t\t\t\t}\n"
        "\t\t\t},\n"
        "\t\t\t\"transparent\":\ttrue,\n"
        "\t\t\t\"textures\":\t{\n"
        "\t\t\t\t\"generic_diffuse\":\t{\n\t\t\t\t\t\"connections\":\t[\"1_generic_diffuse\"]\n\t\t\t\t},\n"
        "\t\t\t\t\"generic_specular\":\t{\n\t\t\t\t\t\"connections\":\t[\"2_generic_specular\"]\n\t\t\t\t},\n"
        "\t\t\t\t\"generic_bump\":\t{\n\t\t\t\t\t\"connections\":\t[\"3_generic_bump\"]\n\t\t\t\t},\n"
        "\t\t\t\t\"generic_alpha\":\t{\n\t\t\t\t\t\"connections\":\t[\"4_generic_alpha\"]\n\t\t\t\t},\n"
        "\t\t\t\t\"generic_lightmap\":\t{\n\t\t\t\t\t\"connections\":\t[\"5_generic_lightmap\"]\n\t\t\t\t},\n"
        "\t\t\t\t\"generic_reflection\":\t{\n\t\t\t\t\t\"connections\":\t[\"6_generic_reflection\"]\n\t\t\t\t}\n"
        "\t\t\t}\n"
        "\t\t},\n" +
        textureAsset(1, "generic_diffuse",
                     scalar("texture_UScale", "2", false, 5) + scalar("texture_VScale", "0.500000", false, 5) +
                         scalar("texture_UOffset", "0.250000", false, 5) + scalar("texture_VOffset", "0", false, 5) +
                         scalar("texture_WAngle", "1.570796", false, 5) +
                         scalar("unifiedbitmap_RGBAmount", "1", true, 5),
                     "d.png", "false", "true", 3, false) +
        textureAsset(2, "generic_specular", scalar("unifiedbitmap_RGBAmount", "1", true), "s.png", "true", "false", 1,
                     false) +
        textureAsset(3, "generic_bump",
                     scalar("texture_UOffset", "0", false) + scalar("texture_VOffset", "-0.500000", true), "b.png",
                     "true", "false", 1, false) +
        textureAsset(4, "generic_alpha", scalar("unifiedbitmap_RGBAmount", "1", true), "a.png", "true", "false", 1,
                     false) +
        textureAsset(5, "generic_lightmap", scalar("unifiedbitmap_RGBAmount", "1", true), "l.png", "true", "false", 1,
                     false) +
        textureAsset(6, "generic_reflection", scalar("unifiedbitmap_RGBAmount", "1", true), "r.png", "true", "false", 1,
                     true) +
        "\t}\n"
        "}";
    EXPECT_EQ(m.toJSON().string(), expected);
}

// The table fixes the number format. Whole values print without a fraction, even 3e9, which
// exceeds a 32-bit int, but 1e61 switches to an exponent. Other values get six decimals, or an
// exponent when very small (5e-7) or above 1e9. Negative zero and 1e-20 collapse to "0", and NaN
// and the infinities become null because JSON has no literal for them.
TEST(SimplePhongJson, NumberTextFollowsTheRulesWithADotInAnyLocale) {
    struct Case {
        double value;
        const char* text;
    } const cases[] = {
        {2.0, "2"},
        {0.5, "0.500000"},
        {-0.25, "-0.250000"},
        {56.0, "56"},
        {-0.0, "0"},
        {1e-20, "0"},
        {0.04f, "0.040000"},
        {5e-7f, "5.000000e-07"},
        {3e9, "3000000000"},
        {-2147483648.0, "-2147483648"},
        {1e61, "1.000000e+61"},
        {1e9 + 0.5, "1.000000e+09"},
        {0.123456789, "0.123457"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    const DecimalCommaLocale comma;
    // Without the comma locale the checks below would pass while proving nothing, so a machine
    // lacking it fails here.
    ASSERT_TRUE(comma.active()) << "the de_DE.UTF-8 locale is not installed";
    ASSERT_EQ(printedNumber(0.5), "0,500000");
    {
        // The guard lives for this block alone. The formatter runs inside it and must give dots,
        // and the check after the block shows that ending the guard brings the comma back.
        const core::ScopedCNumericLocale cLocale;
        for (const Case& c : cases) EXPECT_EQ(formatPhongNumber(c.value), c.text) << c.value;
    }
    EXPECT_EQ(printedNumber(0.5), "0,500000");
}

// No guard is set up here, so toJSON() and parseJSON() have to switch to a dot themselves and undo
// it before returning. The separator is probed after each of the two calls.
TEST(SimplePhongJson, PrintingAndReadingUseADotAndKeepTheCallersLocale) {
    const DecimalCommaLocale comma;
    ASSERT_TRUE(comma.active());
    SimpleMaterial m;
    m.setScalarProperty(ScalarType::Opacity, 0.25f);
    const std::string text = m.toJSON().string();
    // Opacity 0.25 is stored as transparency 1 - 0.25 = 0.75.
    EXPECT_NE(text.find("\"values\":\t[0.750000]"), std::string::npos);
    EXPECT_EQ(printedNumber(0.5), "0,500000");
    SimpleMaterial back;
    // A parser that followed the comma locale would stop at the dot in 0.750000 and read 0, which
    // would give an opacity of 1 instead of 0.25.
    ASSERT_TRUE(back.parseJSON(text.c_str(), "back"));
    EXPECT_FLOAT_EQ(back.getScalarProperty(ScalarType::Opacity), 0.25f);
    EXPECT_EQ(printedNumber(0.5), "0,500000");
}

// A locale set with uselocale() overrides the process locale for its thread, so a switch made
// through setlocale() alone would leave the comma in the printed text.
TEST(SimplePhongJson, ThreadLocaleOfItsOwnIsRestored) {
    const locale_t comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    ASSERT_NE(comma, nullptr);
    const locale_t before = uselocale(comma);
    SimpleMaterial m;
    m.setScalarProperty(ScalarType::Reflectivity, 0.5f);
    EXPECT_NE(m.toJSON().string().find("[0.500000]"), std::string::npos);
    // A null argument queries the thread's locale without changing it. The same handle must come
    // back after printing, not merely a locale that behaves alike.
    EXPECT_EQ(uselocale(nullptr), comma);
    EXPECT_EQ(printedNumber(0.5), "0,500000");
    // The thread has to leave the comma locale before it is freed, since freeing a locale that is
    // still in use is undefined.
    uselocale(before);
    freelocale(comma);
}

// The value of one scalar member of the printed material, or "" when it is absent.
std::string printedScalar(const SimpleMaterial& m, const char* key) {
    // Works on plain text: it finds the first occurrence of the quoted key, then returns what lies
    // between the next pair of square brackets. If several texture assets share a key, the first
    // one printed wins. A key that is present must be followed by a bracketed value, because a
    // missing bracket is not handled.
    const std::string text = m.toJSON().string();
    const auto at = text.find(std::string("\"") + key + "\"");
    if (at == std::string::npos) return "";
    const auto open = text.find('[', at);
    return text.substr(open + 1, text.find(']', open) - open - 1);
}

bool printedTransparent(const SimpleMaterial& m) {
    return m.toJSON().string().find("\"transparent\":\ttrue") != std::string::npos;
}

// Covers the two sources of the printed transparency, the opacity scalar and the diffuse alpha,
// and the separate "transparent" switch.
TEST(SimplePhongJson, PrintedOpacityComesFromTheDiffuseAlphaUnlessItIsOne) {
    SimpleMaterial m;
    m.setScalarProperty(ScalarType::Opacity, 0.25f);
    EXPECT_TRUE(printedTransparent(m));
    EXPECT_EQ(printedScalar(m, "generic_transparency"), "0.750000");
    // With the alpha at 0.5 the result is 1 - 0.5 = 0.5. The opacity scalar is still 0.25 and
    // would have given 0.75, so the alpha takes precedence.
    m.setColor(ColorType::Diffuse, {0, 0, 0, 0.5f});
    EXPECT_EQ(printedScalar(m, "generic_transparency"), "0.500000");

    SimpleMaterial nearlyOpaque;
    // An alpha of 0.999 already counts as transparent, so the comparison with 1 must not be given
    // a tolerance that wide.
    nearlyOpaque.setColor(ColorType::Diffuse, {0, 0, 0, 0.999f});
    EXPECT_NE(nearlyOpaque.toJSON().string().find("\"generic_diffuse\""), std::string::npos);
    EXPECT_TRUE(printedTransparent(nearlyOpaque));

    SimpleMaterial flagged;
    // The flag alone sets "transparent" to true but leaves the amount at 0.
    flagged.setFlag(FlagType::Transparent, true);
    EXPECT_TRUE(printedTransparent(flagged));
    EXPECT_EQ(printedScalar(flagged, "generic_transparency"), "0");
}

TEST(SimplePhongJson, BumpTextureBringsItsAmountAndNormalFlag) {
    SimpleMaterial m;
    m.setTextureMap(TextureType::Bump, "bump.png");
    m.setTextureBrightness(TextureType::Bump, 0.0f);
    const std::string text = m.toJSON().string();
    // The number in an asset name counts the printed textures rather than the enum value: bump is
    // 1 here, yet 3 when diffuse and specular come before it.
    EXPECT_NE(text.find("\"connections\":\t[\"1_generic_bump\"]"), std::string::npos);
    EXPECT_NE(text.find("\"1_generic_bump\":\t{"), std::string::npos);
    EXPECT_EQ(printedScalar(m, "generic_bump_amount"), "0");
    // Once there is a bump texture the normal flag is printed even when false; the new material's
    // text has no such entry.
    EXPECT_NE(text.find("\"generic_baked_lighting\":\tfalse,\n\t\t\t\t\t\"generic_bump_is_normal\":\tfalse\n"),
              std::string::npos);
    EXPECT_EQ(text.find("unifiedbitmap_RGBAmount"), std::string::npos);
}

TEST(SimplePhongJson, NonFiniteValuesPrintAsNullAndTheTextStaysJson) {
    SimpleMaterial m;
    m.setScalarProperty(ScalarType::Shininess, std::numeric_limits<float>::infinity());
    // A NaN opacity passes through the 1 - opacity step and the transparency comparison, so it
    // tests more than the formatter.
    m.setScalarProperty(ScalarType::Opacity, std::nanf(""));
    m.setTextureMap(TextureType::Diffuse, "d.png");
    m.setTextureTransform(TextureType::Diffuse, {std::nanf(""), 1.0f, 0.0f, 0.0f, 0.0f});
    const std::string text = m.toJSON().string();
    EXPECT_EQ(printedScalar(m, "generic_glossiness"), "null");
    EXPECT_EQ(printedScalar(m, "texture_UScale"), "null");
    // Parsing the text independently shows that the nulls sit where JSON allows them. A failed
    // parse yields null, which cJSON_Delete accepts, so the cleanup needs no branch.
    cJSON* parsed = cJSON_Parse(text.c_str());
    EXPECT_NE(parsed, nullptr);
    cJSON_Delete(parsed);
}

TEST(SimplePhongJson, StringsAreEscapedByteForByte) {
    SimpleMaterial m;
    m.setName("q\"b\\\b\t\n\f\r\x01\x1f\xc3\xa9");
    EXPECT_NE(m.toJSON().string().find("\"tag\":\t\"q\\\"b\\\\\\b\\t\\n\\f\\r\\u0001\\u001f\xc3\xa9\""),
              std::string::npos);
}

// The chosen values are binary fractions or whole numbers that six decimals hold exactly, which is
// why most checks can use exact equality.
TEST(SimplePhongJson, PrintedMaterialReadsBack) {
    SimpleMaterial m;
    m.setQuorlinType("Ceramic");
    m.setColor(ColorType::Specular, {0.25f, 0.5f, 0.75f, 1.0f});
    m.setColor(ColorType::Emissive, {4.0f, 0.5f, 0.0f, 1.0f});
    m.setScalarProperty(ScalarType::Opacity, 0.5f);
    m.setScalarProperty(ScalarType::Shininess, 56.0f);
    m.setScalarProperty(ScalarType::RefractionIndex, 1.5f);
    m.setScalarProperty(ScalarType::DepthOffset, 2.0f);
    m.setFlag(FlagType::ColorByObject, true);
    m.setFlag(FlagType::BakedLighting, true);
    m.setTextureMap(TextureType::Reflection, "sky.png");
    m.setTextureTransform(TextureType::Reflection, {2.0f, 4.0f, 0.5f, 0.25f, 0.5f});
    m.setTextureSamplerState(TextureType::Reflection, {true, false});
    m.setTextureMapChannel(TextureType::Reflection, 2);
    m.setTextureBrightness(TextureType::Reflection, 0.5f);
    m.setTextureInvert(TextureType::Reflection, true);

    SimpleMaterial back;
    // The JSON object is passed directly here, where other tests pass text. The name after reading
    // is the second argument, not the "tag" in the document.
    ASSERT_TRUE(back.parseJSON(m.toJSON(), "read"));
    EXPECT_STREQ(back.getName(), "read");
    EXPECT_STREQ(back.getQuorlinType(), "Ceramic");
    EXPECT_FLOAT_EQ(back.getScalarProperty(ScalarType::Opacity), 0.5f);
    EXPECT_TRUE(back.getFlag(FlagType::Transparent));  // "transparent" was true
    // TwoSided was left off, printed as "generic_backface_cull": true and inverted again on
    // reading.
    EXPECT_TRUE(back.getFlag(FlagType::TwoSided) == false && back.getFlag(FlagType::ColorByObject));
    EXPECT_TRUE(back.getFlag(FlagType::BakedLighting));
    EXPECT_EQ(back.getScalarProperty(ScalarType::Shininess), 56.0f);
    EXPECT_EQ(back.getScalarProperty(ScalarType::RefractionIndex), 1.5f);
    EXPECT_EQ(back.getScalarProperty(ScalarType::DepthOffset), 2.0f);
    EXPECT_EQ(back.getColor(ColorType::Specular).b, 0.75f);
    EXPECT_EQ(back.getColor(ColorType::Emissive).r, 4.0f);
    EXPECT_STREQ(back.getTextureFile(TextureType::Reflection), "sky.png");
    const auto t = back.getTextureTransform(TextureType::Reflection);
    EXPECT_EQ(t.uScale, 2.0f);
    EXPECT_EQ(t.vScale, 4.0f);
    EXPECT_EQ(t.uOffset, 0.5f);
    EXPECT_EQ(t.vOffset, 0.25f);
    EXPECT_EQ(t.wAngle, 0.5f);
    EXPECT_FALSE(back.getTextureSamplerState(TextureType::Reflection).vRepeat);
    EXPECT_EQ(back.getTextureMapChannel(TextureType::Reflection), 2);
    EXPECT_EQ(back.getTextureBrightness(TextureType::Reflection), 0.5f);
    EXPECT_TRUE(back.getTextureInvert(TextureType::Reflection));
}

// Leaves out "version" and "userassets", so the tests built on it also show that the reader does
// not need them.
std::string document(const std::string& materials) {
    return "{\"materials\": {" + materials + "}}";
}

const char* const kPhong = "\"definition\": \"SimplePhong\"";

// A number beyond a float's range reads as the largest float of its sign, which prints as a number that reads
// back as itself: every print is the same text.
TEST(SimplePhongJson, NumbersBeyondAFloatReadAsTheLargestFloatAndPrintAlike) {
    // 1e39 exceeds the largest float, about 3.4e38, and a plain conversion could give infinity,
    // which prints as null. The document puts such values into scalars, a color component, a
    // texture brightness and a texture scale, since each must be limited.
    std::string text = document(std::string("\"0\": {") + kPhong +
                                ", \"properties\": {\"scalars\": {\"generic_glossiness\": {\"values\": [1e39]},"
                                "                                \"generic_depth_offset\": {\"values\": [-1e39]}},"
                                "                   \"colors\": {\"generic_emissive\": {\"values\": [{\"r\": 1e39}]}}},"
                                " \"textures\": {\"generic_diffuse\": {\"connections\": [\"t\"]}}},"
                                "\"t\": {\"definition\": \"UnifiedBitmap\", \"properties\": {"
                                "        \"scalars\": {\"unifiedbitmap_RGBAmount\": {\"values\": [1e39]}, "
                                "\"texture_UScale\": {\"values\": [-1e39]}},"
                                "        \"uris\": {\"unifiedbitmap_Bitmap\": {\"values\": [\"d.png\"]}}}}");
    std::vector<std::string> printed;
    // Round 0 reads the handwritten text and each later round reads what the previous one printed.
    // The handwritten text is laid out differently, so the comparison starts from the first print.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        SimpleMaterial m;
        ASSERT_TRUE(m.parseJSON(text.c_str(), "m"));
        EXPECT_EQ(m.getScalarProperty(ScalarType::Shininess), FLT_MAX);
        EXPECT_EQ(m.getScalarProperty(ScalarType::DepthOffset), -FLT_MAX);
        EXPECT_EQ(m.getColor(ColorType::Emissive).r, FLT_MAX);
        EXPECT_EQ(m.getTextureBrightness(TextureType::Diffuse), FLT_MAX);
        EXPECT_EQ(m.getTextureTransform(TextureType::Diffuse).uScale, -FLT_MAX);
        text = m.toJSON().string();
        printed.push_back(text);
    }
    EXPECT_EQ(printed[1], printed[0]);
    EXPECT_EQ(printed[2], printed[0]);
    EXPECT_EQ(printed[0].find("null"), std::string::npos) << printed[0];
}

// Text that does not parse or has no "materials" is refused before the material is touched, so its
// name stays. Once "materials" is found the new name is applied, even if the definition is then
// refused for wrong case, wrong type or absence. An empty collection, a lone UnifiedBitmap entry,
// an array and trailing text after the JSON are all accepted.
TEST(SimplePhongJson, ReaderRejectsWhatIsNotSimplePhong) {
    struct Case {
        std::string text;
        bool accepted;
        const char* name;  // the name the material ends with
    } const cases[] = {
        {"not json", false, "before"},
        {"{\"version\": 2}", false, "before"},
        {document(""), true, "after"},
        {document("\"0\": {\"definition\": \"simplephong\"}"), false, "after"},
        {document("\"0\": {\"definition\": 5}"), false, "after"},
        {document("\"0\": {\"tag\": \"x\"}"), false, "after"},
        {document("\"t\": {\"definition\": \"UnifiedBitmap\"}"), true, "after"},
        {"  {\"materials\": {}} trailing text", true, "after"},
        {"{\"materials\": [{\"definition\": \"Other\"}]}", true, "after"},
    };
    for (const Case& c : cases) {
        SimpleMaterial m;
        m.setName("before");
        EXPECT_EQ(m.parseJSON(c.text.c_str(), "after"), c.accepted) << c.text;
        EXPECT_STREQ(m.getName(), c.name) << c.text;
        EXPECT_STREQ(m.getProperty(SimpleMaterial::PropertyType::Definition), "SimplePhong");
    }
}

// Extra entries cause a warning but not a failure. The texture asset "t" counts as well, so the
// three entries give two identical lines.
TEST(SimplePhongJson, ReaderWarnsOfEveryMaterialAfterTheFirst) {
    SimpleMaterial m;
    testing::internal::CaptureStderr();
    const bool ok = m.parseJSON(document(std::string("\"0\": {") + kPhong + "}, \"1\": {" + kPhong +
                                         "}, \"t\": {\"definition\": \"UnifiedBitmap\"}")
                                    .c_str(),
                                "two");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok);
    const std::string line =
        "Expected only one material definition inside the inner materials collection, found more.\n";
    EXPECT_EQ(err, line + line);
}

// The out-of-range value is reported and dropped while the document is still accepted. Using it
// would give an opacity of 1 - 1.5 = -0.5; instead the opacity stays at 1. The expected message
// has no line break at its end.
TEST(SimplePhongJson, ReaderRefusesATransparencyOutsideZeroToOne) {
    SimpleMaterial m;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(
        m.parseJSON(document(std::string("\"0\": {") + kPhong +
                             ", \"properties\": {\"scalars\": {\"generic_transparency\": {\"values\": [1.5]}}}}")
                        .c_str(),
                    "x"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unexpected material transparency 1.500000. Check the opacity calculation in the reader.");
    EXPECT_EQ(m.getScalarProperty(ScalarType::Opacity), 1.0f);
}

TEST(SimplePhongJson, ReaderMergesWhatTheDocumentSays) {
    SimpleMaterial m;
    // Set before reading to tell apart a key that is absent from one that is present but unusable.
    // The document has no glossiness, so 7 survives, whereas "generic_is_metal": "yes" is not a
    // boolean or number and resets the flag to false.
    m.setScalarProperty(ScalarType::Shininess, 7.0f);
    m.setFlag(FlagType::Metal, true);
    const std::string text = document(
        std::string("\"0\": {") + kPhong +
        ", \"TRANSPARENT\": 0, \"properties\": {"
        "\"booleans\": {\"generic_backface_cull\": 0, \"generic_is_metal\": \"yes\", \"color_by_object\": 2},"
        "\"colors\": {\"generic_diffuse\": {\"values\": [{\"r\": 0.5, \"a\": 0.25}]},"
        "             \"generic_ambient\": {\"values\": [{\"g\": 1}]}}},"
        "\"textures\": {\"other_key\": {\"connections\": [\"TEX\"]},"
        "               \"generic_alpha\": {\"connections\": [\"missing\"]},"
        "               \"generic_bump\": {\"connections\": [7]}}},"
        "\"tex\": {\"definition\": \"UnifiedBitmap\", \"properties\": {\"uris\": {\"unifiedbitmap_Bitmap\": {}},"
        "          \"booleans\": {\"texture_VRepeat\": false}, \"integers\": {\"texture_MapChannel\": 2.9}}}");
    ASSERT_TRUE(m.parseJSON(text.c_str(), "merged"));
    EXPECT_EQ(m.getScalarProperty(ScalarType::Shininess), 7.0f);
    EXPECT_FALSE(m.getFlag(FlagType::Transparent));
    EXPECT_TRUE(m.getFlag(FlagType::TwoSided));
    EXPECT_FALSE(m.getFlag(FlagType::Metal));
    // Numbers serve as booleans: 2 counts as true here, and the 0 for backface culling turned
    // TwoSided on above.
    EXPECT_TRUE(m.getFlag(FlagType::ColorByObject));
    // The diffuse alpha moves into the opacity; the ambient entry keeps r and a from the diffuse one.
    const auto diffuse = m.getColor(ColorType::Diffuse);
    EXPECT_EQ(diffuse.r, 0.5f);
    EXPECT_EQ(diffuse.a, 1.0f);
    EXPECT_EQ(m.getScalarProperty(ScalarType::Opacity), 0.25f);
    // The document gives ambient just a green value. Its alpha is 0.25, not 1, because it starts
    // from the diffuse color as read, before that alpha was moved into the opacity.
    const auto ambient = m.getColor(ColorType::Ambient);
    EXPECT_EQ(ambient.r, 0.5f);
    EXPECT_EQ(ambient.g, 1.0f);
    EXPECT_EQ(ambient.a, 0.25f);
    // An unknown key fills the diffuse slot; connections that lead nowhere create no slot.
    EXPECT_STREQ(m.getTextureFile(TextureType::Diffuse), "");
    // This value comes from the asset "tex", reached through the connection "TEX", so asset names
    // are matched without regard to case. The omitted texture_URepeat stays true.
    EXPECT_FALSE(m.getTextureSamplerState(TextureType::Diffuse).vRepeat);
    EXPECT_TRUE(m.getTextureSamplerState(TextureType::Diffuse).uRepeat);
    // The channel in the document is 2.9, and the fraction is cut off, not rounded.
    EXPECT_EQ(m.getTextureMapChannel(TextureType::Diffuse), 2);
    // Rebuilds the expected result through setters alone. The whole-object comparison then catches
    // any leftover state that the individual checks above would not notice.
    SimpleMaterial fresh;
    fresh.getColor(ColorType::Ambient);
    fresh.getColor(ColorType::Diffuse);
    fresh.setScalarProperty(ScalarType::Shininess, 7.0f);
    fresh.setScalarProperty(ScalarType::Opacity, 0.25f);
    fresh.setFlag(FlagType::TwoSided, true);
    fresh.setFlag(FlagType::ColorByObject, true);
    fresh.setColor(ColorType::Diffuse, diffuse);
    fresh.setColor(ColorType::Ambient, ambient);
    fresh.setTextureSamplerState(TextureType::Diffuse, {true, false});
    fresh.setTextureMapChannel(TextureType::Diffuse, 2);
    EXPECT_TRUE(m.isSameAs(fresh));  // so no alpha or bump slot came into being
}

}  // namespace
}  // namespace quellmar::stratolattice::package
