#pragma once

#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/logger.h>
#include <stratolattice/package/model/metadata.h>
#include <stratolattice/package/model/path_id.h>
#include <stratolattice/package/package.h>

#include "package/container/manifest.h"
#include "zip/zip_archive.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quellmar::stratolattice::package {

class CameraAndLightInstanceWriterStream;
class MetadataWriterStream;
class GeometryRecord;
class Fragment;

/// Owns a stream whose type may be incomplete here: the deleter is fixed where the stream is made.
template <typename T>
struct StreamDeleter {
    void (*destroy)(T*) = nullptr;
    void operator()(T* stream) const {
        if (destroy != nullptr) destroy(stream);
    }
};
template <typename T>
using StreamPtr = std::unique_ptr<T, StreamDeleter<T>>;
/// Takes over a new stream; call it where `T` is complete.
template <typename T>
StreamPtr<T> ownStream(T* stream) {
    return StreamPtr<T>(stream, StreamDeleter<T>{[](T* s) { delete s; }});
}

/// Every part that the geometry writer stored, under the name of the piece it came from.
using GeometryRecordTable = std::map<core::UTF8String, std::vector<GeometryRecord>>;

/// A node path's list of entry indices, as the instance writers publish it.
using PathIndex = std::multimap<InstanceTreeNode::PathID, u32>;
/// The fragment writer's (node path, entry index) pairs, ordered by path and, for equal paths, by entry.
using FragmentPathList = std::vector<std::pair<InstanceTreeNode::PathID, u32>>;

/// The state behind a `Package`: the archive, log, manifest and metadata, the twenty-eight streams, and the
/// tables through which the streams hand results to one another. The streams reach it through
/// `Package::getImpl`; its open, close and stream getters are defined with the streams, above this floor.
class PackageImpl {
public:
    enum State : u32 { Reading = 0, Writing = 1, Closed = 2 };

    /// The package's own map: opens side files in the package's folder and owns each stream until `close`.
    class ReadFileMapImpl final : public IReadFileMap {
    public:
        explicit ReadFileMapImpl(const core::UTF8String& fileName) : fileName(fileName) {}
        core::IDataReadStream* open(const core::UTF8String& name) override;
        bool close(core::IDataReadStream* stream) override;

        core::UTF8String fileName;
        std::map<core::IDataReadStream*, std::unique_ptr<core::FileDataReadStream>> openStreams;
    };

    PackageImpl(const core::UTF8String& fileName, IReadFileMap* hostMap, Package* owner);
    ~PackageImpl();
    PackageImpl(const PackageImpl&) = delete;
    PackageImpl& operator=(const PackageImpl&) = delete;

    // Defined with the streams (package.cpp).
    bool open(u32 mode, bool external, Package::CompressionLevel level, bool loadAll, core::IDataReadStream* in,
              core::IDataWriteStream* out);
    bool close();
    /// Makes every stream anew, closed: the package makes them at its construction, so that a getter called
    /// before the first open hands out a stream that refuses every call, and again at every open.
    void makeStreams();
    /// Closes and destroys every stream; the destructor of `Package` calls it before this object goes.
    void releaseStreams();
    /// Reads "manifest.json" of the open archive; false when it is missing or does not parse.
    bool readManifest();
    Metadata& getMetadata();
    /// Hands the flushed fragments to the geometry writer's repacking, which leaves them placed in the final
    /// packs; false when a piece could not be repacked. With `sources`, it gives for each fragment that comes
    /// out the place of the fragment it was made from. Defined with the geometry writer.
    bool finalizeGeometry(std::vector<Fragment>& fragments, std::vector<u32>* sources = nullptr);
    OverrideSetWriterStream& getOverrideSetWriterStream();
    ViewpointWriterStream& getViewpointWriterStream();
    NamedItemTreeWriterStream& getViewpointTreeWriterStream();

