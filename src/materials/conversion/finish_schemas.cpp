/*
 * Turns concrete, fabric and hardwood assets into Phong materials by table lookup. Each converter
 * reads the tint and the preset numbers, has pickPreset map those numbers to constants for gloss,
 * reflectivity and the like, reads the schema's colour or images, and last writes colours, scalars
 * and textures into the material. The converters share constant tables and helpers but no changing
 * state, so none depends on another having run. For concrete and fabric, a plain colour is
 * adjusted by a constant or preset before tinting, while an image leaves the colour as read.
 */
#include "materials/conversion/schema_converters.h"
#include "materials/conversion/schema_rules.h"

namespace KTV::HVX {

namespace {

// One cell of the concrete table. The specular level is scaled by kConcreteSpecularScale before it
// is stored, and the bump amount is only a default for finish 4, where the asset may give its own.
struct ConcreteFinish {
    float specular;
    float glossiness;
    float reflectivity;
    float bump;
};
// Rows: "concrete_finish" 0 to 4; columns: "concrete_sealant" 0 to 2.
constexpr ConcreteFinish kConcrete[5][3] = {
    {{0.7f, 0.2f, 0.1f, 0.5f}, {0.85f, 0.3f, 0.2f, 0.05f}, {0.85f, 0.6f, 0.2f, 0.03f}},
    {{0.7f, 0.2f, 0.2f, 0.85f}, {0.85f, 0.3f, 0.2f, 0.05f}, {0.85f, 0.6f, 0.2f, 0.03f}},
    {{0.35f, 0.3f, 0.2f, 0.5f}, {0.85f, 0.3f, 0.2f, 0.05f}, {0.85f, 0.6f, 0.2f, 0.03f}},
    {{0.45f, 0.4f, 0.3f, 0.0f}, {0.85f, 0.3f, 0.2f, 0.02f}, {0.85f, 0.6f, 0.2f, 0.01f}},
    {{0.4f, 0.3f, 0.1f, 1.0f}, {0.85f, 0.3f, 0.2f, 1.0f}, {0.85f, 0.6f, 0.2f, 1.0f}},
};
// The fallback handed to pickPreset for a finish or sealant number that has no cell in the table.
constexpr ConcreteFinish kConcreteOther{1.0f, 1.0f, 0.2f, 1.0f};
constexpr float kConcreteColorScale = 0.9f;
constexpr float kConcreteSpecularScale = 0.6f;
constexpr float kBroomInches = 20.0f;

// Fabric: the fade of "fabric_type"; glossiness and reflectivity of "fabric_application".
constexpr float kFabricFade[] = {0.35f, 0.8f};
constexpr float kFabricFadeOther = 0.0f;
struct Sheen {
    float glossiness;
    float reflectivity;
};
constexpr Sheen kFabricSheen[] = {{0.2f, 0.2f}, {0.45f, 0.05f}};
constexpr Sheen kFabricSheenOther{1.0f, 0.2f};
constexpr float kFabricSpecular = 0.65f;

// Hardwood: glossiness and reflectivity of "hardwood_finish".
constexpr Sheen kHardwood[] = {{0.7f, 0.1f}, {0.55f, 0.1f}, {0.375f, 0.1f}, {0.275f, 0.125f}};
constexpr Sheen kHardwoodOther{1.0f, 0.0f};

// Chooses the relief image by finish: 0 and 1 use a built-in image, 4 the asset's own map, and
// other numbers none. `bump` comes in holding the preset amount and is overwritten only for finish
// 4, so the caller must store it after this call.
Texture concreteRelief(int finish, PureJSONAssetAdapter& asset, const CommonTranslationOptions& options, float& bump) {
    switch (finish) {
        case 0:
            return makeBuiltinTexture(asset.getString("broom_straight"), options, kBroomInches);
        case 1:
            return makeBuiltinTexture(asset.getString("broom_curved"), options, kBroomInches);
        case 4: {
            Texture relief = getTexture(asset, "concrete_bump_map", options);
            // The incoming preset amount, 1.0 for each sealant of this finish, serves as the
            // default when the asset gives none.
            bump = readFloat(asset, "concrete_bump_amount", bump);
            return relief;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

void convertConcrete(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                     const CommonTranslationOptions& options) {
    const Tint tint = readTint(asset);
    const int finish = readInt(asset, "concrete_finish");
    const ConcreteFinish& preset = pickPreset(kConcrete, kConcreteOther, finish, readInt(asset, "concrete_sealant"));
    ColorOrTexture base = readColorOrTexture(asset, "concrete_color", options);
    // Only a plain colour is darkened, so a component of 0.5 becomes 0.45. This comes before the
    // tint, which is applied when the colours are stored.
    if (!base.texture) {
        base.color = {base.color.r * kConcreteColorScale, base.color.g * kConcreteColorScale,
                      base.color.b * kConcreteColorScale, 1.0f};
    }
    float bump = preset.bump;
    const Texture relief = concreteRelief(finish, asset, options, bump);
    storeAmbientAndDiffuse(material, applyTint(base.color, tint));
    // Finish 0 with sealant 0 has a specular level of 0.7, which is stored as the grey 0.6 * 0.7 =
    // 0.42.
    material.setColor(ColorType::Specular, grey(kConcreteSpecularScale * preset.specular));
    material.setScalarProperty(ScalarType::Shininess, shininessOf(preset.glossiness));
    material.setScalarProperty(ScalarType::BumpAmount, bump);
    material.setScalarProperty(ScalarType::Reflectivity, preset.reflectivity);
    material.setFlag(FlagType::ColorByObject, readBool(asset, "concrete_color_by_object"));
    applyTexture(material, TextureType::Diffuse, base.texture);
    applyTexture(material, TextureType::Bump, relief);
}

void convertFabric(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset, const CommonTranslationOptions& options) {
    const Tint tint = readTint(asset);
    // The fade is used twice: it lightens a plain colour and it also sets the opacity. The opacity
    // therefore depends on the fabric type even when the colour comes from an image.
    const float fade = pickPreset(kFabricFade, kFabricFadeOther, readInt(asset, "fabric_type"));
    const Sheen& sheen = pickPreset(kFabricSheen, kFabricSheenOther, readInt(asset, "fabric_application"));
    ColorOrTexture base = readColorOrTexture(asset, "fabric_color", options);
    if (!base.texture) base.color = fadeTowardsWhite(base.color, fade);
    const Texture bumpMap = getTexture(asset, "fabric_bump_map", options);
    storeAmbientAndDiffuse(material, applyTint(base.color, tint));
    material.setColor(ColorType::Specular, grey(kFabricSpecular));
    material.setScalarProperty(ScalarType::Shininess, shininessOf(sheen.glossiness));
    material.setScalarProperty(ScalarType::Opacity, opacityOf(fade));
    material.setScalarProperty(ScalarType::BumpAmount, readFloat(asset, "fabric_bump_amount", 1.0f));
    material.setScalarProperty(ScalarType::Reflectivity, sheen.reflectivity);
    applyTexture(material, TextureType::Diffuse, base.texture);
    applyTexture(material, TextureType::Bump, bumpMap);
}

void convertHardwood(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                     const CommonTranslationOptions& options) {
    const Tint tint = readTint(asset);
    const Texture wood = getTexture(asset, "hardwood_color", options);
    const Sheen& sheen = pickPreset(kHardwood, kHardwoodOther, readInt(asset, "hardwood_finish"));
    // 1 takes the relief from the wood image, 2 from a separate shader, and other values give no
    // relief. The bump amount is stored in all of these cases.
    const int imperfections = readInt(asset, "hardwood_imperfections");
    // The wood image doubles as its own relief.
    const Texture relief = imperfections == 1   ? getTexture(asset, "hardwood_color", options)
                           : imperfections == 2 ? getTexture(asset, "hardwood_imperfections_shader", options)
                                                : std::nullopt;
    // The schema's colour is read as an image only, so the diffuse colour is plain white carrying
    // the tint.
    material.setColor(ColorType::Diffuse, applyTint(kWhite, tint));
    material.setColor(ColorType::Specular, kWhite);
    material.setScalarProperty(ScalarType::Shininess, shininessOf(sheen.glossiness));
    material.setScalarProperty(ScalarType::BumpAmount, readFloat(asset, "hardwood_imperfections_amount", 1.0f));
    material.setScalarProperty(ScalarType::Reflectivity, sheen.reflectivity);
    applyTexture(material, TextureType::Diffuse, wood);
    applyTexture(material, TextureType::Bump, relief);
}

}  // namespace KTV::HVX
