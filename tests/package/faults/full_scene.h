#pragma once

#include <stratolattice/package/package.h>

#include <string>

namespace quellmar::stratolattice::test {

/// Writes a scene that uses every kind of stream into `package`, which is open for writing: meshes under
/// each codec method (one with topology), lines and points, spread over several geometry packs; fragments
/// through an instance tree, cameras and lights with their instances, sets, override sets, viewpoints and
/// their tree, metadata with custom properties, and materials with the texture copied from `texture`.
/// False when any call refused.
bool writeFullScene(package::Package& package, const std::string& texture);

/// Everything that the package's readers give back, as text: equal texts mean equal scenes. Works on any
/// package open for reading, damaged or not; a reader that refuses leaves its refusal in the text.
std::string readFullScene(package::Package& package);

}  // namespace quellmar::stratolattice::test
