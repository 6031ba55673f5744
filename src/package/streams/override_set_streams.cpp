/*
 * Writes and reads sets of overrides: a default material, default flags, and groups of ids that
 * share one material or one flags value. The writer gathers a set in memory, and `endSet` encodes
 * it as one entry. The reader's `beginSet` decodes a whole entry into flat (value, id) lists,
 * which the getters then index. Both sides rely on the presence mask and on the same order of
 * parts, so `endSet` and the reader's `beginSet` have to change together.
 */
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/override_set_streams.h>

#include "package/container/log_sources.h"
#include "package/container/package_impl.h"
#include "package/streams/list_stream.h"
#include "package/streams/material_positions.h"

#include <memory>

// The override-set list: a U32 presence mask, then the parts it names in a fixed order.

namespace quellmar::stratolattice::package {

namespace {

/// An id list: the count, then the ids ascending, each as its difference to the one before.
void writeIdList(IPackageWriteStream& out, const std::set<u64>& ids) {
    out.writeU32V(static_cast<u32>(ids.size()));
    // The ids 5, 9, 12 are written as 5, 4, 3 after the count 3. The set's ascending order keeps
    // each difference from wrapping below zero.
    u64 previous = 0;
    for (const u64 id : ids) {
        out.writeU64V(id - previous);
        previous = id;
    }
}

/// Appends (value, id) for every id of the list; false when the list is longer than its bytes.
bool readIdList(IPackageReadStream& in, u32 value, std::vector<std::pair<u32, u64>>& out) {
    const u32 count = in.readU32V();
    // Each id takes at least one byte, so a count above the bytes left cannot be true. Testing it
    // first bounds the loop and the growth of `out`.
    if (in.failed() || count > in.bytesLeft()) return false;
    u64 sum = 0;
    for (u32 i = 0; i < count; ++i) {
        // The running sum undoes the differences: 5, 4, 3 become 5, 9, 12 again.
        sum += in.readU64V();
        out.emplace_back(value, sum);
    }
    return !in.failed();
}

/// Groups of (value, id list); false when the group count is larger than its bytes.
bool readGroups(IPackageReadStream& in, std::vector<std::pair<u32, u64>>& out) {
    const u32 groups = in.readU32V();
    // A group takes at least two bytes: its value and its count.
    if (in.failed() || groups > in.bytesLeft() / 2) return false;
    for (u32 g = 0; g < groups; ++g) {
        // The group's value is repeated for each of its ids: value 7 with ids 5 and 9 appends (7,
        // 5) and (7, 9).
        const u32 value = in.readU32V();
        if (!readIdList(in, value, out)) return false;
    }
    return true;
}

}  // namespace

OverrideSetWriterStream::OverrideSetWriterStream(Package* package)
    : SceneListWriterStream(std::make_unique<ListWriter>(package->getImpl(), lists::kOverrideSets)),
      materialPositions_(std::make_unique<MaterialPositions>()) {}
OverrideSetWriterStream::~OverrideSetWriterStream() = default;

// Drops what the previous set gathered; nothing reaches the pack until `endSet`.
void OverrideSetWriterStream::beginSet() {
    materialOverrides_.clear();
    flagOverrides_.clear();
    defaultMaterialName_ = core::UTF8String();
    defaultMaterialFlag_ = false;
    defaultFlags_ = 0;
    presence_ = 0;
}

void OverrideSetWriterStream::setDefaultOverrideMaterial(const core::UTF8String& material, bool flag) {
    defaultMaterialName_ = material;
    defaultMaterialFlag_ = flag;
    presence_ |= DefaultMaterial;
}

void OverrideSetWriterStream::setDefaultFlags(u32 flags) {
    defaultFlags_ = flags;
    presence_ |= DefaultFlags;
}

// Marks the part as present even if no override follows. `endSet` tests this bit, so overrides
// added without this call are not written.
void OverrideSetWriterStream::beginMaterialOverrides() {
    presence_ |= MaterialGroups;
}
void OverrideSetWriterStream::beginFlagOverrides() {
    presence_ |= FlagGroups;
}

void OverrideSetWriterStream::addMaterialOverride(u64 databaseId, const core::UTF8String& material) {
    // Ids are kept in a set per material, so adding the same pair twice stores it once.
    materialOverrides_[material].insert(databaseId);
}

void OverrideSetWriterStream::addFlagOverride(u64 databaseId, u32 flags) {
    if (flags != 0) flagOverrides_[flags].insert(databaseId);
}

bool OverrideSetWriterStream::endSet(u32& index) {
    // A set with no part marked writes no entry and leaves `index` untouched.
    if (!writer_->checkOpen() || presence_ == 0) return false;
    IPackageWriteStream* out = writer_->beginEntry();
    MaterialPositions& positions = *materialPositions_;
    // Has to run before the lookups below, so that material ids added since the last set are
    // found. Materials are stored as positions in that list, not as names: the third id is written
    // as 2.
    positions.update(writer_->package->materialIds);
    out->writeU32(presence_);
    if ((presence_ & DefaultMaterial) != 0) {
        out->writeU32V(positions.positionOf(defaultMaterialName_.string()));
        out->writeU8(defaultMaterialFlag_ ? 1 : 0);
    }
    if ((presence_ & DefaultFlags) != 0) out->writeU32V(defaultFlags_);
    if ((presence_ & MaterialGroups) != 0) {
        out->writeU32V(static_cast<u32>(materialOverrides_.size()));
        for (const auto& [name, ids] : materialOverrides_) {
            out->writeU32V(positions.positionOf(name.string()));
            writeIdList(*out, ids);
        }
    }
    if ((presence_ & FlagGroups) != 0) {
        out->writeU32V(static_cast<u32>(flagOverrides_.size()));
        for (const auto& [flags, ids] : flagOverrides_) {
            out->writeU32V(flags);
            writeIdList(*out, ids);
        }
    }
    index = writer_->endEntry();
    return true;
}

OverrideSetReaderStream::OverrideSetReaderStream(Package* package)
    : SceneListReaderStream(std::make_unique<ListReader>(package->getImpl(), lists::kOverrideSets, true)) {}

void OverrideSetReaderStream::clear() {
    presence_ = 0;
    defaultMaterial_ = 0;
    defaultMaterialFlag_ = false;
    defaultFlags_ = 0;
    materialOverrides_.clear();
    flagOverrides_.clear();
}

bool OverrideSetReaderStream::beginSet(unsigned index) {
    clear();
    if (!reader_->isInitialized()) {
        reader_->package->logWarning(logsource::OverrideSetReaderStream +
                                     ": Cannot read override sets: reader closed.");
        return false;
    }
    int version = 0;
    IPackageReadStream* in = reader_->seek(index, version);
    if (in == nullptr) return false;
    const u32 presence = in->readU32();
    // The mask bits are 1 for the default material, 2 for default flags, 4 for material groups and
    // 8 for flag groups. A mask of 5 is thus followed by the default material and then the
    // material groups.
    if ((presence & 1) != 0) {
        defaultMaterial_ = in->readU32V();
        defaultMaterialFlag_ = (in->readU8() & 1) != 0;
    }
    if ((presence & 2) != 0) defaultFlags_ = in->readU32V();
    // An absent part counts as read. If the material groups are damaged, the flag groups are not
    // tried, because their start would be unknown.
    const bool groupsRead = ((presence & 4) == 0 || readGroups(*in, materialOverrides_)) &&
                            ((presence & 8) == 0 || readGroups(*in, flagOverrides_));
    if (!groupsRead || in->failed()) {
        clear();
        return false;
    }
    // Set only after the whole entry was read, so that after a failure the default getters report
    // their parts as absent.
    presence_ = presence;
    return true;
}

// Without a default material the outputs become 0 and false, whereas `getDefaultFlags` leaves its
// output unchanged.
bool OverrideSetReaderStream::getDefaultOverrideMaterial(u32& material, bool& flag) const {
    const bool present = (presence_ & 1) != 0;
    material = present ? defaultMaterial_ : 0;
    flag = present && defaultMaterialFlag_;
    return present;
}

bool OverrideSetReaderStream::getDefaultFlags(u32& flags) const {
    if ((presence_ & 2) == 0) return false;
    flags = defaultFlags_;
    return true;
}

// `i` counts through all groups in sequence, not within one. With material 7 on ids 5 and 9 and
// material 8 on id 2, index 2 yields id 2 and material 8.
bool OverrideSetReaderStream::getMaterialOverride(u32 i, u64& databaseId, u32& material) const {
    if (!hasMaterialOverrides() || i >= materialOverrides_.size()) return false;
    material = materialOverrides_[i].first;
    databaseId = materialOverrides_[i].second;
    return true;
}

bool OverrideSetReaderStream::getFlagOverride(u32 i, u64& databaseId, u32& flags) const {
    if (!hasFlagOverrides() || i >= flagOverrides_.size()) return false;
    flags = flagOverrides_[i].first;
    databaseId = flagOverrides_[i].second;
    return true;
}

}  // namespace quellmar::stratolattice::package
