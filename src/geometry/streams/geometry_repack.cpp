#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/package/package_constants.h>
#include <stratolattice/package/packfile/pack_file_read_stream.h>

#include "core/deflate_estimate.h"
#include "core/file_system.h"
#include "geometry/streams/geometry_writer_stream_impl.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"
#include "package/model/name_map.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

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
    core::DeflateEstimate gathered;  // the entries copied before the gzip stream took any byte

    bool open(const UTF8String& folder, u32 number) {
        name = std::to_string(number) + ".pf";
        typeSet.clear();
        entries = 0;
        gathered.reset();
        file = std::make_unique<core::FileDataWriteStream>(folder + name, 4096);
        gzip = std::make_unique<core::GZipDataWriteStream>(file.get(), 16384, false);
        pack = std::make_unique<PackFileWriteStream>(gzip.get());
        opened = pack->open(kGeometryPackFormat);
        return opened;
    }
    /// Appends one entry of these bytes.
    void copy(const TypeSetEntry& type, const std::vector<u8>& bytes) {
        typeSet.addTypeSetEntry(type);
        pack->beginEntry(type.getClass(), type.getType(), static_cast<u32>(type.getVersion()));
        pack->writeBytes(bytes.data(), bytes.size());
        pack->endEntry();
        ++entries;
        if (gzip->bytesWritten() == 0) gathered.add(bytes.data(), bytes.size());
    }
    /// The compressed size of the pack so far. The pack gathers small entries before it hands them to the
    /// gzip stream: they count at the stream's ratio, or by a quick pass over them while the stream has none.
    u64 compressedSize() const {
        const u64 sent = gzip->bytesWritten();
        const u64 size = gzip->estimateCompressedSize();
        if (sent == 0) return size + gathered.bytes();
        const u64 held = pack->cur() - sent;
        return size +
               static_cast<u64>(static_cast<double>(held) * static_cast<double>(size) / static_cast<double>(sent));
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

// A part as copied to its geometry pack, with what every fragment placed on it takes.
struct StoredPart {
    GeometryRecord record;
    GeometryMetadata metadata;
    core::math::TranslationTransform offset;
    bool knownType;

    explicit StoredPart(const GeometryRecord& r) : record(r), offset(r.offset), knownType(r.type <= 2) {
        metadata.objectBoundingBox = r.box;
        metadata.geometryReference = PackFileReference(r.packName, r.entryIndex);
        metadata.geometryType = knownType ? static_cast<GeometryType>(r.type) : T_Mesh;
        metadata.primitiveCount = static_cast<u16>(r.primitiveCount);
        metadata.topologyIndex = r.topologyIndex;
    }
};

// Places `fragment` on `part`, in place.
void place(const Impl& impl, Fragment& fragment, const StoredPart& part) {
    const GeometryRecord& r = part.record;
    const bool withoutBox = fragment.getBoundingBoxd() == BoundingBox<double>();
    if (!part.knownType) {
        impl.error(UTF8String(": Unknown geometry type: ") + std::to_string(static_cast<i32>(r.type)) +
                   " for mesh at " + r.packName + "@" + std::to_string(r.entryIndex) + ". Defaulting to T_Mesh");
    }
    fragment.setGeometryMetadata(part.metadata);
    fragment.setOffset(&part.offset);
    if (withoutBox) fragment.setBoundingBox(r.box.toDouble().getTransformedBox(fragment.getTransform()));
}

}  // namespace

namespace {

// One repacking run: the temporary pack read entry by entry, the geometry pack being written, and the new
// place of every part copied so far.
class Repacking {
public:
    explicit Repacking(Impl& impl)
        : impl_(impl), folder_(impl.package->getPackageDirectory()), temp_(impl.tempPackPath()) {
        if (!temp_.isOpen()) fail(": Could not open the temporary geometry pack file.");
        startPack();
    }

