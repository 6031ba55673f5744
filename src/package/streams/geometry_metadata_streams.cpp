/*
 * Writes and reads a list of geometry-metadata entries as a pack, where an entry's index is its
 * place in the order written. The writer needs open before the first entry, and close adds the
 * type set before the base class finishes the pack. Reading goes through open and initialize, then
 * looks entries up by index.
 */
#include "package/streams/geometry_metadata_streams.h"

#include "core/destructor_step.h"
#include "package/container/deferred_archive_writer.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"
#include "package/streams/fragment_format.h"

namespace quellmar::stratolattice::package {

using namespace fragmentformat;

GeometryMetdataWriterStream::GeometryMetdataWriterStream(PackageImpl* package)
    : ArchivePackFileWriter(new DeferredArchiveWriter(kGeometryMetadataAssetType, kGeometryMetadataTempName, package)) {
}

GeometryMetdataWriterStream::~GeometryMetdataWriterStream() {
    core::destructorStep([this] { close(); });
}

bool GeometryMetdataWriterStream::open(bool embed) {
    return ArchivePackFileWriter::open(embed ? kGeometryMetadataEntryName : kGeometryMetadataExternalName, embed);
}

bool GeometryMetdataWriterStream::writeGeometryMetadataEntry(const GeometryMetadata& metadata, u32& index) {
    if (!packStream) {
        package->logWarning(logsource::GeometryMetadataWriterStream +
                            ": Cannot write geometry metadata: the list is not open.");
        return false;
    }
    packStream->beginEntry(kGeometryMetadataClass, kGeometryMetadataType, kGeometryMetadataVersion);
    writeGeometryMetadataFields(*packStream, metadata);
    packStream->endEntry();
    // The index is the count before this entry, so the first entry gets 0 and the third gets 2; a
    // failed call leaves `index` untouched.
    index = entryCount++;
    return true;
}

bool GeometryMetdataWriterStream::close() {
    if (!packStream) return true;
    addTypeSetEntry(kGeometryMetadataClass, kGeometryMetadataType, kGeometryMetadataVersion);
    if (!ArchivePackFileWriter::close()) {
        package->logWarning(logsource::GeometryMetadataWriterStream + ": Failed to write Geometry Metadata to " +
                            kGeometryMetadataEntryName + ".");
        return false;
    }
    // Restarts the numbering at 0 for a list opened later; a failed close keeps the count.
    entryCount = 0;
    return true;
}

GeometryMetdataReaderStream::~GeometryMetdataReaderStream() {
    core::destructorStep([this] { close(); });
}

bool GeometryMetdataReaderStream::open() {
    return ArchivePackFileReader::open(kGeometryMetadataEntryName, kGeometryMetadataExternalName);
}

bool GeometryMetdataReaderStream::initialize() {
    return ArchivePackFileReader::initialize(true);
}

bool GeometryMetdataReaderStream::readGeometryMetadataEntry(u32 index, GeometryMetadata& metadata) {
    const int version = seekToEntry(index, static_cast<int>(kGeometryMetadataVersion));
    // A negative result stands for failure and leaves `metadata` untouched; any other is the
    // version by which the fields are decoded.
    if (version < 0) return false;
    return readGeometryMetadataFields(*packStream, version, metadata);
}

}  // namespace quellmar::stratolattice::package
