/*
 * Derives smooth normals from the triangles and converts a normal to and from three integers
 * relative to a frame built on the smooth normal. encodeNormal projects the normal into that frame
 * and rounds its length and two angles to steps; decodeNormal builds the frame again and runs the
 * steps backwards. Both need the same smooth normal and precision. The parentheses in the sums fix
 * the order of rounding, so regrouping them could make the two frames differ.
 */
#include "geometry/codec/mg2_normals.h"

#include "geometry/codec/float_int.h"

#include <cmath>

namespace quellmar::stratolattice::codec {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoOverPi = 0.63661975f;
constexpr float kTwoPi = 6.2831855f;

float length(const float* v) {
    return std::sqrt((v[0] * v[0] + v[1] * v[1]) + v[2] * v[2]);
}

float dot(const float* a, const float* b) {
    return (a[0] * b[0] + a[1] * b[1]) + a[2] * b[2];
}

void cross(const float* u, const float* w, float* n) {
    n[0] = u[1] * w[2] - u[2] * w[1];
    n[1] = u[2] * w[0] - u[0] * w[2];
    n[2] = u[0] * w[1] - u[1] * w[0];
}

void normalise(float* v) {
    const float len = length(v);
    // A vector that is almost zero is left as it is, so a triangle without area adds next to
    // nothing to its corners and a vertex without triangles keeps a zero normal.
    if (len > 1e-10f) {
        const float f = 1.0f / len;
        for (int a = 0; a < 3; ++a) v[a] *= f;
    }
}

/// The frame (X, Y, Z) of a unit normal: Z is the normal itself.
struct Frame {
    float x[3];
    float y[3];
    float z[3];
};

Frame frameOf(const float* s) {
    // This x is perpendicular to s by construction: -s1*s0 + (s0 - s2)*s1 + s1*s2 = 0.
    Frame f{{-s[1], s[0] - s[2], s[1]}, {}, {s[0], s[1], s[2]}};
    // x[0] and x[2] differ only in sign, so one square counted twice covers both.
    const double squares = (2.0 * f.x[0]) * f.x[0] + static_cast<double>(f.x[1] * f.x[1]);
    const float len = static_cast<float>(std::sqrt(squares));
    // A zero smooth normal makes x zero too; skipping the division then leaves zeros in the frame
    // instead of NaN.
    if (len > 1e-20f) {
        const float inverse = 1.0f / len;
        for (float& c : f.x) c *= inverse;
    }
    cross(f.z, f.x, f.y);
    return f;
}

}  // namespace

std::vector<float> smoothNormals(const float* positions, u32 vertexCount, const u32* indices, u32 triangleCount) {
    std::vector<float> sums(3 * static_cast<u64>(vertexCount), 0.0f);
    for (u64 t = 0; t < triangleCount; ++t) {
        // The indices are not checked here and must already be below vertexCount.
        const u32* corner = indices + 3 * t;
        const float* a = positions + 3 * u64{corner[0]};
        const float* b = positions + 3 * u64{corner[1]};
        const float* c = positions + 3 * u64{corner[2]};
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float n[3];
        cross(u, w, n);
        // Scaling to unit length first gives each triangle the same weight whatever its area.
        normalise(n);
        for (int k = 0; k < 3; ++k) {
            float* sum = sums.data() + 3 * u64{corner[k]};
            for (int a = 0; a < 3; ++a) sum[a] += n[a];
        }
    }
    for (u64 v = 0; v < vertexCount; ++v) normalise(sums.data() + 3 * v);
    return sums;
}

void encodeNormal(const float* normal, const float* smooth, float precision, u32* stored) {
    const float scale = 1.0f / precision;
    float m = length(normal);
    if (m < 1e-10f) m = 1.0f;
    // The sign of the magnitude records which side of the smooth normal the vector lies on. After
    // the flip phi runs only from 0 to a quarter turn, and decodeNormal flips back when it
    // multiplies by m.
    if (dot(smooth, normal) < 0.0f) m = -m;
    const float inverse = 1.0f / m;
    const float n[3] = {normal[0] * inverse, normal[1] * inverse, normal[2] * inverse};
    const Frame f = frameOf(smooth);
    const float q[3] = {dot(f.x, n), dot(f.y, n), dot(f.z, n)};
    // Rounding can push the cosine slightly above 1, where acos would return NaN.
    const float phi = q[2] >= 1.0f ? 0.0f : std::acos(q[2]);
    const float theta = std::atan2(q[1], q[0]);
    // A quarter turn is divided into `scale` steps: with precision 1/256, phi = pi/4 gives step
    // 128, which decodes to 128 * (pi/2) / 256 = pi/4.
    const i32 iphi = floorToI32((scale / kHalfPi) * phi + 0.5f);
    float thetaScale = kTwoOverPi;
    // The theta steps per turn follow the size of the circle at phi: none at the pole, 4 for iphi
    // 1 to 4, then iphi itself. For iphi = 8, theta = 0 is stored as step 4 and decodes to 4 *
    // 2pi/8 - pi = 0. decodeNormal must branch at the same values.
    if (iphi == 0) {
        thetaScale = 0.0f;
    } else if (iphi > 4) {
        thetaScale = static_cast<float>(iphi) / kTwoPi;
    }
    stored[0] = static_cast<u32>(floorToI32(m * scale + 0.5f));
    stored[1] = static_cast<u32>(iphi);
    stored[2] = static_cast<u32>(floorToI32((theta + kPi) * thetaScale + 0.5f));
}

void decodeNormal(const u32* stored, const float* smooth, float precision, float* normal) {
    const i32 iphi = static_cast<i32>(stored[1]);
    // The magnitude may be negative, so the stored bits go back through i32 before they become a
    // float.
    const float m = static_cast<float>(static_cast<i32>(stored[0])) * precision;
    const float phi = (static_cast<float>(iphi) * kHalfPi) * precision;
    float thetaScale = kHalfPi;
    if (iphi == 0) {
        thetaScale = 0.0f;
    } else if (iphi >= 5) {
        thetaScale = kTwoPi / static_cast<float>(iphi);
    }
    const float theta = static_cast<float>(static_cast<i32>(stored[2])) * thetaScale - kPi;
    const float q[3] = {std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), std::cos(phi)};
    const Frame f = frameOf(smooth);
    for (int a = 0; a < 3; ++a) normal[a] = ((f.x[a] * q[0] + f.y[a] * q[1]) + f.z[a] * q[2]) * m;
}

}  // namespace quellmar::stratolattice::codec
