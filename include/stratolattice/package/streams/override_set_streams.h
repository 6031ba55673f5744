#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/package/streams/scene_list_stream.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quellmar::stratolattice::package {

class Package;
class MaterialPositions;

/// Writes override sets into "scene/OverrideSets.bin" (or the side file "OverrideSets.bin"): per set an
/// optional default material and flag, optional default flags, and optional groups of database ids that
/// get a material or a flag value. Materials are stored as their position in the package's material list.
class STRATO_API OverrideSetWriterStream final : public SceneListWriterStream {
public:
    explicit OverrideSetWriterStream(Package* package);
    ~OverrideSetWriterStream() override;

    /// Starts a set with no parts.
    void beginSet();
    void setDefaultOverrideMaterial(const core::UTF8String& material, bool flag);
    void setDefaultFlags(u32 flags);
    /// Makes the material groups part of the set (even with no ids).
    void beginMaterialOverrides();
    void endMaterialOverrides() {}
    void addMaterialOverride(u64 databaseId, const core::UTF8String& material);
    /// Makes the flag groups part of the set (even with no ids).
    void beginFlagOverrides();
    void endFlagOverrides() {}
    /// Flags of 0 add nothing.
    void addFlagOverride(u64 databaseId, u32 flags);
    /// Writes the set and gives its entry index; false for a set without parts and, with an error, on a
    /// closed writer. The parts stay until the next `beginSet`.
    bool endSet(u32& index);

private:
    enum Part : u32 { DefaultMaterial = 1, DefaultFlags = 2, MaterialGroups = 4, FlagGroups = 8 };

    u32 presence_ = 0;
    core::UTF8String defaultMaterialName_;
    bool defaultMaterialFlag_ = false;
    u32 defaultFlags_ = 0;
    std::map<core::UTF8String, std::set<u64>> materialOverrides_;
    std::map<u32, std::set<u64>> flagOverrides_;
    /// The first position of each material id in the material writer's list, taken in as the list grows.
    std::unique_ptr<MaterialPositions> materialPositions_;
};

/// Reads override sets back; `beginSet` makes a set current.
class STRATO_API OverrideSetReaderStream final : public SceneListReaderStream {
public:
    explicit OverrideSetReaderStream(Package* package);
    unsigned getSetCount() const { return count(); }
    /// Reads set `index`; false, with an empty current set, when it is missing or damaged, or the reader is
    /// not initialized (with a warning).
    bool beginSet(unsigned index);
    void endSet() {}
    /// Without a default material: 0 and false in the outputs, and false.
    bool getDefaultOverrideMaterial(u32& material, bool& flag) const;
    /// Without default flags: false, `flags` untouched.
    bool getDefaultFlags(u32& flags) const;
    bool hasMaterialOverrides() const { return (presence_ & 4) != 0; }
    bool hasFlagOverrides() const { return (presence_ & 8) != 0; }
    u32 getMaterialOverrideCount() const { return static_cast<u32>(materialOverrides_.size()); }
    u32 getFlagOverrideCount() const { return static_cast<u32>(flagOverrides_.size()); }
    /// The i-th (material, id) pair of all groups in stored order.
    bool getMaterialOverride(u32 i, u64& databaseId, u32& material) const;
    bool getFlagOverride(u32 i, u64& databaseId, u32& flags) const;

private:
    void clear();

    u32 presence_ = 0;
    u32 defaultMaterial_ = 0;
    bool defaultMaterialFlag_ = false;
    u32 defaultFlags_ = 0;
    std::vector<std::pair<u32, u64>> materialOverrides_;
    std::vector<std::pair<u32, u64>> flagOverrides_;
};

}  // namespace quellmar::stratolattice::package
