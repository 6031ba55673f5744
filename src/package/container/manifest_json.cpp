// The text form of the manifest: "manifest.json" as written and as read.
#include "core/json.h"
#include "package/container/manifest.h"

#include <cmath>
#include <cstring>

namespace quellmar::stratolattice::package {

namespace {

using core::json::Json;
using core::json::member;

// The highest manifest version that parse accepts, and the one that toJSON writes.
constexpr int kManifestVersion = 2;

// Gives null for a missing member as well as for one that is not a string, so callers test one
// thing. The characters belong to the cJSON tree and go when it is freed.
const char* text(const cJSON* item) {
    return cJSON_IsString(item) ? item->valuestring : nullptr;
}

u64 sizeOf(const cJSON* item) {
    const double value = cJSON_IsNumber(item) ? item->valuedouble : 0.0;
    // Written as a negated test so that NaN gives 0 too, along with zero and negative numbers.
    if (!(value > 0.0)) return 0;
    // Converting a double of 2^64 or more to u64 is undefined, so such a value is clamped first:
    // 1e30 gives the largest u64, while 12.7 goes on to the cast and gives 12.
    if (value >= 18446744073709551616.0) return ~u64{0};
    return static_cast<u64>(value);
}

// The object comes back attached to nothing; toJSON adds it to an array, and from then on the root
// frees it.
cJSON* assetObject(const AssetEntry& asset) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "id", asset.getID());
    cJSON_AddStringToObject(object, "type", asset.getType());
    // The member is left out when there is no type set, and readAsset turns its absence back into
    // an empty id.
    if (!asset.getLinkedTypeSetID().isEmpty()) cJSON_AddStringToObject(object, "typeset", asset.getLinkedTypeSetID());
    cJSON_AddStringToObject(object, "URI", asset.getURI());
    // JSON numbers are doubles here, so a size is exact only up to 2^53: 9007199254740993 becomes
    // 9007199254740992 in the cast.
    cJSON_AddNumberToObject(object, "size", static_cast<double>(asset.size()));
    cJSON_AddNumberToObject(object, "usize", static_cast<double>(asset.getUncompressedSize()));
    return object;
}

cJSON* typeSetObject(const core::UTF8String& id, const TypeSet& typeSet) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "id", id);
    cJSON* types = cJSON_AddArrayToObject(object, "types");
    for (const TypeSetEntry& entry : typeSet.entries()) {
        cJSON* row = cJSON_CreateObject();
        cJSON_AddStringToObject(row, "class", entry.getClass());
        cJSON_AddStringToObject(row, "type", entry.getType());
        cJSON_AddNumberToObject(row, "version", entry.getVersion());
        cJSON_AddItemToArray(types, row);
    }
    return object;
}

// One asset object; false when a required member is missing.
bool readAsset(const cJSON* object, AssetEntry& out) {
    const cJSON* size = member(object, "size");
    const char* type = text(member(object, "type"));
    const char* id = text(member(object, "id"));
    const char* uri = text(member(object, "URI"));
    // "usize" and "typeset" are not required: a missing "usize" is read as 0. A negative "size" is
    // still a number, so it passes and also becomes 0.
    if (!cJSON_IsNumber(size) || type == nullptr || id == nullptr || uri == nullptr) return false;
    const char* typeSet = text(member(object, "typeset"));
    out = AssetEntry(uri, id, type, sizeOf(size), sizeOf(member(object, "usize")), typeSet != nullptr ? typeSet : "");
    return true;
}

