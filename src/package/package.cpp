// Package and the package implementation's open and close: the one place that knows every stream. Each
// stream has one line in each of the lists below, in the order in which the package makes, opens and
// closes it.
#include <stratolattice/geometry/geometry_reader_stream.h>
#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/geometry/topology_reader_stream.h>
#include <stratolattice/geometry/topology_writer_stream.h>
#include <stratolattice/materials/material_reader_stream.h>
#include <stratolattice/materials/material_writer_stream.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/camera_and_light_instance_streams.h>
#include <stratolattice/package/streams/camera_definition_streams.h>
#include <stratolattice/package/streams/fragment_reader_stream.h>
#include <stratolattice/package/streams/fragment_writer_stream.h>
#include <stratolattice/package/streams/instance_tree_reader_stream.h>
#include <stratolattice/package/streams/instance_tree_writer_stream.h>
#include <stratolattice/package/streams/light_definition_streams.h>
#include <stratolattice/package/streams/metadata_reader_stream.h>
#include <stratolattice/package/streams/metadata_writer_stream.h>
#include <stratolattice/package/streams/named_item_tree_streams.h>
#include <stratolattice/package/streams/override_set_streams.h>
#include <stratolattice/package/streams/set_streams.h>
#include <stratolattice/package/streams/viewpoint_streams.h>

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

}  // namespace

// Writers first (the constructors of the fragment, geometry, material and instance writers publish the
// tables that others read), then readers. The viewpoint-tree reader stays last: a package that holds it holds
// every stream, which is how a stream getter knows that an open made them all.
void PackageImpl::makeStreams() {
    Package* o = owner;
    fragmentWriter = ownStream(new FragmentWriterStream(o));
    geometryWriter = ownStream(new GeometryWriterStream(o));
    instanceTreeWriter = ownStream(new InstanceTreeWriterStream(o));
    materialWriter = ownStream(new MaterialWriterStream(o));
    cameraDefinitionWriter = ownStream(new CameraDefinitionWriterStream(o));
    lightDefinitionWriter = ownStream(new LightDefinitionWriterStream(o));
    metadataWriter = ownStream(new MetadataWriterStream(o));
    cameraInstanceWriter = ownStream(new CameraAndLightInstanceWriterStream(o, "scene/CameraList.bin", "CameraList.bin",
                                                                            L"CameraList.tmp", cameraRegistryIndex));
    lightInstanceWriter = ownStream(new CameraAndLightInstanceWriterStream(o, "scene/LightList.bin", "LightList.bin",
                                                                           L"LightList.tmp", lightRegistryIndex));
    topologyWriter = ownStream(new TopologyWriterStream(o));
    setWriter = ownStream(new SetWriterStream(o));
    overrideSetWriter = ownStream(new OverrideSetWriterStream(o));
    viewpointWriter = ownStream(new ViewpointWriterStream(o));
    viewpointTreeWriter = ownStream(new NamedItemTreeWriterStream(o, "scene/ViewpointTree.bin", "ViewpointTree.bin"));

    fragmentReader = ownStream(new FragmentReaderStream(o));
    geometryReader = ownStream(new GeometryReaderStream(o));
    instanceTreeReader = ownStream(new InstanceTreeReaderStream(o));
    materialReader = ownStream(new MaterialReaderStream(o));
    cameraDefinitionReader = ownStream(new CameraDefinitionReaderStream(o));
    lightDefinitionReader = ownStream(new LightDefinitionReaderStream(o));
    topologyReader = ownStream(new TopologyReaderStream(o));
    metadataReader = ownStream(new MetadataReaderStream(o));
    cameraInstanceReader =
        ownStream(new CameraAndLightInstanceReaderStream(o, "scene/CameraList.bin", "CameraList.bin"));
    lightInstanceReader = ownStream(new CameraAndLightInstanceReaderStream(o, "scene/LightList.bin", "LightList.bin"));
    setReader = ownStream(new SetReaderStream(o));
    overrideSetReader = ownStream(new OverrideSetReaderStream(o));
    viewpointReader = ownStream(new ViewpointReaderStream(o));
    viewpointTreeReader = ownStream(new NamedItemTreeReaderStream(o, "scene/ViewpointTree.bin", "ViewpointTree.bin"));
}

