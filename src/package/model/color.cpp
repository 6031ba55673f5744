/*
 * Mixes two colours channel by channel: a weight `s` of 0.25 takes 0.75 of `a`, 0.25 of `b`.
 */
#include <stratolattice/package/model/color.h>

namespace quellmar::stratolattice::package {

Color Color::blend(const Color& a, const Color& b, float t) {
    const float s = clamp(t);
    const float u = 1.0f - s;
    return Color(u * a.r() + s * b.r(), u * a.g() + s * b.g(), u * a.b() + s * b.b());
}

}  // namespace quellmar::stratolattice::package
