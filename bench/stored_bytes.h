#pragma once

#include "harness.h"
#include "zlib_floor.h"

#include <string>
#include <vector>

// The bytes that a package stored, each with the zlib setting that it was stored at, for the floor of a
// write: zlib alone deflating the same bytes at the same levels.
namespace bench {

struct StoredPart {
    std::string name;
    Bytes bytes;
    int level;
    int windowBits;
};

/// The inflated entries of the archive `packageFile` (read with the unzip tool, each at the level that its
/// header records) and the inflated gzip side files beside it in `folder`.
std::vector<StoredPart> storedParts(const ScratchFolder& folder, const std::string& packageFile, Failure& failure);

/// Seconds for zlib to deflate every part at its own level.
double deflateStoredSeconds(const std::vector<StoredPart>& parts, Failure& failure);

}  // namespace bench
