/*
 * Converts the two glass schemas, thin glazing and solid glass, which both get their colour from a
 * transmittance preset or from a custom colour or image. Glazing raises that colour to the number
 * of panes and derives specular and reflectivity from the reflectance summed over the panes. Solid
 * glass uses fixed specular and opacity and chooses its bump by mode. Both tint the colour only
 * when storing it, after the calculations that use it.
 */
#include "materials/conversion/schema_converters.h"
#include "materials/conversion/schema_rules.h"

#include <algorithm>
#include <cmath>

namespace KTV::HVX {

namespace {

constexpr float kThird = 0.33333334f;
constexpr float kGlassOpacity = 0.5f;
constexpr float kGlassBumpFactor = 5.0f;
constexpr float kGlazingShininess = 200.0f;

// The transmittance colour of a preset number; the custom number reads the schema's own colour or texture.
ColorOrTexture transmittance(int preset, PureJSONAssetAdapter& asset, const char* custom,
                             const CommonTranslationOptions& options) {
    if (preset == kCustomTransmittance) return readColorOrTexture(asset, custom, options);
    return {pickPreset(kTransmittancePresets, kWhite, preset), std::nullopt};
}

// One pane's reflectance through n panes: S = T^2 S + rho, n - 1 times. The sequence never decreases, and
// a component at 1 or above is clamped to 1 in the end, so the loop ends once every component is there
// or stands still: a huge pane count costs no more than the sequence needs to settle.
Color panesReflectance(const Color& t, float rho, int panes) {
    Color s{rho, rho, rho, 1.0f};
    const float tr = t.r * t.r;
    const float tg = t.g * t.g;
    const float tb = t.b * t.b;
    // The NaN test is needed because NaN equals nothing, itself included; without it such a
    // component would keep the loop running for the full pane count.
    auto settled = [](float next, float previous) { return next == previous || next >= 1.0f || std::isnan(next); };
    // With t = 0.5, rho = 0.1 and three panes a component goes 0.1, 0.125, 0.13125. With one pane
    // or fewer the loop does not run and the result is rho, clamped.
    for (int i = 1; i < panes; ++i) {
        const Color next{tr * s.r + rho, tg * s.g + rho, tb * s.b + rho, 1.0f};
        const bool done = settled(next.r, s.r) && settled(next.g, s.g) && settled(next.b, s.b);
        // The new value is stored before the loop may end, so a component that has just reached 1
        // is kept for the clamp.
        s = next;
        if (done) break;
    }
    s.clamp(0.0f, 1.0f);
    return s;
}

// The weighted sum of the components over the same sum of components divided by their maximum,
// which comes to that maximum apart from rounding: (0.1, 0.2, 0.4) gives 0.4. At least one
// component must be above 0, or the division by m has no meaning.
float reflectivityOf(const Color& s) {
    const float m = std::max(std::max(s.r, s.g), s.b);
    return (kReflectanceGreen * s.g + kReflectanceRed * s.r + kReflectanceBlue * s.b) /
           (kReflectanceRed * (s.r / m) + kReflectanceGreen * (s.g / m) + kReflectanceBlue * (s.b / m));
}

}  // namespace

void convertGlazing(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                    const CommonTranslationOptions& options) {
    const Tint tint = readTint(asset);
    const bool colorByObject = readBool(asset, "glazing_color_by_object");
    ColorOrTexture t =
        transmittance(readInt(asset, "glazing_transmittance_color"), asset, "glazing_transmittance_map", options);
    const int panes = readInt(asset, "glazing_no_levels", 1);
    // Light passes through each pane in turn, so a component of 0.5 with three panes becomes
    // 0.125. Alpha is left out, and one pane or fewer changes nothing.
    if (panes > 1) {
        const float n = static_cast<float>(panes);
        t.color = {std::pow(t.color.r, n), std::pow(t.color.g, n), std::pow(t.color.b, n), t.color.a};
    }
    const float rho = readFloat(asset, "glazing_reflectance", 0.5f);
    Color specular{0.0f, 0.0f, 0.0f, 1.0f};
    float reflectivity = 0.0f;
    // A positive rho also keeps the components above 0, as reflectivityOf requires. Otherwise the
    // specular colour is black and the reflectivity 0.
    if (rho > 0.0f) {
        specular = panesReflectance(t.color, rho, panes);
        reflectivity = reflectivityOf(specular);
    }
    // The mean of the components after the pane power, so (0.9, 0.6, 0.3) gives 0.6. When the
    // colour comes from the object or from an image, 1 is used in its place.
    const float average =
        colorByObject || t.texture ? 1.0f : t.color.g * kThird + t.color.r * kThird + t.color.b * kThird;
    t.color.a = 1.0f;
    storeAmbientAndDiffuse(material, applyTint(t.color, tint));
    material.setColor(ColorType::Specular, {specular.r, specular.g, specular.b, 1.0f});
    material.setScalarProperty(ScalarType::Shininess, kGlazingShininess);
    material.setScalarProperty(ScalarType::Opacity, opacityOf(average));
    material.setScalarProperty(ScalarType::Reflectivity, reflectivity);
    material.setFlag(FlagType::ColorByObject, colorByObject);
    applyTexture(material, TextureType::Diffuse, t.texture);
}

void convertSolidGlass(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                       const CommonTranslationOptions& options) {
    const Tint tint = readTint(asset);
    const bool colorByObject = readBool(asset, "solidglass_color_by_object");
    ColorOrTexture base = transmittance(readInt(asset, "solidglass_transmittance"), asset,
                                        "solidglass_transmittance_custom_color", options);
    const float r = readFloat(asset, "solidglass_reflectance", 0.5f);
    // The weights applied to the grey (r, r, r) over the same weights applied to white.
    const float reflectivity = r > 0.0f
                                   ? ((r * kReflectanceGreen + r * kReflectanceRed) + r * kReflectanceBlue) /
                                         ((1.0f * kReflectanceRed + 1.0f * kReflectanceGreen) + 1.0f * kReflectanceBlue)
                                   : 0.0f;
    // The asset's value is inverted before shininessOf sees it: the default 0 becomes 1, and 0.25
    // becomes 0.75.
    const float glossiness = 1.0f - readFloat(asset, "solidglass_glossiness", 0.0f);
    const float refraction = readFloat(asset, "solidglass_refr_ior", 1.0f);
    // This is a mode number and not a yes or no. Mode 3 uses the asset's map, with its amount read
    // only if the map is found; modes 1 and 2, and so the default, store 1 * 5 = 5; the rest store
    // 1.
    const int bumpMode = readInt(asset, "solidglass_bump_enable", 1);
    Texture relief;
    float bump = 1.0f;
    if (bumpMode == 3) relief = getTexture(asset, "solidglass_bump_map", options);
    if (relief) bump = readFloat(asset, "solidglass_bump_amount", bump);
    if (bumpMode == 1 || bumpMode == 2) bump *= kGlassBumpFactor;
    base.color.a = 1.0f;
    storeAmbientAndDiffuse(material, applyTint(base.color, tint));
    material.setColor(ColorType::Specular, kWhite);
    material.setScalarProperty(ScalarType::Shininess, shininessOf(glossiness));
    // The opacity is fixed, whatever the transmittance colour.
    material.setScalarProperty(ScalarType::Opacity, kGlassOpacity);
    material.setScalarProperty(ScalarType::BumpAmount, bump);
    material.setScalarProperty(ScalarType::RefractionIndex, refraction);
    material.setScalarProperty(ScalarType::Reflectivity, reflectivity);
    material.setFlag(FlagType::ColorByObject, colorByObject);
    applyTexture(material, TextureType::Diffuse, base.texture);
    applyTexture(material, TextureType::Bump, relief);
}

}  // namespace KTV::HVX
