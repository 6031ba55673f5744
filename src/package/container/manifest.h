#pragma once

#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/package/model/asset_entry.h>
#include <stratolattice/package/model/type_set.h>

#include <map>
#include <string>
#include <vector>

namespace quellmar::stratolattice::package {

/// The model of "manifest.json": the assets of a package in registration order and the type sets of its
/// pack files, with ids "0", "1", ... Never logs; every failure is a false result.
class Manifest {
public:
    static constexpr const char* kToolkitVersion = "QZRTK 2.14.1";
    static constexpr const char* kEntryName = "manifest.json";

    /// Stores a copy unless an asset with the same id is present (the first one stays); true in both cases.
    bool addAssetEntry(const AssetEntry& entry);
    /// Registers a type set, or finds the equal one registered before (order and repeats do not matter), and
    /// gives its id. False for an empty type set.
    bool addTypeSet(const TypeSet& typeSet, core::UTF8String& id);

    u64 getAssetCount() const { return assets_.size(); }
    u64 getAssetCount(const char* type) const;
    bool getAssetEntry(u32 index, AssetEntry& out) const;
    bool getAssetEntry(const char* id, AssetEntry& out) const;
    bool getAssetEntry(const char* type, u32 index, AssetEntry& out) const;
    /// The asset with that id, valid until the manifest changes; null when absent.
    const AssetEntry* findAsset(const char* id) const;
    bool getTypeSet(const char* id, TypeSet& out) const;

    void setQuellmarID(const core::UTF8String& system, const core::UTF8String& type, const core::UTF8String& id,
                       const core::UTF8String& version);
    /// The toolkit version of the manifest read last, else the library's own.
    const core::UTF8String& getToolkitVersion() const { return toolkitVersion_; }
    int getManifestVersion() const { return manifestVersion_; }

    /// The manifest as formatted JSON, valid until the next call, `parse`, `clear` or destruction.
    const char* toJSON();
    /// Replaces the contents by the document in `text`. False for text that is not JSON, a manifest version
    /// above 2, a missing required member, or an entry type newer than this library reads; what was read
    /// before the failure stays.
    bool parse(const char* text, u64 length);
    bool parse(const char* text);
    /// Empties the assets and type sets; keeps the toolkit and manifest versions and the source record.
    void clear();

    /// False when a type set holds an entry type in a version above the one this library reads.
    bool checkTypeSetVersions() const;
    /// The highest version of the entry's type that this library reads; false for a type without a limit.
    static bool getSupportedVersion(const TypeSetEntry& entry, u32& out);

private:
    using Content = std::vector<TypeSetEntry>;
    static Content contentOf(const TypeSet& typeSet);
    void registerTypeSet(const core::UTF8String& id, const TypeSet& typeSet);

    std::string jsonText_;
    std::vector<AssetEntry> assets_;
    std::map<std::string, size_t> assetsById_;
    std::map<std::string, std::vector<size_t>> assetsByType_;
    std::map<core::UTF8String, TypeSet> typeSets_;
    std::map<Content, core::UTF8String> typeSetIds_;
    int manifestVersion_ = 1;
    core::UTF8String sourceSystem_, sourceType_, sourceId_, sourceVersion_;
    core::UTF8String toolkitVersion_{kToolkitVersion};
};

}  // namespace quellmar::stratolattice::package
