/*
 * Reads the package's metadata entry into a `Metadata` object from either of two stored forms.
 * `initialize()` looks up the entry's asset type in the manifest and creates `packStream` for a
 * pack file, or leaves it null for plain text. `readMetadata()` branches on that pointer, so it
 * has to follow a successful `open()` and `initialize()`. The public class forwards each call to
 * the implementation.
 */
#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"
#include "package/streams/metadata_streams_impl.h"

namespace quellmar::stratolattice::package {

using Impl = MetadataReaderStream::MetadataReaderStreamImpl;

Impl::MetadataReaderStreamImpl(PackageImpl* package) : ArchiveReader(package), metadata(package) {}
Impl::~MetadataReaderStreamImpl() {
    core::destructorStep([this] { Impl::close(); });
}

bool Impl::initialize() {
    if (!ArchiveReader::initialize(false)) return false;
    const core::UTF8String uri = core::UTF8String("embed:/") + kMetadataEntryName;
    AssetEntry asset;
    bool listed = false;
    // `listed` is tested before the next fetch, so `asset` still holds the matching entry when its
    // type is examined below.
    for (u32 i = 0; !listed && package->manifest.getAssetEntry(i, asset); ++i) listed = asset.getURI() == uri;
    if (!listed) {
        package->logError(logsource::MetadataReaderStream + ": Internal error: Archive has entry " +
                          kMetadataEntryName + " but could not retrieve the corresponding asset from manifest.");
        ArchiveReader::close();
        return false;
    }
    if (asset.getType() == kMetadataPackAssetType) {
        packStream = std::make_unique<PackFileReadStream>(dataStream);
        prepare();
        lockBuffers();
        if (packStream->open() && packStream->getEntryCounts() == 0) {
            packStream->close();
            packStream->open();
        }
        unlockBuffers();
        return true;
    }
    if (asset.getType() == "Quellmar.Stratolattice.ViewingMetadata") return true;
    package->logError(logsource::MetadataReaderStream + ": Metadata entry in manifest, but type is unknown.");
    ArchiveReader::close();
    return false;
}

// Returns a reference to the member, valid as long as this object lives. Before initialization, or
// when nothing could be read, it is handed back without parsing.
Metadata& Impl::readMetadata() {
    if (state != Initialized) return metadata;
    if (packStream) {
        core::UTF8String text;
        if (packStream->readUTF8String(text)) metadata.parse(text.value(), text.bytes());
        return metadata;
    }
    // The first allocation is capped at 2^26 bytes (64 MiB), so a huge declared size takes memory
    // only as data arrives. For 150 MiB the buffer grows from 64 to 128 to 150 MiB.
    std::vector<char> bytes(static_cast<size_t>(std::min<u64>(dataSize, u64{1} << 26)));
    u64 count = 0;
    // `n` starts at 1 only to enter the loop. A read of 0 bytes ends it early, and the bytes
    // received so far are still parsed.
    for (u64 n = 1; n > 0 && count < dataSize; count += n) {
        if (count == bytes.size()) bytes.resize(std::min<u64>(dataSize, 2 * bytes.size()));
        n = dataStream->read(bytes.data() + count, bytes.size() - count);
    }
    if (count > 0) metadata.parse(bytes.data(), count);
    return metadata;
}

bool Impl::close() {
    if (state == Closed) return true;
    // The pack stream was built on `dataStream`, so it goes before the archive reader closes.
    packStream.reset();
    return ArchiveReader::close();
}

MetadataReaderStream::MetadataReaderStream(Package* package) : impl_(std::make_unique<Impl>(package->getImpl())) {}
MetadataReaderStream::~MetadataReaderStream() = default;
bool MetadataReaderStream::open() {
    return impl_->open(kMetadataEntryName, nullptr);
}
bool MetadataReaderStream::initialize() {
    return impl_->initialize();
}
bool MetadataReaderStream::prepare() {
    return impl_->prepare();
}
bool MetadataReaderStream::isReady() {
    return impl_->isReady();
}
bool MetadataReaderStream::lockBuffers() {
    return impl_->lockBuffers();
}
bool MetadataReaderStream::unlockBuffers() {
    return impl_->unlockBuffers();
}
Metadata& MetadataReaderStream::readMetadata() {
    return impl_->readMetadata();
}
bool MetadataReaderStream::close() {
    return impl_->close();
}

}  // namespace quellmar::stratolattice::package
