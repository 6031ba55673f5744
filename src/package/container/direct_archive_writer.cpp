/*
 * Sends external data directly into a gzip side file and holds embedded data in a spool until
 * close. Opening picks one of the two streams, and `stream` points to it without owning it. At
 * close the matching helper finishes that stream, gives the sizes and frees it, and a successful
 * write is then listed in the manifest. The archive receives an embedded entry's data only inside
 * close, so several writers can be open at once.
 */
#include "package/container/direct_archive_writer.h"

#include "core/destructor_step.h"
#include "package/container/gzip_side_file.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;

DirectArchiveWriter::~DirectArchiveWriter() {
    // The spool and the side file are members of this class, so an open writer has to be closed
    // before they are destroyed.
    core::destructorStep([this] { DirectArchiveWriter::close(TypeSet()); });
}

bool DirectArchiveWriter::open(const UTF8String& name, bool embedIt) {
    if (state == Open) return true;
    embed = embedIt;
    if (embed) {
        zip64::IZipArchive* archive = package->archive.get();
        if (archive == nullptr) {
            package->logWarning(logsource::DirectArchiveWriter + ": Zip archive does not exist. Invalid .qpk?");
            return false;
        }
        // The entry is added at open although its data follows at close. An archive that cannot
        // take the name is thus reported before the caller produces any data.
        if (!archive->hasEntry(name)) archive->addEntry(name, zip64::ZipDeflated, optionCode(), false);
        if (!archive->hasEntry(name)) {
            package->logWarning(logsource::DirectArchiveWriter + ": Could not embed " + name +
                                ", zip archive could not be opened for writing.");
            return false;
        }
        // Making the spool is not checked here; an error in it shows when closeEmbedded finishes
        // it.
        spool_ = std::make_unique<SpoolWriteStream>(spoolPath(name));
        stream = spool_.get();
    } else {
        const UTF8String path = makeExternalPath(name);
        sideFile_ = createGzipFile(path);
        if (sideFile_ == nullptr) {
            package->logWarning(logsource::DirectArchiveWriter + ": Could not open " + (path.isEmpty() ? name : path) +
                                " for writing.");
            return false;
        }
        stream = sideFile_.get();
    }
    // The name and the open state are set after both branches have passed their checks. After a
    // failed open, close finds the writer closed and returns true without doing anything.
    entryName = name;
    state = Open;
    return true;
}

bool DirectArchiveWriter::closeEmbedded(u64& size, u64& uncompressedSize) {
    // The spool must be finished for writing before its reader is requested, so that the reader
    // sees all the data.
    bool ok = spool_->closeForWrite();
    std::unique_ptr<core::IDataReadStream> data = spool_->reader();
    if (!ok || data == nullptr) {
        package->logWarning(logsource::DirectArchiveWriter + ": Could not write " + entryName + ".");
        ok = false;
    } else {
        ok = writeEntry(logsource::DirectArchiveWriter, *data, size, uncompressedSize);
    }
    // The reader is let go before the spool discards the data it reads from. This order must stay.
    data.reset();
    // Discarding runs after success and failure alike. A temporary file that remains is reported
    // to the package but does not make the close fail.
    if (!spool_->discard()) {
        package->temporaryFileStays(
            core::LogSeverity::Error,
            logsource::DirectArchiveWriter + ": Failed to delete temporary file " + spool_->tempPath() + ".");
    }
    spool_.reset();
    return ok;
}

// The temporary file of a large embedded entry: its last name step with ".spool", beside the package.
UTF8String DirectArchiveWriter::spoolPath(const UTF8String& name) const {
    // For "scene/Set.bin" the last slash is at 5, so the part from 6 on gives "Set.bin.spool".
    // Folders are dropped, so the file lies directly in the package's folder.
    const i64 slash = name.rfind('/');
    return makeExternalPath(name.substr(slash + 1) + ".spool");
}

bool DirectArchiveWriter::closeExternal(u64& size, u64& uncompressedSize) {
    // The sizes come from the gzip stream, so they are fetched before the stream is destroyed on
    // the next line.
    const bool ok = finishGzipFile(*sideFile_, size, uncompressedSize);
    sideFile_.reset();
    if (!ok)
        package->logWarning(logsource::DirectArchiveWriter + ": Could not write " + makeExternalPath(entryName) + ".");
    return ok;
}

bool DirectArchiveWriter::close(const TypeSet& typeSet) {
    if (state == Closed) return true;
    u64 size = 0, uncompressedSize = 0;
    // A failed write may leave the sizes at 0, which does no harm because they are used only when
    // `written` is true.
    const bool written = embed ? closeEmbedded(size, uncompressedSize) : closeExternal(size, uncompressedSize);
    // The helper has just destroyed the stream's owner, so the pointer must be cleared before
    // getStream is called again.
    stream = nullptr;
    state = Closed;
    return written && registerAsset(embed, size, uncompressedSize, typeSet);
}

}  // namespace quellmar::stratolattice::package
