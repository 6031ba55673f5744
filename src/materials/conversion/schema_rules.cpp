/*
 * Implements the small steps that the schema converters combine: reading properties with defaults,
 * choosing between colour and texture, tinting, fading and storing. The readers take the asset and
 * return plain values, and the two store functions write to the material.
 */
#include "materials/conversion/schema_rules.h"

namespace KTV::HVX {

// The adapter writes straight into `fallback`, so this reader and the next two count on it staying
// untouched when there is no value.
bool readBool(PureJSONAssetAdapter& asset, const char* name, bool fallback) {
    asset.getBool(name, fallback);
    return fallback;
}

int readInt(PureJSONAssetAdapter& asset, const char* name, int fallback) {
    asset.getInt(name, fallback);
    return fallback;
}

float readFloat(PureJSONAssetAdapter& asset, const char* name, float fallback) {
    asset.getFloat(name, fallback);
    return fallback;
}

Color readColor(PureJSONAssetAdapter& asset, const char* name, Color fallback) {
    float rgba[4] = {fallback.r, fallback.g, fallback.b, fallback.a};
    // The array is copied back only on success, so a failed read returns the fallback whole.
    if (asset.getColor(name, rgba)) fallback = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return fallback;
}

Tint readTint(PureJSONAssetAdapter& asset) {
    Tint tint;
    tint.on = readBool(asset, "common_Tint_toggle");
    if (tint.on) tint.color = readColor(asset, "common_Tint_color");
    return tint;
}

// A red of 0.5 under a tint red of 0.4 gives 0.2. Alpha is forced to 1 only when the tint is on.
Color applyTint(Color color, const Tint& tint) {
    if (!tint.on) return color;
    return {color.r * tint.color.r, color.g * tint.color.g, color.b * tint.color.b, 1.0f};
}

ColorOrTexture readColorOrTexture(PureJSONAssetAdapter& asset, const char* name,
                                  const CommonTranslationOptions& options) {
    ColorOrTexture result;
    result.texture = getTexture(asset, name, options);
    if (!result.texture) {
        result.color = readColor(asset, name);
        result.color.a = 1.0f;
    }
    return result;
}

float readFloatUnlessTextured(PureJSONAssetAdapter& asset, const char* name, float fallback,
                              const CommonTranslationOptions& options) {
    return getTexture(asset, name, options) ? fallback : readFloat(asset, name, fallback);
}

void storeAmbientAndDiffuse(SimpleMaterialImpl& material, const Color& color) {
    material.setColor(ColorType::Ambient, color);
    material.setColor(ColorType::Diffuse, color);
}

// A component of 0.2 faded by 0.5 gives 0.8 * 0.5 + 0.2 = 0.6; the input alpha is ignored.
Color fadeTowardsWhite(const Color& c, float fade) {
    return {(1.0f - c.r) * fade + c.r, (1.0f - c.g) * fade + c.g, (1.0f - c.b) * fade + c.b, 1.0f};
}

void applyTexture(SimpleMaterialImpl& material, TextureType slot, const Texture& texture) {
    // Dereferencing selects the TextureInfo overload; passing the optional itself would recurse.
    if (texture) applyTexture(material, slot, *texture);
}

}  // namespace KTV::HVX