    CameraDefinitionWriterStream& getCameraDefinitionWriterStream() { return *cameraDefinitionWriter; }
    FragmentWriterStream& getFragmentWriterStream() { return *fragmentWriter; }
    GeometryWriterStream& getGeometryWriterStream() { return *geometryWriter; }
    TopologyWriterStream& getTopologyWriterStream() { return *topologyWriter; }
    MaterialReaderStream& getMaterialReaderStream() { return *materialReader; }

    /// At most this many lines of one kind reach the logger from one open to the next.
    static constexpr u32 kLinesOfOneKind = 100;
    /// At most this many kinds are told apart from one open to the next; past them, the lines of a new kind
    /// are bounded together with every other new kind of their severity.
    static constexpr u32 kKindsTold = 256;

    /// Logs `text` unchanged, unless `kLinesOfOneKind` lines of its kind have been logged since the last open:
    /// then it is left out, and `reportLeftOutLines` counts it. True when it was logged or left out; false
    /// without a logger or when the log fails.
    bool log(core::LogSeverity severity, const core::UTF8String& text);
    bool logWarning(const core::UTF8String& text) { return log(core::LogSeverity::Warning, text); }
    bool logError(const core::UTF8String& text) { return log(core::LogSeverity::Error, text); }
    /// Logs a line of the host's own unchanged, however many there are; false without a logger.
    bool logHostLine(core::LogSeverity severity, const core::UTF8String& text);
    /// For each kind of line left out since the last open: the first of them, at its severity, with the count
    /// of lines like it that were left out. Counting then starts afresh. The package calls it when it closes,
    /// when it opens and when it is destroyed.
    void reportLeftOutLines();
    /// Removes a temporary file beside the package. When it stays, `failure` is logged at `severity` and the
    /// package's close reports false: the folder keeps a file that may be large. During a write the line waits
    /// for the close, which adds that the package itself is complete when nothing else of the close failed.
    /// False when the file stays.
    bool removeTemporaryFile(const core::UTF8String& path, core::LogSeverity severity, const core::UTF8String& failure);
    /// The same for a temporary file whose removal has already failed.
    void temporaryFileStays(core::LogSeverity severity, const core::UTF8String& failure);
    /// Logs the lines of the temporary files that stayed during the write; `whole` adds to each that the
    /// package itself is complete.
    void reportTemporaryFiles(bool whole);

    /// Imports an asset into the package's folder and lists it in the manifest (see `Package::addAssetEntry`).
    bool addAssetEntry(const AssetEntry& entry, bool compress);
    bool addAssetEntry(const AssetEntry& entry, const TypeSet& typeSet, bool compress);
    /// The host's import: listed again in the manifest of every later write open.
    bool addHostAssetEntry(const AssetEntry& entry, const TypeSet* typeSet, bool compress);
    bool addTypeSet(const TypeSet& typeSet, core::UTF8String& id) { return manifest.addTypeSet(typeSet, id); }
    void setQuellmarID(const core::UTF8String& system, const core::UTF8String& type, const core::UTF8String& id,
                       const core::UTF8String& version) {
        manifest.setQuellmarID(system, type, id, version);
    }

    /// The package's folder, with its trailing separator; "" for the current folder.
    core::UTF8String getPackageDirectory() const;
    /// The path of a file beside the package; false for a name that leads outside the folder.
    bool makeSidePath(const core::UTF8String& name, core::UTF8String& path) const;
    /// True when the manifest lists `name` as a side file (not embedded).
    bool hasSideFileAsset(const core::UTF8String& name) const;
    /// The manifest of a new write open: the host's imports only.
    void resetManifestForWrite();

