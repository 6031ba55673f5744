/*
 * Builds the record of one asset; the shorter constructor delegates to the longer, so the fields
 * are set in one place.
 */
#include <stratolattice/package/model/asset_entry.h>

namespace quellmar::stratolattice::package {

// `embedded_` is worked out once from the start of `uri`, case included: "embed:/a" sets it,
// "Embed:/a" does not.
AssetEntry::AssetEntry(const core::UTF8String& sourceFileName, const core::UTF8String& uri, const core::UTF8String& id,
                       const core::UTF8String& type, u64 size, u64 uncompressedSize,
                       const core::UTF8String& linkedTypeSetID)
    : sourceFileName_(sourceFileName),
      uri_(uri),
      id_(id),
      type_(type),
      linkedTypeSetID_(linkedTypeSetID),
      embedded_(uri.view().starts_with("embed:")),
      size_(size),
      uncompressedSize_(uncompressedSize) {}

// For an asset without a source file; its name stays empty.
AssetEntry::AssetEntry(const core::UTF8String& uri, const core::UTF8String& id, const core::UTF8String& type, u64 size,
                       u64 uncompressedSize, const core::UTF8String& linkedTypeSetID)
    : AssetEntry(core::UTF8String(), uri, id, type, size, uncompressedSize, linkedTypeSetID) {}

}  // namespace quellmar::stratolattice::package
