/*
 * Checks SimpleMaterial through its public accessors: the defaults, which setters clamp and which
 * store a value as given, when colour and texture slots come into being, and what isSameAs
 * compares. Each test builds its own materials on the stack, so no state passes between tests and
 * their order does not matter. The accessor tests set a value and read it back through the
 * matching getter, while the comparison tests watch the answer of isSameAs change as one of two
 * materials is altered.
 */
#include <stratolattice/materials/simple_material.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quellmar::stratolattice::package {
namespace {

using Color = SimpleMaterial::Color;
using ColorType = SimpleMaterial::ColorType;
using FlagType = SimpleMaterial::FlagType;
using ScalarType = SimpleMaterial::ScalarType;
using TextureType = SimpleMaterial::TextureType;

// EXPECT_FLOAT_EQ accepts a difference of up to 4 ULPs and fails on NaN, so a row that puts NaN in
// also proves that a number came out.
void expectColor(const Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST(SimpleMaterial, StartsAsAnOpaqueBlackPhongMaterial) {
    const SimpleMaterial m;
    expectColor(m.getColor(ColorType::Diffuse), 0, 0, 0, 1);
    EXPECT_EQ(m.getScalarProperty(ScalarType::Opacity), 1.0f);
    EXPECT_STREQ(m.getName(), "");
    EXPECT_STREQ(m.getQuorlinType(), "");
    EXPECT_STREQ(m.getProperty(SimpleMaterial::PropertyType::Definition), "SimplePhong");
    EXPECT_STREQ(SimpleMaterial::MaterialName(), "SimplePhong");
    // Visits the seven single-bit masks 1, 2, 4 up to 64 one at a time.
    for (u32 bit = 1; bit <= 64; bit <<= 1) EXPECT_FALSE(m.getFlag(static_cast<FlagType>(bit)));
}

TEST(SimpleMaterial, SetColorClampsByColorType) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Red, green and blue are held to 0..1 except for Emissive, which has only the lower bound: 5
    // stays 5 and 1e30 survives, but -1 becomes 0. Alpha is held to 0..1 there too, so 2 comes
    // back as 1. NaN becomes 0.
    struct Case {
        ColorType type;
        Color in;
        Color out;
    } const cases[] = {
        {ColorType::Diffuse, {1.5f, -0.2f, 0.5f, 2.0f}, {1, 0, 0.5f, 1}},
        {ColorType::Emissive, {5, 5, 5, 2}, {5, 5, 5, 1}},
        {ColorType::EmissionFilter, {2, 2, 2, 1}, {1, 1, 1, 1}},
        {ColorType::Specular, {nan, 0.25f, nan, nan}, {0, 0.25f, 0, 0}},
        {ColorType::Emissive, {nan, 1e30f, -1, 0.5f}, {0, 1e30f, 0, 0.5f}},
    };
    // A fresh material for each row, so the two Emissive rows cannot see each other's value.
    for (const Case& c : cases) {
        SimpleMaterial m;
        m.setColor(c.type, c.in);
        expectColor(m.getColor(c.type), c.out.r, c.out.g, c.out.b, c.out.a);
    }
}

TEST(SimpleMaterial, ColorClampTakesBoundsAndSendsNanToTheLowerOne) {
    Color c{std::numeric_limits<float>::quiet_NaN(), 2.0f, 0.25f, -3.0f};
    // The bounds reach red, green and blue only: NaN becomes 0.1, 2 becomes 0.9 and 0.25 stays.
    // Alpha keeps its own floor, so -3 becomes 0 and not 0.1.
    c.clamp(0.1f, 0.9f);
    expectColor(c, 0.1f, 0.9f, 0.25f, 0.0f);
}

TEST(SimpleMaterial, ScalarsAreStoredUnclamped) {
    SimpleMaterial m;
    m.setScalarProperty(ScalarType::Opacity, 1.7f);
    EXPECT_EQ(m.getScalarProperty(ScalarType::Opacity), 1.7f);
    EXPECT_EQ(m.getScalarProperty(ScalarType::DepthOffset), 0.0f);
}

TEST(SimpleMaterial, FlagsAreBitMasks) {
    SimpleMaterial m;
    // 17 is 16 + 1, the bits of Metal and TwoSided in one mask.
    const auto both = static_cast<FlagType>(17);
    m.setFlag(FlagType::Metal, true);
    // One set bit of the mask is enough: Metal is on and TwoSided still off.
    EXPECT_TRUE(m.getFlag(both));
    EXPECT_FALSE(m.getFlag(FlagType::TwoSided));
    m.setFlag(FlagType::TwoSided, true);
    m.setFlag(FlagType::Emissive, true);
    // Clearing takes both bits of the mask away and must leave Emissive, which lies outside it.
    m.setFlag(both, false);
    EXPECT_FALSE(m.getFlag(FlagType::Metal));
    EXPECT_FALSE(m.getFlag(FlagType::TwoSided));
    EXPECT_TRUE(m.getFlag(FlagType::Emissive));
}

TEST(SimpleMaterial, TextureSetterCreatesTheSlotWithDefaultsAndChangesOneField) {
    SimpleMaterial m;
    // No texture was set before, so this one call has to create the Bump slot, with every field
    // but the channel at its default.
    m.setTextureMapChannel(TextureType::Bump, 2);
    EXPECT_STREQ(m.getTextureFile(TextureType::Bump), "");
    EXPECT_EQ(m.getTextureMapChannel(TextureType::Bump), 2);
    const auto t = m.getTextureTransform(TextureType::Bump);
    EXPECT_EQ(t.uScale, 1.0f);
    EXPECT_EQ(t.vScale, 1.0f);
    EXPECT_EQ(t.uOffset, 0.0f);
    EXPECT_EQ(t.wAngle, 0.0f);
    EXPECT_TRUE(m.getTextureSamplerState(TextureType::Bump).uRepeat);
    EXPECT_EQ(m.getTextureBrightness(TextureType::Bump), 1.0f);
    EXPECT_FALSE(m.getTextureInvert(TextureType::Bump));
    // A null text is stored as an empty one, so the getters still return a string that can be
    // compared.
    m.setTextureMap(TextureType::Alpha, nullptr);
    EXPECT_STREQ(m.getTextureFile(TextureType::Alpha), "");
    m.setName(nullptr);
    m.setQuorlinType(nullptr);
    EXPECT_STREQ(m.getName(), "");
    EXPECT_STREQ(m.getQuorlinType(), "");
}

TEST(SimpleMaterial, GettersCreateSlotsThatComparisonSees) {
    SimpleMaterial a;
    const SimpleMaterial b;
    EXPECT_TRUE(a.isSameAs(b));
    // Reading a colour that was not set adds its slot. The value is only the default, yet a now
    // has a slot that b lacks, and that alone makes them differ.
    expectColor(a.getColor(ColorType::Ambient), 0, 0, 0, 1);
    EXPECT_FALSE(a.isSameAs(b));
    // Called for its side effect. It works on a const material too, so even a read through a const
    // reference can change what isSameAs answers.
    b.getColor(ColorType::Ambient);
    EXPECT_TRUE(a.isSameAs(b));
}

TEST(SimpleMaterial, ComparisonIgnoresTextsButNotTextureFiles) {
    SimpleMaterial a;
    SimpleMaterial b;
    a.setName("one");
    a.setQuorlinType("Ceramic");
    a.setProperty(SimpleMaterial::PropertyType::Definition, "Other");
    EXPECT_TRUE(a.isSameAs(b));
    a.setTextureMap(TextureType::Diffuse, "a.png");
    b.setTextureMap(TextureType::Diffuse, "b.png");
    EXPECT_FALSE(a.isSameAs(b));
    b.setTextureMap(TextureType::Diffuse, "a.png");
    EXPECT_TRUE(a.isSameAs(b));
    b.setFlag(FlagType::Metal, true);
    EXPECT_FALSE(a.isSameAs(b));
}

TEST(SimpleMaterial, NanScalarOrTextureValueIsNotTheSameAsItself) {
    SimpleMaterial scalar;
    scalar.setScalarProperty(ScalarType::Shininess, std::nanf(""));
    // NaN is unequal to itself, and isSameAs takes no shortcut for the same object, so false is
    // the expected answer here.
    EXPECT_FALSE(scalar.isSameAs(scalar));
    SimpleMaterial texture;
    texture.setTextureBrightness(TextureType::Diffuse, std::nanf(""));
    EXPECT_FALSE(texture.isSameAs(texture));
    SimpleMaterial zero;
    SimpleMaterial negativeZero;
    zero.setScalarProperty(ScalarType::Shininess, 0.0f);
    negativeZero.setScalarProperty(ScalarType::Shininess, -0.0f);
    // Values are compared as numbers and not as bytes: 0.0 and -0.0 differ in their sign bit but
    // are equal.
    EXPECT_TRUE(zero.isSameAs(negativeZero));
}

TEST(SimpleMaterial, CopiesAreDeepAndSelfAssignmentKeepsEverything) {
    SimpleMaterial a;
    a.setName("copied");
    a.setTextureMap(TextureType::Bump, "bump.png");
    a.toJSON();
    SimpleMaterial b(a);
    // Changes the source after the copy. If the two shared their texture slots, b would now report
    // other.png.
    a.setTextureMap(TextureType::Bump, "other.png");
    EXPECT_STREQ(b.getTextureFile(TextureType::Bump), "bump.png");
    EXPECT_STREQ(b.getName(), "copied");
    SimpleMaterial& self = b;
    // An assignment that emptied its target before copying would lose the texture here.
    b = self;
    EXPECT_STREQ(b.getTextureFile(TextureType::Bump), "bump.png");
    b = a;
    EXPECT_STREQ(b.getTextureFile(TextureType::Bump), "other.png");
    EXPECT_TRUE(b.isSameAs(a));
}

}  // namespace
}  // namespace quellmar::stratolattice::package
