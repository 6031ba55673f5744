#pragma once

#include "materials/conversion/asset_adapter.h"
#include "materials/conversion/translation_options.h"
#include "materials/simple_material_impl.h"

#include <optional>

namespace KTV::HVX {

using quellmar::stratolattice::package::SimpleMaterial;
using quellmar::stratolattice::package::SimpleMaterialImpl;
using quellmar::stratolattice::package::TextureInfo;
using Quorlin::PureJSONAssetAdapter;

/// The texture connected to the property: a "UnifiedBitmap" asset read as a bitmap, or what a
/// procedural converter makes of its asset; none for no connection or an asset of another kind.
std::optional<TextureInfo> getTexture(PureJSONAssetAdapter& asset, const char* property,
                                      const CommonTranslationOptions& options);
/// A bitmap asset's path, brightness, invert, map channel, repeats and (unless skipped) placement.
TextureInfo readUnifiedBitmap(PureJSONAssetAdapter& bitmap, const CommonTranslationOptions& options);
/// The texture's placement: offsets in target units plus UV offsets, repeats per target unit times the
/// UV scales, and the angle in radians.
void readTextureTransform(TextureInfo& texture, PureJSONAssetAdapter& bitmap, unsigned targetUnit);
/// A distance property in `targetUnit`; 0 or 1 (by `zeroWhenAbsent`) without one, 0 when its unit does
/// not convert, the value as given when its unit is unknown.
float getDistanceInUnit(PureJSONAssetAdapter& asset, const char* property, unsigned targetUnit, bool zeroWhenAbsent);
/// A texture of that path repeating every `inches`, in the target unit; none for a null or empty path.
std::optional<TextureInfo> makeBuiltinTexture(const char* path, const CommonTranslationOptions& options, float inches);
/// Fills the bump slot, its amount and the bump-is-normal flag from a bump map connected to the property.
void readBumpMap(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset, const char* property,
                 const CommonTranslationOptions& options);
/// Copies the texture into the slot, field by field.
void applyTexture(SimpleMaterialImpl& material, SimpleMaterial::TextureType slot, const TextureInfo& texture);

}  // namespace KTV::HVX
