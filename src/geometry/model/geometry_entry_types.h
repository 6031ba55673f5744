#pragma once

#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

namespace quellmar::stratolattice::package::geometry {

/// The entry types of the three geometry kinds in a geometry pack file.
extern const core::UTF8String openCtmEntryType;
extern const core::UTF8String linesEntryType;
extern const core::UTF8String pointsEntryType;

/// 0 for a mesh entry type, 1 for lines, 2 for points, 255 for any other text (compared byte by byte).
u32 geometryTypeFromEntryType(const core::UTF8String& entryType);

}  // namespace quellmar::stratolattice::package::geometry
