#pragma once

#include <stratolattice/package/streams/fragment_reader_stream.h>
#include <stratolattice/package/streams/fragment_writer_stream.h>

#include "package/container/archive_pack_file_reader.h"
#include "package/container/archive_pack_file_writer.h"
#include "package/container/package_impl.h"
#include "package/streams/geometry_metadata_streams.h"

#include <vector>

namespace quellmar::stratolattice::package {

class FragmentWriterStream::FragmentWriterStreamImpl final : public ArchivePackFileWriter {
public:
    /// Publishes `fragmentPathIndex` to the package.
    explicit FragmentWriterStreamImpl(PackageImpl* package);
    /// Flushes an open list first.
    ~FragmentWriterStreamImpl() override;

    bool open(bool embed);
    bool flushFragments();

    bool embed = true;
    /// Copies in writing order until the flush, which replaces them by the repacked list and empties it.
    std::vector<Fragment> fragments;
    /// (node path, entry index) of every fragment entry, by path; filled by the flush, read by the instance-tree
    /// writer.
    FragmentPathList fragmentPathIndex;
    /// Set when a flush failed; every later flush reports it.
    bool flushFailed = false;

private:
    bool writeLists();
    /// Fills `fragmentPathIndex` from the paths in writing order and, per entry, the fragment it came from.
    void indexPaths(std::vector<InstanceTreeNode::PathID>& paths, const std::vector<u32>& sources);
    /// Writes entry n with paths[sources[n]].
    bool writeEntries(GeometryMetdataWriterStream& metadataWriter, const std::vector<InstanceTreeNode::PathID>& paths,
                      const std::vector<u32>& sources);
};

class FragmentReaderStream::FragmentReaderStreamImpl final : public ArchivePackFileReader {
public:
    explicit FragmentReaderStreamImpl(PackageImpl* package)
        : ArchivePackFileReader(package), geometryMetadataReader(package) {}
    ~FragmentReaderStreamImpl() override;

    bool openList();
    bool initializeList();
    bool prepare() override;
    bool isReady() override;
    bool close() override;
    bool readFragmentEntry(u32 index, Fragment& fragment);

    GeometryMetdataReaderStream geometryMetadataReader;
};

}  // namespace quellmar::stratolattice::package
