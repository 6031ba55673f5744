#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/package/model/metadata.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;

/// Stores a package's metadata as the archive entry "metadata.json" when the package closes.
class STRATO_API MetadataWriterStream {
public:
    class MetadataWriterStreamImpl;

    explicit MetadataWriterStream(Package* package);
    /// Stores the document when the writer is still open.
    ~MetadataWriterStream();
    MetadataWriterStream(const MetadataWriterStream&) = delete;
    MetadataWriterStream& operator=(const MetadataWriterStream&) = delete;

    /// Copies the metadata to be written; a later call replaces the copy.
    void writeMetadata(Metadata& metadata);
    /// Opens the entry, embedded whatever the package's external setting.
    bool open();
    /// Writes the document (an empty entry when no metadata was given) and lists its asset; true when it
    /// arrived, and at once when the writer is not open.
    bool close();

    MetadataWriterStreamImpl* getImpl() const { return impl_.get(); }

private:
    std::unique_ptr<MetadataWriterStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
