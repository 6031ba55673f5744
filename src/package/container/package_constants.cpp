/*
 * Supplies the fixed names by which manifest entries are told apart: entry classes for the rows of
 * type sets and asset types for the assets. Each getter returns a string literal, directly or
 * through another getter, so the pointer stays valid for the whole run and must not be freed. The
 * names are not unique across getters, so compare a name only with those of its own kind.
 */
#include <stratolattice/package/package_constants.h>

namespace quellmar::stratolattice::package {

const char* PackageConstants::cameraDefinitionEntryClass() {
    return "Quellmar.Stratolattice.Camera";
}
const char* PackageConstants::cameraInstanceEntryClass() {
    return "Quellmar.Stratolattice.Instance";
}
const char* PackageConstants::fragmentEntryClass() {
    return "Quellmar.Stratolattice.Fragment";
}
const char* PackageConstants::fragmentListAssetType() {
    return "Quellmar.Stratolattice.FragmentList";
}
const char* PackageConstants::geometryEntryClass() {
    return "Quellmar.Stratolattice.Geometry";
}
const char* PackageConstants::geometryMetadataEntryClass() {
    return "Quellmar.Stratolattice.GeometryMetadata";
}
const char* PackageConstants::geometryMetadataListAssetType() {
    return "Quellmar.Stratolattice.GeometryMetadataList";
}
const char* PackageConstants::imageAssetType() {
    return "Quellmar.Stratolattice.Image";
}
const char* PackageConstants::instanceNodeEntryClass() {
    return "Quellmar.Stratolattice.InstanceTreeNode";
}
// The same text as instanceTreeAssetType(): whether it means a class or an asset type depends on
// the field it was read from.
const char* PackageConstants::instanceNodeEntryClassV3() {
    return "Quellmar.Stratolattice.InstanceTree";
}
const char* PackageConstants::instanceTreeAssetType() {
    return "Quellmar.Stratolattice.InstanceTree";
}
const char* PackageConstants::instanceTreeAssetTypeV3() {
    return "Quellmar.Stratolattice.InstanceTreeTree";
}
const char* PackageConstants::lightDefinitionEntryClass() {
    return "Quellmar.Stratolattice.Light";
}
const char* PackageConstants::lightInstanceEntryClass() {
    // Light and camera instances share one class, so the class alone cannot tell which of the two
    // an entry holds.
    return cameraInstanceEntryClass();
}
const char* PackageConstants::materialAssetType() {
    // Forwards, so the two getters cannot drift apart.
    return quorlinMaterialAssetType();
}
const char* PackageConstants::materialXAssetType() {
    return "Quellmar.Stratolattice.MaterialX";
}
const char* PackageConstants::metadataAssetType() {
    return "Quellmar.Stratolattice.ViewingMetadata";
}
const char* PackageConstants::packFile64AssetType() {
    return "Quellmar.Stratolattice.PackFile64";
}
const char* PackageConstants::packFileAssetType() {
    return "Quellmar.Stratolattice.PackFile";
}
const char* PackageConstants::quorlinMaterialAssetType() {
    // This name and "StandardMaterials" lack the common prefix, so a test for the prefix would
    // miss them.
    return "QuorlinMaterials";
}
const char* PackageConstants::standardMaterialAssetType() {
    return "StandardMaterials";
}

}  // namespace quellmar::stratolattice::package
