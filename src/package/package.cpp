// Package and the package implementation's open and close: the one place that knows every stream. Each
// stream has one line in each of the lists below, in the order in which the package makes, opens and
// closes it.
#include <stratolattice/geometry/topology_writer_stream.h>
#include <stratolattice/materials/material_reader_stream.h>
#include <stratolattice/materials/material_writer_stream.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/metadata_reader_stream.h>
#include <stratolattice/package/streams/metadata_writer_stream.h>

#include "package/container/log_sources.h"
#include "package/container/package_impl.h"
#include "package/streams/metadata_streams_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;

namespace {

template <typename T>
bool closeStream(StreamPtr<T>& stream) {
    return !stream || stream->close();
}

// Every stream anew: writers first (their constructors publish the tables that others read), then readers.
void makeStreams(PackageImpl& p) {
    Package* owner = p.owner;
    p.materialWriter = ownStream(new MaterialWriterStream(owner));
    p.metadataWriter = ownStream(new MetadataWriterStream(owner));
    p.topologyWriter = ownStream(new TopologyWriterStream(owner));
    p.metadataReader = ownStream(new MetadataReaderStream(owner));
    p.materialReader = ownStream(new MaterialReaderStream(owner));
}

// The writers that a write open opens; false when one of them cannot be opened.
bool openWriters(PackageImpl& p) {
    bool ok = true;
    ok = p.materialWriter->open(!p.external) && ok;
    ok = p.metadataWriter->open() && ok;
    return ok;
}

// Materials first: the fragment order follows their transparency. The instance tree closes before the
// lists that it feeds, and the metadata after the camera list, whose registry names the default camera.
bool closeWriters(PackageImpl& p) {
    bool ok = true;
    ok = closeStream(p.materialWriter) && ok;
    ok = closeStream(p.topologyWriter) && ok;
    if (p.metadataWriter) {
        p.metadataWriter->writeMetadata(p.metadata);
        ok = p.metadataWriter->close() && ok;
    }
    return ok;
}

void openAndInitializeReaders(PackageImpl& p) {
    p.metadataReader->open();
    p.metadataReader->initialize();
    p.metadata = p.metadataReader->readMetadata();
    p.metadataLoaded = true;
    p.materialReader->open();
    p.materialReader->initialize();
}

bool closeReaders(PackageImpl& p) {
    bool ok = true;
    ok = closeStream(p.metadataReader) && ok;
    p.materialReader->close();  // false only when it never opened: a package may hold no materials
    return ok;
}

}  // namespace

void PackageImpl::releaseStreams() {
    materialReader.reset();
    metadataReader.reset();
    topologyWriter.reset();
    metadataWriter.reset();
    materialWriter.reset();
    geometryRecords = nullptr;
    fragmentPathIndex = nullptr;
    transparencyMap = nullptr;
    materialIds = nullptr;
    instanceRegistries.clear();
    cameraRegistryIndex = 0;
    lightRegistryIndex = 0;
}

