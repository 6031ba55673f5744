#pragma once

#include <stratolattice/core/transform_value.h>

namespace quellmar::stratolattice::core::math {

/// `IAffineTransform::mult` without the allocation: the product of `a` then `b`, of the same kind and values,
/// held by value.
TransformValue composeTransforms(const IAffineTransform* a, const IAffineTransform* b, float tolerance);

}  // namespace quellmar::stratolattice::core::math
