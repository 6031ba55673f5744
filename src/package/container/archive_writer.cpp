/*
 * Copies finished data into the package's zip archive, lists it in the manifest and maps
 * compression levels to archive options. A derived writer gathers its data first, then passes a
 * read stream to writeEntry, which fills the two sizes that registerAsset needs. Registration
 * comes after the data is stored, so a failed write adds no asset. The archive, the compression
 * level and the manifest are all reached through the package pointer, which the writer does not
 * own.
 */
#include "package/container/archive_writer.h"

#include "package/container/package_impl.h"

#include <vector>

namespace quellmar::stratolattice::package {

namespace {
constexpr u64 kCopyChunk = 16384;
}

u32 archiveOptionCode(u32 compressionLevel) {
    switch (compressionLevel) {
        case 0:
            return 255;
        case 3:
            return zip64::ZipOptionFast;
        case 9:
            return zip64::ZipOptionMaximum;
        default:
            return zip64::ZipOptionNormal;
    }
}

u64 copyDataStream(core::IDataReadStream* from, core::IDataWriteStream* to, u64 chunk) {
    std::vector<u8> buffer(chunk);
    u64 total = 0;
    // A source of 40000 bytes with a chunk of 16384 is read as 16384, 16384 and 7232 bytes if each
    // read fills the buffer, and the result is 40000.
    while (from->canRead()) {
        const u64 n = from->read(buffer.data(), chunk);
        // A read that yields nothing ends the copy even if canRead still says true, so a failing
        // source cannot keep the loop running. The caller tells the end of data from an error by
        // asking the source's failed().
        if (n == 0) break;
        to->write(buffer.data(), n);
        total += n;
    }
    return total;
}

core::UTF8String ArchiveWriter::makeExternalPath(const core::UTF8String& name) const {
    core::UTF8String path;
    // A refused name gives an empty path whatever makeSidePath left in the variable, so callers
    // need to test only for an empty string.
    return package->makeSidePath(name, path) ? path : core::UTF8String();
}

u32 ArchiveWriter::optionCode() const {
    return archiveOptionCode(package->compressionLevel);
}

bool ArchiveWriter::registerAsset(bool embedded, u64 size, u64 uncompressedSize, const TypeSet& typeSet) {
    // An embedded "scene/Set.bin" gets the URI "embed:/scene/Set.bin", while its id stays the
    // plain entry name as for a side file.
    const AssetEntry asset(embedded ? "embed:/" + entryName : entryName, entryName, assetType, size, uncompressedSize,
                           "");
    // The overload with a type set fails for an empty one, because the manifest refuses to
    // register it, so unlinked data has to take the other overload.
    if (typeSet.getTypeSetEntryCount() == 0) return package->addAssetEntry(asset, false);
    return package->addAssetEntry(asset, typeSet, false);
}

bool ArchiveWriter::writeEntry(const core::UTF8String& source, core::IDataReadStream& data, u64& size,
                               u64& uncompressedSize) {
    zip64::IZipArchive* archive = package->archive.get();
    if (archive == nullptr) {
        package->logWarning(source + ": Zip archive does not exist. Invalid .qpk?");
        return false;
    }
    const u32 code = optionCode();
    // DirectArchiveWriter has already added the entry when it was opened, so it is added here only
    // if it is absent.
    if (!archive->hasEntry(entryName)) archive->addEntry(entryName, zip64::ZipDeflated, code, false);
    core::IDataWriteStream* out =
        archive->openEntryForWrite(entryName, nullptr, 0, zip64::ZipDeflated, code, zip64::ZipPlaceAppend, 0, 0);
    if (out == nullptr) {
        package->logWarning(source + ": Could not embed " + entryName +
                            ", zip archive could not be opened for writing.");
        return false;
    }
    copyDataStream(&data, out, kCopyChunk);
    // Both streams are asked for errors before the archive closes its stream, since `out` is not
    // to be used after that.
    bool ok = !data.failed() && !out->failed();
    // The close call stands on the left of && so that it runs even after a failed copy.
    ok = archive->closeWriteStream(out) && ok;
    // The sizes are read after the close, when all the entry's data has been handed over. Without
    // an entry both are 0.
    const zip64::IZipEntry* entry = archive->getEntry(entryName);
    size = entry != nullptr ? entry->getCompressedSize() : 0;
    uncompressedSize = entry != nullptr ? entry->getUncompressedSize() : 0;
    if (!ok) package->logWarning(source + ": Could not write " + entryName + " into the archive.");
    return ok;
}

}  // namespace quellmar::stratolattice::package
