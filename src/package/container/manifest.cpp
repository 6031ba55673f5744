/*
 * Keeps the assets and type sets of a package and answers lookups by position, id and type. Assets
 * live in one vector in the order they were added, and two maps hold positions in it. Type sets
 * are stored under their id, and a second map leads from their normalised content back to that id,
 * so equal sets share one. Additions have to go through the methods here, because they keep the
 * vector and the maps in step.
 */
#include "package/container/manifest.h"

#include <algorithm>
#include <string_view>

namespace quellmar::stratolattice::package {

namespace {

// One row gives an entry type and the highest version of it that is accepted. The views point to
// string literals, so they stay valid for the whole run.
struct SupportedVersion {
    std::string_view entryType;
    u32 highest;
};

// The entry types whose readers stop at a version; a manifest that lists a newer one is refused.
constexpr SupportedVersion kSupportedVersions[] = {
    {"Quellmar.Stratolattice.OpenCTM", 1},         {"Quellmar.Stratolattice.Lines", 3},
    {"Quellmar.Stratolattice.Points", 1},          {"Quellmar.Stratolattice.FragmentData", 5},
    {"Quellmar.Stratolattice.InstanceTree", 5},    {"Quellmar.Stratolattice.CameraDefinition", 2},
    {"Quellmar.Stratolattice.LightDefinition", 1}, {"Quellmar.Stratolattice.InstanceData", 2},
};

}  // namespace

bool Manifest::addAssetEntry(const AssetEntry& entry) {
    const std::string& id = entry.getID().string();
    // The first asset with an id wins. A second one is dropped without notice, and the caller
    // still gets true.
    if (assetsById_.count(id) != 0) return true;
    assets_.push_back(entry);
    // The maps hold positions and not pointers, since a growing vector moves its elements.
    // Positions stay right because assets are appended and are removed only all together.
    assetsById_.emplace(id, assets_.size() - 1);
    assetsByType_[entry.getType().string()].push_back(assets_.size() - 1);
    return true;
}

Manifest::Content Manifest::contentOf(const TypeSet& typeSet) {
    // Works on a copy, so the type set keeps its own order. The entries B, A, B become A, B.
    Content content = typeSet.entries();
    std::sort(content.begin(), content.end());
    // std::unique drops only neighbouring repeats, so the sorting has to come first.
    content.erase(std::unique(content.begin(), content.end()), content.end());
    return content;
}

void Manifest::registerTypeSet(const core::UTF8String& id, const TypeSet& typeSet) {
    // The set is stored here as it was given, repeats included; only the key of the second map is
    // normalised. An emplace on a key that is present keeps the old value.
    typeSets_.emplace(id, typeSet);
    typeSetIds_.emplace(contentOf(typeSet), id);
}

bool Manifest::addTypeSet(const TypeSet& typeSet, core::UTF8String& id) {
    if (typeSet.getTypeSetEntryCount() == 0) return false;
    Content content = contentOf(typeSet);
    const auto found = typeSetIds_.find(content);
    if (found != typeSetIds_.end()) {
        id = found->second;
        return true;
    }
    // The id is the number of different contents known so far. If three sets have been added by
    // this method to an empty manifest, the next new one gets "3".
    id = core::UTF8String(std::to_string(typeSetIds_.size()));
    registerTypeSet(id, typeSet);
    return true;
}

u64 Manifest::getAssetCount(const char* type) const {
    // A null type is looked up as an empty string, because building a std::string from null is
    // undefined.
    const auto found = assetsByType_.find(type != nullptr ? type : "");
    return found == assetsByType_.end() ? 0 : found->second.size();
}

bool Manifest::getAssetEntry(u32 index, AssetEntry& out) const {
    if (index >= assets_.size()) return false;
    // On false `out` keeps its old value, here as in the other lookups.
    out = assets_[index];
    return true;
}

const AssetEntry* Manifest::findAsset(const char* id) const {
    const auto found = assetsById_.find(id != nullptr ? id : "");
    return found == assetsById_.end() ? nullptr : &assets_[found->second];
}

bool Manifest::getAssetEntry(const char* id, AssetEntry& out) const {
    const AssetEntry* asset = findAsset(id);
    if (asset == nullptr) return false;
    out = *asset;
    return true;
}

bool Manifest::getAssetEntry(const char* type, u32 index, AssetEntry& out) const {
    const auto found = assetsByType_.find(type != nullptr ? type : "");
    if (found == assetsByType_.end() || index >= found->second.size()) return false;
    // The index counts within one type. With assets of types A, B, A, the list for A holds
    // positions 0 and 2, so index 1 gives the third asset.
    out = assets_[found->second[index]];
    return true;
}

bool Manifest::getTypeSet(const char* id, TypeSet& out) const {
    const auto found = typeSets_.find(core::UTF8String(id));
    if (found == typeSets_.end()) return false;
    out = found->second;
    return true;
}

void Manifest::setQuellmarID(const core::UTF8String& system, const core::UTF8String& type, const core::UTF8String& id,
                             const core::UTF8String& version) {
    sourceSystem_ = system;
    sourceType_ = type;
    sourceId_ = id;
    sourceVersion_ = version;
}

void Manifest::clear() {
    jsonText_.clear();
    // clear() alone would keep the string's capacity, so shrink_to_fit asks for the memory of the
    // JSON text to be given back.
    jsonText_.shrink_to_fit();
    // The vector and both position maps must be emptied together, or a lookup would use positions
    // that no longer exist.
    assets_.clear();
    assetsById_.clear();
    assetsByType_.clear();
    typeSets_.clear();
    typeSetIds_.clear();
}

bool Manifest::getSupportedVersion(const TypeSetEntry& entry, u32& out) {
    for (const SupportedVersion& row : kSupportedVersions) {
        if (row.entryType == entry.getType().view()) {
            out = row.highest;
            return true;
        }
    }
    // A type without a row is no error. `out` stays untouched and the caller applies no limit.
    return false;
}

bool Manifest::checkTypeSetVersions() const {
    for (const auto& [id, typeSet] : typeSets_) {
        for (const TypeSetEntry& entry : typeSet.entries()) {
            u32 highest = 0;
            // An InstanceTree entry passes in version 5 and makes the check fail in version 6.
            // Types without a row pass in any version.
            if (getSupportedVersion(entry, highest) && entry.getVersion() > static_cast<i64>(highest)) return false;
        }
    }
    return true;
}

}  // namespace quellmar::stratolattice::package
