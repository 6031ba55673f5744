/*
 * Collects a stream's data in a temporary file and moves it to its final place at close. The
 * caller opens the writer, fills the stream from getStream and closes it. Closing ends the
 * temporary file, reads it back into an archive entry or a gzip side file, removes it and then
 * lists the asset. The state turns to closed before any step that can fail, so each successful
 * open leads to one attempt at storing the data.
 */
#include "package/container/deferred_archive_writer.h"

#include "core/destructor_step.h"
#include "package/container/gzip_side_file.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;

DeferredArchiveWriter::DeferredArchiveWriter(const UTF8String& assetType, const UTF8String& tempName,
                                             PackageImpl* package)
    : ArchiveWriter(assetType, package), tempPath(makeExternalPath(tempName)) {}

DeferredArchiveWriter::~DeferredArchiveWriter() {
    // This has to happen here and not in the base destructor, where the temporary stream would
    // already be gone and close would be pure virtual. Data finished this way is listed without a
    // type set.
    core::destructorStep([this] { DeferredArchiveWriter::close(TypeSet()); });
}

bool DeferredArchiveWriter::open(const UTF8String& name, bool embedIt) {
    if (state == Open) return true;
    tempStream = std::make_unique<core::FileDataWriteStream>(tempPath, 4096);
    // The empty path is tested first, so no attempt is made to open a file without a name.
    if (tempPath.isEmpty() || !tempStream->openForWrite()) {
        tempStream.reset();
        package->logWarning(logsource::DeferredArchiveWriter + ": Failed to open file " + tempPath + ".");
        return false;
    }
    // Target and name are taken over only once the temporary file is open, so a failed open leaves
    // the earlier values and the closed state.
    embed = embedIt;
    entryName = name;
    state = Open;
    return true;
}

bool DeferredArchiveWriter::copyExternal(core::IDataReadStream& source, u64& size, u64& uncompressedSize) {
    const UTF8String path = makeExternalPath(entryName);
    const bool ok = writeGzipFile(source, path, size, uncompressedSize);
    if (!ok) package->logWarning(logsource::DeferredArchiveWriter + ": Could not write to external file " + path + ".");
    return ok;
}

bool DeferredArchiveWriter::close(const TypeSet& typeSet) {
    if (state == Closed) return true;
    state = Closed;
    // The error state is read before the stream is closed and destroyed, and closeForWrite runs
    // whether or not a write had failed.
    bool ok = !tempStream->failed();
    ok = tempStream->closeForWrite() && ok;
    // The write stream is released before the same file is opened for reading.
    tempStream.reset();
    u64 size = 0, uncompressedSize = 0;
    {
        // The surrounding block ends the read stream before the temporary file is removed.
        core::FileDataReadStream source(tempPath, 4096);
        if (!source.openForRead()) {
            package->logWarning(logsource::DeferredArchiveWriter + ": Could not read temporary file " + tempPath + ".");
            ok = false;
        } else if (!ok) {
            package->logWarning(logsource::DeferredArchiveWriter + ": Could not write temporary file " + tempPath +
                                ".");
        } else {
            ok = embed ? writeEntry(logsource::DeferredArchiveWriter, source, size, uncompressedSize)
                       : copyExternal(source, size, uncompressedSize);
        }
    }
    package->removeTemporaryFile(
        tempPath, core::LogSeverity::Error,
        logsource::DeferredArchiveWriter + ": Failed to delete temporary file " + tempPath + ".");
    // Removing the temporary file has no influence on the result. The asset is listed only if all
    // its data was stored.
    return ok && registerAsset(embed, size, uncompressedSize, typeSet);
}

}  // namespace quellmar::stratolattice::package