// A missing "types" array gives an empty set and true. One bad row fails the whole set, and the
// rows before it stay in `out`, so the caller must drop it on false.
bool readTypeSet(const cJSON* object, core::UTF8String& id, TypeSet& out) {
    const char* idText = text(member(object, "id"));
    if (idText == nullptr) return false;
    id = idText;
    const cJSON* types = member(object, "types");
    const cJSON* row = cJSON_IsArray(types) ? types->child : nullptr;
    for (; row != nullptr; row = row->next) {
        const cJSON* version = member(row, "version");
        const char* type = text(member(row, "type"));
        const char* entryClass = text(member(row, "class"));
        if (!cJSON_IsNumber(version) || type == nullptr || entryClass == nullptr) return false;
        out.addTypeSetEntry(TypeSetEntry(entryClass, type, version->valueint));
    }
    return true;
}

}  // namespace

// The returned pointer leads into `jsonText_`: it holds until the next call replaces that text or
// the manifest is destroyed.
const char* Manifest::toJSON() {
    Json root = core::json::newObject();
    cJSON_AddStringToObject(root.get(), "name", "QZR Manifest");
    cJSON_AddStringToObject(root.get(), "toolkitversion", kToolkitVersion);
    cJSON_AddNumberToObject(root.get(), "manifestversion", kManifestVersion);
    cJSON* source = cJSON_AddObjectToObject(root.get(), "qlmrID");
    cJSON_AddStringToObject(source, "sourceSystem", sourceSystem_);
    cJSON_AddStringToObject(source, "type", sourceType_);
    cJSON_AddStringToObject(source, "id", sourceId_);
    cJSON_AddStringToObject(source, "version", sourceVersion_);
    cJSON* assets = cJSON_AddArrayToObject(root.get(), "assets");
    for (const AssetEntry& asset : assets_) cJSON_AddItemToArray(assets, assetObject(asset));
    cJSON* typeSets = cJSON_AddArrayToObject(root.get(), "typesets");
    for (const auto& [id, typeSet] : typeSets_) cJSON_AddItemToArray(typeSets, typeSetObject(id, typeSet));
    jsonText_ = core::json::print(root.get(), true);
    return jsonText_.c_str();
}

bool Manifest::parse(const char* text) {
    // A null text is passed on with length 0, so that the other overload still clears the manifest
    // before it refuses.
    return parse(text, text != nullptr ? std::strlen(text) : 0);
}

// Clearing comes before every check, so a failed parse does not keep the former content. Entries
// read before the failure do remain, so the manifest is usable only after true. A parameter named
// `text` would hide the helper that is called below.
bool Manifest::parse(const char* textBytes, u64 length) {
    clear();
    if (textBytes == nullptr) return false;
    const Json root = core::json::parse(textBytes, length);
    if (!cJSON_IsObject(root.get())) return false;
    const cJSON* version = member(root.get(), "manifestversion");
    // A manifest without a version number counts as version 1. With the limit at 2, versions 1 and
    // 2 are read and 3 is refused.
    manifestVersion_ = cJSON_IsNumber(version) ? version->valueint : 1;
    if (manifestVersion_ > kManifestVersion) return false;
    const char* toolkit = text(member(root.get(), "toolkitversion"));
    if (toolkit == nullptr) return false;
    toolkitVersion_ = toolkit;
    const cJSON* assets = member(root.get(), "assets");
    // A missing "assets" member, or one that is not an array, is read as an empty list and is no
    // failure.
    for (const cJSON* item = cJSON_IsArray(assets) ? assets->child : nullptr; item != nullptr; item = item->next) {
        AssetEntry asset;
        if (!readAsset(item, asset)) return false;
        addAssetEntry(asset);
    }
    const cJSON* typeSets = member(root.get(), "typesets");
    for (const cJSON* item = cJSON_IsArray(typeSets) ? typeSets->child : nullptr; item != nullptr; item = item->next) {
        core::UTF8String id;
        TypeSet typeSet;
        if (!readTypeSet(item, id, typeSet)) return false;
        // The first type set with an id wins. A later duplicate is skipped, but it must still be
        // well formed, since it is read before this test.
        if (typeSets_.count(id) == 0) registerTypeSet(id, typeSet);
    }
    return checkTypeSetVersions();
}

}  // namespace quellmar::stratolattice::package
