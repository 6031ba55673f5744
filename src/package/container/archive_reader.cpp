#include "package/container/archive_reader.h"

#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/memory_stream.h>

#include "core/destructor_step.h"
#include "core/inflate_budget.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;

namespace {
constexpr u64 kSideFileReadSize = 4194304;  // also the largest chunk of a load into memory
constexpr u64 kBufferBlock = 16384;         // the package stream's buffer block
}  // namespace

ArchiveReader::~ArchiveReader() {
    core::destructorStep([this] { ArchiveReader::close(); });
}

bool ArchiveReader::open(const char* entryName, const char* externalName) {
    const UTF8String entry(entryName);
    if (state != Closed) {
        package->logWarning(logsource::ArchiveReader + ": Could not open " + entry + ", this reader is already open.");
        return false;
    }
    inMemory = false;
    archive = package->archive.get();
    if (archive == nullptr) {
        package->logWarning(logsource::ArchiveReader + ": Zip archive does not exist. Invalid .qpk?");
        return false;
    }
    if (archive->hasEntry(entryName)) {
        core::IDataReadStream* s = archive->openEntryForRead(entryName);
        if (s == nullptr || !s->openForRead()) {
            package->logWarning(logsource::ArchiveReader + ": Could not open " + entry + ".");
            if (s != nullptr) archive->closeReadStream(s);
            return false;
        }
        const zip64::IZipEntry* e = archive->getEntry(entryName);
        inArchive = true;
        dataSize = e->getUncompressedSize();
        storedOffset = e->getDataOffset();
        storedSize = e->getDataSize();
        dataStream = s;
        externalStream = nullptr;
        name = entry;
    } else if (externalName == nullptr) {
        package->logWarning(logsource::ArchiveReader + ": Could not open " + entry + ", no such entry in .qpk.");
        return false;
    } else if (!openSideFile(externalName)) {
        return false;
    }
    gzipWrapped = false;
    state = Opened;
    return true;
}

// A side file counts only when this package's manifest lists it; one left behind by another package does not.
bool ArchiveReader::openSideFile(const char* externalName) {
    if (!package->hasSideFileAsset(externalName)) return false;
    core::IDataReadStream* s = package->readFileMap->open(externalName);
    if (s == nullptr) return false;
    if (!s->openForRead()) {
        package->readFileMap->close(s);
        return false;
    }
    inArchive = false;
    storedSize = s->seek(0, core::SeekEnd);
    s->seek(0, core::SeekStart);
    dataSize = 0;
    storedOffset = 0;
    dataStream = nullptr;
    externalStream = s;
    name = externalName;
    return true;
}

bool ArchiveReader::initialize(bool loadIntoMemory) {
    if (state != Opened) {
        package->logWarning(logsource::ArchiveReader + ": Could not initialize " + name + ", this reader is " +
                            (state == Initialized ? "already initialized." : "closed."));
        return false;
    }
    if (dataStream == nullptr && externalStream == nullptr) {  // a failed load gave the data back
        package->logWarning(logsource::ArchiveReader + ": Could not open " + name + ".");
        return false;
    }
    inMemory = loadIntoMemory;
    if (!inArchive) {
        gzipWrapped = externalStream->hasGzipHeader();
        if (gzipWrapped) ownedStream_ = std::make_unique<core::GZipDataReadStream>(externalStream, 16384, 4096, false);
        dataStream = gzipWrapped ? ownedStream_.get() : externalStream;
        if (!dataStream->openForRead()) {
            package->logWarning(logsource::ArchiveReader + ": Could not open " + name + ".");
            return false;
        }
        dataSize = kSideFileReadSize;
    }
    if (loadIntoMemory && !loadIntoBuffer()) return false;
    state = Initialized;
    return true;
}

// Reads the whole data into `buffer` and gives the source back; false when nothing or damaged data came. Data
// that inflates to more than a sought entry or gzip stream keeps of its stored size is not loaded: it is read
// as a stream, so that a small file cannot make the reader hold a thousand times its size. A plain side file
// is as large as it is.
bool ArchiveReader::loadIntoBuffer() {
    const u64 chunk = dataSize == 0 ? 1 : std::min(dataSize, kSideFileReadSize);
    const u64 most = inArchive || gzipWrapped ? core::inflateBudget(storedSize) : UINT64_MAX;
    buffer.clear();
    u64 loaded = 0;
    u64 n = 1;
    while (n > 0 && loaded + chunk <= most) {
        core::reserveWithin(buffer, loaded + chunk, most);
        buffer.resize(loaded + chunk);
        n = dataStream->read(buffer.data() + loaded, chunk);
        loaded += n;
    }
    buffer.resize(loaded);
    if (n > 0 && !dataStream->failed()) return streamInstead();
    const bool damaged = dataStream->failed();
    releaseStreams();
    if (loaded == 0 || damaged) {
        if (damaged) package->logWarning(logsource::ArchiveReader + ": Could not read " + name + ".");
        buffer.clear();
        dataSize = 0;
        return false;
    }
    ownedStream_ = std::make_unique<core::MemDataReadStream>(buffer.data(), loaded);
    dataStream = ownedStream_.get();
    dataSize = loaded;
    return true;
}

// Lets go of a partial load and reads the entry or the side file's gzip stream from its start instead.
bool ArchiveReader::streamInstead() {
    buffer.clear();
    buffer.shrink_to_fit();
    inMemory = false;
    dataStream->closeForRead();
    if (dataStream->openForRead()) return true;
    releaseStreams();
    return false;
}

bool ArchiveReader::runRangeOperation(RangeOperation operation, const char* operationName) {
    if (state == Closed) {
        package->logWarning(logsource::ArchiveReader + ": Could not " + operationName + " " + name +
                            ", this reader is closed.");
        return false;
    }
    if (inMemory) return true;
    core::IDataReadStream* target = inArchive ? package->archiveStream : externalStream;
    if (target == nullptr) return false;
    u64 length = storedSize;
    if (inArchive) {
        length = (storedSize + kBufferBlock - 1) / kBufferBlock * kBufferBlock;
        const u64 size = package->archiveSize;
        if (storedOffset > size)
            length = 0;
        else if (length > size - storedOffset)
            length = size - storedOffset;
    }
    return (target->*operation)(storedOffset, length);
}

bool ArchiveReader::prepare() {
    return runRangeOperation(&core::IDataReadStream::prepare, "prepare");
}
bool ArchiveReader::isReady() {
    return runRangeOperation(&core::IDataReadStream::isReady, "isReady");
}
bool ArchiveReader::lockBuffers() {
    return runRangeOperation(&core::IDataReadStream::lockBuffers, "lockBuffers");
}
bool ArchiveReader::unlockBuffers() {
    return runRangeOperation(&core::IDataReadStream::unlockBuffers, "unlockBuffers");
}

// Gives every stream back to whoever handed it out.
void ArchiveReader::releaseStreams() {
    if (dataStream != nullptr && dataStream != ownedStream_.get()) dataStream->closeForRead();
    if (inArchive && dataStream != nullptr && dataStream != ownedStream_.get()) archive->closeReadStream(dataStream);
    ownedStream_.reset();
    if (externalStream != nullptr) package->readFileMap->close(externalStream);
    dataStream = nullptr;
    externalStream = nullptr;
}

bool ArchiveReader::close() {
    if (state == Closed) return true;
    releaseStreams();
    buffer.clear();
    buffer.shrink_to_fit();
    name = UTF8String();
    state = Closed;
    return true;
}

}  // namespace quellmar::stratolattice::package