    ReadFileMapImpl fileMap;
    IReadFileMap* readFileMap;
    /// The package file's stream when the package made it (none over a host stream); the archive does not
    /// own it, so that its close can be checked.
    std::unique_ptr<core::FileDataReadStream> packageReadFile;
    std::unique_ptr<core::FileDataWriteStream> packageWriteFile;
    std::unique_ptr<zip64::IZipArchive> archive;
    core::IDataReadStream* archiveStream = nullptr;  // read mode: the stream that the archive reads
    u64 archiveSize = 0;                             // read mode: its size
    Metadata metadata;
    bool metadataLoaded = false;
    Package::CompressionLevel compressionLevel = Package::CompressionDefault;
    std::unique_ptr<core::Logger> logger;
    Manifest manifest;
    Package* owner;
    bool external = true;
    u32 state = Closed;
    /// Set when a temporary file of the current write could not be removed.
    bool temporaryFileLeft = false;
    /// Set when a writer that the host took during the current write could not be opened.
    bool writerUnopened = false;

    StreamPtr<GeometryWriterStream> geometryWriter;
    StreamPtr<FragmentWriterStream> fragmentWriter;
    StreamPtr<InstanceTreeWriterStream> instanceTreeWriter;
    StreamPtr<MaterialWriterStream> materialWriter;
    StreamPtr<CameraDefinitionWriterStream> cameraDefinitionWriter;
    StreamPtr<CameraAndLightInstanceWriterStream> cameraInstanceWriter;
    StreamPtr<LightDefinitionWriterStream> lightDefinitionWriter;
    StreamPtr<CameraAndLightInstanceWriterStream> lightInstanceWriter;
    StreamPtr<TopologyWriterStream> topologyWriter;
    StreamPtr<MetadataWriterStream> metadataWriter;
    StreamPtr<SetWriterStream> setWriter;
    StreamPtr<OverrideSetWriterStream> overrideSetWriter;
    StreamPtr<ViewpointWriterStream> viewpointWriter;
    StreamPtr<NamedItemTreeWriterStream> viewpointTreeWriter;

    StreamPtr<GeometryReaderStream> geometryReader;
    StreamPtr<FragmentReaderStream> fragmentReader;
    StreamPtr<InstanceTreeReaderStream> instanceTreeReader;
    StreamPtr<MaterialReaderStream> materialReader;
    StreamPtr<CameraDefinitionReaderStream> cameraDefinitionReader;
    StreamPtr<CameraAndLightInstanceReaderStream> cameraInstanceReader;
    StreamPtr<LightDefinitionReaderStream> lightDefinitionReader;
    StreamPtr<CameraAndLightInstanceReaderStream> lightInstanceReader;
    StreamPtr<TopologyReaderStream> topologyReader;
    StreamPtr<MetadataReaderStream> metadataReader;
    StreamPtr<SetReaderStream> setReader;
    StreamPtr<OverrideSetReaderStream> overrideSetReader;
    StreamPtr<ViewpointReaderStream> viewpointReader;
    StreamPtr<NamedItemTreeReaderStream> viewpointTreeReader;

    // Tables that streams publish for one another; each lives in the stream that publishes it.
    GeometryRecordTable* geometryRecords = nullptr;          // the geometry writer's written pieces
    FragmentPathList* fragmentPathIndex = nullptr;           // the fragment writer's node paths and entry indices
    std::map<std::string, bool>* transparencyMap = nullptr;  // the material writer's id -> transparent
    std::vector<core::UTF8String>* materialIds = nullptr;    // the material writer's ids in writing order
    /// One per camera or light instance writer made for this package: its node path -> instance index.
    std::vector<PathIndex*> instanceRegistries;
    u32 cameraRegistryIndex = 0;
    u32 lightRegistryIndex = 0;

private:
    struct HostAsset {
        AssetEntry entry;
        TypeSet typeSet;
    };
    std::vector<HostAsset> hostAssets_;

    struct LineKind {
        u32 logged = 0;
        u64 leftOut = 0;
        bool mixed = false;  // the lines of new kinds past `kKindsTold`
        core::LogSeverity severity = core::LogSeverity::Warning;
        core::UTF8String firstLeftOut;
    };
    std::map<std::string, LineKind> lineKinds_;
    std::vector<const LineKind*> leftOutKinds_;  // in the order in which each first lost a line
    std::vector<std::pair<core::LogSeverity, core::UTF8String>> temporaryFileLines_;
};

}  // namespace quellmar::stratolattice::package
