/*
 * Converts five schemas with one shared routine driven by constant tables. Each schema is a
 * PresetSchema that names its asset properties and points to a grid of Finish rows; the public
 * converters only pass their schema on. The routine picks a finish from the enumerations, reads
 * the base colour or texture, lets a relief switch override the bump, and then writes colours,
 * scalars, flag and textures. The tables are never modified, so conversions share no changing
 * state.
 */
#include "materials/conversion/schema_converters.h"
#include "materials/conversion/schema_rules.h"

namespace KTV::HVX {

namespace {

// What one row of a schema's presets gives: specular level, glossiness, reflectivity, bump amount and
// the transparency that fades the colour.
struct Finish {
    // The tables fill these fields by position, so their order must not change. A row may stop
    // early and take the defaults: {0.9f, 0.85f, 0.2f} has bump 1 and transparency 0, while a row
    // that needs a transparency must spell out its bump first.
    float specular = 1.0f;
    float glossiness = 1.0f;
    float reflectivity = 0.0f;
    float bump = 1.0f;
    float transparency = 0.0f;
};

enum class BaseColor {
    ColorOrTexture,  // a texture makes the base white
    PlainColor,      // never a texture
    TextureOnly,     // the colour is never read: white, with or without a texture
};

// A relief texture that an enumeration switches on (value 1), with its amount.
struct ReliefSwitch {
    const char* enabled = nullptr;  // null: the schema has no relief texture
    const char* map = nullptr;
    const char* amount = nullptr;
};

// A schema whose presets are chosen by one or two enumerations.
struct PresetSchema {
    // The schemas below are also filled by position. Swapping two fields of the same type, such as
    // the two flags at the end, would still compile and silently change the results.
    const char* color;
    BaseColor base;
    const char* colorByObject;  // null: the schema leaves the colour-by-object flag alone
    const char* rowProperty;
    const char* columnProperty;  // null: one column
    // Stored row by row, with rows * columns entries. Bounds are checked against those two counts
    // and not against the array's real length, so a table that grows or shrinks needs its counts
    // changed with it.
    const Finish* presets;
    int rows;
    int columns;
    Finish other;  // any enumeration outside the presets
    ReliefSwitch relief;
    bool transparencyFades;  // fade the colour towards white and derive the opacity
    bool setsAmbient;
};

// Returns a reference into the schema or its table, so the schema must outlive the result; the
// constants below do. For ceramic type 1 and application 2 the index is 1 * 3 + 2 = 5, which gives
// {0.3, 0.25, 0.2}. Type 2 is past the last row and gives `other`. An absent enumeration reads as
// 0, the first row or column.
const Finish& pick(const PresetSchema& schema, PureJSONAssetAdapter& asset) {
    const int row = readInt(asset, schema.rowProperty);
    const int column = schema.columnProperty != nullptr ? readInt(asset, schema.columnProperty) : 0;
    if (row < 0 || row >= schema.rows || column < 0 || column >= schema.columns) return schema.other;
    return schema.presets[row * schema.columns + column];
}

// The colour is white whenever a texture is returned, so the texture is not multiplied by a second
// colour from the same property. Alpha may still be other than 1 here for a plain colour; the
// caller sets it.
ColorOrTexture readBase(const PresetSchema& schema, PureJSONAssetAdapter& asset,
                        const CommonTranslationOptions& options) {
    switch (schema.base) {
        case BaseColor::ColorOrTexture:
            return readColorOrTexture(asset, schema.color, options);
        case BaseColor::PlainColor:
            return {readColor(asset, schema.color), std::nullopt};
        case BaseColor::TextureOnly:
            return {kWhite, getTexture(asset, schema.color, options)};
    }
    // Reached only if the base kind is none of the enumerators; gives white without a texture.
    return {};
}

// The order of the colour steps matters: fade first, then alpha, then tint. Fading after the tint
// would wash the tint out as well.
void convertPresetSchema(const PresetSchema& schema, SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                         const CommonTranslationOptions& options) {
    const Tint tint = readTint(asset);
    const Finish& finish = pick(schema, asset);
    ColorOrTexture base = readBase(schema, asset, options);
    float bump = finish.bump;
    Texture relief;
    // Value 1 alone turns the relief on. The amount is then read even if no texture is connected,
    // and the preset's bump amount stays when the property is absent.
    if (schema.relief.enabled != nullptr && readInt(asset, schema.relief.enabled) == 1) {
        relief = getTexture(asset, schema.relief.map, options);
        bump = readFloat(asset, schema.relief.amount, bump);
    }
    // A plastic vinyl of type 1 and application 0 has transparency 0.975, so a component of 0.2
    // becomes 0.8 * 0.975 + 0.2 = 0.98. With a texture the base stays white and needs no fade.
    if (schema.transparencyFades && !base.texture) base.color = fadeTowardsWhite(base.color, finish.transparency);
    base.color.a = 1.0f;
    const Color color = applyTint(base.color, tint);
    // When this is skipped, the material keeps the ambient colour it came with.
    if (schema.setsAmbient) material.setColor(ColorType::Ambient, color);
    material.setColor(ColorType::Diffuse, color);
    material.setColor(ColorType::Specular, grey(finish.specular));
    // A glossiness of 0.25 becomes an exponent of 0.25 * 180 + 20 = 65.
    material.setScalarProperty(ScalarType::Shininess, shininessOf(finish.glossiness));
    // Set for textured bases too, unlike the fade. Transparency 0.975 gives opacity 1 - 0.4875 =
    // 0.5125; the opaque presets give exactly 1.
    if (schema.transparencyFades) material.setScalarProperty(ScalarType::Opacity, opacityOf(finish.transparency));
    material.setScalarProperty(ScalarType::BumpAmount, bump);
    material.setScalarProperty(ScalarType::Reflectivity, finish.reflectivity);
    if (schema.colorByObject != nullptr)
        material.setFlag(FlagType::ColorByObject, readBool(asset, schema.colorByObject));
    // Both calls do nothing for an empty texture, so a slot without one is left as it was.
    applyTexture(material, TextureType::Diffuse, base.texture);
    applyTexture(material, TextureType::Bump, relief);
}

// Rows: "ceramic_type"; columns: "ceramic_application".
constexpr Finish kCeramic[] = {
    {0.9f, 0.85f, 0.2f},  {0.6f, 0.5f, 0.2f},   {0.4f, 0.325f, 0.2f},
    {0.375f, 0.9f, 0.2f}, {0.325f, 0.4f, 0.2f}, {0.3f, 0.25f, 0.2f},
};
// Rows: "masonrycmu_type"; columns: "masonrycmu_application".
constexpr Finish kMasonryCMU[] = {
    {0.5f, 0.5f, 0.2f},    {0.5f, 0.5f, 0.175f},  {0.3f, 0.15f, 0.1f},
    {0.625f, 0.55f, 0.2f}, {0.65f, 0.3f, 0.175f}, {0.4f, 0.175f, 0.1f},
};
// Rows: "plasticvinyl_type"; columns: "plasticvinyl_application".
constexpr Finish kPlasticVinyl[] = {
    {0.6f, 0.8f, 0.1f},
    {0.65f, 0.45f, 0.1f},
    {0.65f, 0.2f, 0.15f},
    {0.6f, 0.8f, 0.15f, 1.0f, 0.975f},
    {0.65f, 0.45f, 0.1f, 1.0f, 0.95f},
    {0.65f, 0.2f, 0.15f, 1.0f, 0.875f},
    {0.65f, 0.465f, 0.1f},
    {0.65f, 0.465f, 0.1f},
    {0.625f, 0.2f, 0.075f},
};
// Rows: "wallpaint_finish"; columns: "wallpaint_application". The reflectivity is always 0.125.
constexpr Finish kWallPaint[] = {
    {0.2f, 0.3f, 0.125f, 0.02f},     {0.25f, 0.3f, 0.125f, 0.02f},    {0.6f, 0.3f, 0.125f, 0.0f},
    {0.5f, 0.2f, 0.125f, 0.035f},    {0.55f, 0.215f, 0.125f, 0.045f}, {0.55f, 0.21f, 0.125f, 0.0f},
    {0.51f, 0.28f, 0.125f, 0.04f},   {0.575f, 0.335f, 0.125f, 0.05f}, {0.575f, 0.3f, 0.125f, 0.0f},
    {0.515f, 0.345f, 0.125f, 0.06f}, {0.6f, 0.375f, 0.125f, 0.05f},   {0.6f, 0.35f, 0.125f, 0.0f},
    {0.55f, 0.37f, 0.125f, 0.06f},   {0.6f, 0.445f, 0.125f, 0.05f},   {0.6f, 0.4f, 0.125f, 0.0f},
    {0.435f, 0.52f, 0.125f, 0.025f}, {0.45f, 0.575f, 0.125f, 0.015f}, {0.46f, 0.54f, 0.125f, 0.0f},
};
// Rows: "stone_application".
constexpr Finish kStone[] = {
    {0.85f, 0.8f, 0.15f},
    {0.65f, 0.5f, 0.125f},
    {0.5f, 0.425f, 0.2f},
    {0.15f, 0.2f, 0.1f},
};

// Six presets as 2 types by 3 applications. Values outside them get full specular and glossiness
// but keep the reflectivity of 0.2 that the presets share.
constexpr PresetSchema kCeramicSchema{"ceramic_color",
                                      BaseColor::ColorOrTexture,
                                      "ceramic_color_by_object",
                                      "ceramic_type",
                                      "ceramic_application",
                                      kCeramic,
                                      2,
                                      3,
                                      {1.0f, 1.0f, 0.2f},
                                      {"ceramic_pattern", "ceramic_pattern_map", "ceramic_pattern_amount"},
                                      false,
                                      true};
// Unlike ceramic, values outside the grid lose all reflectivity. Type 1 with application 0 picks
// entry 3, whose glossiness of 0.55 gives an exponent of 119.
constexpr PresetSchema kMasonryCMUSchema{"masonrycmu_color",
                                         BaseColor::ColorOrTexture,
                                         "masonrycmu_color_by_object",
                                         "masonrycmu_type",
                                         "masonrycmu_application",
                                         kMasonryCMU,
                                         2,
                                         3,
                                         {1.0f, 1.0f, 0.0f},
                                         {"masonrycmu_pattern", "masonrycmu_pattern_map", "masonrycmu_pattern_height"},
                                         false,
                                         true};
// The one schema here that fades its colour and writes an opacity. Only the row of type 1 has
// transparencies above 0; values outside the grid take the default of 0 and stay opaque.
constexpr PresetSchema kPlasticVinylSchema{"plasticvinyl_color",
                                           BaseColor::ColorOrTexture,
                                           "plasticvinyl_color_by_object",
                                           "plasticvinyl_type",
                                           "plasticvinyl_application",
                                           kPlasticVinyl,
                                           3,
                                           3,
                                           {1.0f, 1.0f, 0.0f},
                                           {"plasticvinyl_bump", "plasticvinyl_bump_map", "plasticvinyl_bump_amount"},
                                           true,
                                           true};
// The empty relief leaves its names null, so the bump amount always comes from the preset and no
// bump texture is set. Values outside the grid get bump 0.
constexpr PresetSchema kWallPaintSchema{"wallpaint_color",
                                        BaseColor::PlainColor,
                                        "wallpaint_color_by_object",
                                        "wallpaint_finish",
                                        "wallpaint_application",
                                        kWallPaint,
                                        6,
                                        3,
                                        {1.0f, 1.0f, 0.125f, 0.0f},
                                        {},
                                        false,
                                        true};
// With one column the index is simply the row: application 3 gives {0.15, 0.2, 0.1}, and
// application 4 gives `other`. Stone sets neither the ambient colour nor the colour-by-object
// flag.
constexpr PresetSchema kStoneSchema{"stone_color",
                                    BaseColor::TextureOnly,
                                    nullptr,
                                    "stone_application",
                                    nullptr,
                                    kStone,
                                    4,
                                    1,
                                    {1.0f, 1.0f, 0.2f},
                                    {"stone_pattern", "stone_pattern_map", "stone_pattern_amount"},
                                    false,
                                    false};

}  // namespace

void convertCeramic(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                    const CommonTranslationOptions& options) {
    convertPresetSchema(kCeramicSchema, material, asset, options);
}

void convertMasonryCMU(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                       const CommonTranslationOptions& options) {
    convertPresetSchema(kMasonryCMUSchema, material, asset, options);
}

void convertPlasticVinyl(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                         const CommonTranslationOptions& options) {
    convertPresetSchema(kPlasticVinylSchema, material, asset, options);
}

void convertWallPaint(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                      const CommonTranslationOptions& options) {
    convertPresetSchema(kWallPaintSchema, material, asset, options);
}

// Without a connected texture the diffuse colour is white times the tint, whatever colour
// "stone_color" holds.
void convertStone(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset, const CommonTranslationOptions& options) {
    convertPresetSchema(kStoneSchema, material, asset, options);
}

}  // namespace KTV::HVX
