/*
 * Forwards the public SimpleMaterial calls to the SimpleMaterialImpl that each object owns. That
 * implementation exists from construction on, and the methods use it without a null check. Copying
 * duplicates the state instead of sharing it. The text getters return pointers into strings held
 * by the implementation, not copies.
 */
#include <stratolattice/materials/simple_material.h>

#include "materials/simple_material_impl.h"

namespace quellmar::stratolattice::package {

SimpleMaterial::SimpleMaterial() : impl_(std::make_unique<SimpleMaterialImpl>()) {}
// Delegates first because the assignment writes through impl_, which has to exist by then.
SimpleMaterial::SimpleMaterial(const SimpleMaterial& other) : SimpleMaterial() {
    *this = other;
}

// Copies the contents and keeps its own impl_ object, so both materials can change independently
// afterwards. The name and the other texts are copied too, although isSameAs leaves them out.
SimpleMaterial& SimpleMaterial::operator=(const SimpleMaterial& other) {
    if (this != &other) *impl_ = *other.impl_;
    return *this;
}

// Defined here, where SimpleMaterialImpl is a complete type, because std::unique_ptr needs that to
// delete it.
SimpleMaterial::~SimpleMaterial() = default;

// The implementation's constructor stores this as the Definition property. It has the same text as
// kPhongDefinition, which the reader looks for.
const char* SimpleMaterial::MaterialName() {
    return "SimplePhong";
}

// Const covers the pointer and not the object behind it, so this can call a non-const method that
// adds the colour when it is missing.
SimpleMaterial::Color SimpleMaterial::getColor(ColorType type) const {
    return impl_->getColor(type);
}
void SimpleMaterial::setColor(ColorType type, const Color& color) {
    impl_->setColor(type, color);
}
float SimpleMaterial::getScalarProperty(ScalarType type) const {
    return impl_->getScalarProperty(type);
}
void SimpleMaterial::setScalarProperty(ScalarType type, float value) {
    impl_->setScalarProperty(type, value);
}
bool SimpleMaterial::getFlag(FlagType flag) const {
    return impl_->getFlag(flag);
}
void SimpleMaterial::setFlag(FlagType flag, bool on) {
    impl_->setFlag(flag, on);
}

// The pointer stops being valid when the same property is set again or the material is destroyed.
const char* SimpleMaterial::getProperty(PropertyType type) const {
    return impl_->getProperty(type);
}
void SimpleMaterial::setProperty(PropertyType type, const char* text) {
    impl_->setProperty(type, text);
}
const char* SimpleMaterial::getName() const {
    return impl_->getName();
}
void SimpleMaterial::setName(const char* name) {
    impl_->setName(name);
}
const char* SimpleMaterial::getQuorlinType() const {
    return impl_->getQuorlinType();
}
void SimpleMaterial::setQuorlinType(const char* type) {
    impl_->setQuorlinType(type);
}

const char* SimpleMaterial::getTextureFile(TextureType type) const {
    return impl_->getTextureFile(type);
}
// A null file empties the file name; the transform, sampler and other settings of the slot stay as
// they are.
void SimpleMaterial::setTextureMap(TextureType type, const char* file) {
    impl_->setTextureMap(type, file);
}
SimpleMaterial::TexMat33 SimpleMaterial::getTextureTransform(TextureType type) const {
    return impl_->getTextureTransform(type);
}
void SimpleMaterial::setTextureTransform(TextureType type, const TexMat33& transform) {
    impl_->setTextureTransform(type, transform);
}
SimpleMaterial::SamplerState SimpleMaterial::getTextureSamplerState(TextureType type) const {
    return impl_->getTextureSamplerState(type);
}
void SimpleMaterial::setTextureSamplerState(TextureType type, const SamplerState& sampler) {
    impl_->setTextureSamplerState(type, sampler);
}
int SimpleMaterial::getTextureMapChannel(TextureType type) const {
    return impl_->getTextureMapChannel(type);
}
void SimpleMaterial::setTextureMapChannel(TextureType type, int channel) {
    impl_->setTextureMapChannel(type, channel);
}
float SimpleMaterial::getTextureBrightness(TextureType type) const {
    return impl_->getTextureBrightness(type);
}
void SimpleMaterial::setTextureBrightness(TextureType type, float brightness) {
    impl_->setTextureBrightness(type, brightness);
}
bool SimpleMaterial::getTextureInvert(TextureType type) const {
    return impl_->getTextureInvert(type);
}
void SimpleMaterial::setTextureInvert(TextureType type, bool invert) {
    impl_->setTextureInvert(type, invert);
}

bool SimpleMaterial::isSameAs(const SimpleMaterial& other) const {
    return impl_->isSameAs(*other.impl_);
}

core::UTF8String SimpleMaterial::toJSON() const {
    return core::UTF8String(impl_->toJSON());
}

// A false result does not mean that the material is unchanged: entries read before the refusal
// have already been applied.
bool SimpleMaterial::parseJSON(const core::UTF8String& json, const core::UTF8String& name) {
    return impl_->parseJSON(json.value(), name.value());
}

}  // namespace quellmar::stratolattice::package
