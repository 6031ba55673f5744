/*
 * Binds a list's `ListFormat` to the archive pack classes, so that the scene lists share one
 * writer and one reader. A writer is opened, takes each entry between `beginEntry` and `endEntry`,
 * and registers the entry type in `closeList` before the pack is closed. A reader has to be opened
 * and initialized before `seek` hands out the pack. The two stream classes at the end own a
 * `ListWriter` or `ListReader` and forward to it.
 */
#include "package/streams/list_stream.h"

#include "core/destructor_step.h"
#include "package/container/deferred_archive_writer.h"
#include "package/container/direct_archive_writer.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;

namespace {

constexpr const char* kPackAssetType = "Quellmar.Stratolattice.PackFile";

// A given name wins over the fallback. Some formats have a null fallback, and then an empty name
// stays empty.
UTF8String orDefault(const UTF8String& given, const char* fallback) {
    return given.isEmpty() && fallback != nullptr ? UTF8String(fallback) : given;
}

/// Lists written as they go use a direct writer; the others gather in a temporary file first.
ArchiveWriter* makeArchiveWriter(PackageImpl* package, const UTF8String& tempName) {
    // `kSets` has no temporary name and gets the direct writer; `kCameraDefinitions` has
    // "CameraDefinitions.tmp" and gets the deferred one.
    if (tempName.isEmpty()) return new DirectArchiveWriter(kPackAssetType, package);
    return new DeferredArchiveWriter(kPackAssetType, tempName, package);
}

}  // namespace

// The base is built before the members, so the temporary name is resolved from the parameters.
// `format` is kept as a reference and must outlive the writer.
ListWriter::ListWriter(PackageImpl* package, const lists::ListFormat& format, const UTF8String& entryName,
                       const UTF8String& externalName, const UTF8String& tempName)
    : ArchivePackFileWriter(makeArchiveWriter(package, orDefault(tempName, format.tempName))),
      format(format),
      entryName(orDefault(entryName, format.entryName)),
      externalName(orDefault(externalName, format.externalName)) {}

void ListWriter::log(core::LogSeverity severity, const UTF8String& text) const {
    package->log(severity, *format.source + text);
}

bool ListWriter::checkOpen() const {
    if (!isOpen()) log(format.refusedSeverity, format.refusedWrite + entryName + " is closed.");
    return isOpen();
}

IPackageWriteStream* ListWriter::beginEntry() {
    if (!checkOpen()) return nullptr;
    packStream->beginEntry(format.entryClass, format.entryType, format.version);
    return packStream.get();
}

// Needs a successful `beginEntry` first, as the pack is used unchecked. The count is returned
// before it grows: the first entry yields 0 and leaves `entryCount` at 1.
u32 ListWriter::endEntry() {
    packStream->endEntry();
    return entryCount++;
}

bool ListWriter::closeList() {
    if (!isOpen()) return true;
    addTypeSetEntry(format.entryClass, format.entryType, format.version);
    if (!close()) {
        // A format without a failure message fails silently here, and the caller sees only the
        // false. `entryCount` keeps its value in that case.
        if (format.failedClose != nullptr) log(format.failedSeverity, format.failedClose + entryName + ".");
        return false;
    }
    entryCount = 0;
    return true;
}

ListReader::ListReader(PackageImpl* package, const lists::ListFormat& format, bool loadIntoMemory,
                       const UTF8String& entryName, const UTF8String& externalName)
    : ArchivePackFileReader(package),
      format(format),
      entryName(orDefault(entryName, format.entryName)),
      externalName(orDefault(externalName, format.externalName)),
      loadIntoMemory(loadIntoMemory) {}

ListReader::~ListReader() {
    core::destructorStep([this] { ListReader::close(); });
}

IPackageReadStream* ListReader::seek(u32 index, int& version) {
    if (!isInitialized()) return nullptr;
    // A negative result means that the seek failed. `version` is then negative too, but it stays
    // untouched when the reader is not initialized.
    version = seekToEntry(index, static_cast<int>(format.version));
    return version < 0 ? nullptr : packStream.get();
}

SceneListWriterStream::SceneListWriterStream(std::unique_ptr<ListWriter> writer) : writer_(std::move(writer)) {}
SceneListWriterStream::~SceneListWriterStream() {
    // A stream destroyed while open still goes through `closeList`, so its entry type is
    // registered. `writer_` is alive here, since members are destroyed after this body.
    core::destructorStep([this] { close(); });
}
bool SceneListWriterStream::open(bool embed) {
    return writer_->open(embed);
}
bool SceneListWriterStream::close() {
    return writer_->closeList();
}
bool SceneListWriterStream::isOpen() const {
    return writer_->isOpen();
}

SceneListReaderStream::SceneListReaderStream(std::unique_ptr<ListReader> reader) : reader_(std::move(reader)) {}
SceneListReaderStream::~SceneListReaderStream() = default;
bool SceneListReaderStream::open() {
    return reader_->openList();
}
bool SceneListReaderStream::initialize() {
    return reader_->initializeList();
}
bool SceneListReaderStream::prepare() {
    return reader_->prepare();
}
bool SceneListReaderStream::isReady() {
    return reader_->isReady();
}
bool SceneListReaderStream::lockBuffers() {
    return reader_->lockBuffers();
}
bool SceneListReaderStream::unlockBuffers() {
    return reader_->unlockBuffers();
}
bool SceneListReaderStream::close() {
    return reader_->close();
}
u32 SceneListReaderStream::count() const {
    return reader_->count();
}

}  // namespace quellmar::stratolattice::package
