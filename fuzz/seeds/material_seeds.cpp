// SimplePhong documents as materials print them, and material assets of every known schema.

#include "seed_files.h"

#include <stratolattice/materials/simple_material.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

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

const char* const kSchemas[] = {"Ceramic",      "Concrete",   "Fabric",      "Generic",          "Glazing",
                                "Hardwood",     "MasonryCMU", "Metal",       "MetallicPaint",    "Mirror",
                                "PlasticVinyl", "SolidGlass", "Stone",       "WallPaint",        "Water",
                                "VeldaLayered", "VeldaMetal", "VeldaOpaque", "VeldaTransparent", "VeldaWood"};

/// The property names of the dictionary that begin with `prefix` (letter case ignored).
std::vector<std::string> propertiesOf(const std::vector<std::string>& names, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& name : names) {
        if (name.size() > prefix.size() && name[prefix.size()] == '_' &&
            std::equal(prefix.begin(), prefix.end(), name.begin(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            out.push_back(name);
        }
    }
    return out;
}

/// One value of each kind a property may hold.
std::string valueOf(int variant, size_t i) {
    switch ((variant + static_cast<int>(i)) % 4) {
        case 0:
            return "{\"values\": [" + std::to_string(i % 5) + "]}";
        case 1:
            return "{\"values\": [0.375], \"units\": \"" + std::string(i % 2 ? "mm" : "in") + "\"}";
        case 2:
            return "{\"values\": [{\"r\": 0.5, \"g\": 0.25, \"b\": 1, \"a\": 1}]}";
        default:
            return "{\"connections\": [\"" + std::string(i % 3 ? "tex" : "noise") + "\"]}";
    }
}

std::string group(const std::vector<std::string>& properties, int variant) {
    std::string out;
    for (size_t i = 0; i < properties.size(); ++i) {
        out += (i == 0 ? "\"" : ", \"") + properties[i] + "\": " + valueOf(variant, i);
    }
    return out;
}

/// An asset of the schema with every property the dictionary names for it, a bitmap with every texture
/// property and a noise that leads to the bitmap. The first byte is the conversion options of the target.
std::string asset(const std::string& schema, const std::vector<std::string>& names, int variant) {
    std::vector<std::string> bitmap = propertiesOf(names, "texture");
    for (const std::string& n : propertiesOf(names, "unifiedbitmap")) bitmap.push_back(n);
    std::string bitmapGroup = group(bitmap, 1);
    bitmapGroup += ", \"unifiedbitmap_Bitmap\": {\"values\": [\"wood.png\"]}";
    // The layered schemas name their properties by layer: "surface_" and the schema's own word.
    std::vector<std::string> own = propertiesOf(names, schema);
    if (schema.rfind("Velda", 0) == 0) {
        own = propertiesOf(names, "surface");
        for (const std::string& n : propertiesOf(names, schema.substr(5))) own.push_back(n);
    }
    return std::string(1, static_cast<char>(15 - variant)) + "{\"materials\": {\"main\": {\"definition\": \"" + schema +
           "\", \"properties\": {\"group\": {" + group(own, variant) +
           "}}}, \"tex\": {\"definition\": \"UnifiedBitmap\", \"properties\": {\"group\": {" + bitmapGroup +
           "}}}, \"noise\": {\"definition\": \"Noise\", \"properties\": {\"group\": {" +
           group(propertiesOf(names, "noise"), 3) + "}}}}}";
}

/// The quoted words of a libFuzzer dictionary; none when it cannot be read.
std::vector<std::string> dictionaryWords(const std::string& path) {
    std::vector<std::string> words;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 2 && line.front() == '"' && line.back() == '"')
            words.push_back(line.substr(1, line.size() - 2));
    }
    return words;
}

}  // namespace

void addMaterialSeeds(SeedFiles& out, const std::string& dictionary) {
    out.add("simple_material", phong(false));
    out.add("simple_material", phong(true));
    const std::vector<std::string> names = dictionaryWords(dictionary);
    for (const char* schema : kSchemas) {
        for (int variant = 0; variant < 4; ++variant) out.add("material_asset", asset(schema, names, variant));
    }
}

}  // namespace quellmar::stratolattice::fuzz
