#include <stratolattice/materials/material_writer_stream.h>
#include <stratolattice/materials/simple_material.h>
#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "materials/conversion/translation_options.h"
#include "materials/streams/material_writer_stream_impl.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;
using Impl = MaterialWriterStream::MaterialWriterStreamImpl;

Impl::MaterialWriterStreamImpl(PackageImpl* package) : DirectArchiveWriter(kMaterialsAssetType, package) {
    package->transparencyMap = &transparencyMap;
    package->materialIds = &materialIds;
}

Impl::~MaterialWriterStreamImpl() {
    core::destructorStep([this] { Impl::close(); });
    if (package->transparencyMap == &transparencyMap) package->transparencyMap = nullptr;
    if (package->materialIds == &materialIds) package->materialIds = nullptr;
}

bool Impl::refuse(const char* message) {
    package->logWarning(logsource::MaterialWriterStream + message);
    return false;
}

bool Impl::openDocument(bool embedIt) {
    return DirectArchiveWriter::open(embedIt ? kMaterialsDocument.entry : kMaterialsDocument.sideFile, embedIt);
}

bool Impl::writeSingleMaterial(const UTF8String& materialJson, const UTF8String& materialId) {
    if (state == Closed) return refuse(": Stream is closed, could not writeSingleMaterial.");
    // A text that is no JSON would be missing from the documents and shift every later material's index.
    if (!parseText(materialJson)) return refuse(": Material is not valid JSON, could not writeSingleMaterial.");
    // The ids and the texts stay of one length: a text that finds no room takes its id back out.
    materialIds.push_back(materialId);
    try {
        materialJsons.push_back(materialJson);
    } catch (...) {
        materialIds.pop_back();
        throw;
    }
    return true;
}

bool Impl::writeStandardMaterial(const UTF8String& standardJson, SimpleMaterial& material,
                                 const UTF8String& materialId) {
    if (state == Closed) return refuse(": Stream is closed, could not writeStandardMaterial.");
    if (!parseText(standardJson)) {
        return refuse(": Standard material is not valid JSON, could not writeStandardMaterial.");
    }
    if (!writeSingleMaterial(material.toJSON(), materialId)) return false;
    // A standard text that finds no room takes its material back out, so that a second write stores it once.
    try {
        standardMaterials.emplace(materialId, standardJson);
    } catch (...) {
        materialIds.pop_back();
        materialJsons.pop_back();
        throw;
    }
    return true;
}

bool Impl::addDecal(const UTF8String& materialId, const UTF8String& decalJson) {
    if (state == Closed) return refuse(": Stream is closed, could not add a decal.");
    if (!parseText(decalJson)) return refuse(": Decal is not valid JSON, could not add a decal.");
    decals[materialId].push_back(decalJson);
    return true;
}

// Every document is built whole, then written in one write. The Quorlin and Standard documents are listed in
// the manifest before the Materials document, whose entry is written when its own writer closes.
bool Impl::close() {
    if (state == Closed) return true;
    KTV::HVX::CommonTranslationOptions options;
    options.targetUnit = getSceneUnit();
    bool anyAsset = false;
    if (!materialIds.empty()) {
        anyAsset = buildMaterialsDocument(options);
    }
    bool ok = stream->writeExact(lastDocument.value(), lastDocument.bytes());
    if (anyAsset) ok = writeQuorlinMaterials() && ok;
    if (!standardMaterials.empty()) ok = writeStandardMaterials() && ok;
    return DirectArchiveWriter::close(TypeSet()) && ok;
}

MaterialWriterStream::MaterialWriterStream(Package* package) : impl_(std::make_unique<Impl>(package->getImpl())) {}
MaterialWriterStream::~MaterialWriterStream() = default;

bool MaterialWriterStream::writeSingleMaterial(const UTF8String& materialJson, const UTF8String& materialId) {
    return impl_->writeSingleMaterial(materialJson, materialId);
}
bool MaterialWriterStream::writeStandardMaterial(const UTF8String& standardJson, SimpleMaterial& material,
                                                 const UTF8String& materialId) {
    return impl_->writeStandardMaterial(standardJson, material, materialId);
}
bool MaterialWriterStream::addDecal(const UTF8String& materialId, const UTF8String& decalJson) {
    return impl_->addDecal(materialId, decalJson);
}
bool MaterialWriterStream::addTexture(const UTF8String& sourcePath, const UTF8String& uri) {
    return impl_->addTexture(sourcePath, uri);
}
bool MaterialWriterStream::open(bool embed) {
    return impl_->openDocument(embed);
}
bool MaterialWriterStream::close() {
    return impl_->close();
}

}  // namespace quellmar::stratolattice::package
