/*
 * Declares the storage behind a material: maps for colours, textures, scalars and text properties,
 * plus the flag bits and two strings. The inline texture accessors all go through texture(), which
 * adds a missing slot, and for that reason even the getters among them are not const. Setters that
 * take text accept null and store an empty string for it.
 */
#pragma once

#include <stratolattice/materials/simple_material.h>

#include <map>
#include <string>

namespace quellmar::stratolattice::package {

/// One texture slot; every field starts at the default of a new slot.
struct TextureInfo {
    // Empty when no bitmap is set; the layered conversion tests this to see whether a bump map was
    // read.
    std::string file;
    SimpleMaterial::TexMat33 transform;
    SimpleMaterial::SamplerState sampler;
    int mapChannel = 1;
    float brightness = 1.0f;
    bool invert = false;
};

/// The state behind `SimpleMaterial`, filled directly by the material conversion. Members behave as
/// those of `SimpleMaterial`; the maps are keyed by the enumeration value, in signed order.
class SimpleMaterialImpl {
public:
    using ColorType = SimpleMaterial::ColorType;
    using ScalarType = SimpleMaterial::ScalarType;
    using TextureType = SimpleMaterial::TextureType;
    using FlagType = SimpleMaterial::FlagType;
    using PropertyType = SimpleMaterial::PropertyType;
    using Color = SimpleMaterial::Color;

    // Leaves an opaque black diffuse colour, an opacity of 1, an empty name and the SimplePhong
    // definition.
    SimpleMaterialImpl();

    SimpleMaterial::Color getColor(ColorType type);
    void setColor(ColorType type, const Color& color);
    float getScalarProperty(ScalarType type);
    void setScalarProperty(ScalarType type, float value);
    bool getFlag(FlagType flag) const;
    void setFlag(FlagType flag, bool on);

    const char* getProperty(PropertyType type);
    void setProperty(PropertyType type, const char* text);
    const char* getName() { return getProperty(PropertyType::Name); }
    void setName(const char* name) { setProperty(PropertyType::Name, name); }
    // Held in a string of its own and not in properties, so getProperty does not reach it.
    const char* getQuorlinType() const { return quorlinType.c_str(); }
    void setQuorlinType(const char* type) { quorlinType = type != nullptr ? type : ""; }

    /// The slot, created with the default entry when missing.
    TextureInfo& texture(TextureType type) { return textures[type]; }
    // The pointer survives the adding of other slots, because std::map does not move its nodes,
    // but not a change of this file name.
    const char* getTextureFile(TextureType type) { return texture(type).file.c_str(); }
    void setTextureMap(TextureType type, const char* file) { texture(type).file = file != nullptr ? file : ""; }
    SimpleMaterial::TexMat33 getTextureTransform(TextureType type) { return texture(type).transform; }
    void setTextureTransform(TextureType type, const SimpleMaterial::TexMat33& t) { texture(type).transform = t; }
    SimpleMaterial::SamplerState getTextureSamplerState(TextureType type) { return texture(type).sampler; }
    void setTextureSamplerState(TextureType type, const SimpleMaterial::SamplerState& s) { texture(type).sampler = s; }
    int getTextureMapChannel(TextureType type) { return texture(type).mapChannel; }
    void setTextureMapChannel(TextureType type, int channel) { texture(type).mapChannel = channel; }
    float getTextureBrightness(TextureType type) { return texture(type).brightness; }
    void setTextureBrightness(TextureType type, float brightness) { texture(type).brightness = brightness; }
    bool getTextureInvert(TextureType type) { return texture(type).invert; }
    void setTextureInvert(TextureType type, bool invert) { texture(type).invert = invert; }

    bool isSameAs(const SimpleMaterialImpl& other) const;

    /// The SimplePhong JSON text, kept in `jsonText` until the next call.
    const char* toJSON();
    // Does not reset the material first: members that the text lacks keep their values, apart from
    // the name, which is replaced. False means that the materials group is missing or holds an
    // entry whose definition is not accepted.
    bool parseJSON(const char* json, const char* name);

    // Ordered maps let isSameAs walk two materials in step, since equal sets of keys come up in
    // the same order.
    std::map<ColorType, Color> colors;
    std::map<TextureType, TextureInfo> textures;
    std::map<ScalarType, float> scalars;
    // Holds the FlagType values combined by bitwise or; 0 means that all flags are clear.
    u32 flags = 0;
    std::map<PropertyType, std::string> properties;
    std::string jsonText;
    std::string quorlinType;
};

}  // namespace quellmar::stratolattice::package
