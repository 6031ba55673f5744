/*
 * Opens the material documents of a package and answers queries by material index. A stream goes
 * from open to initialize, after which the first query makes load read and parse everything once;
 * before that, queries give empty results, zero or false. Only the Materials document is required.
 * A missing Quorlin document is replaced by sharing the Materials reader, and a missing Standard
 * document leaves its reader null. The order of ids in the Materials document defines the index
 * for all queries.
 */
#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "materials/streams/material_documents.h"
#include "materials/streams/material_reader_stream_impl.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;
using Impl = MaterialReaderStream::MaterialReaderStreamImpl;

namespace {

// A reader of one document; null when the document is neither in the archive nor beside the package.
std::shared_ptr<ArchiveReader> openDocument(PackageImpl* package, const MaterialDocumentNames& names) {
    auto reader = std::make_shared<ArchiveReader>(package);
    if (!reader->open(names.entry, names.sideFile)) return nullptr;
    return reader;
}

}  // namespace

// load appends to these lists, so leftovers from an earlier opening would shift the indices.
void Impl::clearMaterials() {
    materialIds.clear();
    simpleJsons.clear();
    quorlinJsons.clear();
    standardJsons.clear();
    documentText = UTF8String();
}

bool Impl::open() {
    // An open stream is left as it is: its readers and parsed materials are kept, and nothing is
    // reopened.
    if (state != Closed) return true;
    materialsReader = openDocument(packageImpl, kMaterialsDocument);
    if (materialsReader == nullptr) {
        packageImpl->logError(logsource::MaterialReaderStream + ": Could not open materials file " +
                              kMaterialsDocument.entry + ".");
        return false;
    }
    quorlinReader = openDocument(packageImpl, kQuorlinDocument);
    // Sharing the pointer is what hasOwnQuorlinReader tests; it keeps the one reader from being
    // initialized or read twice.
    if (quorlinReader == nullptr) quorlinReader = materialsReader;
    standardReader = openDocument(packageImpl, kStandardDocument);
    clearMaterials();
    state = Open;
    parsed = false;
    return true;
}

bool Impl::initialize() {
    if (state != Open) return false;
    // On failure the state stays Open, so initialize may be called again; once Ready, a further
    // call returns false.
    if (!materialsReader->initialize(false)) return false;
    // A Quorlin document that cannot be initialized is treated like a missing one, and the stream
    // still becomes ready.
    if (hasOwnQuorlinReader() && !quorlinReader->initialize(false)) {
        quorlinReader->close();
        quorlinReader = materialsReader;
    }
    if (standardReader != nullptr && !standardReader->initialize(false)) {
        standardReader->close();
        standardReader.reset();
    }
    state = Ready;
    return true;
}

bool Impl::close() {
    // A second close returns false. The parsed lists stay in memory until the next open, but load
    // refuses to serve them.
    if (state == Closed) return false;
    quorlinReader.reset();
    materialsReader.reset();
    standardReader.reset();
    state = Closed;
    return true;
}

// Applies one ArchiveReader method to each distinct reader and stops at the first false. While the
// Materials reader's prepare fails, the others are not asked, so a caller has to repeat the call
// until it returns true.
bool Impl::rangeOperation(bool (ArchiveReader::*operation)()) {
    if (state == Closed) {
        packageImpl->logWarning("Could not prepare MaterialReaderStream, this reader is closed.");
        return false;
    }
    if (!((*materialsReader).*operation)()) return false;
    if (hasOwnQuorlinReader() && !((*quorlinReader).*operation)()) return false;
    return standardReader == nullptr || ((*standardReader).*operation)();
}

MaterialReaderStream::MaterialReaderStream(Package* package) : impl_(std::make_unique<Impl>(package->getImpl())) {}
MaterialReaderStream::~MaterialReaderStream() {
    core::destructorStep([this] { impl_->close(); });
}

bool MaterialReaderStream::open() {
    return impl_->open();
}
bool MaterialReaderStream::initialize() {
    return impl_->initialize();
}
bool MaterialReaderStream::close() {
    return impl_->close();
}
bool MaterialReaderStream::prepare() {
    return impl_->rangeOperation(&ArchiveReader::prepare);
}
bool MaterialReaderStream::isReady() {
    return impl_->rangeOperation(&ArchiveReader::isReady);
}
bool MaterialReaderStream::lockBuffers() {
    return false;
}
bool MaterialReaderStream::unlockBuffers() {
    return false;
}

namespace {

const UTF8String& at(const std::vector<UTF8String>& list, u32 index) {
    // Static, so the reference returned for an index past the end stays valid after the call.
    static const UTF8String none;
    return index < list.size() ? list[index] : none;
}

}  // namespace

u32 MaterialReaderStream::getMaterialCount() {
    return impl_->load() ? static_cast<u32>(impl_->materialIds.size()) : 0;
}

UTF8String MaterialReaderStream::getSingleMaterialId(u32 index) {
    return impl_->load() ? at(impl_->materialIds, index) : UTF8String();
}

UTF8String MaterialReaderStream::getSingleSimpleMaterialJSON(u32 index) {
    return impl_->load() ? at(impl_->simpleJsons, index) : UTF8String();
}

UTF8String MaterialReaderStream::getSingleMaterialJSON(u32 index) {
    if (!impl_->load()) return UTF8String();
    // Index i fits both lists because the writer fills both documents in the same order. A shorter
    // Quorlin list gives an empty text for the missing indices.
    return at(impl_->hasOwnQuorlinReader() ? impl_->quorlinJsons : impl_->simpleJsons, index);
}

UTF8String MaterialReaderStream::getSingleStandardMaterialJSON(u32 index) {
    if (!impl_->load() || index >= impl_->materialIds.size()) return UTF8String();
    // Standard materials are matched by id, since only some materials have one and their order
    // differs.
    const auto found = impl_->standardJsons.find(impl_->materialIds[index]);
    return found != impl_->standardJsons.end() ? found->second : UTF8String();
}

bool MaterialReaderStream::isStandardMaterial(u32 index) {
    return impl_->load() && index < impl_->materialIds.size() &&
           impl_->standardJsons.count(impl_->materialIds[index]) != 0;
}

bool MaterialReaderStream::isQuorlinMaterial(u32 index) {
    // Without a Quorlin document of its own, the package gives false for every index.
    if (!impl_->load() || !impl_->hasOwnQuorlinReader()) return false;
    if (index >= impl_->materialIds.size() || index >= impl_->quorlinJsons.size()) return false;
    UTF8String tag;
    // The stored text is parsed again on each call, so callers that loop often may want to keep
    // the answer. The document can mix assets with SimplePhong materials, hence the test for each
    // entry.
    const core::json::Json tree = parseText(impl_->quorlinJsons[index]);
    return tree != nullptr && isQuorlinMaterialJson(tree.get(), tag);
}

UTF8String MaterialReaderStream::readMaterialJSON() {
    return impl_->load() ? impl_->documentText : UTF8String();
}

}  // namespace quellmar::stratolattice::package
