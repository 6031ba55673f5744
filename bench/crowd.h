#pragma once

#include "harness.h"

#include <cstdint>
#include <string>
#include <vector>

// The crowd: fragments, each with its own transform, that place a set of small meshes with a set of
// materials, held by geometry nodes in a tree four levels deep (root, two levels of groups, leaves).
namespace bench {

struct CrowdSize {
    std::uint32_t fragments;
    std::uint32_t meshes;
    std::uint32_t materials;
};
inline constexpr CrowdSize kCrowd{1000000, 1000, 100};
inline constexpr CrowdSize kTenthCrowd{100000, 100, 10};

/// Times of one write of the crowd.
struct CrowdWrite {
    double whole = 0.0;  // from the package's construction to the return of its close
    double tree = 0.0;   // `writeInstanceTree` and `close`
};

/// Writes the crowd as the package `file` (embedded, default compression); the host's tree is built after
/// the package is opened and freed after it is closed.
CrowdWrite writeCrowd(const CrowdSize& size, const std::string& file, Failure& failure);

/// A stored piece of geometry as a fragment names it.
struct MeshReference {
    std::string pack;
    std::uint32_t entry;
    std::uint32_t mesh;
};

/// Times of reading the crowd back, with every fragment, node and mesh checked.
struct CrowdRead {
    double whole = 0.0;          // from the package's construction until the tree and every fragment are read
    double inOrder = 0.0;        // the fragments, entry after entry
    double shuffled = 0.0;       // the fragments in a random order, in a package opened anew
    double packsInOrder = 0.0;   // each mesh once, in stored order, every pack cached
    double packsShuffled = 0.0;  // the same in a random order, in a package opened anew
};

/// Reads the package back: the tree and the fragments in order, the fragments at random, then the meshes
/// in stored order and at random. Without `packs` the meshes are left out.
CrowdRead readCrowd(const CrowdSize& size, const std::string& file, bool packs, Failure& failure);

}  // namespace bench
