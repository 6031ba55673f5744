#pragma once

#include "materials/conversion/texture_helpers.h"

#include <optional>

namespace KTV::HVX {

// The rules that the schema converters share: reading with defaults, colour or texture, tint, the
// ambient and diffuse store, glossiness to shininess, transparency to opacity, and texture slots.

using Color = SimpleMaterial::Color;
using ColorType = SimpleMaterial::ColorType;
using ScalarType = SimpleMaterial::ScalarType;
using TextureType = SimpleMaterial::TextureType;
using FlagType = SimpleMaterial::FlagType;
using Texture = std::optional<TextureInfo>;

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

/// The property's value, or `fallback` when it is absent or has no value.
bool readBool(PureJSONAssetAdapter& asset, const char* name, bool fallback = false);
int readInt(PureJSONAssetAdapter& asset, const char* name, int fallback = 0);
float readFloat(PureJSONAssetAdapter& asset, const char* name, float fallback);
Color readColor(PureJSONAssetAdapter& asset, const char* name, Color fallback = kWhite);

/// The common tint, read once per asset; off unless "common_Tint_toggle" is true.
struct Tint {
    bool on = false;
    Color color = kWhite;
};
Tint readTint(PureJSONAssetAdapter& asset);
/// r, g, b times the tint's, alpha 1, when the tint is on; else the colour unchanged.
Color applyTint(Color color, const Tint& tint);

/// A property that is a colour or a texture: with a texture the colour is white and not read.
struct ColorOrTexture {
    Color color = kWhite;
    Texture texture;
};
/// Looks for a texture first; otherwise the colour (default white) with alpha 1.
ColorOrTexture readColorOrTexture(PureJSONAssetAdapter& asset, const char* name,
                                  const CommonTranslationOptions& options);

/// A plain float, unless the property holds a texture (then `fallback`, and the texture is dropped).
float readFloatUnlessTextured(PureJSONAssetAdapter& asset, const char* name, float fallback,
                              const CommonTranslationOptions& options);

/// Stores the colour as the ambient and then the diffuse colour.
void storeAmbientAndDiffuse(SimpleMaterialImpl& material, const Color& color);
/// The grey (s, s, s, 1).
inline Color grey(float s) {
    return {s, s, s, 1.0f};
}
/// Glossiness 0 to 1 as a specular exponent 20 to 200.
inline float shininessOf(float glossiness) {
    return glossiness * 180.0f + 20.0f;
}
/// Transparency 0 to 1 as an opacity 1 to 0.5: the transparency counts half.
inline float opacityOf(float transparency) {
    return 1.0f - 0.5f * transparency;
}
/// Fades each of r, g, b towards white by `fade`, as x + (1 - x) * fade, alpha 1.
Color fadeTowardsWhite(const Color& color, float fade);
/// Puts the texture, when there is one, into the slot.
void applyTexture(SimpleMaterialImpl& material, TextureType slot, const Texture& texture);

/// Presets indexed by two enumerations; any value outside the grid takes `other`.
template <class Row, size_t A, size_t B>
const Row& pickPreset(const Row (&grid)[A][B], const Row& other, int a, int b) {
    if (a < 0 || b < 0 || static_cast<size_t>(a) >= A || static_cast<size_t>(b) >= B) return other;
    return grid[a][b];
}
/// Presets indexed by one enumeration; any value outside the list takes `other`.
template <class Row, size_t A>
const Row& pickPreset(const Row (&list)[A], const Row& other, int a) {
    if (a < 0 || static_cast<size_t>(a) >= A) return other;
    return list[a];
}

/// The transmittance presets of the glass schemas, chosen by their enumeration 0 to 5.
inline constexpr Color kTransmittancePresets[] = {
    {0.858f, 0.893f, 0.879f, 1.0f}, {0.676f, 0.797f, 0.737f, 1.0f}, {0.451f, 0.449f, 0.472f, 1.0f},
    {0.367f, 0.514f, 0.651f, 1.0f}, {0.654f, 0.788f, 0.772f, 1.0f}, {0.583f, 0.516f, 0.467f, 1.0f},
};
/// The transmittance preset number that stands for the schema's own colour.
inline constexpr int kCustomTransmittance = 6;
/// Weights of red, green and blue in a reflectance.
inline constexpr float kReflectanceRed = 0.265f;
inline constexpr float kReflectanceGreen = 0.67f;
inline constexpr float kReflectanceBlue = 0.065f;

}  // namespace KTV::HVX
