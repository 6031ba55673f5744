#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/package/model/type_set.h>

namespace quellmar::stratolattice::package {

class PackageImpl;

/// Where one stream's data goes when written: an archive entry of the package (embedded) or a gzip side
/// file in the package's folder (external). At a successful close the writer lists its asset in the
/// manifest. Opening an open writer changes nothing; closing a closed one is true. A close that fails still
/// ends in the closed state, with nothing left behind for a later close to try again.
class ArchiveWriter {
public:
    enum State : u32 { Closed = 0, Open = 1 };

    ArchiveWriter(const core::UTF8String& assetType, PackageImpl* package) : package(package), assetType(assetType) {}
    virtual ~ArchiveWriter() = default;
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    /// `entryName` is the archive entry name when embedding ("scene/Set.bin"), else the side-file name.
    virtual bool open(const core::UTF8String& entryName, bool embed) = 0;
    /// Finishes the data and lists the asset; true when every byte arrived.
    virtual bool close() { return close(TypeSet()); }
    /// The same, linking the asset to `typeSet` unless it is empty.
    virtual bool close(const TypeSet& typeSet) = 0;
    u32 getState() const { return state; }
    /// The stream to write the data into while open; null when closed.
    virtual core::IDataWriteStream* getStream() = 0;

    /// The path of a file in the package's folder; "" for a name that would lead outside it.
    core::UTF8String makeExternalPath(const core::UTF8String& name) const;

    PackageImpl* package;
    u32 state = Closed;
    core::UTF8String entryName;
    core::UTF8String assetType;

protected:
    /// The archive's option code for the package's compression level.
    u32 optionCode() const;
    /// Lists the written data in the manifest with its URI and sizes.
    bool registerAsset(bool embedded, u64 size, u64 uncompressedSize, const TypeSet& typeSet);
    /// Copies `data` into a new entry `entryName` of the archive; false, with `source` naming the
    /// complaining class, when the archive cannot take it.
    bool writeEntry(const core::UTF8String& source, core::IDataReadStream& data, u64& size, u64& uncompressedSize);
};

/// The archive's option code for a package compression level: 3 is fast, 9 best, others normal (0 passes
/// 255, which the archive deflates at the normal level).
u32 archiveOptionCode(u32 compressionLevel);

/// Copies what `from` still holds into `to` in reads of `chunk` bytes and returns the bytes read; a write
/// that falls short is left for `to` to remember.
u64 copyDataStream(core::IDataReadStream* from, core::IDataWriteStream* to, u64 chunk);

}  // namespace quellmar::stratolattice::package
