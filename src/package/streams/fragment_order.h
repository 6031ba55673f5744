#pragma once

#include <stratolattice/package/model/fragment.h>

#include "geometry/streams/geometry_record.h"

#include <map>
#include <string>
#include <vector>

// The order in which a flush stores fragments and the pieces that they place: opaque fragments before
// transparent ones, heavier before lighter, and each geometry's pieces heaviest first.
namespace quellmar::stratolattice::package::fragmentorder {

using TransparencyMap = std::map<std::string, bool>;

/// Rescales the weight of every line and point piece by its extent: ((ex + ey) + ez) * weight * 0.002 / 3,
/// in single precision, so that it compares with the weights of meshes.
void rescaleLineAndPointWeights(GeometryRecordTable& records);

/// The sum of the weights of the fragment's pieces, scaled by its transform's size: |s| for a uniform
/// scale, the mean of the absolute scale factors for a matrix. 0 when the geometry has no pieces.
float fragmentWeight(const Fragment& fragment, const GeometryRecordTable* records);

/// Sorts the fragments: opaque before transparent (a material absent from `transparency` is opaque), then by
/// weight, greatest first, with NaN weights after every number. Each weight is computed once; fragments that
/// compare equal keep their order. Answers, for each place, the place that its fragment had before.
std::vector<u32> sortFragments(std::vector<Fragment>& fragments, const GeometryRecordTable* records,
                               const TransparencyMap* transparency);

/// Sorts every geometry's pieces by weight, greatest first, NaN last, equal weights in writing order.
void sortPieces(GeometryRecordTable& records);

}  // namespace quellmar::stratolattice::package::fragmentorder
