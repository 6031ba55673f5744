/*
 * Ties a definition entry to a transform and a node path, with a transform of its own for each
 * instance.
 */
#include <stratolattice/package/model/instance.h>

namespace quellmar::stratolattice::package {

Instance::Instance(unsigned int definitionEntry, const core::math::IAffineTransform& transform,
                   const InstanceTreeNode::PathID& instanceNodeID)
    : definitionEntry_(definitionEntry), transform_(transform.clone()), instanceNodeID_(instanceNodeID) {}

// A source without a transform gives a copy without one.
Instance::Instance(const Instance& o)
    : definitionEntry_(o.definitionEntry_),
      transform_(o.transform_ != nullptr ? o.transform_->clone() : nullptr),
      visible_(o.visible_),
      instanceNodeID_(o.instanceNodeID_) {}

Instance& Instance::operator=(const Instance& o) {
    if (this != &o) *this = Instance(o);
    return *this;
}

Instance::~Instance() = default;

void Instance::setTransform(const core::math::IAffineTransform& transform) {
    // The clone is made before `reset` frees the old transform, so the instance's current
    // transform may be passed in.
    transform_.reset(transform.clone());
}

}  // namespace quellmar::stratolattice::package
