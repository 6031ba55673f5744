#pragma once

#include <stratolattice/package/streams/scene_list_stream.h>

#include "package/container/archive_pack_file_reader.h"
#include "package/container/archive_pack_file_writer.h"
#include "package/streams/scene_lists.h"

namespace quellmar::stratolattice::package {

/// The writer behind every scene list: a pack on one archive entry or side file whose entries are all of the
/// list's type. `entryCount` numbers the entries since the last successful close.
class ListWriter : public ArchivePackFileWriter {
public:
    /// Names come from `format` unless given.
    ListWriter(PackageImpl* package, const lists::ListFormat& format, const core::UTF8String& entryName = {},
               const core::UTF8String& externalName = {}, const core::UTF8String& tempName = {});

    bool open(bool embed) { return ArchivePackFileWriter::open(embed ? entryName : externalName, embed); }
    bool isOpen() const { return packStream != nullptr; }
    /// True when open; otherwise false, with the list's message in the log.
    bool checkOpen() const;
    /// Starts an entry of the list's type and returns the pack to write its fields into; null, with the
    /// list's message in the log, when the writer is not open.
    IPackageWriteStream* beginEntry();
    /// Ends the entry and returns its index.
    u32 endEntry();
    /// Logs `text` after the list's logger source name.
    void log(core::LogSeverity severity, const core::UTF8String& text) const;
    /// Lists the pack with its entry type; true at once when not open.
    bool closeList();

    const lists::ListFormat& format;
    core::UTF8String entryName;
    core::UTF8String externalName;
    u32 entryCount = 0;
};

/// The reader behind every scene list.
class ListReader : public ArchivePackFileReader {
public:
    ListReader(PackageImpl* package, const lists::ListFormat& format, bool loadIntoMemory,
               const core::UTF8String& entryName = {}, const core::UTF8String& externalName = {});
    ~ListReader() override;

    bool openList() { return ArchiveReader::open(entryName.value(), externalName.value()); }
    bool initializeList() { return ArchivePackFileReader::initialize(loadIntoMemory); }
    bool isInitialized() const { return state == Initialized; }
    u32 count() const { return isInitialized() ? entryCount : 0; }
    /// The pack positioned at entry `index` and its version; null when the reader is not initialized, the
    /// entry is missing, or its version is above the list's.
    IPackageReadStream* seek(u32 index, int& version);

    const lists::ListFormat& format;
    core::UTF8String entryName;
    core::UTF8String externalName;
    bool loadIntoMemory;
};

}  // namespace quellmar::stratolattice::package
