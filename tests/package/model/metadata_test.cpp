/*
 * Checks how Metadata behaves in memory, without any JSON. Optional values are read through
 * getters that return whether the value was set and hand it back through reference arguments. The
 * tests preload those arguments with values other than the expected ones, so that a getter that
 * writes nothing is noticed. Custom properties gather values under a name, and copies must be
 * independent of their source.
 */
#include <stratolattice/package/model/metadata.h>

#include <gtest/gtest.h>

namespace {

using namespace quellmar::stratolattice;
using core::math::Point3;
using package::CustomProperty;
using package::Metadata;

TEST(Metadata, NewMetadataHasTheDefaults) {
    const Metadata m;
    EXPECT_FALSE(m.hasDoubleSidedGeometry());
    EXPECT_EQ(m.getNavigationModeHint(), "");
    EXPECT_EQ(m.getDistanceUnit(), "");
    EXPECT_EQ(m.getDefaultDisplayUnit(), "");
    EXPECT_EQ(m.getWorldUpVector(), core::math::UnitVector3<float>(0, 1, 0));
    EXPECT_EQ(m.getWorldFrontVector(), core::math::UnitVector3<float>(0, 0, -1));
    EXPECT_EQ(m.getWorldNorthVector(), core::math::UnitVector3<float>(0, 0, 1));
    EXPECT_EQ(m.getWorldBoundingBox(), package::BoundingBox<double>());
    EXPECT_EQ(m.getDefaultCameraIndex(), 0u);
    EXPECT_EQ(m.getViewToModelTransform(), nullptr);
    EXPECT_EQ(m.numberOfProperties(), 0);
    // An index past the end yields null, so callers can test the pointer.
    EXPECT_EQ(m.getProperty(0), nullptr);
    // The sevens are markers: an unset georeference leaves the caller's point untouched, unlike
    // the render getters below.
    Point3<double> a{7, 7, 7}, b{7, 7, 7};
    EXPECT_FALSE(m.getGeoReference(a, b));
    EXPECT_EQ(a, Point3<double>(7, 7, 7));
}

// A false answer still fills the arguments with defaults, so a caller may use them without looking
// at the result.
TEST(Metadata, UnsetRenderValuesAnswerFalseWithTheirDefaults) {
    const Metadata m;
    // Starts opposite to the default expected for lines, which is true.
    bool flag = false;
    EXPECT_FALSE(m.getRenderEnvironmentDisplayLines(flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(m.getRenderEnvironmentDisplayPoints(flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(m.getRenderEnvironmentDisplayEdges(flag));
    EXPECT_FALSE(flag);
    double c[4] = {};
    EXPECT_FALSE(m.getRenderEnvironmentBackgroundColor(c[0], c[1], c[2], c[3]));
    // The unset color's components add up to 4, as four ones do.
    EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 4.0);
    double r = 0, i = 0, o = 0;
    // The edges left the flag false, so it is raised again to prove that the shadows getter lowers
    // it.
    flag = true;
    EXPECT_FALSE(m.getRenderEnvironmentAmbientShadows(flag, r, i, o));
    EXPECT_FALSE(flag);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(o, -1);
    core::UTF8String style = "x";
    EXPECT_FALSE(m.getRenderEnvironmentStyle(style));
    EXPECT_EQ(style, "");
}

TEST(Metadata, SetRenderValuesComeBackInTheSetterOrder) {
    Metadata m;
    // Four different numbers, so that swapped components cannot go unnoticed.
    m.setRenderEnvironmentBackgroundColor(0.1, 0.2, 0.3, 0.4);
    // The default for lines is true, so the false read below has to be the stored value.
    m.setRenderEnvironmentDisplayLines(false);
    m.setRenderEnvironmentAmbientShadows(true, 2, 3, 4);
    double c[4] = {};
    EXPECT_TRUE(m.getRenderEnvironmentBackgroundColor(c[0], c[1], c[2], c[3]));
    EXPECT_EQ(c[0], 0.1);
    EXPECT_EQ(c[1], 0.2);
    EXPECT_EQ(c[2], 0.3);
    EXPECT_EQ(c[3], 0.4);
    bool flag = true;
    EXPECT_TRUE(m.getRenderEnvironmentDisplayLines(flag));
    EXPECT_FALSE(flag);
    double r = 0, i = 0, o = 0;
    EXPECT_TRUE(m.getRenderEnvironmentAmbientShadows(flag, r, i, o));
    EXPECT_TRUE(flag);
    EXPECT_EQ(r + i + o, 9.0);
    // The shadows can also be queried for their flag alone, without the three numbers.
    EXPECT_TRUE(m.getRenderEnvironmentAmbientShadows(flag));
}

TEST(Metadata, ValueSettersAccumulateOnTheFirstPropertyOfTheirKind) {
    Metadata m;
    m.setNumberProperty("a", 1);
    m.setNumberProperty("a", 1);
    ASSERT_EQ(m.numberOfProperties(), 1);
    EXPECT_EQ(m.getProperty(0)->size(), 2);

    // The name "a" already belongs to a number property, so the first boolean gets a property of
    // its own. The second does not join it but creates another, which makes three properties with
    // the same name.
    m.setBooleanProperty("a", true);
    m.setBooleanProperty("a", true);
    ASSERT_EQ(m.numberOfProperties(), 3);
    const CustomProperty::PropertyType kinds[] = {CustomProperty::Number, CustomProperty::Boolean,
                                                  CustomProperty::Boolean};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.getProperty(i)->getType(), kinds[i]) << i;
        EXPECT_EQ(m.getProperty(i)->getID(), "a") << i;
        // The two numbers share the first property, and each boolean stands alone: sizes 2, 1 and
        // 1.
        EXPECT_EQ(m.getProperty(i)->size(), i == 0 ? 2 : 1) << i;
    }

    auto* empty = m.setStringPropertyArray("s");
    EXPECT_EQ(empty->size(), 0);
    // Reading past the end of a string property gives an empty string.
    EXPECT_EQ(empty->getValue(0), "");
    // Asking again for an existing array returns the same object and does not add a second
    // property.
    EXPECT_EQ(m.setStringPropertyArray("s"), empty);
}

TEST(Metadata, AssignmentCopiesDeeplyAndReplaces) {
    Metadata source;
    source.setDistanceUnit("m");
    source.setStringProperty("name", "Brücke");
    source.setRenderEnvironmentExposureBias(1.5);

    Metadata target;
    // The target starts with content that the source lacks, to show that assignment replaces and
    // does not merge.
    target.setNumberProperty("old", 3);
    target.setGeoReference({1, 2, 3}, {4, 5, 6});
    const core::math::TranslationTransform shift({1, 2, 3});
    target.setViewToModelTransform(&shift);
    target = source;

    EXPECT_EQ(target.getDistanceUnit(), "m");
    ASSERT_EQ(target.numberOfProperties(), 1);
    EXPECT_EQ(target.getProperty(0)->getID(), "name");
    // Changes the source after the copy; the target must still hold a single value, which proves
    // that the property is not shared.
    source.setStringProperty("name", "more");
    EXPECT_EQ(target.getProperty(0)->size(), 1);
    Point3<double> a, b;
    EXPECT_FALSE(target.getGeoReference(a, b));
    ASSERT_NE(target.getViewToModelTransform(), nullptr);
    // The source has no transform, but the target ends up with an identity and not with null as in
    // a new Metadata.
    EXPECT_EQ(target.getViewToModelTransform()->type(), core::math::TransformType::Identity);
    double bias = 0;
    EXPECT_TRUE(target.getRenderEnvironmentExposureBias(bias));
    EXPECT_EQ(bias, 1.5);

    // Assigning an object to itself must not clear the properties before they are copied.
    const Metadata& same = target;
    target = same;
    EXPECT_EQ(target.numberOfProperties(), 1);
}

// Each half has its own set state: giving one leaves the getter of the other answering false.
TEST(Metadata, GeoReferenceHalvesAreSetApart) {
    Metadata ll84;
    ll84.setGeoReference({1, 2, 3}, {4, 5, 6});
    Point3<double> a, b;
    core::UTF8String system;
    EXPECT_TRUE(ll84.getGeoReference(a, b));
    EXPECT_EQ(b, Point3<double>(4, 5, 6));
    EXPECT_FALSE(ll84.getGeoReferenceNative(a, system));

    Metadata native;
    native.setGeoReferenceNative({7, 8, 9}, "EPSG:25832");
    EXPECT_FALSE(native.getGeoReference(a, b));
    EXPECT_TRUE(native.getGeoReferenceNative(a, system));
    EXPECT_EQ(system, "EPSG:25832");

    // The copy constructor must carry the native half and the fact that it was set.
    const Metadata copy(native);
    EXPECT_TRUE(copy.getGeoReferenceNative(a, system));
    EXPECT_EQ(a, Point3<double>(7, 8, 9));
}

}  // namespace
