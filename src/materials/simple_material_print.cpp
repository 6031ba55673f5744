/*
 * Prints a material's state as one JSON text whose "materials" object holds the material under "0"
 * and, beside it, one asset for each texture slot that has a file. toJSON builds a cJSON tree from
 * the top down: the key tables drive loops over flags, scalars, colours and texture slots, and the
 * helpers hang each value in its wrapper object. Many values at their defaults are left out. The
 * tree lives only during the call, while the printed text stays in jsonText.
 */
#include "materials/phong_json_text.h"
#include "materials/phong_keys.h"
#include "materials/simple_material_impl.h"

#include "core/json.h"
#include "core/numeric_locale.h"

#include <cstdio>

namespace quellmar::stratolattice::package {

namespace {

// The parent owns the new object; the returned pointer only serves to fill it in and must not be
// deleted.
cJSON* addObject(cJSON* parent, const char* key) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddItemToObject(parent, key, object);
    return object;
}

cJSON* addValues(cJSON* parent, cJSON* value) {
    cJSON* values = cJSON_CreateArray();
    cJSON_AddItemToArray(values, value);
    cJSON_AddItemToObject(parent, "values", values);
    return values;
}

// Even a single number sits in an array: 0.5 under key k gives k an object whose "values" is
// [0.5].
void addScalar(cJSON* group, const char* key, float value) {
    cJSON* scalar = addObject(group, key);
    cJSON_AddItemToObject(scalar, "units", cJSON_CreateString(""));
    addValues(scalar, cJSON_CreateNumber(value));
}

void addColor(cJSON* group, const char* key, const SimpleMaterial::Color& color) {
    cJSON* rgba = cJSON_CreateObject();
    cJSON_AddItemToObject(rgba, "r", cJSON_CreateNumber(color.r));
    cJSON_AddItemToObject(rgba, "g", cJSON_CreateNumber(color.g));
    cJSON_AddItemToObject(rgba, "b", cJSON_CreateNumber(color.b));
    cJSON_AddItemToObject(rgba, "a", cJSON_CreateNumber(color.a));
    addValues(addObject(group, key), rgba);
}

// Opaque black counts as no colour, so toJSON leaves it out; black with alpha 0.5 is still
// written.
bool isUnset(const SimpleMaterial::Color& c) {
    return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 1.0f;
}

void addTextureAsset(cJSON* materials, const char* key, const char* tag, const TextureInfo& texture) {
    cJSON* asset = addObject(materials, key);
    cJSON_AddItemToObject(asset, "tag", cJSON_CreateString(tag));
    cJSON_AddItemToObject(asset, "definition", cJSON_CreateString(kBitmapDefinition));
    cJSON* properties = addObject(asset, "properties");
    cJSON* scalars = addObject(properties, "scalars");
    const SimpleMaterial::TexMat33& t = texture.transform;
    // The scales go out as a pair: uScale 2 with vScale 1 writes both, while 1 and 1 write
    // neither. The offsets below follow the same rule around 0.
    if (!(t.uScale == 1.0f && t.vScale == 1.0f)) {
        addScalar(scalars, "texture_UScale", t.uScale);
        addScalar(scalars, "texture_VScale", t.vScale);
    }
    if (!(t.uOffset == 0.0f && t.vOffset == 0.0f)) {
        addScalar(scalars, "texture_UOffset", t.uOffset);
        addScalar(scalars, "texture_VOffset", t.vOffset);
    }
    if (t.wAngle != 0.0f) addScalar(scalars, "texture_WAngle", t.wAngle);
    if (texture.brightness != 0.0f) addScalar(scalars, "unifiedbitmap_RGBAmount", texture.brightness);
    addValues(addObject(addObject(properties, "uris"), "unifiedbitmap_Bitmap"),
              cJSON_CreateString(texture.file.c_str()));
    cJSON* booleans = addObject(properties, "booleans");
    cJSON_AddItemToObject(booleans, "texture_URepeat", cJSON_CreateBool(texture.sampler.uRepeat));
    cJSON_AddItemToObject(booleans, "texture_VRepeat", cJSON_CreateBool(texture.sampler.vRepeat));
    cJSON_AddItemToObject(booleans, "unifiedbitmap_Invert", cJSON_CreateBool(texture.invert));
    cJSON_AddItemToObject(addObject(properties, "integers"), "texture_MapChannel",
                          cJSON_CreateNumber(texture.mapChannel));
}

}  // namespace

