#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

#include <compare>

namespace quellmar::stratolattice::package {

/// One entry of one pack file: the manifest id of the pack file and the entry's index in it. References order
/// by manifest id (byte-wise), then by index as an unsigned number.
class PackFileReference {
public:
    PackFileReference() = default;
    PackFileReference(const core::UTF8String& manifestID, unsigned int index)
        : manifestID_(manifestID), index_(index) {}

    const core::UTF8String& getManifestID() const { return manifestID_; }
    unsigned int getIndex() const { return index_; }

    friend std::strong_ordering operator<=>(const PackFileReference& a, const PackFileReference& b) {
        if (a.manifestID_ < b.manifestID_) return std::strong_ordering::less;
        if (a.manifestID_ > b.manifestID_) return std::strong_ordering::greater;
        return a.index_ <=> b.index_;
    }
    friend bool operator==(const PackFileReference& a, const PackFileReference& b) {
        return a.index_ == b.index_ && a.manifestID_ == b.manifestID_;
    }

private:
    core::UTF8String manifestID_;
    u32 index_ = 0;
};

}  // namespace quellmar::stratolattice::package
