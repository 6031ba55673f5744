#pragma once

#include <stratolattice/package/streams/metadata_reader_stream.h>
#include <stratolattice/package/streams/metadata_writer_stream.h>

#include <stratolattice/package/packfile/pack_file_read_stream.h>

#include "package/container/archive_reader.h"
#include "package/container/direct_archive_writer.h"

namespace quellmar::stratolattice::package {

inline constexpr const char* kMetadataEntryName = "metadata.json";
inline constexpr const char* kMetadataPackAssetType = "Quellmar.Stratolattice.PackFile";

class MetadataReaderStream::MetadataReaderStreamImpl final : public ArchiveReader {
public:
    explicit MetadataReaderStreamImpl(PackageImpl* package);
    ~MetadataReaderStreamImpl() override;

    using ArchiveReader::initialize;
    /// Initializes without loading and checks the entry's asset in the manifest.
    bool initialize();
    Metadata& readMetadata();
    bool close() override;

    Metadata metadata;
    /// Present while an entry of the older form, a pack file holding the text as its payload, is read.
    std::unique_ptr<PackFileReadStream> packStream;
};

class MetadataWriterStream::MetadataWriterStreamImpl final : public DirectArchiveWriter {
public:
    explicit MetadataWriterStreamImpl(PackageImpl* package);
    ~MetadataWriterStreamImpl() override;

    using DirectArchiveWriter::close;
    bool close() override;

    core::UTF8String text;
    Metadata metadata;
    bool metadataGiven = false;
};

}  // namespace quellmar::stratolattice::package
