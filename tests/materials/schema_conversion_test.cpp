/*
 * Drives the schema converters directly with a table of inputs and expected results, without going
 * through the JSON that a full conversion writes. A Row holds a schema name, property text and a
 * list of Check values; verify hands it to convert, which builds the document, runs the converter
 * that findSchemaConverter returns and gives back the filled SimpleMaterialImpl. verify then looks
 * into the colour, scalar and texture maps of that material and reads its flags. Slots a row does
 * not name are not looked at, so a row proves only the outcomes it lists. Rows share no state:
 * options and material are made anew for each one.
 */
#include "materials/conversion/material_conversion.h"

#include "materials/asset_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace KTV::HVX {
namespace {

using namespace quellmar::stratolattice::package::testing_assets;
using quellmar::stratolattice::package::SimpleMaterial;
using quellmar::stratolattice::package::SimpleMaterialImpl;
using Quorlin::PureJSONAssetAdapter;
using ColorType = SimpleMaterial::ColorType;
using ScalarType = SimpleMaterial::ScalarType;
using TextureType = SimpleMaterial::TextureType;
using FlagType = SimpleMaterial::FlagType;

// One expected outcome of a conversion.
struct Check {
    // NoColor, NoScalar and NoTexture demand that the slot has no entry in its map, which is not
    // the same as an entry holding zero or black. Flags have no such kind; they are compared as
    // plain true or false.
    enum class Kind { Color, NoColor, Scalar, NoScalar, Flag, Texture, NoTexture } kind;
    // The enum value as an int. Colour, scalar, flag and texture slots are stored alike, so the
    // number means nothing without kind, and verify casts it back to the enum that kind implies.
    int slot;
    // A colour fills r, g, b and a; a scalar, a flag (1 or 0) and the u scale of a texture use the
    // first element only. The rest is zero and is not compared.
    float value[4];
    // Only set for Texture, where it must equal the file name stored in the slot.
    std::string file;
};
// Alpha defaults to 1 and is compared as well, so a check written with three numbers also claims
// that the result is opaque. Mirror shows it: a tint of (0.2, 0.4, 0.6, 0.5) has to end as (0.2,
// 0.4, 0.6, 1). VeldaWood keeps the input alpha instead, so its row spells it out, 0.5 for
// Specular and 0.8 for Diffuse.
Check color(ColorType t, float r, float g, float b, float a = 1.0f) {
    return {Check::Kind::Color, int(t), {r, g, b, a}, ""};
}
// Grey 1 often marks a colour whose property is connected to a bitmap: the texture supplies the
// colour and the slot becomes a white factor. Concrete with (1, 0.5, 0) gives (0.9, 0.45, 0), but
// the same colour connected to bmp gives 1 and the texture. WallPaint takes no texture, so its
// connected 0.5 stays 0.5.
Check grey(ColorType t, float s) {
    return color(t, s, s, s);
}
// Hardwood, Stone, VeldaMetal and VeldaWood are expected to leave Ambient without an entry.
// Emissive is likewise missing for VeldaOpaque when opaque_emission is false, while Generic
// without luminance does store a black one with alpha 0.
Check noColor(ColorType t) {
    return {Check::Kind::NoColor, int(t), {}, ""};
}
// Several expected shininess values fit 20 + 180 * g for a glossiness g from 0 to 1:
// generic_glossiness 0.5 gives 20 + 90 = 110, and the 173 of a default Ceramic matches g = 0.85.
// solidglass_glossiness runs the other way, 200 - 180 * 0.25 = 155. When generic_glossiness is
// connected to a bitmap, its number 0.5 is ignored and 200 results.
Check scalar(ScalarType t, float v) {
    return {Check::Kind::Scalar, int(t), {v}, ""};
}
// Used where a converter must not write the slot: VeldaWood sets no Shininess when
// surface_roughness is connected or surface_ndf_type is 2, Mirror sets no BumpAmount, and Water
// and VeldaTransparent set no Reflectivity.
Check noScalar(ScalarType t) {
    return {Check::Kind::NoScalar, int(t), {}, ""};
}
// The colour-by-object flag can depend on more than its own property. Metal honours
// metal_color_by_object with metal_type 1 but not in the row that gives no type, and MetallicPaint
// drops it when the base colour is connected to a bitmap.
Check flag(FlagType f, bool on) {
    return {Check::Kind::Flag, int(f), {on ? 1.0f : 0.0f}, ""};
}
// Only the file and the u scale are compared, not the rest of the transform. Connected bitmap
// assets are expected at scale 1, built-in patterns at kTwentyInchScale, which is 1 / 0.508. A
// metal_pattern_scale of 2 halves the size to 0.254 m and so doubles the repeats to about 3.937.
Check texture(TextureType t, const std::string& file, float uScale = 1.0f) {
    return {Check::Kind::Texture, int(t), {uScale}, file};
}
// Absence is expected for several reasons: an image fade of 0 hides the image, the pattern
// selector does not pick the map, bump maps are switched off, or the property holds a number, such
// as generic_cutout_opacity 0.5, and no connection.
Check noTexture(TextureType t) {
    return {Check::Kind::NoTexture, int(t), {}, ""};
}

// The separator goes in front of a part once text is not empty, so a single part gets no comma.
// Parts after the first must not be empty, or a stray comma would end up in the property list and
// break the JSON.
std::string join(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}
// A property with a colour value that is also connected to the bitmap "bmp".
std::string linkedColor(const std::string& name, double r, double g, double b) {
    // The connection is by name, so the row's other assets must include one named bmp. The colour
    // still matters for schemas that blend it with the image, as Generic does, or that ignore the
    // image, as WallPaint does.
    return prop(name, rgba(r, g, b), "\"connections\": [\"bmp\"]");
}
// The default of Row::others reads both strings, as do some rows; rows are built inside the test,
// after these globals have been initialised.
const std::string kBitmap = bitmap("bmp", "bmp.png");
const std::string kSecondBitmap = bitmap("bmp2", "bmp2.png");

// Rows are written as positional brace lists, so the order of the members is part of the table's
// syntax. To switch bump maps off, a row has to give others and root first, even when they hold
// the usual values. A new member needs a default and belongs at the end, or existing rows change
// their meaning.
struct Row {
    std::string schema;
    // JSON text for the property list, made with prop, connection or linkedColor. Empty text means
    // that the row tests the schema's defaults.
    std::string properties;
    std::vector<Check> checks;
    // Further assets put into the document beside the material, as targets for connections. Both
    // bitmaps are there by default, so a row can refer to bmp or bmp2 without declaring them.
    std::string others = kBitmap + ", " + kSecondBitmap;
    // Extra JSON passed on to document, such as "IsSingleSided": false. When it is empty the
    // document counts as single-sided, which is why the default Ceramic row expects TwoSided to be
    // false.
    std::string root = "";
    // Copied to enableBumpMaps. With false, Generic must give no bump texture and a BumpAmount of
    // 1, not the 0.3 in the property.
    bool bumpMaps = true;
};

// Converts like the conversion entry: name, schema name and sidedness first, then the schema's converter.
SimpleMaterialImpl convert(const Row& row, const CommonTranslationOptions& options) {
    const std::string text = document(row.schema, row.properties, row.others, row.root);
    // text is declared before adapter and so destroyed after it, which keeps the pointer valid as
    // long as the adapter exists.
    PureJSONAssetAdapter adapter(text.c_str());
    SimpleMaterialImpl m;
    m.setQuorlinType(row.schema.c_str());
    // Has to come before the converter, which may overrule it. Generic does: without
    // generic_backface_cull it ends two-sided although the document is single-sided, and with
    // generic_backface_cull true it ends one-sided although "IsSingleSided" is false. Set after
    // the converter, this line would undo that decision.
    m.setFlag(FlagType::TwoSided, !adapter.isSingleSided());
    const SchemaConverter converter = findSchemaConverter(row.schema.c_str());
    // ASSERT_NE does not compile in a function that returns a value, because it leaves with a
    // plain return. The failure is recorded here and the call below is guarded; the row's checks
    // then run on a material that has only its type and sidedness.
    EXPECT_NE(converter, nullptr) << row.schema;
    if (converter != nullptr) converter(m, adapter, options);
    return m;
}

void expectNear(float actual, float expected, const std::string& what) {
    // The tolerance is absolute up to 1 and relative above it, since slots range from fractions to
    // huge shininess values. An expected 0.5 may be off by 0.0002, 177.02 by about 0.035 and
    // 1638400 by about 328. It also absorbs the rounding of constants written with few digits.
    EXPECT_NEAR(actual, expected, 2e-4 * std::max(1.0f, std::fabs(expected))) << what;
}

// Returns void so that the ASSERT macros can be used. A missing slot ends this row at once and its
// later checks are skipped, but the caller goes on with the next row.
void verify(const Row& row) {
    CommonTranslationOptions options;
    options.enableBumpMaps = row.bumpMaps;
    // Not const, because operator[] on the maps below needs a mutable object.
    SimpleMaterialImpl m = convert(row, options);
    const std::string where = row.schema + " {" + row.properties + "}";
    for (const Check& c : row.checks) {
        // The table gives rows no name or index, so the message carries the schema, the whole
        // property text and the slot's enum number to find the row again.
        const std::string what = where + " slot " + std::to_string(c.slot);
        switch (c.kind) {
            case Check::Kind::Color: {
                // Presence has to be tested first: operator[] on the next line would insert a
                // default colour for a missing slot, hide the real failure and make a later
                // NoColor check of that slot find an entry.
                ASSERT_TRUE(m.colors.count(ColorType(c.slot))) << what;
                const auto got = m.colors[ColorType(c.slot)];
                expectNear(got.r, c.value[0], what + " r");
                expectNear(got.g, c.value[1], what + " g");
                expectNear(got.b, c.value[2], what + " b");
                expectNear(got.a, c.value[3], what + " a");
                break;
            }
            case Check::Kind::NoColor:
                EXPECT_FALSE(m.colors.count(ColorType(c.slot))) << what;
                break;
            case Check::Kind::Scalar:
                // Same order as for colours, since operator[] would turn a missing scalar into a
                // stored 0 and an expected 0 would then pass.
                ASSERT_TRUE(m.scalars.count(ScalarType(c.slot))) << what;
                expectNear(m.scalars[ScalarType(c.slot)], c.value[0], what);
                break;
            case Check::Kind::NoScalar:
                EXPECT_FALSE(m.scalars.count(ScalarType(c.slot))) << what;
                break;
            case Check::Kind::Flag:
                EXPECT_EQ(m.getFlag(FlagType(c.slot)), c.value[0] != 0.0f) << what;
                break;
            case Check::Kind::Texture:
                ASSERT_TRUE(m.textures.count(TextureType(c.slot))) << what;
                EXPECT_EQ(m.textures[TextureType(c.slot)].file, c.file) << what;
                expectNear(m.textures[TextureType(c.slot)].transform.uScale, c.value[0], what + " uScale");
                break;
            case Check::Kind::NoTexture:
                EXPECT_FALSE(m.textures.count(TextureType(c.slot))) << what;
                break;
        }
    }
}

// Some colours are mixed per channel before they land in a slot. VeldaLayered with
// layered_fraction 0.25 takes 0.75 of layered_diffuse and 0.25 of layered_bottom_f0: (0.2, 0.4,
// 0.6) and (1, 0, 0) give (0.15 + 0.25, 0.3, 0.45) = (0.4, 0.3, 0.45). A connected side counts as
// white, so (0, 0.5, 1) with a bitmap below gives (0.25, 0.625, 1). VeldaMetal multiplies instead:
// (0.9, 0.6, 0.3) times (0.5, 0.5, 2) is (0.45, 0.3, 0.6).
constexpr ColorType Ambient = ColorType::Ambient, Diffuse = ColorType::Diffuse, Specular = ColorType::Specular,
                    Emissive = ColorType::Emissive, EmissionFilter = ColorType::EmissionFilter;
// The Velda rows derive Shininess from a, the square of the roughness. Without surface_ndf_type it
// is 1.6384 / (a * a), with type 1 it is 10.24 / a, so roughness 0.5 makes a = 0.25 and gives
// 26.2144 or 40.96. At roughness 0 a is held at 0.001, which avoids a division by zero. At
// roughness 1 the first formula uses 0.7 for a and gives 1.6384 / 0.49 = 3.3437. A groove
// roughness is averaged in before squaring: 0.2 and 0.6 give 0.4 and a = 0.16.
constexpr ScalarType Shininess = ScalarType::Shininess, Opacity = ScalarType::Opacity, Bump = ScalarType::BumpAmount,
                     Refraction = ScalarType::RefractionIndex, Reflectivity = ScalarType::Reflectivity,
                     Luminance = ScalarType::Luminance;
// The names end in Map because colours and textures share enumerator names such as Diffuse.
// VeldaLayered can fill a slot from two sources, and layered_fraction decides: at 0.5 the maps of
// layered_diffuse and surface_normal win, at 0.51 those of layered_bottom_f0 and layered_normal.
// When only the bottom layer has a bitmap it is used below the switch too, as bmp2 is at 0.25.
constexpr TextureType DiffuseMap = TextureType::Diffuse, SpecularMap = TextureType::Specular,
                      BumpMap = TextureType::Bump, AlphaMap = TextureType::Alpha, EmissionMap = TextureType::Emission;

// The size of a 20-inch built-in texture in metres gives this many repeats per metre.
constexpr float kTwentyInchScale = 1.9685038f;

// Unusual selector values must still give a material, not a failure. metal_type 9 and -1 expect a
// white Diffuse, shininess 200 and reflectivity 0; hardwood_finish 9 expects shininess 200 and
// reflectivity 0; fabric_type 4 with fabric_application -1 leaves the colour as it is, with
// opacity 1.
TEST(SchemaConversion, TwentySchemasTable) {
    // Weights the three channels equally wherever a glass row needs the mean of a transmittance
    // colour.
    const float third = 0.33333334f;
    // Opacity is 1 minus half the mean transmittance: (0.893 + 0.858 + 0.879) / 3 = 0.8767, which
    // gives about 0.5617. White glass ends at 0.5. The mean is taken before tinting: with
    // transmittance colour 3 a tint of 0.5 halves Diffuse, but Opacity still comes from the
    // untinted mean 0.5107 and is about 0.7447.
    const float glazingOpacity = 1.0f - 0.5f * (0.893f * third + 0.858f * third + 0.879f * third);
    // In the Fabric and PlasticVinyl rows a weight w mixes the colour towards white and lowers the
    // opacity: diffuse = w + (1 - w) * c and opacity = 1 - w / 2. Black fabric with w = 0.35 gives
    // 0.35 and 0.825; vinyl with w = 0.975 turns 0.2 into 0.975 + 0.005 = 0.98, with opacity
    // 0.5125. For two Glazing panes Diffuse is the transmittance squared, and the second pane adds
    // the reflectance times its fourth power: 0.5 * (1 + 0.858^4) is about 0.771 for red.
    const std::vector<Row> rows = {
        // Generic
        {"Generic",
         prop("generic_diffuse", rgba(0.5, 0.25, 0)),
         {color(Ambient, 0.5f, 0.25f, 0), color(Diffuse, 0.5f, 0.25f, 0), grey(Specular, 1),
          color(Emissive, 0, 0, 0, 0), scalar(Shininess, 200), scalar(Opacity, 1), scalar(Bump, 1),
          scalar(Refraction, 1), scalar(Reflectivity, 0), flag(FlagType::TwoSided, true),
          flag(FlagType::ColorByObject, false), flag(FlagType::Metal, false), flag(FlagType::BakedLighting, false),
          noTexture(DiffuseMap)}},
        {"Generic",
         join({linkedColor("generic_diffuse", 0.5, 0.5, 0.5), prop("generic_diffuse_image_fade", "0.5")}),
         {grey(Diffuse, 0.75f), texture(DiffuseMap, "bmp.png")}},
        {"Generic",
         join({linkedColor("generic_diffuse", 0.5, 0.5, 0.5), prop("generic_diffuse_image_fade", "0")}),
         {grey(Diffuse, 0.5f), noTexture(DiffuseMap)}},
        {"Generic", prop("generic_transparency", "1"), {scalar(Opacity, 0.5f)}},
        {"Generic", prop("generic_transparency", "0.4"), {scalar(Opacity, 0.8f)}},
        {"Generic",
         join({prop("generic_reflectivity_at_0deg", "0.3"), prop("generic_reflectivity_at_90deg", "0.8")}),
         {scalar(Reflectivity, 0.3f)}},
        {"Generic",
         join({prop("generic_reflectivity_at_0deg", "0.9"), prop("generic_reflectivity_at_90deg", "0.2")}),
         {scalar(Reflectivity, 0.2f)}},
        {"Generic", prop("generic_glossiness", "0.5"), {scalar(Shininess, 110)}},
        {"Generic", prop("generic_glossiness", "0.5", "\"connections\": [\"bmp\"]"), {scalar(Shininess, 200)}},
        {"Generic",
         join({prop("generic_is_metal", "true"), prop("generic_diffuse", rgba(1, 0, 0))}),
         {color(Specular, 1, 0, 0), flag(FlagType::Metal, true)}},
        {"Generic",
         join({prop("generic_backface_cull", "true"), prop("color_by_object", "true"),
               prop("generic_baked_lighting", "true")}),
         {flag(FlagType::TwoSided, false), flag(FlagType::ColorByObject, true), flag(FlagType::BakedLighting, true)},
         kBitmap,
         "\"IsSingleSided\": false"},
        {"Generic", prop("generic_self_illum_luminance", "5"), {color(Emissive, 0, 0, 0, 1)}},
        {"Generic",
         join({prop("generic_self_illum_luminance", "100"), prop("generic_self_illum_color_temperature", "3000"),
               prop("generic_self_illum_filter_map", rgba(1, 1, 0.5))}),
         {color(Emissive, 177.02f, 84.445f, 27.165f * 0.5f, 1)}},
        {"Generic",
         join({connection("generic_bump_map", "bmp"), prop("generic_bump_amount", "0.3")}),
         {texture(BumpMap, "bmp.png"), scalar(Bump, 0.3f)}},
        {"Generic",
         join({connection("generic_bump_map", "bmp"), prop("generic_bump_amount", "0.3")}),
         {noTexture(BumpMap), scalar(Bump, 1)},
         kBitmap,
         "",
         false},
        {"Generic",
         join({connection("generic_cutout_opacity", "bmp"), prop("generic_refraction_index", "1.5")}),
         {texture(AlphaMap, "bmp.png"), scalar(Refraction, 1.5f)}},
        {"Generic", prop("generic_cutout_opacity", "0.5"), {noTexture(AlphaMap)}},

        // Ceramic
        {"Ceramic",
         "",
         {grey(Ambient, 1), grey(Diffuse, 1), grey(Specular, 0.9f), scalar(Shininess, 173), scalar(Bump, 1),
          scalar(Reflectivity, 0.2f), flag(FlagType::ColorByObject, false), flag(FlagType::TwoSided, false),
          noTexture(DiffuseMap), noTexture(BumpMap)}},
        {"Ceramic",
         join(
             {prop("ceramic_type", "1"), prop("ceramic_application", "2"), prop("ceramic_color", rgba(0.5, 0.5, 0.5))}),
         {grey(Specular, 0.3f), scalar(Shininess, 65), grey(Diffuse, 0.5f)}},
        {"Ceramic",
         join({prop("ceramic_type", "1"), prop("ceramic_application", "2"), prop("ceramic_color", rgba(0.5, 0.5, 0.5)),
               prop("common_Tint_toggle", "true"), prop("common_Tint_color", rgba(1, 0, 0)),
               prop("ceramic_color_by_object", "true")}),
         {color(Diffuse, 0.5f, 0, 0), flag(FlagType::ColorByObject, true)}},
        {"Ceramic",
         join({linkedColor("ceramic_color", 0.5, 0.5, 0.5), prop("common_Tint_toggle", "true"),
               prop("common_Tint_color", rgba(0, 0, 1))}),
         {texture(DiffuseMap, "bmp.png"), color(Ambient, 0, 0, 1), color(Diffuse, 0, 0, 1)}},
        {"Ceramic",
         join({prop("ceramic_type", "7"), connection("ceramic_pattern_map", "bmp"),
               prop("ceramic_pattern_amount", "0.4")}),
         {grey(Specular, 1), scalar(Shininess, 200), noTexture(BumpMap), scalar(Bump, 1)}},
        {"Ceramic",
         join({prop("ceramic_pattern", "1"), connection("ceramic_pattern_map", "bmp"),
               prop("ceramic_pattern_amount", "0.4")}),
         {texture(BumpMap, "bmp.png"), scalar(Bump, 0.4f)},
         kBitmap,
         "\"IsSingleSided\": false"},

        // Concrete
        {"Concrete",
         prop("broom_straight", "\"broom.png\""),
         {texture(BumpMap, "broom.png", kTwentyInchScale), scalar(Bump, 0.5f), grey(Specular, 0.42f),
          scalar(Shininess, 56), scalar(Reflectivity, 0.1f)}},
        {"Concrete", "", {noTexture(BumpMap), scalar(Bump, 0.5f)}},
        {"Concrete",
         join({prop("concrete_finish", "1"), prop("broom_curved", "\"curved.png\""),
               prop("broom_straight", "\"x.png\"")}),
         {texture(BumpMap, "curved.png", kTwentyInchScale), scalar(Bump, 0.85f)}},
        {"Concrete",
         prop("concrete_color", rgba(1, 0.5, 0)),
         {color(Diffuse, 0.9f, 0.45f, 0), color(Ambient, 0.9f, 0.45f, 0)}},
        {"Concrete", linkedColor("concrete_color", 1, 0.5, 0), {grey(Diffuse, 1), texture(DiffuseMap, "bmp.png")}},
        {"Concrete",
         join({prop("concrete_finish", "4"), prop("concrete_sealant", "2"), prop("concrete_bump_amount", "0.3"),
               connection("concrete_bump_map", "bmp")}),
         {scalar(Bump, 0.3f), texture(BumpMap, "bmp.png"), grey(Specular, 0.51f), scalar(Shininess, 128)}},
        {"Concrete",
         join({prop("concrete_finish", "3"), prop("concrete_sealant", "0")}),
         {scalar(Bump, 0), scalar(Reflectivity, 0.3f)}},
        {"Concrete",
         join({prop("concrete_finish", "9"), prop("concrete_color_by_object", "true")}),
         {grey(Specular, 0.6f), scalar(Shininess, 200), scalar(Bump, 1), flag(FlagType::ColorByObject, true)}},

        // Fabric
        {"Fabric",
         prop("fabric_color", rgba(0, 0, 0)),
         {grey(Diffuse, 0.35f), scalar(Opacity, 0.825f), grey(Specular, 0.65f), scalar(Shininess, 56),
          scalar(Reflectivity, 0.2f)}},
        {"Fabric",
         join({prop("fabric_type", "1"), prop("fabric_application", "1"), prop("fabric_color", rgba(0.5, 0.5, 0.5))}),
         {grey(Diffuse, 0.9f), scalar(Opacity, 0.6f), scalar(Shininess, 101), scalar(Reflectivity, 0.05f)}},
        {"Fabric",
         join({prop("fabric_type", "4"), prop("fabric_application", "-1"), prop("fabric_color", rgba(0.5, 0.25, 0)),
               connection("fabric_bump_map", "bmp"), prop("fabric_bump_amount", "0.7")}),
         {color(Diffuse, 0.5f, 0.25f, 0), scalar(Opacity, 1), scalar(Shininess, 200), texture(BumpMap, "bmp.png"),
          scalar(Bump, 0.7f)}},
        {"Fabric", linkedColor("fabric_color", 0, 0, 0), {grey(Diffuse, 1), texture(DiffuseMap, "bmp.png")}},

        // Glazing
        {"Glazing",
         "",
         {color(Diffuse, 0.858f, 0.893f, 0.879f), color(Ambient, 0.858f, 0.893f, 0.879f), grey(Specular, 0.5f),
          scalar(Reflectivity, 0.5f), scalar(Shininess, 200), scalar(Opacity, glazingOpacity)}},
        {"Glazing", prop("glazing_reflectance", "0"), {grey(Specular, 0), scalar(Reflectivity, 0)}},
        {"Glazing",
         prop("glazing_color_by_object", "true"),
         {scalar(Opacity, 0.5f), flag(FlagType::ColorByObject, true)}},
        {"Glazing",
         prop("glazing_no_levels", "2"),
         {color(Diffuse, 0.858f * 0.858f, 0.893f * 0.893f, 0.879f * 0.879f),
          color(Specular, 0.5f * (1 + std::pow(0.858f, 4.0f)), 0.5f * (1 + std::pow(0.893f, 4.0f)),
                0.5f * (1 + std::pow(0.879f, 4.0f)))}},
        {"Glazing", prop("glazing_transmittance_color", "7"), {grey(Diffuse, 1), scalar(Opacity, 0.5f)}},
        {"Glazing",
         join({prop("glazing_transmittance_color", "3"), prop("common_Tint_toggle", "true"),
               prop("common_Tint_color", rgba(0.5, 0.5, 0.5))}),
         {color(Diffuse, 0.367f * 0.5f, 0.514f * 0.5f, 0.651f * 0.5f),
          scalar(Opacity, 1.0f - 0.5f * (0.514f * third + 0.367f * third + 0.651f * third))}},
        {"Glazing",
         join({prop("glazing_transmittance_color", "6"), linkedColor("glazing_transmittance_map", 0.2, 0.2, 0.2)}),
         {grey(Diffuse, 1), texture(DiffuseMap, "bmp.png"), scalar(Opacity, 0.5f)}},
        {"Glazing",
         join({prop("glazing_transmittance_color", "6"), prop("glazing_transmittance_map", rgba(0.2, 0.4, 0.6))}),
         {color(Diffuse, 0.2f, 0.4f, 0.6f),
          scalar(Opacity, 1.0f - 0.5f * (0.4f * third + 0.2f * third + 0.6f * third))}},

        // Hardwood
        {"Hardwood",
         prop("hardwood_finish", "3"),
         {scalar(Shininess, 69.5f), scalar(Reflectivity, 0.125f), noColor(Ambient), grey(Diffuse, 1),
          grey(Specular, 1)}},
        {"Hardwood", prop("hardwood_finish", "9"), {scalar(Shininess, 200), scalar(Reflectivity, 0), scalar(Bump, 1)}},
        {"Hardwood",
         join({prop("hardwood_imperfections", "1"), connection("hardwood_color", "bmp"),
               prop("hardwood_imperfections_amount", "0.6")}),
         {texture(DiffuseMap, "bmp.png"), texture(BumpMap, "bmp.png"), scalar(Bump, 0.6f)}},
        {"Hardwood",
         join({prop("hardwood_imperfections", "2"), connection("hardwood_imperfections_shader", "bmp2"),
               prop("common_Tint_toggle", "true"), prop("common_Tint_color", rgba(0.5, 0.25, 0.125))}),
         {noTexture(DiffuseMap), texture(BumpMap, "bmp2.png"), color(Diffuse, 0.5f, 0.25f, 0.125f)}},

        // MasonryCMU
        {"MasonryCMU",
         prop("masonrycmu_type", "2"),
         {grey(Specular, 1), scalar(Shininess, 200), scalar(Reflectivity, 0)}},
        {"MasonryCMU",
         join({prop("masonrycmu_type", "1"), prop("masonrycmu_application", "2"), prop("masonrycmu_pattern", "1"),
               connection("masonrycmu_pattern_map", "bmp"), prop("masonrycmu_pattern_height", "0.2")}),
         {grey(Specular, 0.4f), scalar(Shininess, 51.5f), scalar(Reflectivity, 0.1f), texture(BumpMap, "bmp.png"),
          scalar(Bump, 0.2f)}},

        // Metal
        {"Metal",
         prop("metal_type", "9"),
         {grey(Ambient, 1), grey(Diffuse, 1), grey(Specular, 1), scalar(Shininess, 200), scalar(Reflectivity, 0),
          scalar(Bump, 0), flag(FlagType::ColorByObject, false), flag(FlagType::Metal, true)}},
        {"Metal", prop("metal_type", "-1"), {grey(Diffuse, 1), scalar(Shininess, 200), scalar(Reflectivity, 0)}},
        {"Metal",
         join({prop("metal_type", "3"), prop("metal_finish", "2")}),
         {color(Diffuse, 0.737f, 0.314f, 0.184f), color(Specular, 0.5896f, 0.2512f, 0.1472f), scalar(Shininess, 60.5f),
          scalar(Reflectivity, 0.9f)}},
        {"Metal",
         join({prop("metal_type", "3"), prop("metal_patina", "0.5")}),
         {color(Diffuse, 0.6336f, 0.2929f, 0.1566f), color(Specular, 0.3168f, 0.14645f, 0.0783f),
          scalar(Shininess, 182)}},
        {"Metal",
         join({prop("metal_type", "3"), prop("metal_patina", "1")}),
         {color(Diffuse, 160 / 255.0f, 188 / 255.0f, 147 / 255.0f), grey(Specular, 0)}},
        {"Metal", prop("metal_type", "5"), {color(Diffuse, 0.412f, 0.302f, 0.231f)}},
        {"Metal",
         join({prop("metal_type", "5"), prop("metal_patina", "1")}),
         {color(Diffuse, 0.075f, 0.043f, 0.027f), color(Specular, 0.075f * 0.5f, 0.043f * 0.5f, 0.027f * 0.5f)}},
        {"Metal",
         join({prop("metal_type", "2"), prop("metal_finish", "3")}),
         {color(Specular, 0.957f * 0.95f, 0.957f * 0.962f, 0.957f * 0.962f), scalar(Shininess, 60.5f),
          scalar(Reflectivity, 0.88f)}},
        {"Metal",
         prop("metal_type", "4"),
         {color(Diffuse, 0.0796f, 0.0604f, 0.0231f), color(Specular, 0.796f, 0.604f, 0.231f)}},
        {"Metal",
         join({prop("metal_finish", "3"), prop("metal_color_by_object", "true")}),
         {color(Diffuse, 0.808f, 0.824f, 0.839f), flag(FlagType::ColorByObject, false), scalar(Shininess, 56)}},
        {"Metal",
         join({prop("metal_type", "1"), prop("metal_color", rgba(0.2, 0.4, 0.6, 0.3)),
               prop("metal_color_by_object", "true")}),
         {color(Diffuse, 0.2f, 0.4f, 0.6f), color(Specular, 0.16f, 0.32f, 0.48f), scalar(Shininess, 74),
          flag(FlagType::ColorByObject, true)}},
        {"Metal",
         join({prop("metal_pattern", "2"), prop("metal_pattern_height", "0.3")}),
         {noTexture(BumpMap), scalar(Bump, 0.3f)}},
        {"Metal",
         join({prop("metal_pattern", "2"), prop("metal_pattern_scale", "2"),
               prop("bump_diamond_map", "\"diamond.png\"")}),
         {texture(BumpMap, "diamond.png", 1.0f / 0.254f)}},
        {"Metal",
         join({prop("metal_pattern", "3"), prop("bump_checker_map", "\"check.png\""), prop("metal_perforations", "6"),
               connection("metal_perforations_shader", "bmp")}),
         {texture(BumpMap, "check.png", kTwentyInchScale), noTexture(AlphaMap)}},
        {"Metal",
         join({prop("metal_pattern", "4"), connection("metal_pattern_shader", "bmp2"), prop("metal_perforations", "7"),
               connection("metal_perforations_shader", "bmp")}),
         {texture(BumpMap, "bmp2.png"), texture(AlphaMap, "bmp.png")}},

        // MetallicPaint
        {"MetallicPaint",
         prop("metallicpaint_topcoat", "3"),
         {grey(Specular, 0.8f), scalar(Shininess, 100), scalar(Reflectivity, 0.72f)}},
        {"MetallicPaint",
         join({prop("metallicpaint_topcoat", "1"), prop("metallicpaint_base_color", rgba(0.5, 0.5, 0.5))}),
         {grey(Diffuse, 0.24f), grey(Ambient, 0.24f), grey(Specular, 0.92f), scalar(Reflectivity, 0.78f),
          scalar(Shininess, 200)}},
        {"MetallicPaint",
         join({prop("metallicpaint_topcoat", "2"), prop("metallicpaint_base_color_by_object", "true")}),
         {grey(Specular, 0.3f), scalar(Shininess, 20), scalar(Reflectivity, 0.12f),
          flag(FlagType::ColorByObject, true)}},
        {"MetallicPaint",
         join({prop("metallicpaint_topcoat", "3"), prop("metallicpaint_topcoat_glossy", "0.5"),
               prop("metallicpaint_topcoat_falloff", "0.5")}),
         {grey(Specular, 0.25f), scalar(Shininess, 55), scalar(Reflectivity, 0.5f)}},
        {"MetallicPaint",
         join({linkedColor("metallicpaint_base_color", 0.5, 0.5, 0.5),
               prop("metallicpaint_base_color_by_object", "true"), prop("metallicpaint_topcoat", "1")}),
         {grey(Diffuse, 1), texture(DiffuseMap, "bmp.png"), flag(FlagType::ColorByObject, false)}},

        // Mirror
        {"Mirror",
         "",
         {grey(Ambient, 0), grey(Diffuse, 0), grey(Specular, 1), scalar(Shininess, 200), scalar(Reflectivity, 0.92f),
          flag(FlagType::ColorByObject, false), noScalar(Bump)}},
        {"Mirror",
         join({prop("mirror_tintcolor", rgba(0.2, 0.4, 0.6, 0.5)), prop("common_Tint_toggle", "true"),
               prop("mirror_color_by_object", "true")}),
         {color(Specular, 0.2f, 0.4f, 0.6f), grey(Diffuse, 0), flag(FlagType::ColorByObject, true)}},

        // PlasticVinyl
        {"PlasticVinyl",
         join({prop("plasticvinyl_type", "1"), prop("plasticvinyl_application", "0"),
               prop("plasticvinyl_color", rgba(0.2, 0.4, 0.6))}),
         {color(Diffuse, 0.98f, 0.985f, 0.99f), scalar(Opacity, 0.5125f), grey(Specular, 0.6f), scalar(Shininess, 164),
          scalar(Reflectivity, 0.15f), scalar(Bump, 1)}},
        {"PlasticVinyl",
         join({prop("plasticvinyl_type", "0"), prop("plasticvinyl_application", "3")}),
         {grey(Specular, 1), scalar(Shininess, 200), scalar(Reflectivity, 0), scalar(Opacity, 1)}},
        {"PlasticVinyl",
         join({prop("plasticvinyl_bump", "0"), prop("plasticvinyl_bump_amount", "0.3"),
               connection("plasticvinyl_bump_map", "bmp")}),
         {scalar(Bump, 1), noTexture(BumpMap)}},
        {"PlasticVinyl",
         join({prop("plasticvinyl_type", "2"), prop("plasticvinyl_application", "2"), prop("plasticvinyl_bump", "1"),
               prop("plasticvinyl_bump_amount", "0.3"), connection("plasticvinyl_bump_map", "bmp2"),
               linkedColor("plasticvinyl_color", 0, 0, 0), prop("plasticvinyl_color_by_object", "true")}),
         {scalar(Bump, 0.3f), texture(BumpMap, "bmp2.png"), texture(DiffuseMap, "bmp.png"), grey(Diffuse, 1),
          grey(Specular, 0.625f), scalar(Reflectivity, 0.075f), flag(FlagType::ColorByObject, true)}},

        // SolidGlass
        {"SolidGlass",
         "",
         {color(Ambient, 0.858f, 0.893f, 0.879f), color(Diffuse, 0.858f, 0.893f, 0.879f), grey(Specular, 1),
          scalar(Shininess, 200), scalar(Opacity, 0.5f), scalar(Bump, 5), scalar(Refraction, 1),
          scalar(Reflectivity, 0.5f)}},
        {"SolidGlass", prop("solidglass_transmittance", "7"), {grey(Diffuse, 1)}},
        {"SolidGlass",
         join({prop("solidglass_transmittance", "6"),
               linkedColor("solidglass_transmittance_custom_color", 0.1, 0.1, 0.1)}),
         {grey(Diffuse, 1), texture(DiffuseMap, "bmp.png")}},
        {"SolidGlass",
         join({prop("solidglass_reflectance", "0"), prop("solidglass_refr_ior", "1.5")}),
         {scalar(Reflectivity, 0), grey(Specular, 1), scalar(Refraction, 1.5f)}},
        {"SolidGlass",
         join({prop("solidglass_reflectance", "0.25"), prop("solidglass_glossiness", "0.25")}),
         {scalar(Reflectivity, 0.25f), scalar(Shininess, 155)}},
        {"SolidGlass", prop("solidglass_bump_enable", "3"), {noTexture(BumpMap), scalar(Bump, 1)}},
        {"SolidGlass", prop("solidglass_bump_enable", "0"), {scalar(Bump, 1)}},
        {"SolidGlass",
         join({prop("solidglass_bump_enable", "3"), connection("solidglass_bump_map", "bmp"),
               prop("solidglass_bump_amount", "0.4"), prop("solidglass_color_by_object", "true")}),
         {texture(BumpMap, "bmp.png"), scalar(Bump, 0.4f), flag(FlagType::ColorByObject, true)}},

        // Stone
        {"Stone",
         prop("stone_application", "1"),
         {grey(Diffuse, 1), noColor(Ambient), grey(Specular, 0.65f), scalar(Shininess, 110),
          scalar(Reflectivity, 0.125f), scalar(Bump, 1)}},
        {"Stone",
         join({prop("stone_pattern", "1"), connection("stone_pattern_map", "bmp2"), prop("stone_pattern_amount", "0.7"),
               linkedColor("stone_color", 0.1, 0.1, 0.1), prop("stone_application", "8")}),
         {texture(BumpMap, "bmp2.png"), scalar(Bump, 0.7f), texture(DiffuseMap, "bmp.png"), grey(Diffuse, 1),
          scalar(Reflectivity, 0.2f)}},

        // WallPaint
        {"WallPaint",
         join({prop("wallpaint_finish", "5"), prop("wallpaint_application", "1"),
               prop("wallpaint_color", rgba(0.3, 0.2, 0.1, 0.5))}),
         {grey(Specular, 0.45f), scalar(Shininess, 123.5f), scalar(Bump, 0.015f), scalar(Reflectivity, 0.125f),
          color(Diffuse, 0.3f, 0.2f, 0.1f)}},
        {"WallPaint",
         join({prop("wallpaint_finish", "6"), prop("wallpaint_color_by_object", "true"),
               linkedColor("wallpaint_color", 0.5, 0.5, 0.5)}),
         {grey(Specular, 1), scalar(Shininess, 200), scalar(Bump, 0), flag(FlagType::ColorByObject, true),
          noTexture(DiffuseMap), grey(Diffuse, 0.5f)}},

        // Water
        {"Water",
         join({prop("water_type", "1"), prop("water_tint_enable", "3")}),
         {color(Diffuse, 0.416f, 0.953f, 0.847f), grey(Specular, 1), scalar(Shininess, 191), scalar(Opacity, 0.5f),
          scalar(Refraction, 1.33f), noScalar(Reflectivity)}},
        {"Water",
         join({prop("water_type", "2"), prop("water_tint_enable", "3")}),
         {color(Diffuse, 0.059f, 0.298f, 0.078f)}},
        {"Water",
         join({prop("water_type", "4"), prop("water_tint_enable", "6")}),
         {color(Diffuse, 0.145f, 0.161f, 0.067f)}},
        {"Water", join({prop("water_type", "2"), prop("water_tint_enable", "7")}), {grey(Diffuse, 0)}},
        {"Water",
         join({prop("water_type", "2"), prop("water_tint_enable", "7"),
               prop("water_tint_color", rgba(0.1, 0.2, 0.3, 0))}),
         {color(Diffuse, 0.1f, 0.2f, 0.3f)}},
        {"Water", join({prop("water_type", "2"), prop("water_tint_enable", "8")}), {grey(Diffuse, 0)}},
        {"Water", prop("water_tint_enable", "3"), {color(Diffuse, 0.761f, 0.961f, 0.945f)}},

        // Velda
        {"VeldaMetal",
         join({prop("surface_albedo", rgba(0.9, 0.6, 0.3)), prop("surface_roughness", "0.5")}),
         {color(Specular, 0.9f, 0.6f, 0.3f), grey(Diffuse, 0), flag(FlagType::Metal, true), scalar(Shininess, 26.2144f),
          scalar(Opacity, 1), scalar(Reflectivity, 1), noColor(Ambient)}},
        {"VeldaMetal",
         join({prop("surface_albedo", rgba(0.9, 0.6, 0.3)), prop("metal_f0", rgba(0.5, 0.5, 2))}),
         {color(Specular, 0.45f, 0.3f, 0.6f)}},
        {"VeldaMetal",
         join({connection("surface_albedo", "bmp"), connection("metal_f0", "bmp2")}),
         {grey(Specular, 1), texture(SpecularMap, "bmp2.png")}},
        {"VeldaWood",
         join({prop("surface_roughness", "0.5"), prop("surface_ndf_type", "1"),
               prop("surface_albedo", rgba(0.2, 0.3, 0.4, 0.5)), prop("wood_early_color", rgba(0.6, 0.4, 0.2, 0.8))}),
         {scalar(Shininess, 40.96f), color(Specular, 0.2f, 0.3f, 0.4f, 0.5f), color(Diffuse, 0.6f, 0.4f, 0.2f, 0.8f),
          scalar(Reflectivity, 0.04f), noColor(Ambient)}},
        {"VeldaWood", prop("surface_roughness", "0"), {scalar(Shininess, 1.6384f / (0.001f * 0.001f))}},
        {"VeldaWood",
         join({prop("surface_roughness", "0"), prop("surface_ndf_type", "1")}),
         {scalar(Shininess, 10.24f / 0.001f)}},
        {"VeldaWood", prop("surface_roughness", "1"), {scalar(Shininess, 3.3436735f)}},
        {"VeldaWood",
         join({prop("surface_roughness", "1"), prop("surface_ndf_type", "1")}),
         {scalar(Shininess, 10.24f)}},
        {"VeldaWood", join({prop("surface_roughness", "0.5"), prop("surface_ndf_type", "2")}), {noScalar(Shininess)}},
        {"VeldaWood", prop("surface_roughness", "0.5", "\"connections\": [\"bmp\"]"), {noScalar(Shininess)}},
        {"VeldaOpaque",
         join({prop("surface_roughness", "0.2"), prop("wood_use_groove_roughness", "true"),
               prop("wood_groove_roughness", "0.6")}),
         {scalar(Shininess, 1.6384f / (0.16f * 0.16f))}},
        {"VeldaTransparent",
         join({prop("transparent_ior", "1.5"), prop("surface_roughness", "0.2"),
               prop("transparent_color", rgba(0.1, 0.2, 0.3, 0.4))}),
         {grey(Specular, 0.04f), scalar(Refraction, 1.5f), scalar(Opacity, 0.6f), color(Ambient, 0.1f, 0.2f, 0.3f),
          color(Diffuse, 0.1f, 0.2f, 0.3f), noScalar(Reflectivity)}},
        {"VeldaTransparent",
         join({prop("surface_albedo", rgba(0.5, 0.25, 1)),
               prop("surface_roughness", "0.2", "\"connections\": [\"bmp\"]"),
               connection("transparent_color", "bmp2")}),
         {color(Specular, 0.5f, 0.25f, 1), scalar(Refraction, 0), scalar(Opacity, 0.5f),
          texture(DiffuseMap, "bmp2.png"), grey(Diffuse, 1)}},
        {"VeldaOpaque",
         join({prop("opaque_emission", "true"), prop("opaque_luminance", "100"),
               prop("opaque_luminance_modifier", rgba(1, 0.5, 0, 1)), prop("opaque_f0", "0.3"),
               prop("opaque_albedo", rgba(0.2, 0.4, 0.6, 0.1)), prop("surface_albedo", rgba(0.5, 0.5, 0.5))}),
         {color(Emissive, 100, 50, 0, 1), color(EmissionFilter, 1, 0.5f, 0), scalar(Luminance, 100),
          flag(FlagType::Emissive, true), scalar(Reflectivity, 0.3f), color(Ambient, 0.2f, 0.4f, 0.6f),
          color(Diffuse, 0.2f, 0.4f, 0.6f), grey(Specular, 0.5f), scalar(Opacity, 1)}},
        {"VeldaOpaque",
         join({prop("opaque_emission", "false"), prop("opaque_luminance", "100")}),
         {grey(EmissionFilter, 1), scalar(Luminance, 0), noColor(Emissive), flag(FlagType::Emissive, false),
          scalar(Reflectivity, 0)}},
        {"VeldaOpaque",
         join({prop("opaque_emission", "true"), connection("opaque_luminance_modifier", "bmp"),
               connection("opaque_f0", "bmp2"), connection("opaque_albedo", "bmp")}),
         {texture(EmissionMap, "bmp.png"), texture(SpecularMap, "bmp2.png"), texture(DiffuseMap, "bmp.png"),
          grey(Specular, 1), scalar(Reflectivity, 0), grey(EmissionFilter, 1)}},
        {"VeldaLayered",
         join({prop("layered_fraction", "0.5"), connection("layered_diffuse", "bmp"),
               connection("layered_bottom_f0", "bmp2"), connection("surface_normal", "bmp"),
               connection("layered_normal", "bmp2")}),
         {texture(DiffuseMap, "bmp.png"), texture(BumpMap, "bmp.png"), grey(Diffuse, 1), grey(Specular, 0),
          scalar(Reflectivity, 0.5f)}},
        {"VeldaLayered",
         join({prop("layered_fraction", "0.51"), connection("layered_diffuse", "bmp"),
               connection("layered_bottom_f0", "bmp2"), connection("surface_normal", "bmp"),
               connection("layered_normal", "bmp2")}),
         {texture(DiffuseMap, "bmp2.png"), texture(BumpMap, "bmp2.png")}},
        {"VeldaLayered",
         join({prop("layered_fraction", "0.25"), prop("layered_diffuse", rgba(0.2, 0.4, 0.6)),
               prop("layered_bottom_f0", rgba(1, 0, 0)), prop("layered_f0", "0.5"),
               prop("surface_albedo", rgba(0.5, 1, 1))}),
         {color(Diffuse, 0.4f, 0.3f, 0.45f), color(Ambient, 0.4f, 0.3f, 0.45f), color(Specular, 0.25f, 0.5f, 0.5f),
          noTexture(DiffuseMap)}},
        {"VeldaLayered",
         join({prop("layered_fraction", "0.25"), connection("layered_diffuse", "bmp"),
               prop("layered_bottom_f0", rgba(0, 0.5, 1))}),
         {color(Diffuse, 0.75f, 0.875f, 1), texture(DiffuseMap, "bmp.png")}},
        {"VeldaLayered",
         join({prop("layered_fraction", "0.25"), prop("layered_diffuse", rgba(0, 0.5, 1)),
               connection("layered_bottom_f0", "bmp2")}),
         {color(Diffuse, 0.25f, 0.625f, 1), texture(DiffuseMap, "bmp2.png")}},
        {"VeldaLayered",
         join({connection("surface_normal", "bmp"), connection("layered_normal", "bmp2"),
               prop("layered_fraction", "0.9")}),
         {noTexture(BumpMap)},
         kBitmap + ", " + kSecondBitmap,
         "",
         false},
    };
    // Further rows trace short formulas. generic_transparency 0.4 gives opacity 1 - 0.4 / 2 = 0.8,
    // and an image fade of 0.5 lifts diffuse 0.5 halfway to white, 0.75. transparent_ior 1.5 gives
    // specular ((1.5 - 1) / (1.5 + 1))^2 = 0.04, and a colour alpha of 0.4 gives opacity 0.6.
    // VeldaOpaque emits luminance times modifier, 100 * (1, 0.5, 0). Patina is no plain blend: at
    // 0.5 the red of metal_type 3 is 0.6336, not 0.682, the midpoint of 0.737 and 0.627.
    for (const Row& row : rows) verify(row);

    // A cut-out texture lands in the alpha slot in every schema of the family.
    for (const char* velda : {"VeldaLayered", "VeldaMetal", "VeldaOpaque", "VeldaTransparent", "VeldaWood"}) {
        // The Row is built in place from three members, so others keeps its default, which is
        // where bmp comes from. The failure message starts with the schema name and so tells which
        // one broke.
        verify({velda, connection("surface_cutout", "bmp"), {texture(AlphaMap, "bmp.png")}});
    }
}

}  // namespace
}  // namespace KTV::HVX
