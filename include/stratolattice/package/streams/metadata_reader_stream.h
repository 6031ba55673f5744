#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/package/model/metadata.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;

/// Reads a package's "metadata.json" (always an archive entry) into a `Metadata`.
class STRATO_API MetadataReaderStream {
public:
    class MetadataReaderStreamImpl;

    explicit MetadataReaderStream(Package* package);
    ~MetadataReaderStream();
    MetadataReaderStream(const MetadataReaderStream&) = delete;
    MetadataReaderStream& operator=(const MetadataReaderStream&) = delete;

    /// Finds the entry; false, with a warning, when the archive lacks it.
    bool open();
    /// Finds the entry's asset in the manifest and gets ready to read; false, with an error, when the
    /// manifest does not list it or lists it with an unknown type.
    bool initialize();
    bool prepare();
    bool isReady();
    bool lockBuffers();
    bool unlockBuffers();
    /// The metadata, parsed from the entry at the first call after `initialize`; unchanged (the defaults,
    /// at first) when the reader is not initialized. Valid as long as the reader.
    Metadata& readMetadata();
    bool close();

    MetadataReaderStreamImpl* getImpl() const { return impl_.get(); }

private:
    std::unique_ptr<MetadataReaderStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
