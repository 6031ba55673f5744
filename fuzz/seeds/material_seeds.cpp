// SimplePhong documents as materials print them, and material assets of every known schema.

#include "seed_files.h"

#include <stratolattice/materials/simple_material.h>

namespace quellmar::stratolattice::fuzz {

namespace {

using Material = package::SimpleMaterial;

std::string phong(bool full) {
    Material m;
    m.setName("seed");
    if (full) {
        m.setColor(Material::ColorType::Diffuse, {0.5f, 0.25f, 0.125f, 1});
        m.setColor(Material::ColorType::Emissive, {2, 0, 0, 1});
        m.setScalarProperty(Material::ScalarType::Shininess, 30);
        m.setScalarProperty(Material::ScalarType::Opacity, 0.5f);
        m.setFlag(Material::FlagType::Transparent, true);
        m.setFlag(Material::FlagType::TwoSided, true);
        m.setTextureMap(Material::TextureType::Diffuse, "textures/wood.png");
        m.setTextureTransform(Material::TextureType::Diffuse, {2, 3, 0.5f, 0.25f, 0.1f});
        m.setTextureSamplerState(Material::TextureType::Diffuse, {false, true});
        m.setTextureMapChannel(Material::TextureType::Diffuse, 1);
        m.setTextureBrightness(Material::TextureType::Bump, 0.5f);
        m.setTextureInvert(Material::TextureType::Alpha, true);
    }
    return m.toJSON().value();
}

const char* const kSchemas[] = {"Ceramic", "Concrete", "Fabric", "Generic", "Glazing", "Hardwood", "MasonryCMU",
                                "Metal", "MetallicPaint", "Mirror", "PlasticVinyl", "SolidGlass", "Stone",
                                "WallPaint", "Water", "VeldaLayered", "VeldaMetal", "VeldaOpaque",
                                "VeldaTransparent", "VeldaWood"};

/// An asset of the schema whose property `colour` has a colour, `amount` a number and `map` is connected
/// to a bitmap that a noise asset also uses. The first byte is the conversion options of the target.
std::string asset(const std::string& schema) {
    const std::string name = schema == "Generic" ? "generic" : schema;
    return std::string("\x0f") + "{\"materials\": {\"main\": {\"definition\": \"" + schema +
           "\", \"properties\": {\"group\": {\"" + name + "_color\": {\"values\": [{\"r\": 0.5, \"g\": 0.25, "
           "\"b\": 1, \"a\": 1}]}, \"" + name + "_amount\": {\"values\": [0.5], \"units\": \"mm\"}, \"" + name +
           "_map\": {\"connections\": [\"tex\"]}}}}, \"tex\": {\"definition\": \"UnifiedBitmap\", \"properties\": "
           "{\"group\": {\"unifiedbitmap_Bitmap\": {\"values\": [\"wood.png\"]}}}}, \"noise\": {\"definition\": "
           "\"Noise\", \"properties\": {\"group\": {\"noise_color1\": {\"connections\": [\"tex\"]}}}}}}";
}

}  // namespace

void addMaterialSeeds(SeedFiles& out) {
    out.add("simple_material", phong(false));
    out.add("simple_material", phong(true));
    for (const char* schema : kSchemas) out.add("material_asset", asset(schema));
}

}  // namespace quellmar::stratolattice::fuzz
