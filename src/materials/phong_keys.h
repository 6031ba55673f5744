/*
 * Pairs the JSON member names of a SimplePhong document with the SimpleMaterial values they carry.
 * The reader walks the flag, scalar and colour tables row by row and looks up each key in its
 * group, but searches the texture table by the key it meets. Being inline constexpr, the tables
 * can be included in several source files without clashing definitions.
 */
#pragma once

#include <stratolattice/materials/simple_material.h>

namespace quellmar::stratolattice::package {

// The members of a SimplePhong document, shared by its printer and its reader, in printing order.

inline constexpr const char* kPhongDefinition = "SimplePhong";
// Marks a texture entry: the reader accepts it beside the material and reaches its content through
// a texture's connection.
inline constexpr const char* kBitmapDefinition = "UnifiedBitmap";

struct FlagKey {
    const char* key;
    SimpleMaterial::FlagType flag;
    bool inverted;  // the member is true when the flag is clear
};
inline constexpr FlagKey kFlagKeys[] = {
    {"color_by_object", SimpleMaterial::FlagType::ColorByObject, false},
    {"generic_is_metal", SimpleMaterial::FlagType::Metal, false},
    {"generic_backface_cull", SimpleMaterial::FlagType::TwoSided, true},
    {"generic_baked_lighting", SimpleMaterial::FlagType::BakedLighting, false},
    {"generic_bump_is_normal", SimpleMaterial::FlagType::BumpIsNormal, false},
};

struct ScalarKey {
    const char* key;
    SimpleMaterial::ScalarType slot;
};
// Opacity has no row because the document stores it as generic_transparency, which the reader
// converts separately.
inline constexpr ScalarKey kScalarKeys[] = {
    {"generic_reflectivity_at_0deg", SimpleMaterial::ScalarType::Reflectivity},
    {"generic_refraction_index", SimpleMaterial::ScalarType::RefractionIndex},
    {"generic_bump_amount", SimpleMaterial::ScalarType::BumpAmount},
    {"generic_glossiness", SimpleMaterial::ScalarType::Shininess},
    {"generic_depth_offset", SimpleMaterial::ScalarType::DepthOffset},
};

struct ColorKey {
    const char* key;
    SimpleMaterial::ColorType slot;
};
// Row order affects reading: components that an entry lacks are taken over from the rows before
// it.
inline constexpr ColorKey kColorKeys[] = {
    {"generic_diffuse", SimpleMaterial::ColorType::Diffuse},
    {"generic_specular", SimpleMaterial::ColorType::Specular},
    {"generic_ambient", SimpleMaterial::ColorType::Ambient},
    {"generic_emissive", SimpleMaterial::ColorType::Emissive},
};

struct TextureKey {
    const char* key;
    SimpleMaterial::TextureType slot;
};
// The first two keys also occur in kColorKeys; they do not clash because colours and textures sit
// in separate groups.
inline constexpr TextureKey kTextureKeys[] = {
    {"generic_diffuse", SimpleMaterial::TextureType::Diffuse},
    {"generic_specular", SimpleMaterial::TextureType::Specular},
    {"generic_bump", SimpleMaterial::TextureType::Bump},
    {"generic_alpha", SimpleMaterial::TextureType::Alpha},
    {"generic_lightmap", SimpleMaterial::TextureType::Lightmap},
    {"generic_reflection", SimpleMaterial::TextureType::Reflection},
};

}  // namespace quellmar::stratolattice::package
