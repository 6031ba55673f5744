#include "materials/phong_keys.h"
#include "materials/simple_material_impl.h"

#include "core/json.h"
#include "core/numeric_locale.h"

#include <cstdio>
#include <cstring>

namespace quellmar::stratolattice::package {

namespace {

using ScalarType = SimpleMaterial::ScalarType;
using TextureType = SimpleMaterial::TextureType;

// The first element of a member's "values", or null.
const cJSON* firstValue(const cJSON* group, const char* key) {
    const cJSON* member = cJSON_GetObjectItem(group, key);
    return member != nullptr ? cJSON_GetArrayItem(cJSON_GetObjectItem(member, "values"), 0) : nullptr;
}

// JSON true, or a number whose integer part is not 0.
bool truth(const cJSON* item) {
    return cJSON_IsTrue(item) || (cJSON_IsNumber(item) && item->valueint != 0);
}

void readNumber(const cJSON* item, float& out) {
    if (item != nullptr) out = static_cast<float>(item->valuedouble);
}

void readScalars(SimpleMaterialImpl& m, const cJSON* scalars) {
    for (const ScalarKey& row : kScalarKeys) {
        if (const cJSON* value = firstValue(scalars, row.key))
            m.setScalarProperty(row.slot, static_cast<float>(value->valuedouble));
    }
    float t = 1.0f - m.getScalarProperty(ScalarType::Opacity);
    readNumber(firstValue(scalars, "generic_transparency"), t);
    m.setScalarProperty(ScalarType::Opacity, 1.0f - t);
    if (t < 0.0f || t > 1.0f) {
        std::fprintf(stderr, "Unexpected material transparency %f. Check the opacity calculation in the reader.",
                     static_cast<double>(t));
        m.setScalarProperty(ScalarType::Opacity, 1.0f);
    }
}

void readBooleans(SimpleMaterialImpl& m, const cJSON* booleans) {
    for (const FlagKey& row : kFlagKeys) {
        if (const cJSON* value = cJSON_GetObjectItem(booleans, row.key))
            m.setFlag(row.flag, truth(value) != row.inverted);
    }
}

void readColors(SimpleMaterialImpl& m, const cJSON* colors) {
    // Components that an entry lacks keep what the entries before it gave.
    SimpleMaterial::Color working{0.0f, 0.0f, 0.0f, 1.0f};
    for (const ColorKey& row : kColorKeys) {
        const cJSON* rgba = firstValue(colors, row.key);
        if (rgba == nullptr) continue;
        readNumber(cJSON_GetObjectItem(rgba, "r"), working.r);
        readNumber(cJSON_GetObjectItem(rgba, "g"), working.g);
        readNumber(cJSON_GetObjectItem(rgba, "b"), working.b);
        readNumber(cJSON_GetObjectItem(rgba, "a"), working.a);
        m.setColor(row.slot, working);
    }
}

void readProperties(SimpleMaterialImpl& m, const cJSON* properties) {
    if (const cJSON* scalars = cJSON_GetObjectItem(properties, "scalars")) readScalars(m, scalars);
    if (const cJSON* booleans = cJSON_GetObjectItem(properties, "booleans")) readBooleans(m, booleans);
    if (const cJSON* colors = cJSON_GetObjectItem(properties, "colors")) readColors(m, colors);
    SimpleMaterial::Color diffuse = m.getColor(SimpleMaterial::ColorType::Diffuse);
    if (diffuse.a != 1.0f && m.getScalarProperty(ScalarType::Opacity) == 1.0f) {
        m.setScalarProperty(ScalarType::Opacity, diffuse.a);
        diffuse.a = 1.0f;
        m.setColor(SimpleMaterial::ColorType::Diffuse, diffuse);
    }
}

void readTextureAsset(SimpleMaterialImpl& m, TextureType slot, const cJSON* asset) {
    const cJSON* properties = cJSON_GetObjectItem(asset, "properties");
    if (properties == nullptr) return;
    const cJSON* scalars = cJSON_GetObjectItem(properties, "scalars");
    SimpleMaterial::TexMat33 t;
    readNumber(firstValue(scalars, "texture_UScale"), t.uScale);
    readNumber(firstValue(scalars, "texture_VScale"), t.vScale);
    readNumber(firstValue(scalars, "texture_UOffset"), t.uOffset);
    readNumber(firstValue(scalars, "texture_VOffset"), t.vOffset);
    readNumber(firstValue(scalars, "texture_WAngle"), t.wAngle);
    TextureInfo& texture = m.texture(slot);
    texture.transform = t;
    readNumber(firstValue(scalars, "unifiedbitmap_RGBAmount"), texture.brightness);
    if (const cJSON* uris = cJSON_GetObjectItem(properties, "uris")) {
        const cJSON* file = firstValue(uris, "unifiedbitmap_Bitmap");
        texture.file = cJSON_IsString(file) ? file->valuestring : "";
    }
    if (const cJSON* booleans = cJSON_GetObjectItem(properties, "booleans")) {
        const cJSON* u = cJSON_GetObjectItem(booleans, "texture_URepeat");
        const cJSON* v = cJSON_GetObjectItem(booleans, "texture_VRepeat");
        texture.sampler = {u == nullptr || truth(u), v == nullptr || truth(v)};
        if (const cJSON* invert = cJSON_GetObjectItem(booleans, "unifiedbitmap_Invert")) texture.invert = truth(invert);
    }
    const cJSON* channel = cJSON_GetObjectItem(cJSON_GetObjectItem(properties, "integers"), "texture_MapChannel");
    if (channel != nullptr) texture.mapChannel = channel->valueint;
}

TextureType slotOfKey(const char* key) {
    for (const TextureKey& row : kTextureKeys) {
        if (std::strcmp(row.key, key) == 0) return row.slot;
    }
    return TextureType::Diffuse;
}

void readTextures(SimpleMaterialImpl& m, const cJSON* textures, const cJSON* materials) {
    for (const cJSON* member = textures->child; member != nullptr; member = member->next) {
        const cJSON* connection = cJSON_GetArrayItem(cJSON_GetObjectItem(member, "connections"), 0);
        if (!cJSON_IsString(connection)) continue;
        const cJSON* asset = cJSON_GetObjectItem(materials, connection->valuestring);
        if (asset != nullptr) readTextureAsset(m, slotOfKey(member->string), asset);
    }
}

void readMaterial(SimpleMaterialImpl& m, const cJSON* material, const cJSON* materials) {
    const cJSON* type = cJSON_GetObjectItem(material, "quorlinType");
    if (cJSON_IsString(type)) m.setQuorlinType(type->valuestring);
    if (truth(cJSON_GetObjectItem(material, "transparent"))) m.setFlag(SimpleMaterial::FlagType::Transparent, true);
    if (const cJSON* properties = cJSON_GetObjectItem(material, "properties")) readProperties(m, properties);
    if (const cJSON* textures = cJSON_GetObjectItem(material, "textures")) readTextures(m, textures, materials);
}

}  // namespace

bool SimpleMaterialImpl::parseJSON(const char* json, const char* name) {
    const core::ScopedCNumericLocale cLocale;
    const core::json::Json root = core::json::parseLeading(json, json != nullptr ? std::strlen(json) : 0);
    const cJSON* materials = cJSON_GetObjectItem(root.get(), "materials");
    if (materials == nullptr) return false;
    setName(name);
    if (!cJSON_IsObject(materials)) return true;
    int counted = 0;
    for (const cJSON* member = materials->child; member != nullptr; member = member->next) {
        const cJSON* definition = cJSON_GetObjectItem(member, "definition");
        // A member without a string definition is refused like one of an unknown definition.
        if (!cJSON_IsString(definition)) return false;
        if (std::strcmp(definition->valuestring, kPhongDefinition) == 0) {
            setProperty(PropertyType::Definition, kPhongDefinition);
            readMaterial(*this, member, materials);
            ++counted;
        } else if (std::strcmp(definition->valuestring, kBitmapDefinition) != 0) {
            return false;
        }
        if (counted > 1) {
            std::fprintf(stderr,
                         "Expected only one material definition inside the inner materials collection, found more.\n");
        }
    }
    return true;
}

}  // namespace quellmar::stratolattice::package
