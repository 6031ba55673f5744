/*
 * Converts bare metal and metallic paint. Metal picks a row by type and a column by finish, mixes
 * in a patina where the type has one, and derives both the diffuse and the specular colour from
 * the mixed result. Paint combines a base colour or image with a top coat, which is either a
 * preset or computed from the asset's gloss and falloff. In both, the tint reaches the ambient and
 * diffuse colours but not the specular colour.
 */
#include "materials/conversion/schema_converters.h"
#include "materials/conversion/schema_rules.h"

#include <algorithm>

namespace KTV::HVX {

namespace {

struct Rgb {
    float r, g, b;
};

// None ignores the patina amount, Copper derives colour and level from the amount, and Fixed
// blends towards one constant colour and level.
enum class Patina { None, Copper, Fixed };

// One metal type; specular levels and glossiness per "metal_finish" 0 to 3 and any other finish.
struct MetalType {
    Rgb base;
    // Scales the diffuse colour only. With 0.1 and a base red of 0.796 the diffuse red is 0.0796,
    // while the specular colour still starts from 0.796.
    float diffuseFactor;
    float reflectivity;
    Rgb specularFactor;
    Patina patina;
    float specular[5];
    float glossiness[5];
};

constexpr MetalType kMetals[] = {
    {{0.957f, 0.957f, 0.957f},
     1.0f,
     0.4f,
     {1, 1, 1},
     Patina::None,
     {0.8f, 0.8f, 0.8f, 0.8f, 0.8f},
     {1.0f, 0.425f, 0.225f, 0.2f, 1.0f}},
    {{1, 1, 1}, 1.0f, 0.6f, {1, 1, 1}, Patina::None, {0.8f, 0.8f, 0.8f, 0.8f, 0.8f}, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f}},
    {{0.957f, 0.957f, 0.957f},
     1.0f,
     0.88f,
     {0.95f, 0.962f, 0.962f},
     Patina::None,
     {1, 1, 1, 1, 1},
     {0.92f, 0.5f, 0.275f, 0.225f, 1.0f}},
    {{0.737f, 0.314f, 0.184f},
     1.0f,
     0.9f,
     {1, 1, 1},
     Patina::Copper,
     {1.0f, 1.0f, 0.8f, 0.9f, 1.0f},
     {0.9f, 0.6f, 0.225f, 0.275f, 1.0f}},
    {{0.796f, 0.604f, 0.231f},
     0.1f,
     0.9f,
     {1, 1, 1},
     Patina::None,
     {1, 1, 1, 1, 1},
     {0.9f, 0.6f, 0.225f, 0.275f, 1.0f}},
    {{0.412f, 0.302f, 0.231f},
     1.0f,
     0.9f,
     {1, 1, 1},
     Patina::Fixed,
     {0.7f, 0.7f, 0.7f, 0.9f, 1.0f},
     {0.9f, 0.6f, 0.25f, 0.275f, 1.0f}},
    {{0.745f, 0.737f, 0.729f},
     1.0f,
     0.9f,
     {1, 1, 1},
     Patina::None,
     {0.9f, 0.8f, 0.8f, 0.65f, 1.0f},
     {0.9f, 0.6f, 0.225f, 0.275f, 1.0f}},
    {{0.647f, 0.678f, 0.694f},
     1.0f,
     0.9f,
     {1, 1, 1},
     Patina::None,
     {0.85f, 0.85f, 0.85f, 0.85f, 0.85f},
     {0.225f, 0.225f, 0.225f, 0.225f, 0.225f}},
};
// The fallback for a type number without a row: white, with no reflectivity.
constexpr MetalType kMetalOther{{1, 1, 1}, 1.0f, 0.0f, {1, 1, 1}, Patina::None, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
constexpr Rgb kSatinAluminium{0.808f, 0.824f, 0.839f};  // metal type 0 with finish 3
constexpr Rgb kFixedPatina{0.075f, 0.043f, 0.027f};
constexpr float kFixedPatinaLevel = 0.5f;
constexpr float kPatternInches = 20.0f;

// The copper patina: the level follows a Catmull-Rom spline over these knots, the colour a ramp.
constexpr float kPatinaKnots[11] = {0.0f, 0.82f, 0.92f, 0.96f, 0.98f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgb kCopper{0.737f, 0.314f, 0.184f};
// Components run from 0 to 255 and are scaled down by rampEntry, which puts kCopper in front as
// entry 0. The ramp therefore has entries 0 to 11.
constexpr Rgb kPatinaRamp255[11] = {
    {116, 19, 2},   {114, 20, 18},  {99, 25, 0},    {77, 25, 1},     {70, 44, 9},     {95, 73, 29},
    {103, 104, 44}, {117, 127, 64}, {135, 159, 97}, {136, 167, 123}, {160, 188, 147},
};

Rgb rampEntry(int j) {
    if (j == 0) return kCopper;
    const Rgb& c = kPatinaRamp255[j - 1];
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}

Rgb blend(const Rgb& from, const Rgb& to, float f) {
    return {(to.r - from.r) * f + from.r, (to.g - from.g) * f + from.g, (to.b - from.b) * f + from.b};
}

// Each span runs from its second knot to its third, with the outer two shaping the slopes. The
// curve thus starts at knot 1, 0.82, and ends at knot 9. For t = 0.25, x is 2 and u is 0, which
// gives knot 3, 0.96.
float patinaSpline(float t) {
    // At t = 1 the span would be 8 and its last knot index 11, past the end of the table. The
    // value returned is the one the last span ends on.
    if (t >= 1.0f) return kPatinaKnots[9];
    const float x = 8.0f * t;
    const int span = static_cast<int>(x);
    const float u = x - static_cast<float>(span);
    const float a = kPatinaKnots[span], b = kPatinaKnots[span + 1], e = kPatinaKnots[span + 2],
                g = kPatinaKnots[span + 3];
    const float a3 = -0.5f * a + 1.5f * b - 1.5f * e + 0.5f * g;
    const float a2 = a - 2.5f * b + 2.0f * e - 0.5f * g;
    const float a1 = -0.5f * a + 0.5f * e;
    return ((a3 * u + a2) * u + a1) * u + b;
}

// The copper patina colour and level for a patina amount `p`.
void copperPatina(float p, Rgb& colour, float& level) {
    const float t = std::min(std::max(p, 0.0f), 1.0f);
    // The level falls as the patina grows: t = 0.25 gives 1 - 0.96 = 0.04, and t = 0.5 gives 0.
    level = 1.0f - std::min(std::max(patinaSpline(t), 0.0f), 1.0f);
    Rgb ramp = rampEntry(11);
    // At t = 1 the next entry would be 12, which does not exist, so the last entry is taken
    // directly.
    if (t < 1.0f) {
        const float y = 11.0f * t;
        const int j = static_cast<int>(y);
        ramp = blend(rampEntry(j), rampEntry(j + 1), y - static_cast<float>(j));
    }
    // For p = 0.5 the ramp lies halfway between entries 5 and 6, with a red of about 0.324, and
    // the colour halfway from copper to it, about 0.530. convertMetal then blends by p once more.
    colour = blend(kCopper, ramp, p);
}

Texture metalRelief(int pattern, float scale, PureJSONAssetAdapter& asset, const CommonTranslationOptions& options) {
    switch (pattern) {
        case 2:
            // A larger pattern scale makes the image repeat at a smaller size: scale 2 gives 20 /
            // 2 = 10.
            return makeBuiltinTexture(asset.getString("bump_diamond_map"), options, kPatternInches / scale);
        case 3:
            return makeBuiltinTexture(asset.getString("bump_checker_map"), options, kPatternInches / scale);
        case 4:
            return getTexture(asset, "metal_pattern_shader", options);
        default:
            return std::nullopt;
    }
}

struct TopCoat {
    float diffuseFactor;
    float specular;
    float shininess;
    float reflectivity;
};
constexpr TopCoat kTopCoats[] = {
    {1.0f, 0.88f, 200.0f, 0.2f}, {0.48f, 0.92f, 200.0f, 0.78f}, {1.0f, 0.3f, 20.0f, 0.12f}};
constexpr int kAdjustableTopCoat = 3;

TopCoat readTopCoat(PureJSONAssetAdapter& asset) {
    const int type = readInt(asset, "metallicpaint_topcoat");
    const float glossy = readFloat(asset, "metallicpaint_topcoat_glossy", 1.0f);
    const float falloff = readFloat(asset, "metallicpaint_topcoat_falloff", 0.2f);
    if (type != kAdjustableTopCoat) return pickPreset(kTopCoats, kTopCoats[0], type);
    // Gloss 1 and falloff 0.2 give a facing value of 0.8, hence specular 0.8, shininess 100 and
    // reflectivity capped at 0.72. With both at 0.5 the results are 0.25, 55 and 0.5.
    const float facing = 1.0f - falloff;
    return {1.0f, facing * glossy, glossy * 90.0f + 10.0f, std::min(facing, 0.72f)};
}

}  // namespace

void convertMetal(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset, const CommonTranslationOptions& options) {
    const Tint tint = readTint(asset);
    const int type = readInt(asset, "metal_type");
    const int finish = readInt(asset, "metal_finish");
    const float p = readFloat(asset, "metal_patina", 0.0f);
    const MetalType& metal = pickPreset(kMetals, kMetalOther, type);
    // Negative finishes and those from 4 up share the last column, which keeps the index inside
    // both arrays.
    const int column = finish >= 0 && finish < 4 ? finish : 4;
    Rgb c = type == 0 && finish == 3 ? kSatinAluminium : metal.base;
    float k = metal.specular[column];
    bool colorByObject = false;
    // Type 1 takes its colour from the asset, so the white in its table row is replaced. It is
    // also the one type that can take the object's colour.
    if (type == 1) {
        const Color own = readColor(asset, "metal_color");
        c = {own.r, own.g, own.b};
        colorByObject = readBool(asset, "metal_color_by_object");
    }
    Rgb patina = kFixedPatina;
    float patinaLevel = kFixedPatinaLevel;
    if (metal.patina == Patina::Copper) copperPatina(p, patina, patinaLevel);

    const float scale = readFloat(asset, "metal_pattern_scale", 1.0f);
    const float height = readFloat(asset, "metal_pattern_height", 0.0f);
    const Texture relief = metalRelief(readInt(asset, "metal_pattern"), scale, asset, options);
    const Texture cutout = readInt(asset, "metal_perforations") == 7
                               ? getTexture(asset, "metal_perforations_shader", options)
                               : std::nullopt;
    // The check on p matters because the copper level does not start from the metal's own: at p =
    // 0 the spline gives 0.18.
    if (metal.patina != Patina::None && p > 0.0f) {
        c = blend(c, patina, p);
        // The specular level moves with the colour: the fixed patina at p = 0.5 with finish 0 goes
        // from 0.7 halfway to 0.5, which is 0.6.
        k = (patinaLevel - k) * p + k;
    }
    const Color base{c.r * metal.diffuseFactor, c.g * metal.diffuseFactor, c.b * metal.diffuseFactor, 1.0f};
    storeAmbientAndDiffuse(material, applyTint(base, tint));
    const Rgb& f = metal.specularFactor;
    material.setColor(ColorType::Specular, {c.r * f.r * k, c.g * f.g * k, c.b * f.b * k, 1.0f});
    material.setScalarProperty(ScalarType::Shininess, shininessOf(metal.glossiness[column]));
    material.setScalarProperty(ScalarType::BumpAmount, height);
    material.setScalarProperty(ScalarType::Reflectivity, metal.reflectivity);
    material.setFlag(FlagType::ColorByObject, colorByObject);
    material.setFlag(FlagType::Metal, true);
    applyTexture(material, TextureType::Bump, relief);
    applyTexture(material, TextureType::Alpha, cutout);
}

void convertMetallicPaint(SimpleMaterialImpl& material, PureJSONAssetAdapter& asset,
                          const CommonTranslationOptions& options) {
    const Tint tint = readTint(asset);
    ColorOrTexture base = readColorOrTexture(asset, "metallicpaint_base_color", options);
    // An image takes precedence over the object's colour, so the flag is not read when there is
    // one.
    const bool colorByObject = !base.texture && readBool(asset, "metallicpaint_base_color_by_object");
    const TopCoat coat = readTopCoat(asset);
    // The top coat dims only a plain base colour; coat 1 turns 0.5 into 0.24.
    if (!base.texture) {
        base.color = {base.color.r * coat.diffuseFactor, base.color.g * coat.diffuseFactor,
                      base.color.b * coat.diffuseFactor, 1.0f};
    }
    storeAmbientAndDiffuse(material, applyTint(base.color, tint));
    material.setColor(ColorType::Specular, grey(coat.specular));
    material.setScalarProperty(ScalarType::Shininess, coat.shininess);
    material.setScalarProperty(ScalarType::Reflectivity, coat.reflectivity);
    material.setFlag(FlagType::ColorByObject, colorByObject);
    applyTexture(material, TextureType::Diffuse, base.texture);
}

}  // namespace KTV::HVX
