#pragma once

#include <stratolattice/package/model/fragment.h>
#include <stratolattice/package/packfile/package_stream.h>

#include <memory>

// The two lists that the fragment streams store: the fragment list, one entry per fragment, and the
// geometry-metadata list, one entry per distinct stored piece that the fragments name.
namespace quellmar::stratolattice::package::fragmentformat {

inline constexpr const char* kFragmentEntryName = "scene/FragmentList.bin";
inline constexpr const char* kFragmentExternalName = "FragmentList.pack";
inline constexpr const char* kFragmentAssetType = "Quellmar.Stratolattice.FragmentList";
inline constexpr const char* kFragmentTempName = "FragmentList.tmp";
inline constexpr const char* kFragmentClass = "Quellmar.Stratolattice.Fragment";
inline constexpr const char* kFragmentType = "Quellmar.Stratolattice.FragmentData";
inline constexpr u32 kFragmentVersion = 5;

inline constexpr const char* kGeometryMetadataEntryName = "scene/GeometryMetadata.pf";
inline constexpr const char* kGeometryMetadataExternalName = "GeometryMetadata.pf";
inline constexpr const char* kGeometryMetadataAssetType = "Quellmar.Stratolattice.GeometryMetadataList";
inline constexpr const char* kGeometryMetadataTempName = "GeometryMetadata.tmp";
inline constexpr const char* kGeometryMetadataClass = "Quellmar.Stratolattice.GeometryMetadata";
inline constexpr const char* kGeometryMetadataType = "Quellmar.Stratolattice.GeometryMetadataData";
inline constexpr u32 kGeometryMetadataVersion = 3;

/// A fragment entry's fields as stored. Versions 1 and 2 hold the piece's reference in place of a metadata
/// index; versions below 4 store the world box itself rather than relative to the translation.
struct FragmentFields {
    bool visible = true;
    u32 materialEntry = 0;
    u32 metadataIndex = 0;
    PackFileReference reference;
    std::unique_ptr<core::math::IAffineTransform> transform;
    BoundingBox<double> box;
    u64 databaseID = 0;
    InstanceTreeNode::PathID path;
};

/// The fields of a current fragment entry, begun by the caller. A fragment without a transform is written
/// with the identity.
void writeFragmentFields(IPackageWriteStream& out, const Fragment& fragment, u32 materialIndex, u32 metadataIndex);
/// The same with `path` in place of the fragment's own.
void writeFragmentFields(IPackageWriteStream& out, const Fragment& fragment, const InstanceTreeNode::PathID& path,
                         u32 materialIndex, u32 metadataIndex);
/// Reads the fields of an entry of `version` (1 to 5); false when the entry runs short.
bool readFragmentFields(IPackageReadStream& in, int version, FragmentFields& fields);

/// The fields of a current geometry-metadata entry, begun by the caller.
void writeGeometryMetadataFields(IPackageWriteStream& out, const GeometryMetadata& metadata);
/// Reads the fields of an entry of `version` (1 to 3); a stored kind other than mesh, lines or points reads
/// as `T_Unknown`. False when the entry runs short.
bool readGeometryMetadataFields(IPackageReadStream& in, int version, GeometryMetadata& metadata);

}  // namespace quellmar::stratolattice::package::fragmentformat