const char* SimpleMaterialImpl::toJSON() {
    // Must stay in force through printPhongJson below: the C library's number formatting takes its
    // decimal separator from the locale.
    const core::ScopedCNumericLocale cLocale;
    const core::json::Json root = core::json::newObject();
    cJSON_AddItemToObject(root.get(), "version", cJSON_CreateNumber(2));
    cJSON* userAssets = cJSON_CreateArray();
    // The same "0" is the material's key under "materials" below, which is also where
    // isQuorlinMaterialJson looks.
    cJSON_AddItemToArray(userAssets, cJSON_CreateString("0"));
    cJSON_AddItemToObject(root.get(), "userassets", userAssets);
    cJSON* materials = addObject(root.get(), "materials");
    cJSON* material = addObject(materials, "0");
    cJSON_AddItemToObject(material, "tag", cJSON_CreateString(getName()));
    cJSON_AddItemToObject(material, "quorlinType", cJSON_CreateString(getQuorlinType()));
    cJSON_AddItemToObject(material, "definition", cJSON_CreateString(getProperty(PropertyType::Definition)));

    cJSON* properties = addObject(material, "properties");
    cJSON_AddItemToObject(addObject(properties, "integers"), "mode", cJSON_CreateNumber(4));
    cJSON* booleans = addObject(properties, "booleans");
    for (const FlagKey& row : kFlagKeys) {
        // Held back for the texture loop, which writes this flag only together with a bump map.
        if (row.flag == FlagType::BumpIsNormal) continue;
        // The != flips the flag for inverted rows: a set flag gives false there and true
        // elsewhere.
        cJSON_AddItemToObject(booleans, row.key, cJSON_CreateBool(getFlag(row.flag) != row.inverted));
    }
    cJSON* scalars = addObject(properties, "scalars");
    // Zero scalars are normally dropped, but a bump map with amount 0 keeps its amount, so that
    // the zero is stated rather than missing.
    const bool bumpWritten = !texture(TextureType::Bump).file.empty();
    for (const ScalarKey& row : kScalarKeys) {
        const float value = getScalarProperty(row.slot);
        if (value != 0.0f || (row.slot == ScalarType::BumpAmount && bumpWritten)) addScalar(scalars, row.key, value);
    }
    // A diffuse alpha other than 1 wins over the Opacity scalar. Alpha 0.25 with Opacity 0.8 gives
    // opacity 0.25, "transparent" true and generic_transparency 0.75; with alpha 1 the same
    // material gets opacity 0.8.
    const float diffuseAlpha = getColor(ColorType::Diffuse).a;
    const float opacity = diffuseAlpha != 1.0f ? diffuseAlpha : getScalarProperty(ScalarType::Opacity);
    cJSON_AddItemToObject(material, "transparent", cJSON_CreateBool(opacity < 1.0f || getFlag(FlagType::Transparent)));
    addScalar(scalars, "generic_transparency", 1.0f - opacity);

    cJSON* colorGroup = addObject(properties, "colors");
    for (const ColorKey& row : kColorKeys) {
        const Color color = getColor(row.slot);
        if (!isUnset(color)) addColor(colorGroup, row.key, color);
    }
    cJSON* textureGroup = addObject(material, "textures");
    // Counts only slots that have a file, so files in the first and third rows get the prefixes 1_
    // and 2_.
    int written = 0;
    for (const TextureKey& row : kTextureKeys) {
        const TextureInfo& slot = texture(row.slot);
        if (slot.file.empty()) continue;
        char assetKey[64];
        // One buffer names both the connection and the asset, so the two match even if a long key
        // is cut at 63 characters.
        std::snprintf(assetKey, sizeof assetKey, "%i_%s", ++written, row.key);
        cJSON* connections = cJSON_CreateArray();
        cJSON_AddItemToArray(connections, cJSON_CreateString(assetKey));
        cJSON_AddItemToObject(addObject(textureGroup, row.key), "connections", connections);
        addTextureAsset(materials, assetKey, getName(), slot);
        if (row.slot == TextureType::Bump) {
            cJSON_AddItemToObject(booleans, "generic_bump_is_normal",
                                  cJSON_CreateBool(getFlag(FlagType::BumpIsNormal)));
        }
    }
    // The returned pointer reaches into jsonText, so the next toJSON call on this material can
    // invalidate it; copy the text to keep it.
    jsonText = printPhongJson(root.get());
    return jsonText.c_str();
}

}  // namespace quellmar::stratolattice::package
