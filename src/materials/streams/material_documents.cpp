/*
 * Builds the JSON documents that the material writer stores at close. Each build starts from the
 * same skeleton, fills "materials" from the texts kept in memory and prints the result into
 * lastDocument. The Materials document holds assets in converted form where conversion succeeds,
 * the Quorlin document holds them as assets, and the Standard document holds the separate standard
 * texts. As lastDocument is shared, each text has to be written out before the next build replaces
 * it. buildMaterialsDocument comes first, because it also rewrites texture paths and sets the
 * transparency map that writeStandardMaterials then updates.
 */
#include "materials/streams/material_documents.h"

#include <stratolattice/materials/simple_material.h>

#include "materials/conversion/material_conversion.h"
#include "materials/streams/material_writer_stream_impl.h"
#include "materials/streams/texture_paths.h"
#include "package/container/package_impl.h"

#include <cstring>
#include <optional>

namespace quellmar::stratolattice::package {

using core::UTF8String;
using core::json::Json;
using Impl = MaterialWriterStream::MaterialWriterStreamImpl;

namespace {

// The first member named exactly `name` that passes `test`; null when there is none.
const cJSON* member(const cJSON* object, const char* name, cJSON_bool (*test)(const cJSON*)) {
    // A null object ends here too, so lookups can be nested without a check at each level.
    if (!cJSON_IsObject(object)) return nullptr;
    for (const cJSON* m = object->child; m != nullptr; m = m->next) {
        // A member with the right name but the wrong type is passed over: after a numeric "tag", a
        // later string "tag" is still found.
        if (UTF8String(m->string) == name && test(m)) return m;
    }
    return nullptr;
}

}  // namespace

// `tag` is left untouched whenever the result is false.
bool isQuorlinMaterialJson(const cJSON* material, UTF8String& tag) {
    const cJSON* inner = member(member(material, "materials", cJSON_IsObject), "0", cJSON_IsObject);
    const cJSON* definition = member(inner, "definition", cJSON_IsString);
    const cJSON* tagItem = member(inner, "tag", cJSON_IsString);
    if (definition == nullptr || tagItem == nullptr) return false;
    if (std::strcmp(definition->valuestring, SimpleMaterial::MaterialName()) == 0) return false;
    tag = tagItem->valuestring;
    return true;
}

Json Impl::startDocument(const char* title) {
    Json root = core::json::newObject();
    cJSON_AddStringToObject(root.get(), "name", title);
    cJSON_AddStringToObject(root.get(), "version", kDocumentVersion);
    cJSON* scene = cJSON_AddObjectToObject(root.get(), "scene");
    cJSON_AddNumberToObject(scene, "SceneUnit", getSceneUnit());
    cJSON_AddNumberToObject(scene, "YIsUp", getYIsUp());
    cJSON_AddObjectToObject(root.get(), "materials");
    return root;
}

void Impl::attachDecals(cJSON* material, const UTF8String& materialId) const {
    const auto found = decals.find(materialId);
    if (found == decals.end() || !cJSON_IsObject(material)) return;
    cJSON* list = cJSON_CreateArray();
    for (const UTF8String& decal : found->second) {
        // The decals are parsed afresh on each call, since the tree takes ownership of every item
        // and each document needs its own.
        if (Json item = parseText(decal)) cJSON_AddItemToArray(list, item.release());
    }
    cJSON_AddItemToObject(material, "decals", list);
}

namespace {

// The SimplePhong form of a material asset; the asset as given when its schema has no converter.
Json convertAsset(Json asset, const UTF8String& text, const UTF8String& tag,
                  KTV::HVX::CommonTranslationOptions& options) {
    const char* converted = KTV::HVX::convertMaterialAssetToSimplePhong(options, text, tag);
    Json phong = converted != nullptr ? core::json::parse(converted, std::strlen(converted)) : nullptr;
    // No converted text, or one that does not parse, falls back to the asset, so the material
    // keeps its place in the document.
    return phong != nullptr ? std::move(phong) : std::move(asset);
}

}  // namespace

bool Impl::buildMaterialsDocument(KTV::HVX::CommonTranslationOptions& options) {
    Json document = startDocument(kMaterialsDocument.title);
    cJSON* materials = cJSON_GetObjectItemCaseSensitive(document.get(), "materials");
    // Without a rewriter the stored texts stay exactly as they were handed in.
    const std::optional<TexturePathRewriter> rewriter =
        absolutePathsSeen ? std::optional<TexturePathRewriter>(package->manifest) : std::nullopt;
    bool anyAsset = false;
    for (size_t i = 0; i < materialIds.size(); ++i) {
        // Changes the stored text itself, so writeQuorlinMaterials later picks up the same
        // rewritten paths.
        if (rewriter) rewriter->apply(materialJsons[i]);
        Json tree = parseText(materialJsons[i]);
        if (!tree) continue;  // every text was JSON when written, and stays JSON when rewritten
        UTF8String tag;
        const bool asset = isQuorlinMaterialJson(tree.get(), tag);
        anyAsset = anyAsset || asset;
        if (asset) {
            // An asset's decals go only into the Quorlin document, which is written whenever this
            // function returns true.
            tree = convertAsset(std::move(tree), materialJsons[i], tag, options);  // without decals
        } else {
            attachDecals(tree.get(), materialIds[i]);
        }
        // cJSON appends without looking for an equal key, so an id written twice yields two
        // members, and the reader lists both.
        cJSON_AddItemToObject(materials, materialIds[i], tree.release());
    }
    // Runs on the finished tree, so that converted assets are seen in their converted form.
    createTransparencyMap(*document);
    lastDocument = core::json::print(document.get(), true);
    return anyAsset;
}

bool Impl::writeOtherDocument(const MaterialDocumentNames& names, const char* type) {
    DirectArchiveWriter writer(type, package);
    if (!writer.open(embed ? names.entry : names.sideFile, embed)) return false;
    const bool written = writer.getStream()->writeExact(lastDocument.value(), lastDocument.bytes());
    // close comes first in the condition so that it runs even after a failed write.
    return writer.close() && written;
}

// Every material as the host gave it, with its decals. The transparency map keeps what the Materials
// document gave: there a converted asset stands in its SimplePhong form, whose transparency the asset
// itself does not state.
bool Impl::writeQuorlinMaterials() {
    if (state == Closed) return false;
    Json document = startDocument(kQuorlinDocument.title);
    cJSON* materials = cJSON_GetObjectItemCaseSensitive(document.get(), "materials");
    // Same order and same skipping as in buildMaterialsDocument, because the reader uses one index
    // for both documents.
    for (size_t i = 0; i < materialIds.size(); ++i) {
        Json tree = parseText(materialJsons[i]);
        if (!tree) continue;
        attachDecals(tree.get(), materialIds[i]);
        cJSON_AddItemToObject(materials, materialIds[i], tree.release());
    }
    lastDocument = core::json::print(document.get(), true);
    return writeOtherDocument(kQuorlinDocument, kMaterialsAssetType);
}

bool Impl::writeStandardMaterials() {
    if (state == Closed || standardMaterials.empty()) return false;
    Json document = startDocument(kStandardDocument.title);
    cJSON* materials = cJSON_GetObjectItemCaseSensitive(document.get(), "materials");
    // The map yields ids in sorted order, not in the order of writing; the reader finds these
    // entries by id, so the order does not matter.
    for (const auto& [id, text] : standardMaterials) {
        if (Json tree = parseText(text)) cJSON_AddItemToObject(materials, id, tree.release());
    }
    // Adjusts the entries that createTransparencyMap made, so it must run after
    // buildMaterialsDocument.
    updateTransparencyMap(*document);
    lastDocument = core::json::print(document.get(), true);
    return writeOtherDocument(kStandardDocument, kStandardAssetType);
}

}  // namespace quellmar::stratolattice::package
