// Texture files that materials name: copied beside the package as image assets, and their absolute paths
// inside the material texts replaced by the relative URIs under which they lie.
#include <stratolattice/core/file_stream.h>

#include "core/file_system.h"
#include "materials/streams/material_writer_stream_impl.h"
#include "materials/streams/texture_paths.h"
#include "package/container/archive_writer.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

#include <algorithm>
#include <vector>

namespace quellmar::stratolattice::package {

using core::File;
using core::UTF8String;
using Impl = MaterialWriterStream::MaterialWriterStreamImpl;

namespace {

constexpr u64 kCopyChunk = 65536;

std::string toForwardSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// Where a texture goes: the folder part of its URI without drive colons, and its file name.
struct TexturePlace {
    std::string folder;
    std::string file;
    bool absolute = false;
};

TexturePlace placeOf(const UTF8String& uri) {
    const std::string slashed = toForwardSlashes(uri.string());
    const size_t cut = slashed.rfind('/');
    TexturePlace place;
    place.folder = cut == std::string::npos ? std::string() : slashed.substr(0, cut + 1);
    place.file = cut == std::string::npos ? slashed : slashed.substr(cut + 1);
    const auto colons = std::remove(place.folder.begin(), place.folder.end(), ':');
    place.absolute = colons != place.folder.end() || (!place.folder.empty() && place.folder.front() == '/');
    place.folder.erase(colons, place.folder.end());
    return place;
}

enum class CopyResult { Copied, SourceUnreadable, TargetUnwritable };

// Copies the whole file; `size` receives its length. The target is only touched once the source is open,
// and a copy that fails part way is removed.
CopyResult copyFile(const UTF8String& source, const UTF8String& target, u64& size) {
    core::FileDataReadStream in(source, kCopyChunk);
    if (!in.openForRead()) return CopyResult::SourceUnreadable;
    core::FileDataWriteStream out(target, kCopyChunk);
    if (!out.openForWrite()) return CopyResult::TargetUnwritable;
    size = copyDataStream(&in, &out, kCopyChunk);
    const bool read = !in.failed();
    const bool written = out.closeForWrite();
    if (read && written) return CopyResult::Copied;
    File::remove(target);
    return read ? CopyResult::TargetUnwritable : CopyResult::SourceUnreadable;
}

}  // namespace

bool Impl::addTexture(const UTF8String& sourcePath, const UTF8String& uri) {
    if (state == Closed) return refuse(": Could not addTexture, stream is closed.");
    if (sourcePath.isEmpty()) return refuse(": Could not addTexture, no source.");
    const TexturePlace place = placeOf(uri);
    absolutePathsSeen = absolutePathsSeen || place.absolute;
    const UTF8String assetUri(place.folder + place.file);
    UTF8String target;
    if (!package->makeSidePath(assetUri, target)) {
        package->logWarning(logsource::MaterialWriterStream + ": Could not addTexture, could not write to " +
                            package->getPackageDirectory() + assetUri + ".");
        return false;
    }
    if (copiedTextureSources.count(sourcePath.string()) != 0) return true;
    const UTF8String targetFolder = target.substr(0, static_cast<i64>(target.bytes() - place.file.size()));
    if (!targetFolder.isEmpty()) File::createDirectories(targetFolder);

    u64 size = 0;
    CopyResult result = CopyResult::Copied;
    if (File::sameFile(sourcePath, target)) {
        size = static_cast<u64>(File::size(sourcePath));  // already in place: copying would empty it
    } else {
        result = copyFile(sourcePath, target, size);
    }
    if (result == CopyResult::SourceUnreadable) {
        package->logWarning(logsource::MaterialWriterStream +
                            ": Could not addTexture, could not open texture file at " + sourcePath + ".");
        return false;
    }
    if (result == CopyResult::TargetUnwritable) {
        package->logWarning(logsource::MaterialWriterStream + ": Could not addTexture, could not write to " + target +
                            ".");
        return false;
    }
    copiedTextureSources.insert(sourcePath.string());
    return package->addAssetEntry(AssetEntry(assetUri, uri, kImageAssetType, size, size, ""), false);
}

}  // namespace quellmar::stratolattice::package
