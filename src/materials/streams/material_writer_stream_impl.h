#pragma once

#include <stratolattice/materials/material_writer_stream.h>

#include "materials/streams/material_documents.h"
#include "package/container/direct_archive_writer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace KTV::HVX {
class CommonTranslationOptions;
}

namespace quellmar::stratolattice::package {

/// The material writer's state. Everything but the texture files stays in memory until close.
class MaterialWriterStream::MaterialWriterStreamImpl final : public DirectArchiveWriter {
public:
    explicit MaterialWriterStreamImpl(PackageImpl* package);
    /// Closes first when still open.
    ~MaterialWriterStreamImpl() override;

    bool openDocument(bool embedIt);
    using DirectArchiveWriter::close;
    bool close() override;

    bool writeSingleMaterial(const core::UTF8String& materialJson, const core::UTF8String& materialId);
    bool writeStandardMaterial(const core::UTF8String& standardJson, SimpleMaterial& material,
                               const core::UTF8String& materialId);
    bool addDecal(const core::UTF8String& materialId, const core::UTF8String& decalJson);
    bool addTexture(const core::UTF8String& sourcePath, const core::UTF8String& uri);

    /// The metadata's distance unit as a units-library unit id; metre, with an error, when unknown.
    u32 getSceneUnit();
    /// 2 when the metadata's up vector is +Y, else 0.
    i32 getYIsUp();

    // Documents (material_documents.cpp). Each build prints its document into `lastDocument`.
    /// Builds the Materials document; true when a material was a material asset.
    bool buildMaterialsDocument(KTV::HVX::CommonTranslationOptions& options);
    bool writeQuorlinMaterials();
    bool writeStandardMaterials();
    /// Sets every material's entry from its inner material's "transparent" (transparency_map.cpp).
    void createTransparencyMap(const cJSON& document);
    /// Raises an entry to true when the standard material's own "transparent" is true.
    void updateTransparencyMap(const cJSON& document);

    core::UTF8String lastDocument;
    std::map<std::string, bool> transparencyMap;
    std::vector<core::UTF8String> materialIds;
    std::vector<core::UTF8String> materialJsons;
    std::map<core::UTF8String, std::vector<core::UTF8String>> decals;
    std::set<std::string> copiedTextureSources;
    std::map<core::UTF8String, core::UTF8String> standardMaterials;
    bool absolutePathsSeen = false;

private:
    /// Logs a warning from this writer; false.
    bool refuse(const char* message);
    /// Starts a document with its "name", "version" and "scene"; "materials" is its last member.
    core::json::Json startDocument(const char* title);
    /// The decals of `materialId`, parsed, as the material's last member "decals"; nothing without decals.
    void attachDecals(cJSON* material, const core::UTF8String& materialId) const;
    /// Writes `lastDocument` as one more document through an archive writer of its own.
    bool writeOtherDocument(const MaterialDocumentNames& names, const char* assetType);
};

}  // namespace quellmar::stratolattice::package