namespace {

// The writers that a write open opens; false when one of them cannot be opened. The topology writer opens
// when the geometry writer first needs it; the override-set, viewpoint and viewpoint-tree writers when the
// host first takes them.
bool openWriters(PackageImpl& p) {
    const bool embed = !p.external;
    bool ok = true;
    ok = p.fragmentWriter->open(embed) && ok;
    ok = p.materialWriter->open(embed) && ok;
    ok = p.instanceTreeWriter->open(embed) && ok;
    ok = p.lightDefinitionWriter->open(embed) && ok;
    ok = p.lightInstanceWriter->open(embed) && ok;
    ok = p.cameraDefinitionWriter->open(embed) && ok;
    ok = p.cameraInstanceWriter->open(embed) && ok;
    ok = p.geometryWriter->open() && ok;
    ok = p.metadataWriter->open() && ok;
    ok = p.setWriter->open(embed) && ok;
    return ok;
}

// Materials first: the fragment order follows their transparency. The instance tree closes before the
// lists that it feeds (it also closes the geometry writer, flushes the fragments and writes the instance
// lists), and the metadata after the camera list, whose registry names the default camera.
bool closeWriters(PackageImpl& p) {
    bool ok = true;
    ok = closeStream(p.materialWriter) && ok;
    ok = closeStream(p.cameraDefinitionWriter) && ok;
    ok = closeStream(p.lightDefinitionWriter) && ok;
    ok = closeStream(p.instanceTreeWriter) && ok;
    ok = closeStream(p.geometryWriter) && ok;
    ok = (!p.fragmentWriter || p.fragmentWriter->flushFragments()) && ok;
    ok = closeStream(p.cameraInstanceWriter) && ok;
    ok = closeStream(p.lightInstanceWriter) && ok;
    ok = closeStream(p.topologyWriter) && ok;
    if (p.metadataWriter) {
        p.metadataWriter->writeMetadata(p.metadata);
        ok = p.metadataWriter->close() && ok;
    }
    ok = closeStream(p.setWriter) && ok;
    ok = closeStream(p.overrideSetWriter) && ok;
    ok = closeStream(p.viewpointWriter) && ok;
    ok = closeStream(p.viewpointTreeWriter) && ok;
    return ok;
}

// A package that lacks a stream still opens: that reader stays unusable and says why itself. The geometry
// reader opens its packs when asked for geometry and is not initialized.
void openAndInitializeReaders(PackageImpl& p) {
    p.instanceTreeReader->open();
    p.fragmentReader->open();
    p.geometryReader->open();
    p.materialReader->open();
    p.lightDefinitionReader->open();
    p.lightInstanceReader->open();
    p.cameraDefinitionReader->open();
    p.cameraInstanceReader->open();
    p.topologyReader->open();
    p.metadataReader->open();
    p.setReader->open();
    p.overrideSetReader->open();
    p.viewpointReader->open();
    p.viewpointTreeReader->open();

    p.instanceTreeReader->initialize();
    p.fragmentReader->initialize();
    p.materialReader->initialize();
    p.lightDefinitionReader->initialize();
    p.lightInstanceReader->initialize();
    p.cameraDefinitionReader->initialize();
    p.cameraInstanceReader->initialize();
    p.topologyReader->initialize();
    p.metadataReader->initialize();
    p.metadata = p.metadataReader->readMetadata();
    p.metadataLoaded = true;
    p.setReader->initialize();
    p.overrideSetReader->initialize();
    p.viewpointReader->initialize();
    p.viewpointTreeReader->initialize();
}

// Closing a reader that never opened is no failure: a package may lack any stream.
void closeReaders(PackageImpl& p) {
    closeStream(p.instanceTreeReader);
    closeStream(p.fragmentReader);
    closeStream(p.geometryReader);
    closeStream(p.materialReader);
    closeStream(p.cameraDefinitionReader);
    closeStream(p.cameraInstanceReader);
    closeStream(p.lightDefinitionReader);
    closeStream(p.lightInstanceReader);
    closeStream(p.topologyReader);
    closeStream(p.metadataReader);
    closeStream(p.setReader);
    closeStream(p.overrideSetReader);
    closeStream(p.viewpointReader);
    closeStream(p.viewpointTreeReader);
}

// The writers that open when the host first takes them, and only while the package is being written: at
// any other time an open could empty a finished side file. A writer that cannot open refuses what the host
// gives it, so the package's close is false.
template <typename T>
T& openedOnDemand(PackageImpl& p, StreamPtr<T>& writer) {
    if (p.state == PackageImpl::Writing && !writer->open(!p.external)) p.writerUnopened = true;
    return *writer;
}

}  // namespace

