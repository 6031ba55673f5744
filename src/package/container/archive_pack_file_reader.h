#pragma once

#include <stratolattice/package/packfile/pack_file_read_stream.h>

#include "package/container/archive_reader.h"

#include <memory>

namespace quellmar::stratolattice::package {

/// An archive reader whose data is a pack file: its entries are found by index and their versions checked.
class ArchivePackFileReader : public ArchiveReader {
public:
    explicit ArchivePackFileReader(PackageImpl* package) : ArchiveReader(package) {}
    ~ArchivePackFileReader() override;

    /// Initializes the data and reads the pack's tables; false, and closed, when the data is no pack file.
    /// A pack without entries is left at the payload right after its header.
    bool initialize(bool loadIntoMemory) override;
    /// Positions the pack at entry `index` and returns its version, or -1 when the reader is not
    /// initialized, the entry is missing or damaged, or its version is above `maxVersion`.
    int seekToEntry(u32 index, int maxVersion, const TypeSetEntry*& type);
    int seekToEntry(u32 index, int maxVersion);
    bool close() override;

    std::unique_ptr<PackFileReadStream> packStream;
    u32 entryCount = 0;

private:
    bool initializePackStream();
};

}  // namespace quellmar::stratolattice::package
