/*
 * Reads SimplePhong JSON text into a SimpleMaterialImpl. parseJSON walks the members of
 * "materials", and readMaterial applies the Phong entry: type, transparency flag, properties, then
 * textures. A texture names its bitmap entry by a connection, which is looked up in the same
 * "materials" object. Values that are absent mostly leave the material as it was, so the helpers
 * write to it only for what they find. The cJSON nodes belong to the parsed root, and the material
 * copies the strings it takes from them.
 */
#include "materials/phong_keys.h"
#include "materials/simple_material_impl.h"

#include "core/json.h"
#include "core/numeric_locale.h"

#include <cstdio>
#include <cstring>

namespace quellmar::stratolattice::package {

namespace {

using core::json::member;
using core::json::toFloat;
using ScalarType = SimpleMaterial::ScalarType;
using TextureType = SimpleMaterial::TextureType;

// The first element of a member's "values", or null.
const cJSON* firstValue(const cJSON* group, const char* key) {
    // Values sit in the form {"key": {"values": [x]}}; an absent entry or an empty array gives
    // null.
    const cJSON* entry = member(group, key);
    return entry != nullptr ? cJSON_GetArrayItem(member(entry, "values"), 0) : nullptr;
}

// JSON true, or a number whose integer part is not 0.
bool truth(const cJSON* item) {
    return cJSON_IsTrue(item) || (cJSON_IsNumber(item) && item->valueint != 0);
}

void readNumber(const cJSON* item, float& out) {
    // A missing item leaves out as it was, so callers put the default or the current value there
    // first.
    if (item != nullptr) out = toFloat(item->valuedouble);
}

void readScalars(SimpleMaterialImpl& m, const cJSON* scalars) {
    for (const ScalarKey& row : kScalarKeys) {
        if (const cJSON* value = firstValue(scalars, row.key))
            m.setScalarProperty(row.slot, toFloat(value->valuedouble));
    }
    // Starts from the current opacity, so an absent generic_transparency leaves it in effect
    // unchanged. A transparency of 0.25 gives an opacity of 0.75.
    float t = 1.0f - m.getScalarProperty(ScalarType::Opacity);
    readNumber(firstValue(scalars, "generic_transparency"), t);
    m.setScalarProperty(ScalarType::Opacity, 1.0f - t);
    // A value outside 0 to 1, such as 1.3, is reported and the material becomes fully opaque;
    // reading goes on.
    if (t < 0.0f || t > 1.0f) {
        std::fprintf(stderr, "Unexpected material transparency %f. Check the opacity calculation in the reader.",
                     static_cast<double>(t));
        m.setScalarProperty(ScalarType::Opacity, 1.0f);
    }
}

void readBooleans(SimpleMaterialImpl& m, const cJSON* booleans) {
    for (const FlagKey& row : kFlagKeys) {
        // The comparison flips the value for inverted rows: generic_backface_cull true gives true
        // != true, so TwoSided is cleared. An absent member leaves its flag alone.
        if (const cJSON* value = member(booleans, row.key)) m.setFlag(row.flag, truth(value) != row.inverted);
    }
}

void readColors(SimpleMaterialImpl& m, const cJSON* colors) {
    // Components that an entry lacks keep what the entries before it gave.
    SimpleMaterial::Color working{0.0f, 0.0f, 0.0f, 1.0f};
    // With a diffuse of 0.2, 0.4, 0.6 and a specular entry that has only r = 1, the specular
    // colour becomes 1, 0.4, 0.6. A row without a value is skipped and does not change the working
    // colour.
    for (const ColorKey& row : kColorKeys) {
        const cJSON* rgba = firstValue(colors, row.key);
        if (rgba == nullptr) continue;
        readNumber(member(rgba, "r"), working.r);
        readNumber(member(rgba, "g"), working.g);
        readNumber(member(rgba, "b"), working.b);
        readNumber(member(rgba, "a"), working.a);
        m.setColor(row.slot, working);
    }
}

void readProperties(SimpleMaterialImpl& m, const cJSON* properties) {
    // Scalars are read before the alpha check below, which needs the opacity that
    // generic_transparency gives.
    if (const cJSON* scalars = member(properties, "scalars")) readScalars(m, scalars);
    if (const cJSON* booleans = member(properties, "booleans")) readBooleans(m, booleans);
    if (const cJSON* colors = member(properties, "colors")) readColors(m, colors);
    SimpleMaterial::Color diffuse = m.getColor(SimpleMaterial::ColorType::Diffuse);
    // A diffuse alpha serves as the opacity when nothing else lowered it: alpha 0.4 with opacity 1
    // becomes opacity 0.4 and alpha 1. With an opacity of 0.75 both values stay, so the explicit
    // transparency wins.
    if (diffuse.a != 1.0f && m.getScalarProperty(ScalarType::Opacity) == 1.0f) {
        m.setScalarProperty(ScalarType::Opacity, diffuse.a);
        diffuse.a = 1.0f;
        m.setColor(SimpleMaterial::ColorType::Diffuse, diffuse);
    }
}

void readTextureAsset(SimpleMaterialImpl& m, TextureType slot, const cJSON* asset) {
    const cJSON* properties = member(asset, "properties");
    // Returns before m.texture(slot) is called, so an asset without properties does not create a
    // slot.
    if (properties == nullptr) return;
    const cJSON* scalars = member(properties, "scalars");
    // Starts from a default transform, so the slot's earlier one is replaced as a whole.
    // Brightness, in contrast, keeps its earlier value when the asset has none.
    SimpleMaterial::TexMat33 t;
    readNumber(firstValue(scalars, "texture_UScale"), t.uScale);
    readNumber(firstValue(scalars, "texture_VScale"), t.vScale);
    readNumber(firstValue(scalars, "texture_UOffset"), t.uOffset);
    readNumber(firstValue(scalars, "texture_VOffset"), t.vOffset);
    readNumber(firstValue(scalars, "texture_WAngle"), t.wAngle);
    TextureInfo& texture = m.texture(slot);
    texture.transform = t;
    readNumber(firstValue(scalars, "unifiedbitmap_RGBAmount"), texture.brightness);
    if (const cJSON* uris = member(properties, "uris")) {
        const cJSON* file = firstValue(uris, "unifiedbitmap_Bitmap");
        // Once a "uris" group exists, a missing or non-string bitmap clears the file name; without
        // the group the name stays.
        texture.file = cJSON_IsString(file) ? file->valuestring : "";
    }
    if (const cJSON* booleans = member(properties, "booleans")) {
        const cJSON* u = member(booleans, "texture_URepeat");
        const cJSON* v = member(booleans, "texture_VRepeat");
        // Repeat defaults to true for an absent member, but the sampler is left alone when the
        // whole "booleans" group is absent.
        texture.sampler = {u == nullptr || truth(u), v == nullptr || truth(v)};
        if (const cJSON* invert = member(booleans, "unifiedbitmap_Invert")) texture.invert = truth(invert);
    }
    const cJSON* channel = member(member(properties, "integers"), "texture_MapChannel");
    if (channel != nullptr) texture.mapChannel = channel->valueint;
}

TextureType slotOfKey(const char* key) {
    for (const TextureKey& row : kTextureKeys) {
        if (std::strcmp(row.key, key) == 0) return row.slot;
    }
    // An unknown key lands in the diffuse slot, where it and a real diffuse texture overwrite each
    // other in document order.
    return TextureType::Diffuse;
}

void readTextures(SimpleMaterialImpl& m, const cJSON* textures, const cJSON* materials) {
    for (const cJSON* entry = textures->child; entry != nullptr; entry = entry->next) {
        // The first connection alone is used; a texture without one, or with a name not found in
        // materials, is skipped.
        const cJSON* connection = cJSON_GetArrayItem(member(entry, "connections"), 0);
        if (!cJSON_IsString(connection)) continue;
        const cJSON* asset = member(materials, connection->valuestring);
        if (asset != nullptr) readTextureAsset(m, slotOfKey(entry->string), asset);
    }
}

void readMaterial(SimpleMaterialImpl& m, const cJSON* material, const cJSON* materials) {
    const cJSON* type = member(material, "quorlinType");
    if (cJSON_IsString(type)) m.setQuorlinType(type->valuestring);
    // Can set the flag but does not clear it: a false or absent member leaves an earlier value in
    // place.
    if (truth(member(material, "transparent"))) m.setFlag(SimpleMaterial::FlagType::Transparent, true);
    if (const cJSON* properties = member(material, "properties")) readProperties(m, properties);
    if (const cJSON* textures = member(material, "textures")) readTextures(m, textures, materials);
}

}  // namespace

bool SimpleMaterialImpl::parseJSON(const char* json, const char* name) {
    // Has to be alive before the text is parsed, so that numbers are read with "." whatever locale
    // the thread uses.
    const core::ScopedCNumericLocale cLocale;
    const core::json::Json root = core::json::parseLeading(json, json != nullptr ? std::strlen(json) : 0);
    const cJSON* materials = member(root.get(), "materials");
    if (materials == nullptr) return false;
    // Set after the check above, so text without "materials" leaves the old name in place.
    setName(name);
    // A "materials" member that is not an object counts as success, with nothing but the name
    // taken from the call.
    if (!cJSON_IsObject(materials)) return true;
    int counted = 0;
    for (const cJSON* entry = materials->child; entry != nullptr; entry = entry->next) {
        const cJSON* definition = member(entry, "definition");
        // A member without a string definition is refused like one of an unknown definition.
        if (!cJSON_IsString(definition)) return false;
        if (std::strcmp(definition->valuestring, kPhongDefinition) == 0) {
            setProperty(PropertyType::Definition, kPhongDefinition);
            readMaterial(*this, entry, materials);
            ++counted;
        } else if (std::strcmp(definition->valuestring, kBitmapDefinition) != 0) {
            // A bitmap entry passes without being read here, since readTextures fetches it by
            // name. Other definitions end the reading, and what earlier entries set remains.
            return false;
        }
        // More than one material is reported but not refused: the later one is read over the
        // earlier one, so its members win.
        if (counted > 1) {
            std::fprintf(stderr,
                         "Expected only one material definition inside the inner materials collection, found more.\n");
        }
    }
    return true;
}

}  // namespace quellmar::stratolattice::package