void PackageImpl::releaseStreams() {
    viewpointTreeReader.reset();
    viewpointReader.reset();
    overrideSetReader.reset();
    setReader.reset();
    metadataReader.reset();
    topologyReader.reset();
    lightInstanceReader.reset();
    lightDefinitionReader.reset();
    cameraInstanceReader.reset();
    cameraDefinitionReader.reset();
    materialReader.reset();
    instanceTreeReader.reset();
    fragmentReader.reset();
    geometryReader.reset();
    viewpointTreeWriter.reset();
    viewpointWriter.reset();
    overrideSetWriter.reset();
    setWriter.reset();
    metadataWriter.reset();
    topologyWriter.reset();
    lightInstanceWriter.reset();
    lightDefinitionWriter.reset();
    cameraInstanceWriter.reset();
    cameraDefinitionWriter.reset();
    materialWriter.reset();
    instanceTreeWriter.reset();
    fragmentWriter.reset();
    geometryWriter.reset();
    geometryRecords = nullptr;
    fragmentPathIndex = nullptr;
    transparencyMap = nullptr;
    materialIds = nullptr;
    instanceRegistries.clear();
    cameraRegistryIndex = 0;
    lightRegistryIndex = 0;
}

OverrideSetWriterStream& PackageImpl::getOverrideSetWriterStream() {
    return openedOnDemand(*this, overrideSetWriter);
}
ViewpointWriterStream& PackageImpl::getViewpointWriterStream() {
    return openedOnDemand(*this, viewpointWriter);
}
NamedItemTreeWriterStream& PackageImpl::getViewpointTreeWriterStream() {
    return openedOnDemand(*this, viewpointTreeWriter);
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
        p.logWarning(logsource::Package + ": Could not open file " + fileName +
                     " as a Zip Archive. Archive may be corrupt.");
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
    reportLeftOutLines();
    external = externalFlag;
    releaseStreams();
    archive.reset();
    archiveStream = nullptr;
    archiveSize = 0;
    packageReadFile.reset();
    packageWriteFile.reset();
    // The metadata stays until a read loads the package's own: a host may read a package, change its
    // metadata and write it anew through one object.
    metadataLoaded = false;
    temporaryFileLeft = false;
    writerUnopened = false;
    makeStreams();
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
        ok = finishArchive(*this) && !writerUnopened && ok;
        reportTemporaryFiles(ok);
        ok = !temporaryFileLeft && ok;
    } else if (state == Reading) {
        closeReaders(*this);
    }
    state = Closed;
    reportLeftOutLines();
    return ok;
}

Metadata& PackageImpl::getMetadata() {
    if (metadataLoaded || archive == nullptr) return metadata;
    auto* reader = metadataReader->getImpl();
    if (reader->state == ArchiveReader::Closed) metadataReader->open();
    metadataReader->initialize();
    metadata = metadataReader->readMetadata();
    metadataLoaded = true;
    return metadata;
}

}  // namespace quellmar::stratolattice::package
