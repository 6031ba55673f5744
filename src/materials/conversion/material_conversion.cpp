/*
 * Takes a material asset from JSON text to SimplePhong JSON text by looking up its schema name in
 * a table and running the converter found there. The converter fills a fresh material, which is
 * then written out into the caller's options. A second table does the same lookup for procedural
 * textures, where the noise entry searches the asset's inputs for an image.
 */
#include "materials/conversion/material_conversion.h"

#include "materials/conversion/schema_converters.h"
#include "materials/conversion/texture_helpers.h"

#include "core/numeric_locale.h"

#include <cstring>
#include <set>
#include <vector>

namespace KTV::HVX {

namespace {

using quellmar::stratolattice::core::ScopedCNumericLocale;

template <class Converter>
struct Row {
    const char* name;
    Converter converter;
};

constexpr Row<SchemaConverter> kSchemas[] = {
    {"Ceramic", convertCeramic},
    {"Concrete", convertConcrete},
    {"Fabric", convertFabric},
    {"Generic", convertGeneric},
    {"Glazing", convertGlazing},
    {"Hardwood", convertHardwood},
    {"MasonryCMU", convertMasonryCMU},
    {"Metal", convertMetal},
    {"MetallicPaint", convertMetallicPaint},
    {"Mirror", convertMirror},
    {"PlasticVinyl", convertPlasticVinyl},
    {"SolidGlass", convertSolidGlass},
    {"Stone", convertStone},
    {"WallPaint", convertWallPaint},
    {"Water", convertWater},
    {"VeldaLayered", convertVeldaLayered},
    {"VeldaMetal", convertVeldaMetal},
    {"VeldaOpaque", convertVeldaOpaque},
    {"VeldaTransparent", convertVeldaTransparent},
    {"VeldaWood", convertVeldaWood},
};

constexpr Row<ProceduralTextureConverter> kProceduralTextures[] = {
    {"Noise", convertNoise},
};

// A linear search for an exact, case-sensitive match. A null name gives null, so callers can pass
// on a missing definition unchecked.
template <class Converter, size_t N>
Converter find(const Row<Converter> (&rows)[N], const char* name) {
    if (name == nullptr) return nullptr;
    for (const Row<Converter>& row : rows) {
        if (std::strcmp(row.name, name) == 0) return row.converter;
    }
    return nullptr;
}

// The order matters: the first input that leads to a texture decides the result.
constexpr const char* kNoiseInputs[] = {"noise_Color1", "noise_Color2"};

}  // namespace

SchemaConverter findSchemaConverter(const char* schema) {
    return find(kSchemas, schema);
}

ProceduralTextureConverter findProceduralTextureConverter(const char* definition) {
    return find(kProceduralTextures, definition);
}

std::optional<TextureInfo> convertNoise(PureJSONAssetAdapter& noise, const CommonTranslationOptions& options) {
    // Depth first over the noise assets, inputs in order, as nested lookups would go. A noise asset
    // already searched gave no texture (else the search would have ended), so it is not searched again:
    // this ends cycles and keeps shared inputs from being searched once per path.
    struct Frame {
        // Keeps a connected asset alive while its inputs are searched. It is null for the starting
        // asset, which belongs to the caller.
        std::unique_ptr<PureJSONAssetAdapter> owned;
        PureJSONAssetAdapter* asset;
        size_t nextInput;
    };
    std::vector<Frame> stack;
    std::set<const cJSON*> searched{noise.assetItem()};
    stack.push_back({nullptr, &noise, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.nextInput == std::size(kNoiseInputs)) {
            stack.pop_back();
            continue;
        }
        // The index moves on before the input is followed, so that the search goes on with the
        // next input when it returns to this frame.
        const char* input = kNoiseInputs[top.nextInput++];
        std::unique_ptr<PureJSONAssetAdapter> connected = top.asset->getConnectedAsset(input);
        const char* definition = connected != nullptr ? connected->getDefinition() : nullptr;
        if (definition == nullptr) continue;
        if (std::strcmp(definition, "Noise") == 0) {
            // Assets are told apart by their JSON item, since two adapters may stand for the same
            // one.
            if (!searched.insert(connected->assetItem()).second) continue;
            PureJSONAssetAdapter* next = connected.get();
            // The push may move the frames and leave `top` dangling, so `top` must not be used
            // after it.
            stack.push_back({std::move(connected), next, 0});
            continue;
        }
        if (std::optional<TextureInfo> texture = getTexture(*top.asset, input, options)) return texture;
    }
    return std::nullopt;
}

const char* convertMaterialAssetToSimplePhong(CommonTranslationOptions& options, const char* assetJson,
                                              const char* name) {
    std::unique_ptr<SimpleMaterialImpl> material;  // released after the locale is restored
    const ScopedCNumericLocale cLocale;
    PureJSONAssetAdapter asset(assetJson);
    // The name is used again for setQuorlinType, so `asset` has to stay alive until then.
    const char* schema = asset.getDefinition();
    const SchemaConverter converter = findSchemaConverter(schema);
    if (converter == nullptr) return nullptr;
    material = std::make_unique<SimpleMaterialImpl>();
    material->setName(name);
    material->setQuorlinType(schema);
    // Set before the converter runs, so that a schema with its own rule, such as the generic one,
    // can override it.
    material->setFlag(SimpleMaterial::FlagType::TwoSided, !asset.isSingleSided());
    converter(*material, asset, options);
    options.result.clear();
    // The text is made while the "C" locale is still in force, so its numbers do not depend on the
    // caller's locale.
    options.result = material->toJSON();
    return options.result.c_str();
}

}  // namespace KTV::HVX
