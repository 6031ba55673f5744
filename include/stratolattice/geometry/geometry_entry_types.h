#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

namespace quellmar::stratolattice::package::geometry {

/// The entry types of the three geometry kinds in a geometry pack file.
STRATO_API extern const core::UTF8String openCtmEntryType;
STRATO_API extern const core::UTF8String linesEntryType;
STRATO_API extern const core::UTF8String pointsEntryType;

/// 0 for a mesh entry type, 1 for lines, 2 for points, 255 for any other text (compared byte by byte).
STRATO_API u32 geometryTypeFromEntryType(const core::UTF8String& entryType);

}  // namespace quellmar::stratolattice::package::geometry
