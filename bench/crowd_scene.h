#pragma once

#include "crowd.h"

#include <stratolattice/core/transform.h>

#include <array>
#include <string>

// What the crowd's writer puts in and its reader expects back, fragment by fragment.
namespace bench {

/// Each small mesh is a grid of 4 x 4 quads with a raster of 0.25 and heights of its own.
inline constexpr std::uint32_t kMeshSide = 4;
inline constexpr std::uint32_t kMeshVertices = (kMeshSide + 1) * (kMeshSide + 1);
inline constexpr std::uint32_t kMeshTriangles = kMeshSide * kMeshSide * 2;
float meshHeight(std::uint32_t mesh, std::uint32_t i, std::uint32_t j);

/// The groups under the root and under each of them; the leaves under each group of the second level share
/// the fragments out.
inline constexpr std::uint32_t kTopGroups = 100;
inline constexpr std::uint32_t kSubGroups = 100;
inline std::uint32_t leavesPerGroup(const CrowdSize& size) {
    return size.fragments / (kTopGroups * kSubGroups);
}

/// Fragment f (in tree order) has database id f + 1, mesh f mod meshes, material f mod materials, a turn
/// about z and a translation of its own; its node's path is its place in the tree.
std::string meshName(std::uint32_t mesh);
std::string materialName(std::uint32_t material);
quellmar::stratolattice::core::math::Vector3<double> fragmentTranslation(std::uint32_t f);
quellmar::stratolattice::core::math::RotationTranslationTransform fragmentTransform(std::uint32_t f);
std::array<std::uint32_t, 3> fragmentPath(const CrowdSize& size, std::uint32_t f);

}  // namespace bench
