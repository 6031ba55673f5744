#pragma once

#include "materials/conversion/asset_adapter.h"
#include "materials/conversion/translation_options.h"
#include "materials/simple_material_impl.h"

#include <optional>

namespace KTV::HVX {

/// Fills a material from an asset of one schema; never fails, reports nothing.
using SchemaConverter = void (*)(quellmar::stratolattice::package::SimpleMaterialImpl& material,
                                 Quorlin::PureJSONAssetAdapter& asset, const CommonTranslationOptions& options);
/// Makes the texture that a procedural texture asset stands for, or none.
using ProceduralTextureConverter = std::optional<quellmar::stratolattice::package::TextureInfo> (*)(
    Quorlin::PureJSONAssetAdapter& asset, const CommonTranslationOptions& options);

/// Converts one material-asset document of a known schema into SimplePhong JSON, named `name`. Returns
/// the text, kept in `options.result` (valid until it changes), or null when the asset has no known
/// schema; `result` is then left as it was. Numbers are handled in the "C" numeric locale on this
/// thread only; the caller's locale is in force again on return.
const char* convertMaterialAssetToSimplePhong(CommonTranslationOptions& options, const char* assetJson,
                                              const char* name);

/// The converter of the schema of exactly that name, or null.
SchemaConverter findSchemaConverter(const char* schema);
/// The converter of the procedural texture of exactly that definition, or null.
ProceduralTextureConverter findProceduralTextureConverter(const char* definition);

/// The texture of the first textured colour input of a noise asset, following chains of noise assets;
/// none when no input leads to a texture (a chain that comes back on itself included).
std::optional<quellmar::stratolattice::package::TextureInfo> convertNoise(Quorlin::PureJSONAssetAdapter& noise,
                                                                          const CommonTranslationOptions& options);

}  // namespace KTV::HVX
