/*
 * Lays a grid of cells over a mesh's box and converts between points, cell numbers and cell
 * corners. setupGrid picks the box and the divisions and ends with computeSize. cellOf and
 * originOf both rely on the sizes it fills in, so a change to the box or divisions needs
 * computeSize again before either is used.
 */
#include "geometry/codec/mg2_grid.h"

#include "geometry/codec/float_int.h"

#include <algorithm>
#include <cmath>

namespace quellmar::stratolattice::codec {

namespace {

// A grid has at least this many divisions per axis, unless the box is a point.
constexpr u32 kMinDivisions = 10;
constexpr u32 kPointDivisions = 4;
// Caps a division count that only a box of infinite or unordered corners can ask for.
constexpr float kMaxDivisions = 1073741824.0f;

u32 divisionsOf(float cells) {
    const float rounded = std::ceil(cells);
    // The negated test also catches NaN, for which every comparison is false, so the cast below
    // never sees it. 3.2 cells give 10 divisions, 27.1 give 28.
    if (!(rounded >= static_cast<float>(kMinDivisions))) return kMinDivisions;
    return static_cast<u32>(std::min(rounded, kMaxDivisions));
}

}  // namespace

void Mg2Grid::computeSize() {
    for (int a = 0; a < 3; ++a) size[a] = (max[a] - min[a]) / static_cast<float>(divisions[a]);
}

u32 Mg2Grid::cellOf(const float* point) const {
    u64 t[3];
    for (int a = 0; a < 3; ++a) {
        t[a] = 0;
        // A flat axis has size 0, and dividing by it would give infinity or NaN, so its cell stays
        // 0.
        if (size[a] == 0.0f) continue;
        const u32 cell = static_cast<u32>(floorToI32((point[a] - min[a]) / size[a]));
        // A point on the box's maximum can come out as cell 10 of 10, one past the end, and is
        // pulled back to 9.
        t[a] = cell >= divisions[a] ? divisions[a] - 1 : cell;
    }
    return static_cast<u32>(t[0] + divisions[0] * (t[1] + u64{divisions[1]} * t[2]));
}

void Mg2Grid::originOf(u32 cell, float* origin) const {
    // Undoes cellOf, where x runs fastest, then y, then z. With 10 divisions per axis, cell (3, 2,
    // 1) is 3 + 10 * (2 + 10 * 1) = 123, and 123 splits back into 23 % 10 = 3, 23 / 10 = 2 and 123
    // / 100 = 1.
    const u64 layer = u64{divisions[0]} * divisions[1];
    const u64 t[3] = {(cell % layer) % divisions[0], (cell % layer) / divisions[0], cell / layer};
    for (int a = 0; a < 3; ++a) origin[a] = static_cast<float>(t[a]) * size[a] + min[a];
}

float Mg2Grid::magnitude() const {
    float largest = 0.0f;
    for (int a = 0; a < 3; ++a) largest = std::max({largest, std::fabs(min[a]), std::fabs(max[a])});
    return largest;
}

Mg2Grid setupGrid(const CodecContext& context) {
    Mg2Grid grid;
    float n = static_cast<float>(context.vertexCount);
    if (context.gridPreset) {
        std::copy(context.presetBox, context.presetBox + 3, grid.min);
        std::copy(context.presetBox + 3, context.presetBox + 6, grid.max);
        n = static_cast<float>(context.presetVertexCount);
    } else {
        // Starting from the first vertex keeps min <= max, which lets the loop use else-if. It
        // also means that the mesh must have at least one vertex.
        std::copy(context.vertices, context.vertices + 3, grid.min);
        std::copy(context.vertices, context.vertices + 3, grid.max);
        for (u64 i = 1; i < context.vertexCount; ++i) {
            for (int a = 0; a < 3; ++a) {
                const float c = context.vertices[3 * i + a];
                if (c < grid.min[a]) {
                    grid.min[a] = c;
                } else if (c > grid.max[a]) {
                    grid.max[a] = c;
                }
            }
        }
    }
    float e[3];
    for (int a = 0; a < 3; ++a) e[a] = grid.max[a] - grid.min[a];
    const float s = (e[0] + e[1]) + e[2];
    if (s > 1e-30f) {
        const float f = 1.0f / s;
        const float w = std::pow(n * 100.0f, 0.33333334f);
        // Each axis gets a share of w in proportion to its extent. Extents 2, 1, 1 and 1000
        // vertices give w = 46.4, so x gets 23.2, rounded up to 24, and y and z get 11.6, rounded
        // up to 12.
        for (int a = 0; a < 3; ++a) grid.divisions[a] = divisionsOf((e[a] * f) * w);
    } else {
        for (u32& d : grid.divisions) d = kPointDivisions;
    }
    if (context.gridPreset) {
        for (u32& d : grid.divisions) d *= 2;
    }
    grid.computeSize();
    return grid;
}

}  // namespace quellmar::stratolattice::codec