    /// The stored place of part `r`, copying it first when no earlier fragment used it; null when it cannot
    /// be read.
    const StoredPart* place(const GeometryRecord& r) {
        const auto copy = copies_.find(r.entryIndex);
        if (copy != copies_.end()) return &copy->second;
        if (!temp_.load(r.entryIndex)) {
            fail(": Could not read a part from the temporary geometry pack file.");
            return nullptr;
        }
        // Tested before each copy: a pack passes the limit by about its last entry at most.
        if (out_.compressedSize() > impl_.maxPackFileSize || out_.wouldOverflow(temp_.bytes().size())) {
            impl_.repackSucceeded = finishPack(impl_, out_) && impl_.repackSucceeded;
            startPack();
        }
        GeometryRecord stored = r;
        stored.packName = out_.name;
        stored.entryIndex = out_.entries;
        out_.copy(temp_.type(), temp_.bytes());
        return &copies_.emplace(r.entryIndex, StoredPart(stored)).first->second;
    }

    void finish() {
        impl_.repackSucceeded = finishPack(impl_, out_) && impl_.repackSucceeded;
        temp_.close();
    }

private:
    void startPack() {
        if (!out_.open(folder_, number_++))
            fail(": Could not create the geometry pack file " + folder_ + out_.name + ".");
        impl_.packNames.push_back(out_.name);
    }
    void fail(const UTF8String& text) {
        impl_.warn(text);
        impl_.repackSucceeded = false;
    }

    Impl& impl_;
    UTF8String folder_;
    TempPackReader temp_;
    PackOut out_;
    u32 number_ = 0;
    std::unordered_map<u32, StoredPart> copies_;
};

}  // namespace

// Each fragment becomes one fragment for every part of its piece, the last of them made from the fragment
// itself. When no piece has more than one part, the list is rebuilt in place.
void Impl::repackGeometry(std::vector<Fragment>& fragments, std::vector<u32>& sources) {
    sources.clear();
    if (!fragments.empty()) {
        const bool onePartEach =
            std::all_of(records.begin(), records.end(), [](const auto& piece) { return piece.second.size() <= 1; });
        std::vector<Fragment> placedFragments;
        if (!onePartEach) placedFragments.reserve(fragments.size());
        sources.reserve(fragments.size());
        // The pieces by name, hashed once rather than searched per fragment.
        NameMap<std::string_view, const std::vector<GeometryRecord>*> pieces;
        for (const auto& [name, list] : records) pieces.emplace(name.string(), &list);
        std::size_t kept = 0;
        Repacking run(*this);
        // Sorted fragments of one piece lie side by side: the piece of the one before is tried first.
        std::string lastID;
        const std::vector<GeometryRecord>* parts = nullptr;
        for (u32 i = 0; i < fragments.size(); ++i) {
            Fragment& f = fragments[i];
            const std::string_view id(f.getGeometryID());
            if (parts == nullptr || id != lastID) {
                const auto found = pieces.find(id);
                parts = found != pieces.end() ? found->second : nullptr;
                lastID = id;
            }
            if (parts == nullptr) continue;
            for (std::size_t k = 0; k < parts->size(); ++k) {
                const StoredPart* stored = run.place((*parts)[k]);
                if (stored == nullptr) continue;
                sources.push_back(i);
                if (onePartEach) {
                    place(*this, f, *stored);
                    if (kept != i) fragments[kept] = std::move(f);
                    ++kept;
                } else if (k + 1 == parts->size()) {
                    place(*this, f, *stored);
                    placedFragments.push_back(std::move(f));
                } else {
                    placedFragments.push_back(f);
                    place(*this, placedFragments.back(), *stored);
                }
            }
        }
        run.finish();
        if (onePartEach) {
            fragments.resize(kept);
        } else {
            fragments = std::move(placedFragments);
        }
    }
    // A second repack of the same writer finds the file already gone, which leaves nothing behind.
    const UTF8String path = tempPackPath();
    if (!core::File::exists(path)) return;
    package->removeTemporaryFile(
        path, core::LogSeverity::Warning,
        logsource::GeometryWriterStream + ": Could not delete temporary geo pack file " + path + ".");
}

bool PackageImpl::finalizeGeometry(std::vector<Fragment>& fragments, std::vector<u32>* sources) {
    std::vector<u32> unused;
    if (sources == nullptr) sources = &unused;
    if (geometryWriter == nullptr) {
        fragments.clear();
        sources->clear();
        return true;
    }
    geometryWriter->getImpl()->repackGeometry(fragments, *sources);
    return geometryWriter->getImpl()->repackSucceeded;
}

}  // namespace quellmar::stratolattice::package
