#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

namespace quellmar::stratolattice::package {

/// One asset of a package's manifest: where a stored part lies, what it is and how big it is.
/// An asset is embedded exactly when its URI begins with "embed:" (letter case counts).
class STRATO_API AssetEntry {
public:
    AssetEntry() = default;
    /// `sourceFileName` names a file that the package copies in when the asset is imported; "" for none.
    AssetEntry(const core::UTF8String& sourceFileName, const core::UTF8String& uri, const core::UTF8String& id,
               const core::UTF8String& type, u64 size, u64 uncompressedSize, const core::UTF8String& linkedTypeSetID);
    AssetEntry(const core::UTF8String& uri, const core::UTF8String& id, const core::UTF8String& type, u64 size,
               u64 uncompressedSize, const core::UTF8String& linkedTypeSetID);

    const core::UTF8String& getSourceFileName() const { return sourceFileName_; }
    const core::UTF8String& getURI() const { return uri_; }
    const core::UTF8String& getID() const { return id_; }
    const core::UTF8String& getType() const { return type_; }
    const core::UTF8String& getLinkedTypeSetID() const { return linkedTypeSetID_; }
    /// Stored size in bytes: an entry's compressed size, or a side file's size.
    u64 size() const { return size_; }
    u64 getUncompressedSize() const { return uncompressedSize_; }
    bool isEmbedded() const { return embedded_; }

private:
    core::UTF8String sourceFileName_;
    core::UTF8String uri_;
    core::UTF8String id_;
    core::UTF8String type_;
    core::UTF8String linkedTypeSetID_;
    bool embedded_ = false;
    u64 size_ = 0;
    u64 uncompressedSize_ = 0;
};

}  // namespace quellmar::stratolattice::package
