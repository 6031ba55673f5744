#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/export.h>
#include <stratolattice/core/logger.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/package/model/asset_entry.h>
#include <stratolattice/package/model/metadata.h>
#include <stratolattice/package/model/type_set.h>
#include <stratolattice/package/read_file_map.h>

namespace quellmar::stratolattice::package {

class PackageImpl;
class CameraAndLightInstanceReaderStream;
class CameraDefinitionReaderStream;
class CameraDefinitionWriterStream;
class FragmentReaderStream;
class FragmentWriterStream;
class GeometryReaderStream;
class GeometryWriterStream;
class InstanceTreeReaderStream;
class InstanceTreeWriterStream;
class LightDefinitionReaderStream;
class LightDefinitionWriterStream;
class MaterialReaderStream;
class MaterialWriterStream;
class MetadataReaderStream;
class NamedItemTreeReaderStream;
class NamedItemTreeWriterStream;
class OverrideSetReaderStream;
class OverrideSetWriterStream;
class SetReaderStream;
class SetWriterStream;
class TopologyReaderStream;
class TopologyWriterStream;
class ViewpointReaderStream;
class ViewpointWriterStream;

/// One package file, written or read through the streams that the package owns. A package adds its lines to
/// the log "qzr.log" in its folder when it can; without one it simply does not log. One thread at a time.
class STRATO_API Package {
public:
    /// The deflate effort of the archive entries, which are always deflated. Only 3 (fast) and 9 (best)
    /// differ from the default; any other value, 0 among them, deflates like 6.
    enum CompressionLevel : u32 {
        CompressionNone = 0,
        CompressionFast = 3,
        CompressionDefault = 6,
        CompressionBest = 9
    };

    /// A package on `fileName` (UTF-8); side files lie in its folder. `fileMap`, when given, opens every side
    /// file that the readers need and must outlive the package; null uses the package's own.
    explicit Package(const core::UTF8String& fileName, IReadFileMap* fileMap = nullptr);
    /// Closes an open package first.
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    /// Opens for writing onto the host's stream (null: the package file), which the host opened and keeps;
    /// `external` puts the scene streams and material documents into gzip side files. False when a package
    /// is open already, when the archive cannot be made, or when a writer cannot be opened. A folder that is
    /// missing or not writable gives false with nothing logged, as the log would lie in that folder too.
    bool openForWrite(core::IDataWriteStream* stream, bool external, CompressionLevel level);
    /// Opens for writing onto the package file, which it empties at once: a package that was there is gone
    /// from this call on, and the file holds a whole package again only when `close` returns true.
    bool openForWrite(bool external, CompressionLevel level);
    /// Opens for reading from the host's stream (null: the package file), which the host keeps. `loadAll`
    /// opens and initializes every reader at once. False when a package is open already, or the data is no
    /// archive with a manifest.
    bool openForRead(core::IDataReadStream* stream, bool loadAll);
    bool openForRead(bool loadAll);
    /// Closes every stream and, when writing, finishes the archive with "manifest.json". True when every byte
    /// of every file arrived; false names the failures in the log. Everything is closed either way.
    bool close();

    const core::UTF8String& getFileName() const;
    /// "QZRTK 2.14.1", or the toolkit version of the package read last.
    const core::UTF8String& getToolkitVersion() const;
    /// The package's logger, owned by the package; null when there is no log.
    core::Logger* getLogger() const;
    /// The package's metadata: the host fills it when writing; when reading it is loaded at the first call.
    Metadata& getMetadata();

    // The streams of the last open, owned by the package and valid until the next open or destruction. Before
    // the first open they are closed streams that refuse every call, as after a close; an open makes them anew.
    // An open that runs out of memory while it makes them leaves them to the next getter, which may then throw
    // std::bad_alloc in turn.
    CameraDefinitionReaderStream& getCameraDefinitionReaderStream();
    CameraAndLightInstanceReaderStream& getCameraInstanceReaderStream();
    FragmentReaderStream& getFragmentReaderStream();
    GeometryReaderStream& getGeometryReaderStream();
    InstanceTreeReaderStream& getInstanceTreeReaderStream();
    LightDefinitionReaderStream& getLightDefinitionReaderStream();
    CameraAndLightInstanceReaderStream& getLightInstanceReaderStream();
    MaterialReaderStream& getMaterialReaderStream();
    MetadataReaderStream& getMetadataReaderStream();
    OverrideSetReaderStream& getOverrideSetReaderStream();
    SetReaderStream& getSetReaderStream();
    TopologyReaderStream& getTopologyReaderStream();
    ViewpointReaderStream& getViewpointReaderStream();
    NamedItemTreeReaderStream& getViewpointTreeReaderStream();
    CameraDefinitionWriterStream& getCameraDefinitionWriterStream();
    FragmentWriterStream& getFragmentWriterStream();
    GeometryWriterStream& getGeometryWriterStream();
    InstanceTreeWriterStream& getInstanceTreeWriterStream();
    LightDefinitionWriterStream& getLightDefinitionWriterStream();
    MaterialWriterStream& getMaterialWriterStream();
    SetWriterStream& getSetWriterStream();
    /// These three open their writer first, but only while the package is open for writing.
    OverrideSetWriterStream& getOverrideSetWriterStream();
    ViewpointWriterStream& getViewpointWriterStream();
    NamedItemTreeWriterStream& getViewpointTreeWriterStream();

    /// Imports an asset: a source file that it names is copied (gzip-compressed with `compress`) into the
    /// package's folder under its URI, then the asset is listed in the manifest. False when the copy failed
    /// or the URI leads outside the folder.
    bool addAssetEntry(const AssetEntry& entry, bool compress);
    /// Registers the type set, then imports the entry linked to it; false for an empty type set.
    bool addAssetEntry(const AssetEntry& entry, const TypeSet& typeSet, bool compress);
    /// Registers a type set and gives its id; false for an empty one.
    bool addTypeSet(const TypeSet& typeSet, core::UTF8String& id);
    int getAssetCount() const;
    int getAssetCount(const core::UTF8String& type) const;
    bool getAssetEntry(u32 index, AssetEntry& out) const;
    bool getAssetEntry(const core::UTF8String& id, AssetEntry& out) const;
    bool getAssetEntry(const core::UTF8String& type, u32 index, AssetEntry& out) const;
    bool getTypeSet(const core::UTF8String& id, TypeSet& out) const;
    /// The source-system record of the manifest.
    void setQuellmarID(const core::UTF8String& system, const core::UTF8String& type, const core::UTF8String& id,
                       const core::UTF8String& version);

    /// Logs `text` unchanged, however many lines the host logs; of its own lines, a package logs at most 100
    /// of each kind from one open to the next. False without a log.
    bool log(core::LogSeverity severity, const core::UTF8String& text);
    bool logTrace(const core::UTF8String& text);
    bool logInfo(const core::UTF8String& text);
    bool logWarning(const core::UTF8String& text);
    bool logError(const core::UTF8String& text);
    bool logCriticalFailure(const core::UTF8String& text);

    PackageImpl* getImpl() const { return impl_; }

private:
    PackageImpl* impl_;
};

}  // namespace quellmar::stratolattice::package
