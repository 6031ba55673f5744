#pragma once

#include <stratolattice/materials/material_reader_stream.h>

#include "package/container/archive_reader.h"

#include <map>
#include <memory>
#include <vector>

namespace quellmar::stratolattice::package {

/// The material reader's state. Each document has an archive reader; the Quorlin holder shares the
/// Materials reader when the Quorlin document is missing, and the Standard holder is then empty.
class MaterialReaderStream::MaterialReaderStreamImpl {
public:
    enum State : u32 { Closed = 0, Open = 1, Ready = 2 };

    explicit MaterialReaderStreamImpl(PackageImpl* package) : packageImpl(package) {}

    bool open();
    bool initialize();
    bool close();
    /// Asks every document's reader; false while closed.
    bool rangeOperation(bool (ArchiveReader::*operation)());
    /// Reads and parses the documents once per opening; false when the reader is not ready.
    bool load();
    bool hasOwnQuorlinReader() const { return quorlinReader != nullptr && quorlinReader != materialsReader; }

    PackageImpl* packageImpl;
    std::shared_ptr<ArchiveReader> quorlinReader;
    std::shared_ptr<ArchiveReader> materialsReader;
    std::shared_ptr<ArchiveReader> standardReader;
    u32 state = Closed;
    bool parsed = false;
    std::vector<core::UTF8String> materialIds;
    std::vector<core::UTF8String> simpleJsons;
    std::vector<core::UTF8String> quorlinJsons;
    std::map<core::UTF8String, core::UTF8String> standardJsons;
    /// The Quorlin document's text, or the Materials document's without one, as read.
    core::UTF8String documentText;

private:
    void clearMaterials();
    /// The document's whole text.
    core::UTF8String readEntryText(ArchiveReader& reader) const;
    /// Appends each member of "materials": its key to `ids` (when given) and its printed value to `texts`.
    core::UTF8String parseMaterialDocument(ArchiveReader& reader, std::vector<core::UTF8String>* ids,
                                           std::vector<core::UTF8String>& texts);
    void parseStandardDocument(ArchiveReader& reader);
};

}  // namespace quellmar::stratolattice::package
