#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

#include <vector>

namespace quellmar::stratolattice::package {

/// One (entry class, entry type, version) triple of a pack file's type table.
class STRATO_API TypeSetEntry {
public:
    TypeSetEntry() = default;
    TypeSetEntry(const core::UTF8String& entryClass, const core::UTF8String& entryType, int version)
        : class_(entryClass), type_(entryType), version_(version) {}

    /// Equal class, type and version.
    friend bool operator==(const TypeSetEntry& a, const TypeSetEntry& b) {
        return a.version_ == b.version_ && a.class_ == b.class_ && a.type_ == b.type_;
    }
    /// By class, then type (byte order), then version as a signed number.
    friend bool operator<(const TypeSetEntry& a, const TypeSetEntry& b);

    const core::UTF8String& getClass() const { return class_; }
    const core::UTF8String& getType() const { return type_; }
    int getVersion() const { return version_; }

private:
    core::UTF8String class_;
    core::UTF8String type_;
    int version_ = 0;
};

/// The entry types that one pack file uses: a list in first-use order that never holds two equal entries.
class STRATO_API TypeSet {
public:
    TypeSet() = default;
    TypeSet(const TypeSet& other) = default;
    TypeSet(TypeSet&& other) noexcept = default;
    TypeSet& operator=(const TypeSet& other) = default;
    TypeSet& operator=(TypeSet&& other) noexcept = default;

    /// Appends a copy unless an equal entry is present; true in both cases.
    bool addTypeSetEntry(const TypeSetEntry& entry);
    void clear() { entries_.clear(); }
    /// False, with `out` untouched, when `index` is not below the count.
    bool getTypeSetEntry(u32 index, TypeSetEntry& out) const;
    int getTypeSetEntryCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<TypeSetEntry>& entries() const { return entries_; }

private:
    std::vector<TypeSetEntry> entries_;
};

}  // namespace quellmar::stratolattice::package
