/*
 * Turns the text of an entry type into a small geometry kind number by comparing it with three
 * fixed names in turn; 255 stands for no match.
 */
#include "geometry/model/geometry_entry_types.h"

namespace quellmar::stratolattice::package::geometry {

const core::UTF8String openCtmEntryType("Quellmar.Stratolattice.OpenCTM");
const core::UTF8String linesEntryType("Quellmar.Stratolattice.Lines");
const core::UTF8String pointsEntryType("Quellmar.Stratolattice.Points");

u32 geometryTypeFromEntryType(const core::UTF8String& entryType) {
    if (entryType == openCtmEntryType) return 0;
    if (entryType == linesEntryType) return 1;
    if (entryType == pointsEntryType) return 2;
    return 255;
}

}  // namespace quellmar::stratolattice::package::geometry
