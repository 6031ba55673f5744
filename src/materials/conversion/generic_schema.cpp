/*
 * Converts the generic schema, whose properties are mostly read straight from the asset instead of
 * from preset tables. All inputs are gathered first, with the emission worked out by readEmission
 * through the blackbody functions, and the material is written in one block at the end. The
 * diffuse colour passes through fade, tint and a forced alpha of 1 in that order, and a metal
 * reuses the finished colour as its specular colour.
 */
#include "materials/conversion/blackbody.h"
#include "materials/conversion/schema_converters.h"
#include "materials/conversion/schema_rules.h"

namespace KTV::HVX {

namespace {

// The emission of a self-illuminating material: the blackbody colour at its temperature, scaled to its
// luminance and filtered by its filter colour; (0, 0, 0, 0) without luminance.
Color readEmission(PureJSONAssetAdapter& asset, const CommonTranslationOptions& options) {
    const float luminance = readFloat(asset, "generic_self_illum_luminance", 0.0f);
    // This return has to come before colorTemperatureToRgb, which takes a luminance of 0 to mean 1
    // and would make a dark material glow.
    if (luminance == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    const float scaled = luminance / options.luminanceDivisor;
    const float kelvin = readFloat(asset, "generic_self_illum_color_temperature", 0.0f);
    Color emission;
    // A temperature of 0, the default here, is taken as 6500 by this call.
    colorTemperatureToRgb(kelvin, scaled, emission);
    Color filter{0.0f, 0.0f, 0.0f, 0.0f};
    // A filter given as a texture leaves the filter colour at zero, so the emission is black with
    // alpha 1, unlike the alpha 0 returned without luminance.
    if (!getTexture(asset, "generic_self_illum_filter_map", options)) {
        filter = readColor(asset, "generic_self_illum_filter_map", filter);
    }
    return {emission.r * filter.r, emission.g * filter.g, emission.b * filter.b, 1.0f};
}

}  // namespace

void convertGeneric(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                    const CommonTranslationOptions& options) {
    const Tint tint = readTint(asset);
    const bool colorByObject = readBool(asset, "color_by_object");
    const bool backfaceCull = readBool(asset, "generic_backface_cull");
    const bool bakedLighting = readBool(asset, "generic_baked_lighting");
    Color color = readColor(asset, "generic_diffuse");

    const float fade = readFloat(asset, "generic_diffuse_image_fade", 1.0f);
    Texture diffuseTexture;
    // A fade of 0 or less skips the image altogether, and the diffuse colour then stays unfaded
    // because the next step needs a texture.
    if (fade > 0.0f) diffuseTexture = getTexture(asset, "generic_diffuse", options);
    if (diffuseTexture) color = fadeTowardsWhite(color, fade);

    const float glossiness = readFloatUnlessTextured(asset, "generic_glossiness", 1.0f, options);
    const bool metal = readBool(asset, "generic_is_metal");
    const float reflectivity0 = readFloatUnlessTextured(asset, "generic_reflectivity_at_0deg", 0.0f, options);
    const float reflectivity90 = readFloatUnlessTextured(asset, "generic_reflectivity_at_90deg", 1.0f, options);
    const float transparency = readFloat(asset, "generic_transparency", 0.0f);
    const Texture cutout = getTexture(asset, "generic_cutout_opacity", options);
    const Color emission = readEmission(asset, options);
    const float refraction = readFloat(asset, "generic_refraction_index", 1.0f);

    float bumpAmount = 1.0f;
    Texture bump;
    // With bump maps turned off neither input is read, and the material gets an amount of 1 and no
    // bump texture.
    if (options.enableBumpMaps) {
        bump = getTexture(asset, "generic_bump_map", options);
        bumpAmount = readFloatUnlessTextured(asset, "generic_bump_amount", 1.0f, options);
    }
    color = applyTint(color, tint);
    color.a = 1.0f;

    storeAmbientAndDiffuse(material, color);
    // The tint must already be in the colour at this point, since a metal's highlight takes the
    // tinted diffuse colour.
    material.setColor(ColorType::Specular, metal ? color : kWhite);
    material.setColor(ColorType::Emissive, emission);
    material.setScalarProperty(ScalarType::Shininess, shininessOf(glossiness));
    material.setScalarProperty(ScalarType::Opacity, opacityOf(transparency));
    material.setScalarProperty(ScalarType::BumpAmount, bumpAmount);
    material.setScalarProperty(ScalarType::RefractionIndex, refraction);
    // The smaller of the two angles' values is kept: 0.04 at 0 degrees and 1.0 at 90 degrees store
    // 0.04, and the defaults 0 and 1 store 0.
    material.setScalarProperty(ScalarType::Reflectivity,
                               reflectivity0 < reflectivity90 ? reflectivity0 : reflectivity90);
    material.setFlag(FlagType::ColorByObject, colorByObject);
    material.setFlag(FlagType::Metal, metal);
    // This replaces the two-sided flag that convertMaterialAssetToSimplePhong set from the asset
    // before calling the converter.
    material.setFlag(FlagType::TwoSided, !backfaceCull);
    material.setFlag(FlagType::BakedLighting, bakedLighting);
    applyTexture(material, TextureType::Diffuse, diffuseTexture);
    applyTexture(material, TextureType::Bump, bump);
    applyTexture(material, TextureType::Alpha, cutout);
}

}  // namespace KTV::HVX
