/*
 * Fills a SimpleMaterialImpl from assets of the Velda schemas. convertVeldaSurface does the shared
 * part: bump map, cutout, a specular colour or texture taken from the surface albedo, and
 * shininess. The other converters call it before anything else and then refine its result. That
 * order matters, because scaledSpecular multiplies the specular colour which the shared part left
 * in the material. Where an input is a texture, it goes to a texture slot, and white or 0 stands
 * in for the plain value.
 */
#include "materials/conversion/schema_converters.h"
#include "materials/conversion/schema_rules.h"

#include <algorithm>

namespace KTV::HVX {

namespace {

constexpr float kWoodReflectivity = 0.04f;

// Shininess from roughness, by normal-distribution type: the limits and scales of each rule.
struct RoughnessRule {
    // Largest c the rule accepts, which sets the lowest shininess: 1.6384 / 0.49, about 3.34, in
    // the first row and 10.24 in the second.
    float upper;
    float scale;
    bool squared;  // divide by c squared instead of c
};
constexpr RoughnessRule kRoughnessRules[] = {{0.7f, 1.6384f, true}, {1.0f, 10.24f, false}};
// Keeps the divisor above zero: a roughness of 0 gives c = 0.001, so shininess ends at 1638400 in
// the first row and 10240 in the second.
constexpr float kRoughnessFloor = 0.001f;

// A number that may be a texture: the texture, or the plain value.
struct ValueOrTexture {
    // Stays 0 when a texture was found, so a caller that uses the value without looking at the
    // texture works with 0.
    float value = 0.0f;
    Texture texture;
};
ValueOrTexture readValueOrTexture(PureJSONAssetAdapter& asset, const char* name,
                                  const CommonTranslationOptions& options) {
    ValueOrTexture result;
    result.texture = getTexture(asset, name, options);
    if (!result.texture) result.value = readFloat(asset, name, 0.0f);
    return result;
}

// A colour that may be a texture: white with the texture, or the plain colour as the asset gives it.
ColorOrTexture readRawColorOrTexture(PureJSONAssetAdapter& asset, const char* name, Color fallback,
                                     const CommonTranslationOptions& options) {
    ColorOrTexture result;
    result.texture = getTexture(asset, name, options);
    if (!result.texture) result.color = readColor(asset, name, fallback);
    return result;
}

// The specular colour scaled by a factor, or white with the factor's texture in the specular slot.
Color scaledSpecular(SimpleMaterialImpl& material, const Color& factor, const Texture& texture) {
    // The texture takes precedence over the factor, and the returned white drops the albedo colour
    // stored before.
    if (texture) {
        applyTexture(material, TextureType::Specular, texture);
        return kWhite;
    }
    // Reads the colour convertVeldaSurface stored, so this has to run before a new specular colour
    // is set. An albedo red of 0.5 and a factor of 0.8 give 0.4. The result is returned and not
    // stored; that is left to the caller.
    const Color s = material.getColor(ColorType::Specular);
    return {s.r * factor.r, s.g * factor.g, s.b * factor.b, 1.0f};
}

// With f = 0 the result is from, with f = 1 it is to; red 0.8 towards 0.4 with f = 0.25 gives 0.7.
// f is not limited here, and the alpha of both inputs is ignored.
Color mix(const Color& from, const Color& to, float f) {
    return {(to.r - from.r) * f + from.r, (to.g - from.g) * f + from.g, (to.b - from.b) * f + from.b, 1.0f};
}

}  // namespace

void convertVeldaSurface(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                         const CommonTranslationOptions& options) {
    if (options.enableBumpMaps) readBumpMap(material, asset, "surface_normal", options);
    const Texture cutout = getTexture(asset, "surface_cutout", options);
    const ColorOrTexture albedo = readRawColorOrTexture(asset, "surface_albedo", kWhite, options);
    const int distribution = readInt(asset, "surface_ndf_type");
    ValueOrTexture roughness = readValueOrTexture(asset, "surface_roughness", options);
    // The groove roughness is averaged in for a plain value: 0.4 and 0.8 give 0.6. With a texture
    // there is no number to average.
    if (!roughness.texture && readBool(asset, "wood_use_groove_roughness")) {
        roughness.value = (roughness.value + readFloat(asset, "wood_groove_roughness", 0.0f)) * 0.5f;
    }
    applyTexture(material, TextureType::Alpha, cutout);
    material.setColor(ColorType::Specular, albedo.color);
    applyTexture(material, TextureType::Specular, albedo.texture);
    // Shininess keeps its earlier value when the roughness is a texture or the type has no row.
    // The range check also keeps the index inside the table.
    if (roughness.texture || distribution < 0 || distribution >= static_cast<int>(std::size(kRoughnessRules))) return;
    const RoughnessRule& rule = kRoughnessRules[distribution];
    // Squares the roughness, then limits it. Roughness 0.5 gives c = 0.25, hence 1.6384 / 0.0625 =
    // 26.2144 for type 0 and 10.24 / 0.25 = 40.96 for type 1.
    const float c = std::min(std::max(roughness.value * roughness.value, kRoughnessFloor), rule.upper);
    material.setScalarProperty(ScalarType::Shininess, rule.scale / (rule.squared ? c * c : c));
}

void convertVeldaMetal(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                       const CommonTranslationOptions& options) {
    convertVeldaSurface(material, asset, options);
    const ColorOrTexture f0 = readRawColorOrTexture(asset, "metal_f0", kWhite, options);
    // Surface albedo times metal_f0 becomes the specular colour; the diffuse colour is set to
    // black, so the metal's colour is carried by specular.
    const Color specular = scaledSpecular(material, f0.color, f0.texture);
    material.setColor(ColorType::Diffuse, {0.0f, 0.0f, 0.0f, 1.0f});
    material.setColor(ColorType::Specular, specular);
    material.setScalarProperty(ScalarType::Opacity, 1.0f);
    material.setScalarProperty(ScalarType::Reflectivity, 1.0f);
    material.setFlag(FlagType::Metal, true);
}

void convertVeldaOpaque(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                        const CommonTranslationOptions& options) {
    convertVeldaSurface(material, asset, options);
    // The value ends up as the reflectivity, which is therefore 0 when opaque_f0 is a texture.
    const ValueOrTexture f0 = readValueOrTexture(asset, "opaque_f0", options);
    const ColorOrTexture albedo = readColorOrTexture(asset, "opaque_albedo", options);
    applyTexture(material, TextureType::Diffuse, albedo.texture);
    // The float f0 does not scale the specular colour; only its texture replaces it.
    const Color specular = scaledSpecular(material, kWhite, f0.texture);
    const bool emission = readBool(asset, "opaque_emission");
    Color filter = kWhite;
    float luminance = 0.0f;
    if (emission) {
        luminance = readFloat(asset, "opaque_luminance", 0.0f) / options.luminanceDivisor;
        const ColorOrTexture modifier = readRawColorOrTexture(asset, "opaque_luminance_modifier", kWhite, options);
        applyTexture(material, TextureType::Emission, modifier.texture);
        filter = modifier.color;
    }
    material.setFlag(FlagType::Emissive, emission);
    storeAmbientAndDiffuse(material, albedo.color);
    material.setColor(ColorType::Specular, specular);
    material.setColor(ColorType::EmissionFilter, filter);
    // Without emission the emissive colour is left as it was, while a white filter and a luminance
    // of 0 are still stored.
    if (emission) {
        material.setColor(ColorType::Emissive,
                          {filter.r * luminance, filter.g * luminance, filter.b * luminance, filter.a * luminance});
    }
    material.setScalarProperty(ScalarType::Opacity, 1.0f);
    material.setScalarProperty(ScalarType::Reflectivity, f0.value);
    material.setScalarProperty(ScalarType::Luminance, luminance);
}

void convertVeldaTransparent(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                             const CommonTranslationOptions& options) {
    convertVeldaSurface(material, asset, options);
    // Read again because convertVeldaSurface does not hand its roughness back; this is the plain
    // surface value, without the groove average.
    const ValueOrTexture roughness = readValueOrTexture(asset, "surface_roughness", options);
    const float n = readFloat(asset, "transparent_ior", 0.0f);
    const ColorOrTexture color = readColorOrTexture(asset, "transparent_color", options);
    applyTexture(material, TextureType::Diffuse, color.texture);
    storeAmbientAndDiffuse(material, color.color);
    // For n = 1.5 the ratio is -0.5 / 2.5 = -0.2 and k = 0.04; squaring removes the sign. An
    // absent index reads as 0, which gives k = 1.
    const float ratio = (1.0f - n) / (n + 1.0f);
    const float k = ratio * ratio;  // reflectance at normal incidence
    material.setColor(ColorType::Specular, scaledSpecular(material, {k, k, k, 1.0f}, std::nullopt));
    // Roughness 0 gives an opacity of 0.5 and roughness 1 gives 1; a roughness texture gives 0.5.
    material.setScalarProperty(ScalarType::Opacity, roughness.texture ? 0.5f : 0.5f + 0.5f * roughness.value);
    material.setScalarProperty(ScalarType::RefractionIndex, n);
}

void convertVeldaWood(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                      const CommonTranslationOptions& options) {
    convertVeldaSurface(material, asset, options);
    material.setColor(ColorType::Diffuse, readColor(asset, "wood_early_color"));
    material.setScalarProperty(ScalarType::Opacity, 1.0f);
    material.setScalarProperty(ScalarType::Reflectivity, kWoodReflectivity);
}

void convertVeldaLayered(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                         const CommonTranslationOptions& options) {
    convertVeldaSurface(material, asset, options);
    const ValueOrTexture f0 = readValueOrTexture(asset, "layered_f0", options);
    const float f = readFloat(asset, "layered_fraction", 0.0f);
    // An absent bottom colour counts as black, so the mixed diffuse colour darkens as f grows. The
    // fallback's alpha of 0 has no effect, since mix returns alpha 1.
    const ColorOrTexture bottom = readRawColorOrTexture(asset, "layered_bottom_f0", {0.0f, 0.0f, 0.0f, 0.0f}, options);
    const ColorOrTexture diffuse = readRawColorOrTexture(asset, "layered_diffuse", kWhite, options);
    // The layer's normal map is read when the surface brought none or when the bottom layer weighs
    // more than half; at exactly 0.5 an existing surface map stays.
    if (options.enableBumpMaps && (*material.getTextureFile(TextureType::Bump) == '\0' || f > 0.5f)) {
        readBumpMap(material, asset, "layered_normal", options);
    }
    // The diffuse colour mixes towards the bottom layer by f; a side that is a texture counts as white.
    if (diffuse.texture && bottom.texture) {
        // The single diffuse slot cannot hold both textures, so the heavier layer wins; at f = 0.5
        // the diffuse one is used.
        applyTexture(material, TextureType::Diffuse, f > 0.5f ? bottom.texture : diffuse.texture);
    } else {
        applyTexture(material, TextureType::Diffuse, diffuse.texture ? diffuse.texture : bottom.texture);
    }
    const Color d = mix(diffuse.texture ? kWhite : diffuse.color, bottom.texture ? kWhite : bottom.color, f);
    const Color specular = scaledSpecular(material, {f0.value, f0.value, f0.value, 1.0f}, f0.texture);
    storeAmbientAndDiffuse(material, d);
    material.setColor(ColorType::Specular, specular);
    material.setScalarProperty(ScalarType::Opacity, 1.0f);
    material.setScalarProperty(ScalarType::Reflectivity, f);
}

}  // namespace KTV::HVX
