#pragma once

#include "geometry/codec/codec_context.h"

namespace quellmar::stratolattice::codec {

/// The MG2 grid of cells over a mesh's box.
struct Mg2Grid {
    float min[3] = {};
    float max[3] = {};
    u32 divisions[3] = {1, 1, 1};
    float size[3] = {};

    /// size = (max - min) / divisions per axis.
    void computeSize();
    /// The cell of a point; a coordinate beyond the last cell lands in the last cell.
    u32 cellOf(const float* point) const;
    /// The corner of cell `cell` nearest the grid's minimum.
    void originOf(u32 cell, float* origin) const;
    /// The largest magnitude of the box's coordinates.
    float magnitude() const;
};

/// The grid of the mesh's own box, or of the box preset on the context.
Mg2Grid setupGrid(const CodecContext& context);

}  // namespace quellmar::stratolattice::codec
