/*
 * Checks how textures and their settings are read from material assets in JSON. The helpers build
 * a document whose main asset connects a property to a second asset by id, parse it with
 * PureJSONAssetAdapter, and pass it to getTexture or readBumpMap. Tables then compare file,
 * placement, brightness and bump values with the expected ones. Further tests cover unit
 * conversion, builtin textures and the search through noise assets, including cycles and very long
 * chains.
 */
#include "materials/conversion/texture_helpers.h"
#include "materials/conversion/material_conversion.h"

#include "materials/asset_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace KTV::HVX {
namespace {

using namespace quellmar::stratolattice::package::testing_assets;
using TextureType = SimpleMaterial::TextureType;

constexpr unsigned kMetre = 0x2001;
// Unit codes for the target of a conversion: 2 ft become 0.6096 with kMetre and 24 with kInch.
constexpr unsigned kInch = 0x2016;

// The texture connected to the main asset's "tex" property, whose asset is `texAsset`.
std::optional<TextureInfo> textureOf(const std::string& texAsset, const CommonTranslationOptions& options = {},
                                     const std::string& others = "") {
    // Kept in a named string so that the pointer handed to the adapter stays valid while
    // getTexture runs.
    const std::string text =
        document("Generic", connection("tex", "t"), texAsset + (others.empty() ? "" : ", " + others));
    PureJSONAssetAdapter asset(text.c_str());
    return getTexture(asset, "tex", options);
}

TEST(TextureHelpers, BitmapPlacementTable) {
    struct Case {
        std::string properties;
        float uScale, vScale, uOffset, vOffset, wAngle;
    } const cases[] = {
        {"", 1, 1, 0, 0, 0},
        {distance("texture_RealWorldScaleX", "2", "ft"), 1.6404200f, 1, 0, 0, 0},
        {distance("texture_RealWorldScaleX", "0", "ft") + ", " + distance("texture_RealWorldScaleY", "50", "cm"), 1, 2,
         0, 0, 0},
        {distance("texture_RealWorldScale", "4", "m") + ", " + distance("texture_RealWorldScaleX", "2", "m"), 0.25f,
         0.25f, 0, 0, 0},
        {"\"texture_RealWorldScale\": {}, " + distance("texture_RealWorldScaleX", "2", "m"), 1, 1, 0, 0, 0},
        {prop("texture_WAngle", "90"), 1, 1, 0, 0, 1.5707964f},
        {distance("texture_RealWorldOffsetX", "1", "ft") + ", " + prop("texture_UOffset", "0.5") + ", " +
             prop("texture_VOffset", "0.25"),
         1, 1, 0.3048f + 0.5f, 0.25f, 0},
        {distance("texture_RealWorldScaleX", "0.5", "m") + ", " + prop("texture_UScale", "3") + ", " +
             prop("texture_VScale", "2"),
         6, 2, 0, 0, 0},
        {distance("texture_RealWorldScaleX", "3", "furlong-ish") + ", " +
             distance("texture_RealWorldOffsetY", "7", "Kilogram"),
         1.0f / 3.0f, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The row without properties gets one that has no effect on the placement, and must come
        // out with scale 1, offset 0 and angle 0.
        const auto texture = textureOf(bitmap("t", "a.png", c.properties.empty() ? prop("unused", "0") : c.properties));
        ASSERT_TRUE(texture) << c.properties;
        // A scale is the number of repeats per target unit, the inverse of the real size: 2 ft are
        // 0.6096 m, which gives 1.64042. A size of 0 leaves the scale at 1 instead of dividing by
        // zero. texture_RealWorldScale goes before the X size and sets both directions, so 4 m
        // beside 2 m gives 0.25 twice; even when it is empty it hides the X size. texture_UScale
        // multiplies the result: 1 / 0.5 * 3 = 6.
        EXPECT_FLOAT_EQ(texture->transform.uScale, c.uScale) << c.properties;
        EXPECT_FLOAT_EQ(texture->transform.vScale, c.vScale) << c.properties;
        // Real offsets are converted and the plain ones added: 1 ft + 0.5 gives 0.3048 + 0.5. An
        // unknown unit leaves the number as it is, so a size of 3 gives 1/3, whereas a unit of
        // mass turns the offset of 7 into 0.
        EXPECT_FLOAT_EQ(texture->transform.uOffset, c.uOffset) << c.properties;
        EXPECT_FLOAT_EQ(texture->transform.vOffset, c.vOffset) << c.properties;
        // The text has degrees and the transform radians, so 90 becomes half of pi.
        EXPECT_FLOAT_EQ(texture->transform.wAngle, c.wAngle) << c.properties;
    }
}

TEST(TextureHelpers, BitmapReadsItsSettingsEvenWhenPlacementIsSkipped) {
    CommonTranslationOptions options;
    // Only scale, offset and rotation count as placement here. Brightness, inversion, map channel
    // and repeat flags are still expected from the text.
    options.skipTextureTransforms = true;
    const std::string properties = prop("unifiedbitmap_RGBAmount", "0.5") + ", " +
                                   prop("unifiedbitmap_Invert", "true") + ", " + prop("texture_MapChannel", "3") +
                                   ", " + prop("texture_URepeat", "false") + ", " + prop("texture_WAngle", "45") +
                                   ", " + distance("texture_RealWorldScaleX", "2", "m");
    const auto texture = textureOf(bitmap("t", "wood.png", properties), options);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->file, "wood.png");
    EXPECT_EQ(texture->brightness, 0.5f);
    EXPECT_TRUE(texture->invert);
    EXPECT_EQ(texture->mapChannel, 3);
    EXPECT_FALSE(texture->sampler.uRepeat);
    // Turning off the repeat in u leaves v at its default.
    EXPECT_TRUE(texture->sampler.vRepeat);
    // Without the option, the 2 m size would give 0.5 here and the 45 degrees an angle of about
    // 0.785.
    EXPECT_EQ(texture->transform.uScale, 1.0f);
    EXPECT_EQ(texture->transform.wAngle, 0.0f);
}

TEST(TextureHelpers, OnlyBitmapsAndNoiseMakeTextures) {
    EXPECT_FALSE(textureOf(asset("t", "Checker", prop("x", "1"))));
    EXPECT_FALSE(textureOf("\"t\": {\"properties\": {}}"));
    // The type name is compared with its case, so this asset is no bitmap even though it has a
    // path.
    EXPECT_FALSE(textureOf(asset("t", "unifiedbitmap", prop("unifiedbitmap_Bitmap", "\"a.png\""))));
    const auto emptyPath = textureOf(asset("t", "UnifiedBitmap", prop("x", "1")));
    ASSERT_TRUE(emptyPath);  // a bitmap without a path is still a texture
    EXPECT_EQ(emptyPath->file, "");
}

// The last argument chooses the value for a property that is not a distance: the plain number
// "bare" gives 0 with true and 1 with false.
TEST(TextureHelpers, DistancesEndInTheTargetUnit) {
    const std::string text =
        document("Generic", distance("ft", "2", "ft") + ", " + distance("odd", "2", "parsec-ish") + ", " +
                                distance("mass", "2", "Kilogram") + ", " + prop("bare", "2"));
    PureJSONAssetAdapter asset(text.c_str());
    EXPECT_FLOAT_EQ(getDistanceInUnit(asset, "ft", kMetre, true), 0.6096f);
    EXPECT_FLOAT_EQ(getDistanceInUnit(asset, "ft", kInch, true), 24.0f);
    // An unknown unit is taken to be the target unit, so the number passes through unchanged.
    EXPECT_EQ(getDistanceInUnit(asset, "odd", kMetre, true), 2.0f);
    // A known unit that measures no length gives 0 even with false, unlike a missing property,
    // which gives 1.
    EXPECT_EQ(getDistanceInUnit(asset, "mass", kMetre, false), 0.0f);
    EXPECT_EQ(getDistanceInUnit(asset, "bare", kMetre, true), 0.0f);
    EXPECT_EQ(getDistanceInUnit(asset, "bare", kMetre, false), 1.0f);
    EXPECT_EQ(getDistanceInUnit(asset, "absent", kMetre, false), 1.0f);
}

TEST(TextureHelpers, BuiltinTexturesRepeatByTheirSize) {
    CommonTranslationOptions inch;
    inch.targetUnit = kInch;
    // The size is in inches whatever the target unit: 20 in give 1 / 20 = 0.05 repeats per inch.
    const auto inInches = makeBuiltinTexture("broom.png", inch, 20.0f);
    ASSERT_TRUE(inInches);
    EXPECT_FLOAT_EQ(inInches->transform.uScale, 0.05f);
    EXPECT_FLOAT_EQ(inInches->transform.vScale, 0.05f);
    const auto inMetres = makeBuiltinTexture("broom.png", CommonTranslationOptions{}, 20.0f);
    // 20 in are 0.508 m, and 1 / 0.508 = 1.9685 repeats per metre.
    EXPECT_FLOAT_EQ(inMetres->transform.uScale, 1.9685038f);
    EXPECT_EQ(inMetres->file, "broom.png");
    EXPECT_FALSE(makeBuiltinTexture(nullptr, inch, 20.0f));
    EXPECT_FALSE(makeBuiltinTexture("", inch, 20.0f));
}

// What a bump map leaves in the material. Both bumpOf and the table fill it by position, so a
// change in the order of the fields has to be made in all those places.
struct BumpResult {
    std::string file;
    float amount;
    bool normal;
    float brightness;
    bool invert;
    float uScale;
};

BumpResult bumpOf(const std::string& bumpAsset) {
    const std::string text = document("Generic", connection("bump", "b"), bumpAsset);
    PureJSONAssetAdapter asset(text.c_str());
    SimpleMaterialImpl m;
    // Marker values that differ from a plain height map without depth (0 and false), so that a
    // material which readBumpMap left alone can be told from one it has written.
    m.setScalarProperty(SimpleMaterial::ScalarType::BumpAmount, -1.0f);
    m.setFlag(SimpleMaterial::FlagType::BumpIsNormal, true);
    readBumpMap(m, asset, "bump", CommonTranslationOptions{});
    return {m.getTextureFile(TextureType::Bump),
            m.getScalarProperty(SimpleMaterial::ScalarType::BumpAmount),
            m.getFlag(SimpleMaterial::FlagType::BumpIsNormal),
            m.getTextureBrightness(TextureType::Bump),
            m.getTextureInvert(TextureType::Bump),
            m.getTextureTransform(TextureType::Bump).uScale};
}

TEST(TextureHelpers, BumpMapsTable) {
    // The brightness and inversion given here must have no effect on a BumpMap, whose rows expect
    // 1 and false. The same settings on a UnifiedBitmap in the last row do count.
    const std::string map = prop("bumpmap_Bitmap", "\"h.png\"") + ", " + prop("unifiedbitmap_RGBAmount", "0.25") +
                            ", " + prop("unifiedbitmap_Invert", "true");
    struct Case {
        std::string asset;
        BumpResult expected;
    } const cases[] = {
        {asset("b", "BumpMap", map + ", " + prop("bumpmap_Type", "1")), {"h.png", 1.0f, true, 1.0f, false, 1.0f}},
        {asset("b", "BumpMap", map + ", " + prop("bumpmap_Type", "2") + ", " + prop("bumpmap_NormalScale", "0.3")),
         {"h.png", 0.3f, false, 1.0f, false, 1.0f}},
        {asset("b", "BumpMap", map), {"h.png", 0.0f, false, 1.0f, false, 1.0f}},
        {asset("b", "BumpMap",
               map + ", " + distance("bumpmap_Depth", "2", "cm") + ", " +
                   distance("texture_RealWorldScaleX", "0.5", "m")),
         {"h.png", 0.02f, false, 1.0f, false, 2.0f}},
        {asset("b", "BumpMap", map + ", " + distance("bumpmap_Depth", "2", "unknown")),
         {"h.png", 2.0f, false, 1.0f, false, 1.0f}},
        {bitmap("b", "n.png", prop("unifiedbitmap_RGBAmount", "0.25") + ", " + prop("unifiedbitmap_Invert", "true")),
         {"n.png", 0.5f, true, 0.25f, true, 1.0f}},
    };
    for (const Case& c : cases) {
        const BumpResult r = bumpOf(c.asset);
        EXPECT_EQ(r.file, c.expected.file) << c.asset;
        // Type 1 without a normal scale gives 1, and a normal scale of 0.3 is used as it is. A
        // height map takes its depth in metres, so 2 cm become 0.02, while a depth in an unknown
        // unit stays 2 and a missing one is 0. A bitmap connected directly gets 0.5.
        EXPECT_FLOAT_EQ(r.amount, c.expected.amount) << c.asset;
        EXPECT_EQ(r.normal, c.expected.normal) << c.asset;
        EXPECT_EQ(r.brightness, c.expected.brightness) << c.asset;
        EXPECT_EQ(r.invert, c.expected.invert) << c.asset;
        // Placement is read for a BumpMap too: a real width of 0.5 m gives 2 repeats per metre.
        EXPECT_FLOAT_EQ(r.uScale, c.expected.uScale) << c.asset;
    }
    // Nothing connected, or a connection to no texture: the material is untouched.
    for (const std::string& none : {asset("b", "Checker", prop("x", "1")), std::string("\"zz\": {}")}) {
        // The connection asks for "b" both times: first it is a type that makes no texture, then
        // the document has no asset of that id.
        const BumpResult r = bumpOf(none);
        EXPECT_EQ(r.amount, -1.0f);
        EXPECT_TRUE(r.normal);
    }
}

// Builds a noise asset; an empty id leaves that input out. The fixed noise_Scale comes first, so
// both connections can be added with a leading comma.
std::string noise(const std::string& id, const std::string& first, const std::string& second) {
    std::string properties = prop("noise_Scale", "1");
    if (!first.empty()) properties += ", " + connection("noise_Color1", first);
    if (!second.empty()) properties += ", " + connection("noise_Color2", second);
    return asset(id, "Noise", properties);
}

TEST(TextureHelpers, NoiseTakesTheTextureOfItsFirstTexturedInput) {
    // The first input leads to a Checker, which makes no texture, so the search has to go on to
    // the second.
    const auto second = textureOf(noise("t", "plain", "bmp"), {},
                                  asset("plain", "Checker", prop("x", "1")) + ", " + bitmap("bmp", "second.png"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->file, "second.png");
    // The search goes deep first: the bitmap below the first input wins over the one connected
    // directly as the second, although that one is nearer.
    const auto nested =
        textureOf(noise("t", "n2", "bmp"), {},
                  noise("n2", "", "deep") + ", " + bitmap("deep", "deep.png") + ", " + bitmap("bmp", "shallow.png"));
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->file, "deep.png");
    EXPECT_FALSE(textureOf(noise("t", "", ""), {}));
    EXPECT_TRUE(findProceduralTextureConverter("Noise") != nullptr);
    // Converters are looked up with the case of the name, and an unknown name gives null.
    EXPECT_TRUE(findProceduralTextureConverter("noise") == nullptr);
}

TEST(TextureHelpers, NoiseCyclesAndSharedChainsEndPromptly) {
    const auto start = std::chrono::steady_clock::now();
    // Here "t" leads to "a" and to itself, and so does "a" the other way round. A search that does
    // not remember visited assets would never end.
    EXPECT_FALSE(textureOf(noise("t", "a", "t"), {}, noise("a", "t", "a")));
    // Each level leads twice to the next; none has a texture: searched once per asset, not once per path.
    std::string chain;
    // With two links per level there are 2 to the power of 2000 paths but just 2001 assets, so an
    // asset without a texture must not be searched again.
    const int levels = 2000;
    for (int i = 0; i < levels; ++i) {
        const std::string next = "n" + std::to_string(i + 1);
        // The first level is called "t" because the main asset connects to that id; the ones after
        // it are n1, n2 and so on.
        chain += (i == 0 ? "" : ", ") + noise(i == 0 ? "t" : "n" + std::to_string(i), next, next);
    }
    // The last asset has no inputs, so the search ends at a real asset and not at a missing id.
    chain += ", " + noise("n" + std::to_string(levels), "", "");
    const std::string text = document("Generic", connection("tex", "t"), chain);
    PureJSONAssetAdapter asset(text.c_str());
    EXPECT_FALSE(getTexture(asset, "tex", CommonTranslationOptions{}));
    // A long chain that ends in a bitmap is followed to its end.
    std::string longChain;
    // One nested call per link could exhaust the stack at this length.
    const int length = 100000;
    for (int i = 0; i < length; ++i)
        longChain += noise("c" + std::to_string(i), "c" + std::to_string(i + 1), "") + ", ";
    // The loop leaves a comma at the end, so this last asset also keeps the JSON valid.
    longChain += bitmap("c" + std::to_string(length), "end.png");
    const auto end = textureOf(noise("t", "c0", ""), {}, longChain);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->file, "end.png");
    // The limit covers the whole test, with the building and parsing of the large documents as
    // well as the searches.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
}  // namespace KTV::HVX