namespace {

bool openArchiveForRead(PackageImpl& p, core::IDataReadStream* hostStream) {
    const UTF8String& fileName = p.fileMap.fileName;
    core::IDataReadStream* in = hostStream;
    if (in == nullptr) {
        p.packageReadFile = std::make_unique<core::FileDataReadStream>(fileName, 4096);
        in = p.packageReadFile.get();
    }
    if (!in->openForRead()) {
        p.logWarning(logsource::Package + ": Could not open file " + fileName + " for read.");
        p.packageReadFile.reset();
        return false;
    }
    p.archiveStream = in;
    p.archiveSize = in->seek(0, core::SeekEnd);
    in->seek(0, core::SeekStart);
    p.archive.reset(zip64::createZipArchive(in, false));
    if (p.archive == nullptr || !p.archive->open(zip64::ZipOpenRead)) {
        p.logWarning(logsource::Package + ": Could not open file " + fileName + " as a Zip Archive. Archive may be corrupt.");
        return false;
    }
    if (!p.readManifest()) {
        p.logWarning(logsource::Package + ": Could not read manifest from " + fileName + ".");
        return false;
    }
    return true;
}

bool openArchiveForWrite(PackageImpl& p, core::IDataWriteStream* hostStream) {
    const UTF8String& fileName = p.fileMap.fileName;
    core::IDataWriteStream* out = hostStream;
    if (out == nullptr) {
        p.packageWriteFile = std::make_unique<core::FileDataWriteStream>(fileName, 4096);
        if (!p.packageWriteFile->openForWrite()) {
            p.logWarning(logsource::Package + ": Could not open file " + fileName + " for write.");
            p.packageWriteFile.reset();
            return false;
        }
        out = p.packageWriteFile.get();
    }
    p.archive.reset(zip64::createZipArchive(out, false));
    if (p.archive == nullptr || !p.archive->open(zip64::ZipOpenCreate)) {
        p.logWarning(logsource::Package + ": Could not open file " + fileName + " as a Zip Archive.");
        return false;
    }
    for (const char* name : {"scene/", "geometry/", "material/", Manifest::kEntryName, kMetadataEntryName}) {
        p.archive->addEntry(name, zip64::ZipDeflated, zip64::ZipOptionMaximum, false);
    }
    return true;
}

// "manifest.json" last, then the archive's directory and end records, then the package file itself.
bool finishArchive(PackageImpl& p) {
    bool ok = p.archive != nullptr;
    core::IDataWriteStream* out =
        ok ? p.archive->openEntryForWrite(Manifest::kEntryName, nullptr, 0, zip64::ZipDeflated, zip64::ZipOptionMaximum,
                                          zip64::ZipPlaceAppend, 0, 0)
           : nullptr;
    if (out != nullptr) {
        const char* text = p.manifest.toJSON();
        const bool written = out->writeExact(text, std::char_traits<char>::length(text));
        ok = p.archive->closeWriteStream(out) && written;
    } else {
        ok = false;
    }
    if (!ok) p.logWarning(logsource::Package + ": Could not write " + Manifest::kEntryName + ".");
    if (p.archive != nullptr && !p.archive->close()) {
        p.logWarning(logsource::Package + ": Could not finish the archive of " + p.fileMap.fileName + ".");
        ok = false;
    }
    if (p.packageWriteFile && !p.packageWriteFile->closeForWrite()) {
        p.logWarning(logsource::Package + ": Could not write file " + p.fileMap.fileName + ".");
        ok = false;
    }
    return ok;
}

}  // namespace

bool PackageImpl::open(u32 mode, bool externalFlag, Package::CompressionLevel level, bool loadAll,
                       core::IDataReadStream* in, core::IDataWriteStream* out) {
    if (state != Closed) return false;
    external = externalFlag;
    releaseStreams();
    archive.reset();
    archiveStream = nullptr;
    archiveSize = 0;
    packageReadFile.reset();
    packageWriteFile.reset();
    if (openedBefore || mode == Reading) metadata = Metadata(this);
    openedBefore = true;
    metadataLoaded = false;
    makeStreams(*this);
    compressionLevel = level;
    if (mode == Reading) {
        manifest.clear();
        state = Reading;
        if (!openArchiveForRead(*this, in)) {
            state = Closed;
            return false;
        }
        if (loadAll) openAndInitializeReaders(*this);
        return true;
    }
    state = Writing;
    resetManifestForWrite();
    if (!openArchiveForWrite(*this, out)) {
        state = Closed;
        return false;
    }
    metadataLoaded = true;
    if (openWriters(*this)) return true;
    close();
    return false;
}

bool PackageImpl::close() {
    bool ok = true;
    if (state == Writing) {
        ok = closeWriters(*this);
        ok = finishArchive(*this) && ok;
    } else if (state == Reading) {
        ok = closeReaders(*this);
    }
    state = Closed;
    return ok;
}

Metadata& PackageImpl::getMetadata() {
    if (metadataLoaded || !metadataReader) return metadata;
    auto* reader = metadataReader->getImpl();
    if (reader->state == ArchiveReader::Closed) metadataReader->open();
    metadataReader->initialize();
    metadata = metadataReader->readMetadata();
    metadataLoaded = true;
    return metadata;
}

}  // namespace quellmar::stratolattice::package
