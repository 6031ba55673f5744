/*
 * Opens pack files for the geometry reader and keeps them in a cache keyed by URI. openPackFile
 * turns a pack id into a URI through the manifest, keeps or drops the previous pack as cacheLevel
 * says, then reuses a cached entry or builds its streams anew. current points into the cache, so
 * it has to be reset whenever its entry is removed.
 */
#include <stratolattice/package/read_file_map.h>

#include "geometry/streams/geometry_reader_stream_impl.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

using core::UTF8String;
using Impl = GeometryReaderStream::GeometryReaderStreamImpl;

void Impl::warn(const UTF8String& text) const {
    package->logWarning(logsource::GeometryReaderStream + text);
}
void Impl::error(const UTF8String& text) const {
    package->logError(logsource::GeometryReaderStream + text);
}

// Teardown runs from the top down: the pack reads from the unzipping stream or the file, and that
// stream reads from the file. A failed close is noted and the remaining steps still run; a second
// call finds nothing left to close.
bool Impl::closeEntry(PackCacheEntry& entry) {
    bool ok = true;
    if (entry.pack != nullptr) {
        if (!entry.pack->close()) {
            warn(": Could not close pack file " + entry.uri + ".");
            ok = false;
        }
        entry.pack.reset();
    }
    entry.data.reset();
    if (entry.file != nullptr) {
        if (!entry.file->closeForRead()) {
            warn(": Could not close pack file " + entry.uri + ".");
            ok = false;
        }
        if (package->readFileMap != nullptr) package->readFileMap->close(entry.file);
        entry.file = nullptr;
    }
    entry.open = false;
    return ok;
}

bool Impl::closeAll() {
    bool ok = true;
    // closeEntry stands before the &&, so one failure does not keep the remaining entries open.
    for (auto& [uri, entry] : cache) ok = closeEntry(*entry) && ok;
    cache.clear();
    current = nullptr;
    return ok;
}

namespace {

// Opens the streams of a new cache entry over the file of `asset`; the pack reader's open decides.
void openStreams(PackageImpl& package, PackCacheEntry& entry, const AssetEntry& asset) {
    entry.file = package.readFileMap != nullptr ? package.readFileMap->open(asset.getURI()) : nullptr;
    if (entry.file == nullptr || !entry.file->openForRead()) return;
    u64 size = asset.getUncompressedSize();
    if (entry.file->hasGzipHeader()) {
        entry.data = std::make_unique<core::GZipDataReadStream>(entry.file, 16384, 4096, false);
        entry.pack = std::make_unique<PackFileReadStream>(entry.data.get());
        size = asset.size();
    } else {
        entry.pack = std::make_unique<PackFileReadStream>(entry.file);
    }
    entry.file->lockBuffers(0, size);
    // A pack without entries counts as not open.
    entry.open = entry.pack->open() && entry.pack->getEntryCounts() != 0;
    entry.file->unlockBuffers(0, size);
}

}  // namespace

bool Impl::openPackFile(const UTF8String& packId) {
    AssetEntry asset;
    if (!package->manifest.getAssetEntry(packId.value(), asset)) {
        warn(": Requested asset entry \"" + packId + "\" does not exist.");
        return false;
    }
    // Ids that lead to the same URI share one entry. A pack whose first open failed stays current,
    // so asking for it again returns false without another try.
    if (current != nullptr && current->uri == asset.getURI()) return current->open;
    bool ok = true;
    if (current != nullptr) {
        if (cacheLevel != CacheCurrent && current->open) {
            // A kept entry holds on to its streams; the pack alone is closed, and it is opened
            // again below when next asked for.
            if (closeInactive) {
                ok = current->pack->close();
                current->open = false;
            }
        } else {
            // A copy, because erase destroys the entry that owns the string.
            const UTF8String uri = current->uri;
            ok = closeEntry(*current);
            cache.erase(uri);
        }
        current = nullptr;
        if (!ok) return false;
    }
    const auto found = cache.find(asset.getURI());
    if (found != cache.end()) {
        PackCacheEntry& entry = *found->second;
        if (!entry.open) entry.open = entry.pack != nullptr && entry.pack->open();
        if (!entry.open) {
            warn(": Could not open pack file " + asset.getURI() + ".");
            return false;
        }
        current = &entry;
        return true;
    }
    auto entry = std::make_unique<PackCacheEntry>();
    entry->uri = asset.getURI();
    // The cache holds the entry before it becomes the current one, so that a cache that cannot grow leaves no
    // current entry behind.
    const auto placed = cache.emplace(asset.getURI(), std::move(entry)).first;
    current = placed->second.get();
    try {
        openStreams(*package, *current, asset);
    } catch (...) {
        // An open that ran out of memory keeps no file open, and leaves no entry that the next call for the
        // same pack would take for one that failed.
        closeEntry(*current);
        current = nullptr;
        cache.erase(placed);
        throw;
    }
    if (!current->open) {
        warn(": Could not open pack file " + asset.getURI() + ".");
        // The streams are closed but the entry stays current, until a request for another pack
        // erases it and so allows a new attempt.
        closeEntry(*current);
        return false;
    }
    return true;
}

}  // namespace quellmar::stratolattice::package
