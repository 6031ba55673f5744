// Importing assets: a named source file is copied into the package's folder under the asset's URI before
// the asset is listed in the manifest.
#include <stratolattice/core/file_stream.h>

#include "core/file_system.h"
#include "package/container/archive_writer.h"
#include "package/container/gzip_side_file.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"
#include "package/container/package_path.h"

namespace quellmar::stratolattice::package {

using core::File;
using core::UTF8String;

namespace {

constexpr u64 kCopyChunk = 65536;

// Copies `source` into a new file at `target`, gzip-compressed with `compress`; false unless every byte
// arrived, and then the partial file is removed. `stored` receives the size of what was written.
bool copyInto(core::IDataReadStream& source, const UTF8String& target, bool compress, u64& stored) {
    bool ok = false;
    if (compress) {
        const std::unique_ptr<core::GZipDataWriteStream> file = createGzipFile(target);
        if (file == nullptr) return false;
        copyDataStream(&source, file.get(), kCopyChunk);
        u64 uncompressed = 0;
        // The byte count in `uncompressed` is dropped, because the manifest entry keeps the
        // uncompressed size that the caller of the import gave.
        ok = finishGzipFile(*file, stored, uncompressed);
    } else {
        core::FileDataWriteStream file(target, 4096);
        if (!file.openForWrite()) return false;
        stored = copyDataStream(&source, &file, kCopyChunk);
        ok = file.closeForWrite();
    }
    // Reading can fail while every write succeeds, so a cut-off source must also count as a
    // failure.
    ok = !source.failed() && ok;
    // The output stream was destroyed at the end of its block above, so it no longer holds the
    // target when the file is removed.
    if (!ok) File::remove(target);
    return ok;
}

}  // namespace

// Looks for the source file in the package's folder first and then at the path as given. If
// neither opens, the entry is listed unchanged and nothing is copied. A refused path or a failed
// copy returns false before the manifest is touched.
bool PackageImpl::addAssetEntry(const AssetEntry& entry, bool compress) {
    // The check comes before the test for a source name, so an external URI that leads outside the
    // folder is refused even when there is nothing to copy. Embedded URIs name archive entries,
    // not files, and skip it.
    if (!entry.isEmbedded() && !entry.getURI().isEmpty()) {
        UTF8String unused;
        if (!makeSidePath(entry.getURI(), unused)) return false;
    }
    const UTF8String& sourceName = entry.getSourceFileName();
    if (sourceName.isEmpty()) return manifest.addAssetEntry(entry);

    UTF8String local;
    const bool besideKnown = makeSidePath(sourceName, local);
    UTF8String source = besideKnown ? local : sourceName;
    core::FileDataReadStream in(source, 4096);
    bool beside = besideKnown && in.openForRead();
    if (!beside) {
        source = sourceName;
        core::FileDataReadStream direct(source, 4096);
        if (!direct.openForRead()) return manifest.addAssetEntry(entry);
    }

    // With compression, "maps/wood.png" is stored and listed as "maps/wood.png.gz". The asset's id
    // does not change.
    const UTF8String uri = compress ? entry.getURI() + ".gz" : entry.getURI();
    UTF8String target;
    if (!makeSidePath(uri, target)) return false;
    u64 stored = 0;
    // When source and target are one file, opening the target for writing would empty the data
    // still to be read. The file stays as it is and only its size is taken.
    if (File::sameFile(source, target)) {
        stored = static_cast<u64>(File::size(source));
    } else {
        core::FileDataReadStream from(source, 4096);
        // The URI may contain folders that do not exist yet, and they must be there before the
        // target can be opened.
        File::createDirectories(File::folderOf(target));
        if (!from.openForRead() || !copyInto(from, target, compress, stored)) return false;
        // Once the compressed copy is complete, a source found in the package's folder is no
        // longer needed. If it cannot be deleted, that is only logged and the asset is still
        // listed.
        if (beside && compress && !File::remove(local)) {
            owner->logWarning(logsource::Package + ": Could not delete locally copied asset " + local + ".");
        }
    }
    // The entry is rebuilt because its URI and stored size may differ from what the caller passed.
    // The id, type, uncompressed size and type set link are carried over.
    return manifest.addAssetEntry(AssetEntry(sourceName, uri, entry.getID(), entry.getType(), stored,
                                             entry.getUncompressedSize(), entry.getLinkedTypeSetID()));
}

bool PackageImpl::addAssetEntry(const AssetEntry& entry, const TypeSet& typeSet, bool compress) {
    UTF8String id;
    // The type set is registered first because the asset entry has to carry its id. An empty type
    // set ends the call with false.
    if (!manifest.addTypeSet(typeSet, id)) return false;
    return addAssetEntry(AssetEntry(entry.getSourceFileName(), entry.getURI(), entry.getID(), entry.getType(),
                                    entry.size(), entry.getUncompressedSize(), id),
                         compress);
}

bool PackageImpl::addHostAssetEntry(const AssetEntry& entry, const TypeSet* typeSet, bool compress) {
    const bool ok = typeSet != nullptr ? addAssetEntry(entry, *typeSet, compress) : addAssetEntry(entry, compress);
    // The listed entry is read back instead of using the argument, since the import may have
    // changed its URI, size and type set id. For an id that was present before, this finds the
    // earlier asset.
    const AssetEntry* listed = ok ? manifest.findAsset(entry.getID()) : nullptr;
    // Copies are kept, as the pointer from findAsset holds only until the manifest changes.
    if (listed != nullptr) hostAssets_.push_back({*listed, typeSet != nullptr ? *typeSet : TypeSet()});
    return ok;
}

}  // namespace quellmar::stratolattice::package
