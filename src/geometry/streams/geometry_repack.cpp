#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/package/package_constants.h>
#include <stratolattice/package/packfile/pack_file_read_stream.h>

#include "core/file_system.h"
#include "geometry/streams/geometry_writer_stream_impl.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

#include <map>
#include <string>

namespace quellmar::stratolattice::package {

using core::UTF8String;
using Impl = GeometryWriterStream::GeometryWriterStreamImpl;

namespace {

constexpr const char* kGeometryPackFormat = "Quellmar.Stratolattice.PackFile";
// A pack of the 32-bit layout addresses 4 GiB; the tables after the entries take a few bytes per entry.
constexpr u64 kPackLimit = 0xFFFFFFFFull;
constexpr u64 kTableReserve = 4096;

// One geometry pack being written: file, gzip stream and pack, in that order of making.
struct PackOut {
    UTF8String name;
    std::unique_ptr<core::FileDataWriteStream> file;
    std::unique_ptr<core::GZipDataWriteStream> gzip;
    std::unique_ptr<PackFileWriteStream> pack;
    TypeSet typeSet;
    u32 entries = 0;
    bool opened = false;

    bool open(const UTF8String& folder, u32 number) {
        name = std::to_string(number) + ".pf";
        typeSet.clear();
        entries = 0;
        file = std::make_unique<core::FileDataWriteStream>(folder + name, 4096);
        gzip = std::make_unique<core::GZipDataWriteStream>(file.get(), 16384, false);
        pack = std::make_unique<PackFileWriteStream>(gzip.get());
        opened = pack->open(kGeometryPackFormat);
        return opened;
    }
    /// Whether `size` more bytes would take the pack past its layout.
    bool wouldOverflow(u64 size) const {
        return entries != 0 && pack->cur() + 4 + size + kTableReserve + u64{entries} * 4 > kPackLimit;
    }
};

// The parts that the fragments use, as read from the temporary pack.
class TempPackReader {
public:
    explicit TempPackReader(const UTF8String& path) : file_(path, 4096), pack_(&file_) { open_ = pack_.open(); }
    bool isOpen() const { return open_; }
    /// Reads entry `index` into the buffer unless it holds it already; false when it cannot be read whole.
    bool load(u32 index) {
        if (held_ == static_cast<i64>(index)) return true;
        held_ = -1;
        u32 size = 0;
        if (!open_ || !pack_.seekToEntry(index, type_) || !pack_.getEntrySize(index, size)) return false;
        buffer_.resize(size);
        if (pack_.readBytes(buffer_.data(), size) != size) return false;
        held_ = index;
        return true;
    }
    const TypeSetEntry& type() const { return *type_; }
    const std::vector<u8>& bytes() const { return buffer_; }
    bool close() { return pack_.close(); }

private:
    core::FileDataReadStream file_;
    PackFileReadStream pack_;
    bool open_ = false;
    const TypeSetEntry* type_ = nullptr;
    std::vector<u8> buffer_;
    i64 held_ = -1;
};

}  // namespace

bool Impl::registerPackFile(const UTF8String& name, const UTF8String& fileName, const TypeSet& typeSet,
                            u64 compressedSize, u64 size) {
    const AssetEntry entry(fileName, name, PackageConstants::packFileAssetType(), compressedSize, size, "");
    // A pack without entries has an empty type set, which the manifest does not take: it goes without one.
    if (typeSet.getTypeSetEntryCount() == 0) return package->addAssetEntry(entry, false);
    return package->addAssetEntry(entry, typeSet, false);
}

namespace {

// Closes the pack and lists it; false when its bytes did not all arrive or it cannot be listed.
bool finishPack(Impl& impl, PackOut& out) {
    bool ok = out.pack->close() && out.opened;
    ok = !out.gzip->failed() && ok;
    const u64 size = out.pack->cur();
    const u64 compressed = out.gzip->estimateCompressedSize();
    out.pack.reset();
    out.gzip.reset();
    ok = out.file != nullptr && !out.file->failed() && ok;
    out.file.reset();
    if (!ok) impl.warn(": Could not write a geometry pack file.");
    return impl.registerPackFile(out.name, out.name, out.typeSet, compressed, size) && ok;
}

Fragment placed(const Impl& impl, const Fragment& f, const GeometryRecord& r) {
    Fragment placedFragment(f);
    GeometryMetadata metadata;
    metadata.objectBoundingBox = r.box;
    metadata.geometryReference = PackFileReference(r.packName, r.entryIndex);
    if (r.type <= 2) {
        metadata.geometryType = static_cast<GeometryType>(r.type);
    } else {
        impl.error(UTF8String(": Unknown geometry type: ") + std::to_string(static_cast<i32>(r.type)) + " for mesh at " +
                   r.packName + "@" + std::to_string(r.entryIndex) + ". Defaulting to T_Mesh");
        metadata.geometryType = T_Mesh;
    }
    metadata.primitiveCount = static_cast<u16>(r.primitiveCount);
    metadata.topologyIndex = r.topologyIndex;
    placedFragment.setGeometryMetadata(metadata);
    const core::math::TranslationTransform offset(r.offset);
    placedFragment.setOffset(&offset);
    if (f.getBoundingBoxd() == BoundingBox<double>()) {
        placedFragment.setBoundingBox(r.box.toDouble().getTransformedBox(placedFragment.getTransform()));
    }
    return placedFragment;
}

}  // namespace

void Impl::repackGeometry(std::vector<Fragment>& fragments) {
    const UTF8String folder = package->getPackageDirectory();
    std::vector<Fragment> placedFragments;
    if (!fragments.empty()) {
        TempPackReader temp(tempPackPath());
        if (!temp.isOpen()) {
            warn(": Could not open the temporary geometry pack file.");
            repackSucceeded = false;
        }
        PackOut out;
        u32 number = 0;
        if (!out.open(folder, number)) repackSucceeded = false;
        packNames.push_back(out.name);
        std::map<u32, GeometryRecord> copies;
        for (const Fragment& f : fragments) {
            const auto found = records.find(f.getGeometryID());
            if (found == records.end()) continue;
            for (const GeometryRecord& r : found->second) {
                auto copy = copies.find(r.entryIndex);
                if (copy == copies.end()) {
                    if (!temp.load(r.entryIndex)) {
                        warn(": Could not read a part from the temporary geometry pack file.");
                        repackSucceeded = false;
                        continue;
                    }
                    const u64 size = temp.bytes().size();
                    if (out.gzip->estimateCompressedSize() > maxPackFileSize || out.wouldOverflow(size)) {
                        repackSucceeded = finishPack(*this, out) && repackSucceeded;
                        if (!out.open(folder, ++number)) repackSucceeded = false;
                        packNames.push_back(out.name);
                    }
                    const TypeSetEntry& type = temp.type();
                    out.typeSet.addTypeSetEntry(type);
                    out.pack->beginEntry(type.getClass(), type.getType(), static_cast<u32>(type.getVersion()));
                    out.pack->writeBytes(temp.bytes().data(), size);
                    out.pack->endEntry();
                    GeometryRecord stored = r;
                    stored.packName = out.name;
                    stored.entryIndex = out.entries++;
                    copy = copies.emplace(r.entryIndex, stored).first;
                }
                placedFragments.push_back(placed(*this, f, copy->second));
            }
        }
        repackSucceeded = finishPack(*this, out) && repackSucceeded;
        temp.close();
    }
    const UTF8String path = tempPackPath();
    if (!core::File::remove(path)) warn((": Could not delete temporary geo pack file " + path + ".").value());
    fragments = std::move(placedFragments);
}

void PackageImpl::finalizeGeometry(std::vector<Fragment>& fragments) {
    if (geometryWriter == nullptr) {
        fragments.clear();
        return;
    }
    geometryWriter->getImpl()->repackGeometry(fragments);
}

}  // namespace quellmar::stratolattice::package
