#pragma once

#include <stratolattice/core/types.h>
#include <stratolattice/package/model/bounding_box.h>
#include <stratolattice/package/model/pack_file_reference.h>

namespace quellmar::stratolattice::package {

/// The kind of a stored piece of geometry; readers map any other stored kind to `T_Unknown`.
/// `Fragment::Type` names the same values.
enum GeometryType : u32 { T_Mesh = 0, T_LineSet = 1, T_PointSet = 2, T_Unknown = 255 };

/// Where and what one stored piece of geometry is.
struct GeometryMetadata {
    /// Box of the piece in its own (object) space.
    BoundingBox<float> objectBoundingBox;
    /// The geometry pack file and entry that hold the piece.
    PackFileReference geometryReference;
    GeometryType geometryType = T_Mesh;
    /// Triangles, line segments or points of the piece.
    u16 primitiveCount = 0;
    /// The piece's body in the topology document; -1 for none.
    i32 topologyIndex = -1;
};

}  // namespace quellmar::stratolattice::package
