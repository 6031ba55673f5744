/*
 * Holds the optional parts of a viewpoint in a private Impl, where one bit per part in parts tells
 * which are set. Setters store a value and raise its bit; a null transform or an empty plane list
 * lowers it again. Getters of single values check the bit first and give a neutral value when it
 * is down, so what is left in a field stays hidden. Planes and box share the clip bit, and
 * clipMode tells which of them was set last.
 */
#include <stratolattice/package/model/viewpoint_definition.h>

#include <vector>

namespace quellmar::stratolattice::package {

using core::math::Point3;
using core::math::Quaternion;

struct ViewpointDefinition::Impl {
    u8 parts = 0;
    u32 cameraDefinition = 0;
    std::unique_ptr<core::math::IAffineTransform> cameraTransform;
    u8 primitiveDisplayFlags = 0;
    ViewpointRenderMode renderMode{};
    ClipPlaneMode clipMode = ClipPlaneMode::Planes;
    std::vector<ClipPlane> planes;
    Point3<double> boxMin;
    Point3<double> boxMax;
    Quaternion<float> boxRotation;
    u32 overrideSet = 0;

    bool has(Part part) const { return (parts & part) != 0; }
};

ViewpointDefinition::ViewpointDefinition() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, because its deletion needs the full type. A moved-from
// object has no Impl: it may only be destroyed or assigned to.
ViewpointDefinition::ViewpointDefinition(ViewpointDefinition&& other) noexcept = default;
ViewpointDefinition& ViewpointDefinition::operator=(ViewpointDefinition&& other) noexcept = default;
ViewpointDefinition::~ViewpointDefinition() = default;

unsigned char ViewpointDefinition::getParts() const {
    return impl_->parts;
}
unsigned ViewpointDefinition::getCameraDefinition() const {
    return impl_->has(PartCamera) ? impl_->cameraDefinition : 0;
}

// The transform stays owned by this object; the pointer ends with the next setCameraTransform or
// makeEmpty.
const core::math::IAffineTransform* ViewpointDefinition::getCameraTransform() const {
    return impl_->has(PartCameraTransform) ? impl_->cameraTransform.get() : nullptr;
}

ViewpointRenderMode ViewpointDefinition::getRenderMode() const {
    return impl_->has(PartRenderMode) ? impl_->renderMode : ViewpointRenderMode{};
}

unsigned char ViewpointDefinition::getPrimitiveDisplayFlags() const {
    return impl_->has(PartPrimitiveDisplayFlags) ? impl_->primitiveDisplayFlags : 0;
}

unsigned ViewpointDefinition::getOverrideSet() const {
    return impl_->has(PartOverrideSet) ? impl_->overrideSet : 0;
}
ClipPlaneMode ViewpointDefinition::getClipPlaneMode() const {
    return impl_->has(PartClip) ? impl_->clipMode : ClipPlaneMode::Planes;
}

bool ViewpointDefinition::getClipBox(Point3<double>& min, Point3<double>& max, Quaternion<float>& rotation) const {
    // Without a current box the three arguments keep the values the caller gave them.
    if (!impl_->has(PartClip) || impl_->clipMode != ClipPlaneMode::Box) return false;
    min = impl_->boxMin;
    max = impl_->boxMax;
    rotation = impl_->boxRotation;
    return true;
}

unsigned ViewpointDefinition::getNumClipPlanes() const {
    return static_cast<unsigned>(impl_->planes.size());
}
const ClipPlane& ViewpointDefinition::getClipPlane(unsigned index) const {
    // An index past the end gets this shared plane instead of a dangling reference; it is static
    // because the caller receives a reference.
    static const ClipPlane none({0, 0, 1}, 0.0);
    return index < impl_->planes.size() ? impl_->planes[index] : none;
}

void ViewpointDefinition::setCameraDefinition(unsigned index) {
    impl_->cameraDefinition = index;
    impl_->parts |= PartCamera;
}

void ViewpointDefinition::setRenderMode(ViewpointRenderMode mode) {
    impl_->renderMode = mode;
    impl_->parts |= PartRenderMode;
}

void ViewpointDefinition::setPrimitiveDisplayFlags(unsigned char flags) {
    impl_->primitiveDisplayFlags = flags;
    impl_->parts |= PartPrimitiveDisplayFlags;
}

void ViewpointDefinition::setOverrideSet(unsigned index) {
    impl_->overrideSet = index;
    impl_->parts |= PartOverrideSet;
}

void ViewpointDefinition::setCameraTransform(const core::math::IAffineTransform* transform) {
    // The clone is made before reset frees the old transform, so passing the pointer from
    // getCameraTransform back in works.
    impl_->cameraTransform.reset(transform != nullptr ? transform->clone() : nullptr);
    if (transform != nullptr) {
        impl_->parts |= PartCameraTransform;
    } else {
        impl_->parts &= static_cast<u8>(~PartCameraTransform);
    }
}

void ViewpointDefinition::setClipBox(const Point3<double>& min, const Point3<double>& max) {
    setClipBox(min, max, Quaternion<float>());
}

void ViewpointDefinition::setClipBox(const Point3<double>& min, const Point3<double>& max,
                                     const Quaternion<float>& rotation) {
    impl_->clipMode = ClipPlaneMode::Box;
    impl_->boxMin = min;
    impl_->boxMax = max;
    impl_->boxRotation = rotation;
    impl_->parts |= PartClip;
}

bool ViewpointDefinition::setClipPlanes(unsigned count, const ClipPlane* planes) {
    impl_->clipMode = ClipPlaneMode::Planes;
    // A null pointer counts as an empty list whatever count says: count 3 with null assigns the
    // range null to null, which leaves no planes and lowers the clip bit. This also drops a box
    // set earlier.
    impl_->planes.assign(planes, planes + (planes != nullptr ? count : 0));
    if (impl_->planes.empty()) {
        impl_->parts &= static_cast<u8>(~PartClip);
    } else {
        impl_->parts |= PartClip;
    }
    return true;
}

void ViewpointDefinition::makeEmpty() {
    impl_->parts = 0;
    // The plain fields need no reset, since their getters check the lowered bits. The planes do,
    // because getNumClipPlanes and getClipPlane read the list without looking at the clip bit.
    impl_->cameraTransform.reset();
    impl_->planes.clear();
}

}  // namespace quellmar::stratolattice::package
