/*
 * Reads a pack file on top of the base reader's data stream. Initialization first readies that
 * stream, then opens the pack over it and takes the entry count, against which later seeks are
 * checked. The pack stream borrows the base's stream, so it has to be made after the base is
 * initialized and dropped before the base closes.
 */
#include "package/container/archive_pack_file_reader.h"

#include "core/destructor_step.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

#include <string>

namespace quellmar::stratolattice::package {

ArchivePackFileReader::~ArchivePackFileReader() {
    core::destructorStep([this] { ArchivePackFileReader::close(); });
}

// A pack stream that cannot be made or read for want of memory leaves the reader closed, so that no call
// takes it for initialized.
bool ArchivePackFileReader::initialize(bool loadIntoMemory) {
    // A refusal here does not close anything, so a second call on an initialized reader returns
    // false and leaves the running pack usable.
    if (!ArchiveReader::initialize(loadIntoMemory)) return false;
    try {
        return initializePackStream();
    } catch (...) {
        close();
        throw;
    }
}

bool ArchivePackFileReader::initializePackStream() {
    packStream = std::make_unique<PackFileReadStream>(dataStream);
    prepare();
    lockBuffers();
    if (!packStream->open()) {
        // Unlocking comes before close, which releases the stream that the unlock is passed to;
        // the warning also precedes close, which clears the name.
        unlockBuffers();
        package->logWarning(logsource::ArchivePackFileReader + ": " + name +
                            " opened but file is not a valid pack file.");
        close();
        return false;
    }
    entryCount = packStream->getEntryCounts();
    unlockBuffers();
    if (entryCount == 0) {
        packStream->close();
        packStream->open();
    }
    return true;
}

// A caller has to check the result before using the type: for an entry of version 4 with a
// maxVersion of 3 the result is -1, although the type has been looked up already.
int ArchivePackFileReader::seekToEntry(u32 index, int maxVersion, const TypeSetEntry*& type) {
    if (state != Initialized) return -1;
    const auto number = [index] { return std::to_string(index); };
    // With 3 entries, indexes 0 to 2 pass; an empty pack refuses every index.
    if (index >= entryCount) {
        package->logWarning(logsource::ArchivePackFileReader + ": Attempted to read entry " + number() +
                            ", but no such entry exists.");
        return -1;
    }
    if (!packStream->seekToEntry(index, type)) {
        package->logWarning(logsource::ArchivePackFileReader + ": Failed to seek to entry " + number() + ".");
        return -1;
    }
    const int version = type->getVersion();
    if (version <= maxVersion) return version;
    package->logWarning(logsource::ArchivePackFileReader + ": Cannot parse entry " + number() +
                        ". Entry was encoded by a newer version of the QZR Toolkit.");
    return -1;
}

int ArchivePackFileReader::seekToEntry(u32 index, int maxVersion) {
    const TypeSetEntry* type = nullptr;
    return seekToEntry(index, maxVersion, type);
}

bool ArchivePackFileReader::close() {
    // Goes first because the pack stream still refers to the data stream that the base close
    // releases.
    packStream.reset();
    ArchiveReader::close();
    entryCount = 0;
    return true;
}

}  // namespace quellmar::stratolattice::package
