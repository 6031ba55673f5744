/*
 * Runs a whole material conversion from asset text to JSON and checks what comes back, by
 * searching the JSON for fragments or by parsing it into a SimpleMaterial again. The helpers
 * document, prop, asset and bitmap build the input, and one CommonTranslationOptions carries the
 * settings in and the result text out. A returned text lives in options.result, so it has to be
 * read before the next conversion with the same options. A failed conversion returns null and
 * leaves the earlier result in place.
 */
#include "materials/conversion/material_conversion.h"

#include "materials/asset_text.h"

#include <stratolattice/materials/simple_material.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <string>

namespace KTV::HVX {
namespace {

using namespace quellmar::stratolattice::package::testing_assets;
using quellmar::stratolattice::package::SimpleMaterial;

// Null counts as not found, so a failed conversion makes an expectation fail instead of crashing
// in std::string.
bool has(const char* text, const std::string& piece) {
    return text != nullptr && std::string(text).find(piece) != std::string::npos;
}

TEST(MaterialConversion, ConvertsAKnownSchemaIntoNamedSimplePhongJson) {
    CommonTranslationOptions options;
    const std::string asset = document("Ceramic", prop("ceramic_type", "1"));
    const char* text = convertMaterialAssetToSimplePhong(options, asset.c_str(), "Tiles");
    ASSERT_NE(text, nullptr);
    // The pointer is compared, not the text: the caller gets a view into options.result and must
    // not free it.
    EXPECT_EQ(text, options.result.c_str());
    // The fragments include the tab written after the colon, so a change of JSON layout breaks
    // them too.
    EXPECT_TRUE(has(text, "\"tag\":\t\"Tiles\""));
    EXPECT_TRUE(has(text, "\"quorlinType\":\t\"Ceramic\""));
    EXPECT_TRUE(has(text, "\"generic_backface_cull\":\ttrue"));
    SimpleMaterial back;
    ASSERT_TRUE(back.parseJSON(text, "Tiles"));
    EXPECT_FLOAT_EQ(back.getScalarProperty(SimpleMaterial::ScalarType::Shininess), 182.0f);

    const std::string doubleSided = document("Ceramic", "", "", "\"IsSingleSided\": false");
    EXPECT_TRUE(
        has(convertMaterialAssetToSimplePhong(options, doubleSided.c_str(), "x"), "\"generic_backface_cull\":\tfalse"));
    // Generic decides sidedness itself.
    const std::string generic =
        document("Generic", prop("generic_backface_cull", "true"), "", "\"IsSingleSided\": false");
    EXPECT_TRUE(
        has(convertMaterialAssetToSimplePhong(options, generic.c_str(), "x"), "\"generic_backface_cull\":\ttrue"));
}

TEST(MaterialConversion, UnknownSchemasGiveNoResultAndKeepThePreviousOne) {
    CommonTranslationOptions options;
    const std::string good = document("Mirror", "");
    ASSERT_NE(convertMaterialAssetToSimplePhong(options, good.c_str(), "first"), nullptr);
    const std::string previous = options.result;
    // Captured messages are thrown away; the capture has to be ended below or stderr stays
    // redirected.
    testing::internal::CaptureStderr();
    // Schema names must match exactly: wrong case and a trailing space fail just like a definition
    // that is a number or text that is not JSON.
    for (const std::string& bad : {document("ceramic", ""), document("SimplePhong", ""), document("Generic ", ""),
                                   std::string("{\"materials\": {\"a\": {\"definition\": 3}}}"),
                                   std::string("not json"), std::string("{\"materials\": {}}")}) {
        EXPECT_EQ(convertMaterialAssetToSimplePhong(options, bad.c_str(), "second"), nullptr) << bad;
        EXPECT_EQ(options.result, previous);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(findSchemaConverter(nullptr), nullptr);
    for (const char* schema :
         {"Ceramic", "Concrete",      "Fabric",     "Generic",      "Glazing",          "Hardwood", "MasonryCMU",
          "Metal",   "MetallicPaint", "Mirror",     "PlasticVinyl", "SolidGlass",       "Stone",    "WallPaint",
          "Water",   "VeldaLayered",  "VeldaMetal", "VeldaOpaque",  "VeldaTransparent", "VeldaWood"}) {
        EXPECT_NE(findSchemaConverter(schema), nullptr) << schema;
    }
}

TEST(MaterialConversion, NumbersUseADotUnderADecimalCommaLocale) {
    const std::string asset = document("Generic", prop("generic_diffuse", "{\"r\": 0.5, \"g\": 0.25, \"b\": 0}"));
    // A copy is needed because the next setlocale call may overwrite the string the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is not installed";
    CommonTranslationOptions options;
    const char* text = convertMaterialAssetToSimplePhong(options, asset.c_str(), "comma");
    EXPECT_TRUE(has(text, "\"r\":\t0.500000"));
    EXPECT_TRUE(has(text, "\"g\":\t0.250000"));
    char printed[32];
    // Printed after the conversion, this shows that the comma locale is still in force, so the
    // dots above did not come from a switch that had no effect.
    std::snprintf(printed, sizeof printed, "%.1f", 0.5);
    EXPECT_STREQ(printed, "0,5");
    // The locale belongs to the whole process, so later tests would print commas without this.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(MaterialConversion, NoiseInputsReachTheSlotOfTheirProperty) {
    CommonTranslationOptions options;
    // Only noise_Color2 leads to a bitmap, so the converter has to follow generic_diffuse to n and
    // from there to bmp.
    const std::string noise =
        asset("n", "Noise", prop("noise_Color1", rgba(1, 0, 0)) + ", " + connection("noise_Color2", "bmp"));
    const std::string asset1 =
        document("Generic", prop("generic_diffuse", rgba(0.2, 0.2, 0.2), "\"connections\": [\"n\"]"),
                 noise + ", " + bitmap("bmp", "noise.png"));
    const char* text = convertMaterialAssetToSimplePhong(options, asset1.c_str(), "n");
    EXPECT_TRUE(has(text, "\"values\":\t[\"noise.png\"]"));

    const std::string untextured = asset("n", "Noise", prop("noise_Color1", rgba(1, 0, 0)));
    const std::string asset2 =
        document("Generic", prop("generic_diffuse", rgba(0.2, 0.2, 0.2), "\"connections\": [\"n\"]"), untextured);
    text = convertMaterialAssetToSimplePhong(options, asset2.c_str(), "n");
    // A null text would pass here too; the next check catches that.
    EXPECT_FALSE(has(text, "UnifiedBitmap"));
    EXPECT_TRUE(has(text, "\"r\":\t0.200000"));
}

TEST(MaterialConversion, AHugePaneCountEndsPromptly) {
    CommonTranslationOptions options;
    const auto start = std::chrono::steady_clock::now();
    // With 1e-30 even 2147483647 panes add up to about 2e-21, so a loop that waits for a full
    // colour would run through the whole count.
    for (const char* reflectance : {"0.5", "1e-30", "0.001"}) {
        for (const char* transmittance : {"0", "7"}) {
            const std::string asset = document("Glazing", prop("glazing_no_levels", "2147483647") + ", " +
                                                              prop("glazing_reflectance", reflectance) + ", " +
                                                              prop("glazing_transmittance_color", transmittance));
            EXPECT_NE(convertMaterialAssetToSimplePhong(options, asset.c_str(), "panes"), nullptr);
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // White panes reflect more with every pane until the specular colour is full.
    const std::string white =
        document("Glazing", prop("glazing_no_levels", "2147483647") + ", " + prop("glazing_transmittance_color", "7"));
    const char* text = convertMaterialAssetToSimplePhong(options, white.c_str(), "white");
    SimpleMaterial back;
    ASSERT_TRUE(back.parseJSON(text, "white"));
    // Two white panes at the default reflectance of 0.5 already reach 1, and the sum has to stop
    // exactly there.
    EXPECT_EQ(back.getColor(SimpleMaterial::ColorType::Specular).g, 1.0f);
    EXPECT_FLOAT_EQ(back.getScalarProperty(SimpleMaterial::ScalarType::Reflectivity), 1.0f);
}

}  // namespace
}  // namespace KTV::HVX
