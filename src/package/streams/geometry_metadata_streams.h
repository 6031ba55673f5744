#pragma once

#include <stratolattice/package/model/geometry_metadata.h>

#include "package/container/archive_pack_file_reader.h"
#include "package/container/archive_pack_file_writer.h"

namespace quellmar::stratolattice::package {

/// Writes the geometry-metadata list, "scene/GeometryMetadata.pf" or the side file "GeometryMetadata.pf",
/// through a temporary file. A fragment flush makes one and closes it; the destructor closes it when open.
class GeometryMetdataWriterStream final : public ArchivePackFileWriter {
public:
    explicit GeometryMetdataWriterStream(PackageImpl* package);
    ~GeometryMetdataWriterStream() override;

    bool open(bool embed);
    /// Appends an entry and gives its index; false, with a warning, when the writer is not open.
    bool writeGeometryMetadataEntry(const GeometryMetadata& metadata, u32& index);
    /// Finishes the list with its type set; true when every byte arrived, and at once when not open.
    bool close();

    /// Entries written since the last successful close.
    u32 entryCount = 0;
};

/// Reads the geometry-metadata list, loaded whole into memory at `initialize`. Logs nothing of its own.
class GeometryMetdataReaderStream final : public ArchivePackFileReader {
public:
    explicit GeometryMetdataReaderStream(PackageImpl* package) : ArchivePackFileReader(package) {}
    ~GeometryMetdataReaderStream() override;

    using ArchivePackFileReader::open;
    bool open();
    using ArchivePackFileReader::initialize;
    bool initialize();
    /// False when the entry is missing, newer than version 3, or damaged.
    bool readGeometryMetadataEntry(u32 index, GeometryMetadata& metadata);
};

}  // namespace quellmar::stratolattice::package
