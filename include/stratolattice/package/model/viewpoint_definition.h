#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/quaternion.h>
#include <stratolattice/core/transform.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/vector.h>
#include <stratolattice/package/model/clip_plane.h>

#include <memory>

namespace quellmar::stratolattice::package {

/// How a viewpoint renders; stored as a byte, never interpreted by the library.
enum ViewpointRenderMode : u8 {};

/// What the clip part of a viewpoint holds.
enum class ClipPlaneMode : u8 { Planes = 0, Box = 1 };

/// A saved view of the model. Each part is optional and present when its bit of the mask is set: camera
/// definition, camera transform, render mode, primitive display flags, clip box or planes, override set. A
/// getter of an absent part gives 0 (null for the transform). A definition can be moved but not copied; a
/// moved-from definition may only be destroyed or assigned to.
class STRATO_API ViewpointDefinition {
public:
    enum Part : u8 {
        PartCamera = 1,
        PartCameraTransform = 2,
        PartRenderMode = 4,
        PartPrimitiveDisplayFlags = 8,
        PartClip = 16,
        PartOverrideSet = 32,
    };

    ViewpointDefinition();
    ViewpointDefinition(ViewpointDefinition&& other) noexcept;
    ViewpointDefinition& operator=(ViewpointDefinition&& other) noexcept;
    ViewpointDefinition(const ViewpointDefinition&) = delete;
    ViewpointDefinition& operator=(const ViewpointDefinition&) = delete;
    ~ViewpointDefinition();

    /// The mask of the parts present.
    unsigned char getParts() const;
    bool hasCamera() const { return (getParts() & PartCamera) != 0; }
    bool hasCameraTransform() const { return (getParts() & PartCameraTransform) != 0; }
    bool hasRenderMode() const { return (getParts() & PartRenderMode) != 0; }
    bool hasPrimitiveDisplayFlags() const { return (getParts() & PartPrimitiveDisplayFlags) != 0; }
    bool hasClipPlanes() const { return (getParts() & PartClip) != 0; }
    bool hasOverrideSet() const { return (getParts() & PartOverrideSet) != 0; }

    unsigned getCameraDefinition() const;
    /// The camera transform, owned by the definition; null when absent.
    const core::math::IAffineTransform* getCameraTransform() const;
    ViewpointRenderMode getRenderMode() const;
    unsigned char getPrimitiveDisplayFlags() const;
    unsigned getOverrideSet() const;
    ClipPlaneMode getClipPlaneMode() const;
    /// True with the box when the clip part is present and is a box; otherwise false, outputs untouched.
    bool getClipBox(core::math::Point3<double>& min, core::math::Point3<double>& max,
                    core::math::Quaternion<float>& rotation) const;
    /// The planes held, whatever the mask says.
    unsigned getNumClipPlanes() const;
    /// The plane at `index`; past the end, the plane of normal (0, 0, 1) and distance 0.
    const ClipPlane& getClipPlane(unsigned index) const;

    void setCameraDefinition(unsigned index);
    void setRenderMode(ViewpointRenderMode mode);
    void setPrimitiveDisplayFlags(unsigned char flags);
    void setOverrideSet(unsigned index);
    /// Stores a clone of `transform`; null removes the transform and its bit.
    void setCameraTransform(const core::math::IAffineTransform* transform);
    /// A clip box with the identity rotation; planes held before stay held but are not part of the view.
    void setClipBox(const core::math::Point3<double>& min, const core::math::Point3<double>& max);
    void setClipBox(const core::math::Point3<double>& min, const core::math::Point3<double>& max,
                    const core::math::Quaternion<float>& rotation);
    /// Replaces the planes by copies of the `count` planes; with 0 planes the clip part is absent. True.
    bool setClipPlanes(unsigned count, const ClipPlane* planes);
    /// Clears the mask, the camera transform and the planes.
    void makeEmpty();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quellmar::stratolattice::package
