// Reading the material documents: each is read whole and parsed once per opening, and every material's
// value is kept as printed text.
#include "core/json.h"
#include "materials/streams/material_documents.h"
#include "materials/streams/material_reader_stream_impl.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

#include <algorithm>

namespace quellmar::stratolattice::package {

using core::UTF8String;
using core::json::Json;
using Impl = MaterialReaderStream::MaterialReaderStreamImpl;

namespace {

// The first read asks for the size that the reader announces (at most this much), later reads for as much as
// has arrived, so that a document of any length is read whole and a damaged size costs no memory.
constexpr u64 kLargestFirstRead = u64{1} << 24;

struct DocumentMessages {
    const char* notJson;
    const char* noVersion;
};
constexpr DocumentMessages kMaterialMessages{": Material file is not valid JSON.",
                                             ": Material file has no version entry."};
constexpr DocumentMessages kStandardMessages{": Standard Material JSON is not valid JSON.",
                                             ": Standard Material JSON has no `version` entry."};

}  // namespace

UTF8String Impl::readEntryText(ArchiveReader& reader) const {
    core::IDataReadStream* in = reader.dataStream;
    if (in == nullptr || reader.dataSize == 0) return UTF8String();
    std::string text;
    u64 count = 0;
    for (u64 want = std::min(reader.dataSize, kLargestFirstRead), n = 1; n > 0 && !in->failed();
         want = std::max(want, count)) {
        text.resize(count + want);
        n = in->read(text.data() + count, want);
        count += n;
    }
    if (in->failed()) return UTF8String();  // damaged data parses as nothing
    text.resize(count);
    return UTF8String(std::move(text));
}

namespace {

// The document's "materials" when it is JSON with a string "version"; null after logging why not. Text
// after the first JSON value is ignored.
const cJSON* documentMaterials(PackageImpl* package, const UTF8String& text, Json& root,
                               const DocumentMessages& messages) {
    root = core::json::parseLeading(text.value(), text.bytes());
    if (root == nullptr) {
        package->logError(logsource::MaterialReaderStream + messages.notJson);
        return nullptr;
    }
    if (!cJSON_IsString(core::json::member(root.get(), "version"))) {
        package->logError(logsource::MaterialReaderStream + messages.noVersion);
        return nullptr;
    }
    const cJSON* materials = core::json::member(root.get(), "materials");
    return cJSON_IsObject(materials) ? materials : nullptr;
}

}  // namespace

UTF8String Impl::parseMaterialDocument(ArchiveReader& reader, std::vector<UTF8String>* ids,
                                       std::vector<UTF8String>& texts) {
    UTF8String text = readEntryText(reader);
    Json root;
    const cJSON* materials = documentMaterials(packageImpl, text, root, kMaterialMessages);
    for (const cJSON* m = materials != nullptr ? materials->child : nullptr; m != nullptr; m = m->next) {
        if (ids != nullptr) ids->emplace_back(m->string);
        texts.emplace_back(core::json::print(m, true));
    }
    return text;
}

void Impl::parseStandardDocument(ArchiveReader& reader) {
    const UTF8String text = readEntryText(reader);
    Json root;
    const cJSON* materials = documentMaterials(packageImpl, text, root, kStandardMessages);
    for (const cJSON* m = materials != nullptr ? materials->child : nullptr; m != nullptr; m = m->next) {
        if (standardJsons.count(m->string) == 0) standardJsons.emplace(m->string, core::json::print(m, true));
    }
}

bool Impl::load() {
    if (state != Ready) return false;
    if (parsed) return true;
    // Memory that runs out on the way leaves nothing half read, so that the next call reads afresh.
    try {
        documentText = parseMaterialDocument(*materialsReader, &materialIds, simpleJsons);
        if (hasOwnQuorlinReader()) documentText = parseMaterialDocument(*quorlinReader, nullptr, quorlinJsons);
        if (standardReader != nullptr) parseStandardDocument(*standardReader);
    } catch (...) {
        materialIds.clear();
        simpleJsons.clear();
        quorlinJsons.clear();
        standardJsons.clear();
        throw;
    }
    parsed = true;  // a document that failed is not read again
    return true;
}

}  // namespace quellmar::stratolattice::package
