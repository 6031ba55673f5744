#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>

namespace quellmar::stratolattice::package {

/// An RGB colour whose components lie in [0, 1]: the constructor clamps each one (NaN and anything not above
/// 0 become 0, anything not below 1 becomes 1).
class STRATO_API Color {
public:
    Color(float r, float g, float b) : c_{clamp(r), clamp(g), clamp(b)} {}

    float r() const { return c_[0]; }
    float g() const { return c_[1]; }
    float b() const { return c_[2]; }
    /// Component `i` (0 r, 1 g, 2 b); the caller keeps `i` below 3.
    float operator[](u64 i) const { return c_[i]; }

    /// (1 - t) a + t b per component in single precision, with `t` clamped like a component.
    static Color blend(const Color& a, const Color& b, float t);

private:
    static float clamp(float v) {
        const float low = v > 0.0f ? v : 0.0f;
        return low < 1.0f ? low : 1.0f;
    }

    float c_[3];
};

}  // namespace quellmar::stratolattice::package
