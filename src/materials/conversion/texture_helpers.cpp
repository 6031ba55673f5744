/*
 * Turns textures and bump maps connected to asset properties into TextureInfo values and writes
 * them into material slots. getTexture follows the connection and sends the asset to the bitmap
 * reader or to a procedural converter; readBumpMap does the same for bump maps and also sets
 * amount and flag. Both bitmap paths share the reading of sampling and placement, in which lengths
 * are converted to the target unit. Missing connections lead to an empty result or an untouched
 * material, not to an error.
 */
#include "materials/conversion/texture_helpers.h"

#include "materials/conversion/material_conversion.h"

#include <stratolattice/units/units_converter.h>

#include <cstring>

namespace KTV::HVX {

namespace {

using quellmar::platform::core::units::UnitsConverter;
using TextureType = SimpleMaterial::TextureType;

constexpr unsigned kInch = 0x2016;
constexpr float kRadiansPerDegree = 0.017453292f;

// The value in `to`; the value itself for one unit or Unitless, 0 when the units do not convert.
float convert(float value, int from, unsigned to) {
    double out = 1.0;
    UnitsConverter::Convert(static_cast<double>(value), from, out, static_cast<int>(to));
    return static_cast<float>(out);
}

// Passes the fields themselves as outputs, so they start from the defaults of TextureInfo. It runs
// even when the placement is skipped.
void readSampling(TextureInfo& texture, PureJSONAssetAdapter& asset) {
    asset.getInt("texture_MapChannel", texture.mapChannel);
    asset.getBool("texture_URepeat", texture.sampler.uRepeat);
    asset.getBool("texture_VRepeat", texture.sampler.vRepeat);
}

}  // namespace

std::optional<TextureInfo> getTexture(PureJSONAssetAdapter& asset, const char* property,
                                      const CommonTranslationOptions& options) {
    // The connected adapter is owned here and destroyed on return, so a converter must not keep
    // references to it in its result.
    const std::unique_ptr<PureJSONAssetAdapter> connected = asset.getConnectedAsset(property);
    if (connected == nullptr) return std::nullopt;
    const char* definition = connected->getDefinition();
    if (definition == nullptr) return std::nullopt;
    // Bitmaps are matched by exact name before the procedural lookup, so they never reach it.
    if (std::strcmp(definition, "UnifiedBitmap") == 0) return readUnifiedBitmap(*connected, options);
    const ProceduralTextureConverter converter = findProceduralTextureConverter(definition);
    if (converter == nullptr) return std::nullopt;
    return converter(*connected, options);
}

TextureInfo readUnifiedBitmap(PureJSONAssetAdapter& bitmap, const CommonTranslationOptions& options) {
    TextureInfo texture;
    const char* path = bitmap.getBitmapPath();
    // A bitmap without a path still gives a texture, with an empty file name. Callers that test
    // the optional therefore treat the property as textured.
    texture.file = path != nullptr ? path : "";
    bitmap.getFloat("unifiedbitmap_RGBAmount", texture.brightness);
    bitmap.getBool("unifiedbitmap_Invert", texture.invert);
    readSampling(texture, bitmap);
    if (!options.skipTextureTransforms) readTextureTransform(texture, bitmap, options.targetUnit);
    return texture;
}

void readTextureTransform(TextureInfo& texture, PureJSONAssetAdapter& bitmap, unsigned targetUnit) {
    SimpleMaterial::TexMat33& t = texture.transform;
    // Absent offsets count as 0 and absent sizes as 1, the values that change nothing. A
    // real-world offset of 2 with a UV offset of 0.25 gives 2.25.
    const float offsetX = getDistanceInUnit(bitmap, "texture_RealWorldOffsetX", targetUnit, true);
    const float offsetY = getDistanceInUnit(bitmap, "texture_RealWorldOffsetY", targetUnit, true);
    float uOffset = 0.0f;
    float vOffset = 0.0f;
    bitmap.getFloat("texture_UOffset", uOffset);
    bitmap.getFloat("texture_VOffset", vOffset);
    t.uOffset = offsetX + uOffset;
    t.vOffset = offsetY + vOffset;

    float uSize = 1.0f;
    float vSize = 1.0f;
    // The single scale wins over the X and Y pair, which is then not read.
    if (bitmap.hasProperty("texture_RealWorldScale")) {
        uSize = vSize = getDistanceInUnit(bitmap, "texture_RealWorldScale", targetUnit, false);
    } else {
        uSize = getDistanceInUnit(bitmap, "texture_RealWorldScaleX", targetUnit, false);
        vSize = getDistanceInUnit(bitmap, "texture_RealWorldScaleY", targetUnit, false);
    }
    float uScale = 1.0f;
    float vScale = 1.0f;
    bitmap.getFloat("texture_UScale", uScale);
    bitmap.getFloat("texture_VScale", vScale);
    // A size of 4 with a UV scale of 2 gives 1 / 4 * 2 = 0.5 repeats per unit. A size of 0, also
    // the result for a unit that does not convert, is replaced by 1 to avoid dividing by zero.
    t.uScale = 1.0f / (uSize == 0.0f ? 1.0f : uSize) * uScale;
    t.vScale = 1.0f / (vSize == 0.0f ? 1.0f : vSize) * vScale;

    float degrees = 0.0f;
    bitmap.getFloat("texture_WAngle", degrees);
    t.wAngle = degrees * kRadiansPerDegree;
}

float getDistanceInUnit(PureJSONAssetAdapter& asset, const char* property, unsigned targetUnit, bool zeroWhenAbsent) {
    float value = 0.0f;
    int unit = 0;
    if (!asset.getDistance(property, value, unit)) return zeroWhenAbsent ? 0.0f : 1.0f;
    // Unit 0 means that no unit is known, so there is nothing to convert from.
    return unit == 0 ? value : convert(value, unit, targetUnit);
}

std::optional<TextureInfo> makeBuiltinTexture(const char* path, const CommonTranslationOptions& options, float inches) {
    if (path == nullptr || *path == '\0') return std::nullopt;
    TextureInfo texture;
    texture.file = path;
    // With feet as the target, 10 inches become 0.8333 and the scale is 1.2 in both directions.
    // Offsets and angle keep their defaults.
    const float size = convert(inches, kInch, options.targetUnit);
    texture.transform.uScale = texture.transform.vScale = 1.0f / size;
    return texture;
}

// Handles two kinds of connection: a bump-map asset with its own bitmap path, and any other
// texture that getTexture can read. With neither, the material is left unchanged.
void readBumpMap(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset, const char* property,
                 const CommonTranslationOptions& options) {
    std::unique_ptr<PureJSONAssetAdapter> bump = asset.getConnectedAsset(property);
    if (bump == nullptr) return;
    const char* path = bump->getString("bumpmap_Bitmap");
    if (path == nullptr || *path == '\0') {
        // getTexture connects to the same property again, so this first adapter is released before
        // that.
        bump.reset();
        // Not a bump-map asset: the connected texture itself serves as a normal map.
        if (const std::optional<TextureInfo> texture = getTexture(asset, property, options)) {
            material.setScalarProperty(SimpleMaterial::ScalarType::BumpAmount, 0.5f);
            applyTexture(material, TextureType::Bump, *texture);
            material.setFlag(SimpleMaterial::FlagType::BumpIsNormal, true);
        }
        return;
    }
    int type = 0;
    bump->getInt("bumpmap_Type", type);
    float amount = 1.0f;
    if (type == 0) {
        float depth = 0.0f;
        int unit = 0;
        // For type 0 the amount is a depth, that is, a length: 5 millimetres become 0.005 when the
        // target is metres. No depth gives 0, and a depth of unknown unit is used as it is.
        amount = !bump->getDistance("bumpmap_Depth", depth, unit) ? 0.0f
                 : unit == 0                                      ? depth
                                                                  : convert(depth, unit, options.targetUnit);
    } else {
        // For other types the amount is a plain factor without a unit, 1 when absent.
        bump->getFloat("bumpmap_NormalScale", amount);
    }
    TextureInfo texture;
    texture.file = path;
    readSampling(texture, *bump);
    if (!options.skipTextureTransforms) readTextureTransform(texture, *bump, options.targetUnit);
    material.setScalarProperty(SimpleMaterial::ScalarType::BumpAmount, amount);
    applyTexture(material, TextureType::Bump, texture);
    material.setFlag(SimpleMaterial::FlagType::BumpIsNormal, type == 1);
}

// Writes all of the slot's settings, including defaults, so values from an earlier texture in the
// slot do not linger.
void applyTexture(SimpleMaterialImpl& material, SimpleMaterial::TextureType slot, const TextureInfo& texture) {
    material.setTextureMap(slot, texture.file.c_str());
    material.setTextureTransform(slot, texture.transform);
    material.setTextureSamplerState(slot, texture.sampler);
    material.setTextureBrightness(slot, texture.brightness);
    material.setTextureInvert(slot, texture.invert);
    material.setTextureMapChannel(slot, texture.mapChannel);
}

}  // namespace KTV::HVX
