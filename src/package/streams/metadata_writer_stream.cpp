/*
 * Holds the metadata back until the stream closes, then writes it as the text of one archive
 * entry. `writeMetadata()` only stores the object, so a later call replaces an earlier one;
 * `close()` completes and writes it.
 */
#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "package/container/package_impl.h"
#include "package/streams/metadata_streams_impl.h"

namespace quellmar::stratolattice::package {

using Impl = MetadataWriterStream::MetadataWriterStreamImpl;

Impl::MetadataWriterStreamImpl(PackageImpl* package)
    : DirectArchiveWriter("Quellmar.Stratolattice.ViewingMetadata", package), metadata(package) {}

Impl::~MetadataWriterStreamImpl() {
    core::destructorStep([this] { Impl::close(); });
}

bool Impl::close() {
    if (state == Closed) return true;
    const u32 registry = package->cameraRegistryIndex;
    if (registry < package->instanceRegistries.size() && package->instanceRegistries[registry] != nullptr) {
        const PathIndex& cameras = *package->instanceRegistries[registry];
        // `lower_bound` gives the first key not below the camera's path, hence the equality test:
        // with keys /a and /c, a search for /b lands on /c. The index has to be set before
        // `toJSON()` runs.
        const auto found = cameras.lower_bound(metadata.getDefaultCamera());
        if (found != cameras.end() && found->first == metadata.getDefaultCamera()) {
            metadata.setDefaultCameraIndex(found->second);
        }
    }
    if (metadataGiven) text = metadata.toJSON();
    const bool written = stream->writeExact(text.value(), text.bytes());
    // `close` stands first in the condition so that the archive is closed even after a failed
    // write.
    return DirectArchiveWriter::close(TypeSet()) && written;
}

MetadataWriterStream::MetadataWriterStream(Package* package) : impl_(std::make_unique<Impl>(package->getImpl())) {}
MetadataWriterStream::~MetadataWriterStream() = default;

void MetadataWriterStream::writeMetadata(Metadata& metadata) {
    impl_->metadata = metadata;
    impl_->metadataGiven = true;
}

bool MetadataWriterStream::open() {
    return impl_->open(kMetadataEntryName, true);
}
bool MetadataWriterStream::close() {
    return impl_->close();
}

}  // namespace quellmar::stratolattice::package
