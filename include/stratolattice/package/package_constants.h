#pragma once

#include <stratolattice/core/export.h>

namespace quellmar::stratolattice::package {

/// The entry-class and asset-type names of the package formats: the texts that the streams write into pack
/// files and the manifest. Every text is a constant that lives as long as the library.
class STRATO_API PackageConstants {
public:
    static const char* cameraDefinitionEntryClass();
    static const char* cameraInstanceEntryClass();
    static const char* fragmentEntryClass();
    static const char* fragmentListAssetType();
    static const char* geometryEntryClass();
    static const char* geometryMetadataEntryClass();
    static const char* geometryMetadataListAssetType();
    static const char* imageAssetType();
    static const char* instanceNodeEntryClass();
    static const char* instanceNodeEntryClassV3();
    static const char* instanceTreeAssetType();
    static const char* instanceTreeAssetTypeV3();
    static const char* lightDefinitionEntryClass();
    /// The same text as the camera instance class.
    static const char* lightInstanceEntryClass();
    static const char* materialAssetType();
    static const char* materialXAssetType();
    static const char* metadataAssetType();
    static const char* packFile64AssetType();
    static const char* packFileAssetType();
    static const char* quorlinMaterialAssetType();
    static const char* standardMaterialAssetType();
};

}  // namespace quellmar::stratolattice::package
