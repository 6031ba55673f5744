/*
 * Fills a material for the mirror and water schemas from fixed finish values and a few asset
 * properties. Each converter takes one base colour, stores it tinted as ambient and diffuse, then
 * sets the specular colour, the scalars and the colour-by-object flag. Only the water colour needs
 * a choice, made from two enumerations.
 */
#include "materials/conversion/schema_converters.h"
#include "materials/conversion/schema_rules.h"

namespace KTV::HVX {

namespace {

constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kMirrorShininess = 200.0f;
constexpr float kMirrorReflectivity = 0.92f;

// Water tint presets 0 to 6; preset 7 is the asset's own "water_tint_color".
constexpr Color kWaterTints[] = {
    {0.416f, 0.953f, 0.847f, 1.0f}, {0.675f, 0.686f, 0.557f, 1.0f}, {0.486f, 0.298f, 0.078f, 1.0f},
    {0.059f, 0.298f, 0.078f, 1.0f}, {0.459f, 0.435f, 0.192f, 1.0f}, {0.145f, 0.161f, 0.067f, 1.0f},
    {0.145f, 0.161f, 0.067f, 1.0f},
};
constexpr int kOwnWaterTint = 7;
// Water of type 0 shows a colour of its own; type 1 always takes preset 0.
constexpr Color kPoolWater{0.761f, 0.961f, 0.945f, 1.0f};
constexpr float kWaterShininess = 191.0f;
constexpr float kWaterOpacity = 0.5f;
constexpr float kWaterRefraction = 1.33f;

// The type is tested before the tint, so preset 7 counts only for types other than 0 and 1. An
// absent type reads as 0 and gives kPoolWater. With type 2, preset 3 gives (0.059, 0.298, 0.078),
// and preset 9 is outside the list and gives black.
Color waterColor(PureJSONAssetAdapter& asset) {
    const int type = readInt(asset, "water_type");
    const int tintPreset = readInt(asset, "water_tint_enable");
    if (type == 0) return kPoolWater;
    const int preset = type == 1 ? 0 : tintPreset;
    if (preset == kOwnWaterTint) return readColor(asset, "water_tint_color", {0.0f, 0.0f, 0.0f, 0.0f});
    return pickPreset(kWaterTints, kBlack, preset);
}

}  // namespace

void convertMirror(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset, const CommonTranslationOptions&) {
    const Tint tint = readTint(asset);
    const bool colorByObject = readBool(asset, "mirror_color_by_object");
    const Color tintColor = readColor(asset, "mirror_tintcolor");
    // Black times the tint is still black; the mirror's own tint colour goes into the specular
    // colour instead.
    storeAmbientAndDiffuse(material, applyTint(kBlack, tint));
    material.setColor(ColorType::Specular, {tintColor.r, tintColor.g, tintColor.b, 1.0f});
    material.setScalarProperty(ScalarType::Shininess, kMirrorShininess);
    material.setScalarProperty(ScalarType::Reflectivity, kMirrorReflectivity);
    material.setFlag(FlagType::ColorByObject, colorByObject);
}

void convertWater(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset, const CommonTranslationOptions&) {
    const Tint tint = readTint(asset);
    const bool colorByObject = readBool(asset, "water_color_by_object");
    Color color = waterColor(asset);
    // The asset's own colour can bring another alpha, and applyTint keeps it when the tint is off.
    // The see-through look comes from the opacity scalar.
    color.a = 1.0f;
    storeAmbientAndDiffuse(material, applyTint(color, tint));
    material.setColor(ColorType::Specular, kWhite);
    material.setScalarProperty(ScalarType::Shininess, kWaterShininess);
    material.setScalarProperty(ScalarType::Opacity, kWaterOpacity);
    material.setScalarProperty(ScalarType::RefractionIndex, kWaterRefraction);
    material.setFlag(FlagType::ColorByObject, colorByObject);
}

}  // namespace KTV::HVX
