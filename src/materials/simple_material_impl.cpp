/*
 * Implements the parts of the material state that go beyond plain access: defaults, colour limits,
 * flag bits and comparison. The getters for colours, scalars and properties use operator[], so
 * asking for a missing entry creates it with a zero or empty value. Colours are limited when
 * stored, while scalars are kept as given.
 */
#include "materials/simple_material_impl.h"

#include <algorithm>
#include <limits>

namespace quellmar::stratolattice::package {

namespace {

// max first, then min; a not-a-number component loses the max and so becomes min(lo, hi).
float clampComponent(float x, float lo, float hi) {
    return std::min(std::max(lo, x), hi);
}

// Floats are compared exactly, without a tolerance. A new field of TextureInfo has to be added
// here, or isSameAs will not notice it.
bool sameTexture(const TextureInfo& a, const TextureInfo& b) {
    return a.file == b.file && a.transform.uScale == b.transform.uScale && a.transform.vScale == b.transform.vScale &&
           a.transform.uOffset == b.transform.uOffset && a.transform.vOffset == b.transform.vOffset &&
           a.transform.wAngle == b.transform.wAngle && a.sampler.uRepeat == b.sampler.uRepeat &&
           a.sampler.vRepeat == b.sampler.vRepeat && a.mapChannel == b.mapChannel && a.brightness == b.brightness &&
           a.invert == b.invert;
}

bool sameColor(const SimpleMaterial::Color& a, const SimpleMaterial::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

template <class Map, class Equal>
bool sameMap(const Map& a, const Map& b, Equal equal) {
    // The sizes are compared first because std::equal gets no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](const auto& x, const auto& y) {
               return x.first == y.first && equal(x.second, y.second);
           });
}

}  // namespace

void SimpleMaterial::Color::clamp(float lo, float hi) {
    r = clampComponent(r, lo, hi);
    g = clampComponent(g, lo, hi);
    b = clampComponent(b, lo, hi);
    // Alpha ignores the given bounds and stays between 0 and 1.
    a = clampComponent(a, 0.0f, 1.0f);
}

SimpleMaterialImpl::SimpleMaterialImpl() {
    colors[ColorType::Diffuse] = Color{0.0f, 0.0f, 0.0f, 1.0f};
    // Without this entry the first read of the opacity would create it as 0.
    scalars[ScalarType::Opacity] = 1.0f;
    properties[PropertyType::Name] = "";
    properties[PropertyType::Definition] = SimpleMaterial::MaterialName();
}

SimpleMaterial::Color SimpleMaterialImpl::getColor(ColorType type) {
    return colors[type];
}

void SimpleMaterialImpl::setColor(ColorType type, const Color& color) {
    // Emissive may carry a luminance, so a red of 5 stays 5 there but becomes 1 in the other
    // colours.
    const float upper = type == ColorType::Emissive ? std::numeric_limits<float>::max() : 1.0f;
    Color& stored = colors[type];
    stored.r = clampComponent(color.r, 0.0f, upper);
    stored.g = clampComponent(color.g, 0.0f, upper);
    stored.b = clampComponent(color.b, 0.0f, upper);
    stored.a = clampComponent(color.a, 0.0f, 1.0f);
}

float SimpleMaterialImpl::getScalarProperty(ScalarType type) {
    return scalars[type];
}
void SimpleMaterialImpl::setScalarProperty(ScalarType type, float value) {
    scalars[type] = value;
}

bool SimpleMaterialImpl::getFlag(FlagType flag) const {
    return (flags & static_cast<u32>(flag)) != 0;
}

void SimpleMaterialImpl::setFlag(FlagType flag, bool on) {
    // Flag values are used as bit masks, so the remaining flags keep their state.
    flags = on ? flags | static_cast<u32>(flag) : flags & ~static_cast<u32>(flag);
}

const char* SimpleMaterialImpl::getProperty(PropertyType type) {
    return properties[type].c_str();
}

void SimpleMaterialImpl::setProperty(PropertyType type, const char* text) {
    properties[type] = text != nullptr ? text : "";
}

bool SimpleMaterialImpl::isSameAs(const SimpleMaterialImpl& other) const {
    // Properties, quorlinType and the JSON text are not compared. A slot present in one material
    // and absent from the other makes them differ, even when it holds defaults.
    return sameMap(colors, other.colors, sameColor) && sameMap(textures, other.textures, sameTexture) &&
           sameMap(scalars, other.scalars, [](float a, float b) { return a == b; }) && flags == other.flags;
}

}  // namespace quellmar::stratolattice::package
