#pragma once

#include <stratolattice/core/utf8_string.h>

#include "core/json.h"

namespace quellmar::stratolattice::package {

/// One material document: its archive entry, its side file, and the "name" that it carries.
struct MaterialDocumentNames {
    const char* entry;
    const char* sideFile;
    const char* title;
};
inline constexpr MaterialDocumentNames kMaterialsDocument{"material/Materials.json", "Materials.json.gz",
                                                          "QZRTK Simple Materials"};
inline constexpr MaterialDocumentNames kQuorlinDocument{"material/QuorlinMaterials.json", "QuorlinMaterials.json.gz",
                                                        "QZRTK Quorlin Materials"};
inline constexpr MaterialDocumentNames kStandardDocument{"material/StandardMaterials.json", "StandardMaterials.json.gz",
                                                         "QZRTK Standard Materials"};
inline constexpr const char* kMaterialsAssetType = "QuorlinMaterials";
inline constexpr const char* kStandardAssetType = "StandardMaterials";
inline constexpr const char* kDocumentVersion = "1.0";

/// True when `material` is a material asset to convert rather than SimplePhong JSON: its "materials"."0"
/// has a string "definition" other than "SimplePhong" and a string "tag", which goes to `tag`. Member
/// names are compared exactly, with letter case.
bool isQuorlinMaterialJson(const cJSON* material, core::UTF8String& tag);

/// Parses a whole text; null when it is not JSON.
inline core::json::Json parseText(const core::UTF8String& text) {
    return core::json::parse(text.value(), text.bytes());
}

}  // namespace quellmar::stratolattice::package
