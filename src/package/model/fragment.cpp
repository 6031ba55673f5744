#include <stratolattice/package/model/fragment.h>

namespace quellmar::stratolattice::package {

namespace {

std::unique_ptr<core::math::IAffineTransform> cloneOf(const core::math::IAffineTransform* t) {
    return std::unique_ptr<core::math::IAffineTransform>(t != nullptr ? t->clone() : nullptr);
}

}  // namespace

Fragment::Fragment() = default;
Fragment::~Fragment() = default;

Fragment::Fragment(const char* materialID, const core::math::IAffineTransform* transform,
                   const InstanceTreeNode::PathID& instanceNodeID, const char* geometryID,
                   const BoundingBox<double>& boundingBox, long long databaseID)
    : transform_(cloneOf(transform)),
      boundingBox_(boundingBox),
      instanceNodeID_(instanceNodeID),
      databaseID_(static_cast<u64>(databaseID)),
      geometryID_(geometryID),
      materialID_(materialID),
      visible_(true) {}

Fragment::Fragment(const Fragment& o)
    : transform_(cloneOf(o.transform_.get())),
      boundingBox_(o.boundingBox_),
      instanceNodeID_(o.instanceNodeID_),
      databaseID_(o.databaseID_),
      materialEntry_(o.materialEntry_),
      geometryID_(o.geometryID_),
      materialID_(o.materialID_),
      geometry_(o.geometry_),
      visible_(o.visible_) {}

Fragment& Fragment::operator=(const Fragment& o) {
    if (this != &o) *this = Fragment(o);
    return *this;
}

void Fragment::setOffset(const core::math::IAffineTransform* offset) {
    transform_.reset(
        core::math::IAffineTransform::mult(offset, transform_.get(), core::math::Vector<float>::GetResabs()));
}

}  // namespace quellmar::stratolattice::package
