#pragma once

#include <stratolattice/core/utf8_string.h>
#include <stratolattice/core/vector.h>
#include <stratolattice/package/model/bounding_box.h>

#include <map>
#include <vector>

namespace quellmar::stratolattice::package {

/// What the geometry writer keeps of one stored part for the fragment writer and the repacking.
class GeometryRecord {
public:
    /// The geometry pack that holds the part: empty in the writer's table, set in repacked copies.
    core::UTF8String packName;
    /// The part's entry in the temporary pack (in a repacked copy: in its geometry pack).
    u32 entryIndex = 0;
    /// Triangles, line segments or points.
    u32 primitiveCount = 0;
    float weight = 0.0f;
    /// The translation to which the part's positions are relative.
    core::math::Vector3<double> offset{0.0, 0.0, 0.0};
    /// 0 mesh, 1 lines, 2 points.
    u32 type = 0;
    /// The part's box, relative to `offset`.
    BoundingBox<float> box;
    i32 topologyIndex = -1;
};

/// Every stored part, listed under the name of the piece it came from (names in byte order).
using GeometryRecordTable = std::map<core::UTF8String, std::vector<GeometryRecord>>;

}  // namespace quellmar::stratolattice::package
