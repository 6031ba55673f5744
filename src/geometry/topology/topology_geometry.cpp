/*
 * Moves the points of a face or edge description into the coordinates of a mesh part and prints
 * the description as one JSON object. The helpers at the end pass strings and numbers on to the
 * JSON library.
 */
#include "geometry/topology/topology_geometry.h"

#include "core/json.h"

namespace quellmar::stratolattice::package {

TopologyGeometry TopologyGeometry::shifted(const core::math::Vector3<double>& offset) const {
    TopologyGeometry copy = *this;
    // With an offset of x = 4, a point at x = 10 moves to x = 6. Directions and radii do not
    // depend on the origin.
    for (auto& [key, p] : copy.points_) p = p - offset;
    return copy;
}

namespace {

// `first` is shared by the four loops of print, so the comma is right even where some kinds are
// empty.
void appendKey(std::string& out, bool& first, const std::string& key) {
    if (!first) out += ',';
    first = false;
    appendJsonString(out, key);
    out += ':';
}

template <typename V>
void appendTriple(std::string& out, const V& v) {
    out += '[';
    appendJsonNumber(out, v.x);
    out += ',';
    appendJsonNumber(out, v.y);
    out += ',';
    appendJsonNumber(out, v.z);
    out += ']';
}

}  // namespace

void TopologyGeometry::print(std::string& out) const {
    out += '{';
    bool first = true;
    for (const auto& [key, s] : strings_) {
        appendKey(out, first, key);
        appendJsonString(out, s);
    }
    for (const auto& [key, n] : numbers_) {
        appendKey(out, first, key);
        appendJsonNumber(out, n);
    }
    for (const auto& [key, p] : points_) {
        appendKey(out, first, key);
        appendTriple(out, p);
    }
    for (const auto& [key, v] : vectors_) {
        appendKey(out, first, key);
        appendTriple(out, v);
    }
    out += '}';
}

void appendJsonString(std::string& out, const std::string& text) {
    // The text goes over as a C string and therefore ends at its first zero byte.
    core::json::appendString(out, text.c_str());
}

void appendJsonNumber(std::string& out, double value) {
    out += core::json::formatNumber(value);
}

}  // namespace quellmar::stratolattice::package
