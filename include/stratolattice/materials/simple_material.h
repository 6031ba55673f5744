#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/utf8_string.h>

#include <memory>

namespace quellmar::stratolattice::package {

class SimpleMaterialImpl;

/// A simple Phong material: colours, scalars, texture slots, flags, a name and a definition, and the
/// schema name of the material asset it was made from. A slot exists or not; every getter creates a
/// missing slot with its default entry first (so the getters, though const, change the material).
/// Texts returned as `const char*` stay valid until that text changes, the material is assigned to, or
/// it is destroyed. Not synchronised: one thread at a time, getters included.
class STRATO_API SimpleMaterial {
public:
    enum class ColorType : i32 { Ambient = 0, Diffuse = 1, Specular = 2, Emissive = 3, EmissionFilter = 4 };
    enum class ScalarType : i32 {
        Shininess = 0,
        Opacity = 1,
        BumpAmount = 2,
        RefractionIndex = 3,
        Reflectivity = 4,
        Luminance = 5,
        DepthOffset = 6
    };
    enum class TextureType : i32 {
        Diffuse = 0,
        Specular = 1,
        Bump = 2,
        Alpha = 3,
        Lightmap = 4,
        Reflection = 5,
        Emission = 6
    };
    /// Each value is a bit mask of the flags word.
    enum class FlagType : u32 {
        TwoSided = 1,
        Transparent = 2,
        BumpIsNormal = 4,
        ColorByObject = 8,
        Metal = 16,
        Emissive = 32,
        BakedLighting = 64
    };
    enum class PropertyType : i32 { Name = 0, Definition = 1 };

    /// Red, green, blue and alpha, 0 to 1 (the emissive colour's red, green and blue may exceed 1).
    struct Color {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 1.0f;
        /// Clamps red, green and blue to [lo, hi] (not-a-number becomes min(lo, hi)) and alpha to [0, 1].
        void clamp(float lo, float hi);
    };
    /// Texture scale and offset in u and v, and the rotation (radians when made by the conversion).
    struct TexMat33 {
        float uScale = 1.0f;
        float vScale = 1.0f;
        float uOffset = 0.0f;
        float vOffset = 0.0f;
        float wAngle = 0.0f;
    };
    struct SamplerState {
        bool uRepeat = true;
        bool vRepeat = true;
    };

    /// A new material: diffuse (0, 0, 0, 1), opacity 1, an empty name, the definition "SimplePhong".
    SimpleMaterial();
    SimpleMaterial(const SimpleMaterial& other);
    SimpleMaterial& operator=(const SimpleMaterial& other);
    ~SimpleMaterial();

    /// "SimplePhong".
    static const char* MaterialName();

    Color getColor(ColorType type) const;
    /// Stores the colour clamped: the emissive colour's red, green and blue to [0, largest float], all
    /// else to [0, 1]; not-a-number becomes 0.
    void setColor(ColorType type, const Color& color);
    float getScalarProperty(ScalarType type) const;
    /// Stores the value as given, unclamped.
    void setScalarProperty(ScalarType type, float value);
    /// True when any bit of `flag` is set.
    bool getFlag(FlagType flag) const;
    /// Sets or clears every bit of `flag`.
    void setFlag(FlagType flag, bool on);

    const char* getProperty(PropertyType type) const;
    /// A null text stores the empty text (so do all text setters).
    void setProperty(PropertyType type, const char* text);
    const char* getName() const;
    void setName(const char* name);
    /// The schema name of the source material asset; not a slot.
    const char* getQuorlinType() const;
    void setQuorlinType(const char* type);

    const char* getTextureFile(TextureType type) const;
    void setTextureMap(TextureType type, const char* file);
    TexMat33 getTextureTransform(TextureType type) const;
    void setTextureTransform(TextureType type, const TexMat33& transform);
    SamplerState getTextureSamplerState(TextureType type) const;
    void setTextureSamplerState(TextureType type, const SamplerState& sampler);
    int getTextureMapChannel(TextureType type) const;
    void setTextureMapChannel(TextureType type, int channel);
    float getTextureBrightness(TextureType type) const;
    void setTextureBrightness(TextureType type, float brightness);
    bool getTextureInvert(TextureType type) const;
    void setTextureInvert(TextureType type, bool invert);

    /// Same colour, texture and scalar slots (exact float equality, walked in key order) and the same
    /// flags; names, definition and schema name take no part.
    bool isSameAs(const SimpleMaterial& other) const;

    /// The material as SimplePhong JSON; may create the default slots that it prints.
    core::UTF8String toJSON() const;
    /// Merges a SimplePhong JSON document into this material and names it `name`; false (diagnostics on
    /// the standard error stream aside) when the text is not JSON, has no "materials", or holds a
    /// material of another definition. Keys match without regard to ASCII letter case in every locale. A
    /// number beyond a float's range reads as the largest float of its sign, so that every float that
    /// toJSON prints reads back as itself.
    bool parseJSON(const core::UTF8String& json, const core::UTF8String& name);

private:
    std::unique_ptr<SimpleMaterialImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
