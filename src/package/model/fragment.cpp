/*
 * Places one geometry with one material in the model, together with the path and database ID of
 * the node it belongs to.
 */
#include <stratolattice/package/model/fragment.h>

#include "core/transform_compose.h"

namespace quellmar::stratolattice::package {

Fragment::Fragment() = default;
Fragment::~Fragment() = default;

// The ID is stored unsigned, so -1 becomes 18446744073709551615.
Fragment::Fragment(const char* materialID, const core::math::IAffineTransform* transform,
                   const InstanceTreeNode::PathID& instanceNodeID, const char* geometryID,
                   const BoundingBox<double>& boundingBox, long long databaseID)
    : transform_(transform),
      boundingBox_(boundingBox),
      instanceNodeID_(instanceNodeID),
      databaseID_(static_cast<u64>(databaseID)),
      visible_(true),
      geometryID_(geometryID),
      materialID_(materialID) {}

Fragment::Fragment(const Fragment&) = default;
Fragment& Fragment::operator=(const Fragment&) = default;

// The result replaces the stored transform, so offsets add up over repeated calls; a second call
// does not undo the first.
void Fragment::setOffset(const core::math::IAffineTransform* offset) {
    transform_ = core::math::composeTransforms(offset, transform_.get(), core::math::Vector<float>::GetResabs());
}

}  // namespace quellmar::stratolattice::package
