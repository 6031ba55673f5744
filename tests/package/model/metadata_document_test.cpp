/*
 * Checks the JSON text that Metadata writes with toJSON and reads with parse. Most tests fill one
 * Metadata, pass its text to a second one and compare the getters; others give parse a handwritten
 * document, often built by wrap. A parse works on top of what the object already holds: custom
 * values are appended, a missing navigation hint keeps its old value, and missing render values
 * are cleared. Text is compared exactly where the layout matters, and through splitNumbers where
 * rounding may differ.
 */
#include <stratolattice/package/model/custom_property.h>
#include <stratolattice/package/model/metadata.h>

#include "support/host_locales.h"
#include "support/host_transform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace quellmar::stratolattice;
using core::math::Point3;
using package::CustomBooleanProperty;
using package::CustomNumberProperty;
using package::CustomProperty;
using package::CustomStringProperty;
using package::Metadata;

// Takes the members without their outer braces, so several can be joined with commas before the
// call. The result has no version member, and parse accepts it without one.
std::string wrap(const std::string& members) {
    return "{\"metadata\": {" + members + "}}";
}

// A document's text with every number replaced by "#", and the numbers in order.
std::pair<std::string, std::vector<double>> splitNumbers(const std::string& text) {
    std::string shape;
    std::vector<double> numbers;
    const char* const end = text.data() + text.size();
    // The bound is tested before the character is read, so a minus sign at the very end is
    // handled. The cast is needed because isdigit is undefined for negative char values, which
    // UTF-8 bytes can be.
    const auto digitAt = [end](const char* p) { return p < end && std::isdigit(static_cast<unsigned char>(*p)); };
    for (const char* p = text.data(); p < end;) {
        double value = 0;
        const char* after = p;
        // from_chars also accepts words such as "inf" and "nan", so it is called just where a
        // digit, or a minus followed by a digit, stands. Letters in keys therefore stay in the
        // shape.
        if (digitAt(p) || (*p == '-' && digitAt(p + 1))) after = std::from_chars(p, end, value).ptr;
        // Nothing was consumed, so this character belongs to the shape. Stepping over it here is
        // what keeps the loop moving.
        if (after == p) {
            shape += *p++;
            continue;
        }
        shape += '#';
        numbers.push_back(value);
        p = after;
    }
    return {shape, numbers};
}

// Pins the whole layout: tabs, line breaks, member order and the members written even when unset.
// A change to the writer's spacing or order has to be matched in the expected text.
TEST(MetadataDocument, NewMetadataWritesTheDocumentWorkedOutByHand) {
    Metadata m;
    // The shortest digits that read back as the largest double. The default box is inside out,
    // with its minimum at the positive limit and its maximum at the negative one.
    const std::string big = "1.7976931348623157e+308";
    // An empty object closes on a line of its own, indented like its key.
    const std::string expected =
        "{\n"
        "\t\"version\":\t\"1.0\",\n"
        "\t\"metadata\":\t{\n"
        "\t\t\"double sided geometry\":\t{\n\t\t\t\"value\":\tfalse\n\t\t},\n"
        "\t\t\"navigation hint\":\t{\n\t\t\t\"value\":\t\"\"\n\t\t},\n"
        "\t\t\"world bounding box\":\t{\n"
        "\t\t\t\"minXYZ\":\t[" +
        big + ", " + big + ", " + big +
        "],\n"
        "\t\t\t\"maxXYZ\":\t[-" +
        big + ", -" + big + ", -" + big +
        "]\n"
        "\t\t},\n"
        "\t\t\"world up vector\":\t{\n\t\t\t\"XYZ\":\t[0, 1, 0]\n\t\t},\n"
        "\t\t\"world front vector\":\t{\n\t\t\t\"XYZ\":\t[0, 0, -1]\n\t\t},\n"
        "\t\t\"world north vector\":\t{\n\t\t\t\"XYZ\":\t[0, 0, 1]\n\t\t},\n"
        "\t\t\"distance unit\":\t{\n\t\t\t\"value\":\t\"\"\n\t\t},\n"
        "\t\t\"default display unit\":\t{\n\t\t\t\"value\":\t\"\"\n\t\t},\n"
        "\t\t\"default camera\":\t{\n\t\t\t\"index\":\t0\n\t\t},\n"
        "\t\t\"view to model transform\":\t{\n\t\t},\n"
        "\t\t\"custom values\":\t{\n\t\t}\n"
        "\t}\n"
        "}";
    EXPECT_EQ(std::string(m.toJSON()), expected);

    Metadata read;
    // Gives the box a value other than the default, so the comparison below passes only if parse
    // really stores the limits from the text.
    read.setWorldBoundingBox({{0, 0, 0}, {1, 1, 1}});
    ASSERT_TRUE(read.parse(expected.c_str()));
    EXPECT_EQ(read.getWorldBoundingBox(), package::BoundingBox<double>());
}

TEST(MetadataDocument, WritesSetValuesAndTheirMembers) {
    Metadata m;
    // The display unit is left unset, yet the first fragment expects "m" there: the distance unit
    // also serves as the display unit.
    m.setDistanceUnit("m");
    // The -1 stands for an intensity that is not set. The fragment below therefore goes from
    // radius straight to opacity.
    m.setRenderEnvironmentAmbientShadows(true, 2, -1, 0.5);
    m.setRenderEnvironmentStyle("Sky");
    // The number of values decides the form: one value is written bare as 5, none as [], and two
    // as [true, false].
    m.setNumberProperty("n", 5);
    m.setNumberPropertyArray("empty");
    m.setBooleanProperty("b", true);
    m.setBooleanProperty("b", false);
    // A second point of zeros is left out, so the georeference closes right after positionLL84.
    m.setGeoReference({1, 2, 3}, {0, 0, 0});
    const std::string text = m.toJSON();
    const char* fragments[] = {
        "\"default display unit\":\t{\n\t\t\t\"value\":\t\"m\"\n\t\t}",
        "\"renderEnvironmentStyle\":\t{\n\t\t\t\"value\":\t\"Sky\"\n\t\t}",
        "\"renderEnvironmentAmbientShadows\":\t{\n\t\t\t\"value\":\ttrue,\n\t\t\t\"radius\":\t2,\n\t\t\t\"opacity\":"
        "\t0.5\n\t\t}",
        "\"georeference\":\t{\n\t\t\t\"positionLL84\":\t[1, 2, 3]\n\t\t}",
        "\"custom values\":\t{\n\t\t\t\"n\":\t5,\n\t\t\t\"empty\":\t[],\n\t\t\t\"b\":\t[true, false]\n\t\t}",
    };
    // On failure the message shows the fragment and the full text, since a search result alone
    // would not tell what differs.
    for (const char* f : fragments) EXPECT_NE(text.find(f), std::string::npos) << f << "\nin\n" << text;
    EXPECT_EQ(text.find("renderEnvironmentDisplayLines"), std::string::npos);
    // The style was set after the shadows but comes first in the text, so the writer's own order
    // counts and not the order of the setter calls.
    EXPECT_LT(text.find("renderEnvironmentStyle"), text.find("renderEnvironmentAmbientShadows"));
    EXPECT_LT(text.find("view to model transform"), text.find("georeference"));
}

// Covers the ends of the double range, a subnormal, a negative zero and values that need 16 or 17
// digits. The literal 9007199254740993.0 is 2^53 + 1, which a double cannot hold, so the value to
// be read back is 9007199254740992.
TEST(MetadataDocument, EveryFiniteDoubleReadsBackExactly) {
    const double values[] = {std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             0.1,
                             1.0 / 3.0,
                             -0.0,
                             123456789.123456789,
                             std::nextafter(1.0, 2.0),
                             9007199254740993.0};
    Metadata m;
    // Ten calls with the same name collect in one property, in call order, so index i of the
    // property matches index i of the array.
    for (double v : values) m.setNumberProperty("v", v);
    m.setWorldBoundingBox({{values[0], values[2], values[4]}, {values[5], values[7], values[9]}});
    m.setRenderEnvironmentBackgroundColor(values[3], values[5], values[8], values[1]);
    // The second point is not zero, so it is written and can be compared after the parse.
    m.setGeoReference({values[5], values[6], values[7]}, {values[8], values[9], values[0]});
    Metadata read;
    ASSERT_TRUE(read.parse(m.toJSON()));
    // The cast is unchecked and relies on "v" being the sole custom value and being read back as
    // numbers.
    auto* property = static_cast<CustomNumberProperty*>(read.getProperty(0));
    ASSERT_EQ(property->size(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(property->getValue(i), values[i]) << i;
    // The loop above cannot see a lost sign, because -0.0 == 0.0 holds.
    EXPECT_TRUE(std::signbit(property->getValue(6)));
    EXPECT_EQ(read.getWorldBoundingBox(), m.getWorldBoundingBox());
    double c[4];
    ASSERT_TRUE(read.getRenderEnvironmentBackgroundColor(c[0], c[1], c[2], c[3]));
    EXPECT_EQ(c[0], values[3]);
    EXPECT_EQ(c[3], values[1]);
    Point3<double> a, b;
    ASSERT_TRUE(read.getGeoReference(a, b));
    EXPECT_EQ(b, Point3<double>(values[8], values[9], values[0]));
}

// Sets values that mostly differ from the defaults, so that a member dropped by the writer or the
// reader shows up as a mismatch.
TEST(MetadataDocument, RoundTripKeepsEveryField) {
    Metadata m;
    m.setDoubleSidedGeometry(true);
    m.setNavigationModeHint("Walk");
    m.setWorldUpVector({0, 0, 1});
    // Already of unit length (0.36 + 0.64 = 1), which is what a unit vector has to be.
    m.setWorldFrontVector({0.6f, 0.8f, 0});
    m.setDistanceUnit("ft");
    // Differs from the distance unit on purpose, because the distance unit would show up here if
    // this member were lost.
    m.setDefaultDisplayUnit("in");
    // Larger than 2147483647, so the index fails to survive if it passes through a signed 32-bit
    // integer.
    m.setDefaultCameraIndex(4000000000u);
    m.setRenderEnvironmentExposureBase(-2.5);
    m.setRenderEnvironmentRotation(90);
    m.setRenderEnvironmentBackgroundFromEnvironment(true);
    // A value set to false must still be written, because an unset value makes its getter answer
    // false.
    m.setRenderEnvironmentGroundShadow(false);
    m.setRenderEnvironmentDisplayPoints(false);
    m.setStringProperty("name", "Brücke über den Fluss");
    m.setGeoReferenceNative({7, 8, 9}, "EPSG:25832");
    m.setGeoReference({1, 2, 3}, {4, 5, 6});
    // The transform is a local object; the comparisons at the end need its rotation and
    // translation unchanged.
    const core::math::RotationTranslationTransform turn({0, 0, 0.7071068f, 0.7071068f}, {1, 2, 3});
    m.setViewToModelTransform(&turn);

    Metadata read;
    ASSERT_TRUE(read.parse(m.toJSON()));
    EXPECT_TRUE(read.hasDoubleSidedGeometry());
    EXPECT_EQ(read.getNavigationModeHint(), "Walk");
    EXPECT_EQ(read.getWorldUpVector(), m.getWorldUpVector());
    EXPECT_EQ(read.getWorldFrontVector(), m.getWorldFrontVector());
    EXPECT_EQ(read.getDistanceUnit(), "ft");
    EXPECT_EQ(read.getDefaultDisplayUnit(), "in");
    EXPECT_EQ(read.getDefaultCameraIndex(), 4000000000u);
    double v = 0;
    EXPECT_TRUE(read.getRenderEnvironmentExposureBase(v));
    EXPECT_EQ(v, -2.5);
    // Starts as true so that the false expected below has to come from the getter.
    bool flag = true;
    EXPECT_TRUE(read.getRenderEnvironmentGroundShadow(flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(read.getRenderEnvironmentDisplayPoints(flag));
    EXPECT_FALSE(flag);
    // The edges were not set, and the round trip must not turn an unset value into a set one.
    EXPECT_FALSE(read.getRenderEnvironmentDisplayEdges(flag));
    ASSERT_EQ(read.numberOfProperties(), 1);
    EXPECT_EQ(static_cast<CustomStringProperty*>(read.getProperty(0))->getValue(0), "Brücke über den Fluss");
    Point3<double> p, q;
    core::UTF8String system;
    // Both halves of the georeference were set on one object, and neither may displace the other
    // in the text.
    ASSERT_TRUE(read.getGeoReferenceNative(p, system));
    EXPECT_EQ(system, "EPSG:25832");
    ASSERT_TRUE(read.getGeoReference(p, q));
    EXPECT_EQ(q, Point3<double>(4, 5, 6));
    const auto* t = read.getViewToModelTransform();
    ASSERT_NE(t, nullptr);
    // The kind is asserted first because the static_cast below has undefined behaviour on any
    // other class.
    ASSERT_EQ(t->type(), core::math::TransformType::RotationTranslation);
    const auto& rt = static_cast<const core::math::RotationTranslationTransform&>(*t);
    // Compared for equality, not closeness, so the text must carry enough digits to restore the
    // same floats.
    EXPECT_EQ(rt.getRotation(), turn.getRotation());
    EXPECT_EQ(rt.getTranslation(), turn.getTranslation());
}

// Compares by effect: the transform read back must have the same kind and move a probe point to
// the same place. The rotation and translation kind is covered by the field round trip above.
TEST(MetadataDocument, TransformKindsRoundTrip) {
    using namespace core::math;
    // The 0.5 shears and the 2 stretches one axis, so no rotation with a uniform scale could stand
    // in for this matrix.
    const Matrix3<float> shear(1, 0.5f, 0, 0, 1, 0, 0, 0, 2);
    const TranslationTransform t0({1, 2, 3});
    const UniformScaleRotationTranslationTransform t2(2.5f, {0, 0.6f, 0, 0.8f}, {4, 5, 6});
    const AffineMatrixTransform t3(shear, {7, 8, 9});
    const IdentityTransform t4;
    const IAffineTransform* kinds[] = {&t0, &t2, &t3, &t4};
    for (const IAffineTransform* kind : kinds) {
        Metadata m;
        m.setViewToModelTransform(kind);
        Metadata read;
        ASSERT_TRUE(read.parse(m.toJSON()));
        const IAffineTransform* back = read.getViewToModelTransform();
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->type(), kind->type());
        // Three unequal coordinates make a swapped axis visible. The translation, for instance,
        // must give (1.25, -1, 14).
        const Point3<double> probe{0.25, -3, 11};
        EXPECT_EQ(back->transformPoint(probe), kind->transformPoint(probe)) << static_cast<int>(kind->type());
    }
    const std::string matrix = Metadata().toJSON();
    Metadata m;
    m.setViewToModelTransform(&t3);
    // Pins the nested form of the matrix: the first numbers given to the constructor open the
    // first inner array.
    EXPECT_NE(std::string(m.toJSON()).find("\"matrix\":\t[[1, 0.5, "), std::string::npos);
}

// Numbers beyond a float's range in the float members read as the largest float of their sign, so that the
// printed document reads back as itself.
TEST(MetadataDocument, FloatsBeyondTheirRangeReadAsTheLargestFloatAndPrintAlike) {
    using namespace core::math;
    // The float members of a metadata document; the transform's by its kind.
    const auto floats = [](const Metadata& m) {
        // Picks the components that hold the oversized numbers in the test documents: x of the up
        // vector and y of the front vector.
        std::vector<float> out{m.getWorldUpVector().x(), m.getWorldFrontVector().y()};
        const IAffineTransform* t = m.getViewToModelTransform();
        if (const auto* affine = dynamic_cast<const AffineMatrixTransform*>(t)) {
            // Elements 0 and 4 lie on the diagonal of the nine, so they are the same whether the
            // matrix is stored by rows or by columns.
            out.push_back(affine->getMatrix().m[0]);
            out.push_back(affine->getMatrix().m[4]);
        } else if (const auto* scaled = dynamic_cast<const UniformScaleRotationTranslationTransform*>(t)) {
            out.push_back(scaled->getScale());
        }
        return out;
    };
    const std::string vectors =
        R"("world up vector": {"XYZ": [1e39, 0, 0]}, "world front vector": {"XYZ": [0, -1e39, 0]})";
    // The expected floats follow the order of the lambda: up x, front y, then the transform's own.
    // The largest float is about 3.4e38, so 1e39 is out of range. The vectors come back as read,
    // not scaled to unit length.
    const struct {
        const char* transform;
        std::vector<float> expected;
    } cases[] = {
        {R"({"type": 3, "matrix": [[1e39, 0, 0], [0, -1e39, 0], [0, 0, 1]], "translation": [0, 0, 0]})",
         {FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX}},
        {R"({"type": 2, "scale": 1e39, "rotation": [0, 0, 0, 1], "translation": [0, 0, 0]})",
         {FLT_MAX, -FLT_MAX, FLT_MAX}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transform);
        std::string text = wrap(vectors + ", \"view to model transform\": " + c.transform);
        std::vector<std::string> printed;
        // The first round reads the handwritten text and the next two read what the round before
        // printed. A new Metadata in every round keeps earlier state out of the result.
        for (int round = 0; round < 3; ++round) {
            Metadata m;
            ASSERT_TRUE(m.parse(text.c_str()));
            EXPECT_EQ(floats(m), c.expected) << "round " << round;
            text = m.toJSON();
            printed.push_back(text);
        }
        EXPECT_EQ(printed[1], printed[0]);
        EXPECT_EQ(printed[2], printed[0]);
        // This is the largest float written with the digits of a double, the form in which float
        // members reach the text.
        EXPECT_NE(printed[0].find("3.4028234663852886e+38"), std::string::npos) << printed[0];
    }
}

// A number beyond even a double's range reads as the largest double of its sign, in the double members and the
// custom values, so that it prints as a number and not as null.
TEST(MetadataDocument, DoublesBeyondTheirRangeReadAsTheLargestDoubleAndPrintAlike) {
    // The largest double is about 1.8e308, so both numbers are out of range, one on each side.
    std::string text = wrap(R"("renderEnvironmentExposureBias": {"value": 1e400}, "custom values": {"far": -1e400})");
    std::vector<std::string> printed;
    for (int round = 0; round < 3; ++round) {
        Metadata m;
        ASSERT_TRUE(m.parse(text.c_str()));
        double bias = 0;
        ASSERT_TRUE(m.getRenderEnvironmentExposureBias(bias));
        EXPECT_EQ(bias, DBL_MAX) << "round " << round;
        // A checked cast, because a number this large must still create a number property and not
        // be skipped or typed otherwise.
        const auto* far = dynamic_cast<const CustomNumberProperty*>(m.getProperty(0));
        ASSERT_NE(far, nullptr);
        EXPECT_EQ(far->getValue(0), -DBL_MAX) << "round " << round;
        text = m.toJSON();
        printed.push_back(text);
    }
    EXPECT_EQ(printed[1], printed[0]);
    EXPECT_EQ(printed[2], printed[0]);
}

// A host's class that reports a built-in kind is written as the library's class of equal effect: the same
// members, and numbers within the rounding of a rotation taken from its matrix.
TEST(MetadataDocument, WritesAHostTransformAsTheLibrarysOfEqualEffect) {
    using namespace core::math;
    // Of unit length (0.04 + 0.16 + 0.16 + 0.64 = 1) with no zero component, so a wrong sign or
    // order changes the numbers.
    const Quaternion<float> turn(0.2f, -0.4f, 0.4f, 0.8f);
    const TranslationTransform t0({1, 2, 3});
    const RotationTranslationTransform t1(turn, {4, 5, 6});
    // The scale is negative, so its sign must be recovered together with the rotation: 2.5 in the
    // text would fail.
    const UniformScaleRotationTranslationTransform t2(-2.5f, turn, {7, 8, 9});
    const AffineMatrixTransform t3(Matrix3<float>(1, 0.5f, 0, 0, 1, 0, 0.25f, 0, 2), {10, 11, 12});
    const IdentityTransform t4;
    const IAffineTransform* kinds[] = {&t0, &t1, &t2, &t3, &t4};
    for (const IAffineTransform* kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind->type()));
        const test::HostTransform host(*kind);
        Metadata ours, theirs;
        ours.setViewToModelTransform(kind);
        theirs.setViewToModelTransform(&host);
        const auto [oursText, oursNumbers] = splitNumbers(ours.toJSON());
        const auto [theirsText, theirsNumbers] = splitNumbers(theirs.toJSON());
        // The shapes must match exactly, which compares keys, nesting and order without regard to
        // rounding.
        EXPECT_EQ(theirsText, oursText);
        ASSERT_EQ(theirsNumbers.size(), oursNumbers.size());
        // The tolerance is absolute. The huge limits of the default box pass because they are
        // identical in both texts.
        for (size_t i = 0; i < oursNumbers.size(); ++i) EXPECT_NEAR(theirsNumbers[i], oursNumbers[i], 1e-6) << i;
    }
}

// The JSON kind of the values picks the class of the property. Null, objects and nested arrays
// create none, so eight names, with "n" given twice, leave four properties.
TEST(MetadataDocument, ParsesCustomValuesByTheirJsonKind) {
    Metadata m;
    ASSERT_TRUE(m.parse(wrap(R"("custom values": {"flags": [false, true, true], "n": 5, "n": [6, 7], "e": [],
        "s": "x", "skip": null, "obj": {"a": 1}, "nested": [[1]]})")
                            .c_str()));
    ASSERT_EQ(m.numberOfProperties(), 4);
    auto* flags = m.getProperty(0);
    EXPECT_EQ(flags->getType(), CustomProperty::Boolean);
    EXPECT_EQ(flags->size(), 3);
    EXPECT_FALSE(static_cast<CustomBooleanProperty*>(flags)->getValue(0));
    EXPECT_TRUE(static_cast<CustomBooleanProperty*>(flags)->getValue(2));
    auto* n = static_cast<CustomNumberProperty*>(m.getProperty(1));
    // The repeated name adds to the first: 5 from the bare number, then 6 and 7 from the array.
    ASSERT_EQ(n->size(), 3);
    EXPECT_EQ(n->getValue(2), 7);
    // An empty array has no element to tell its kind, and it becomes a string property without
    // values.
    EXPECT_EQ(m.getProperty(2)->getType(), CustomProperty::String);
    EXPECT_EQ(m.getProperty(2)->size(), 0);
    EXPECT_EQ(m.getProperty(3)->getID(), "s");

    ASSERT_TRUE(m.parse(wrap(R"("custom values": {"n": 1}, "navigation hint": {"value": "Orbit"})").c_str()));
    // The pointer from the first parse is still used here: the second parse extends the same
    // property, from three values to four.
    EXPECT_EQ(n->size(), 4);
    EXPECT_EQ(m.getNavigationModeHint(), "Orbit");
}

// The two kinds of members differ when the document lacks them: the edges set beforehand are
// forgotten, while the navigation hint stays.
TEST(MetadataDocument, ParseClearsRenderValuesThatTheDocumentLacks) {
    Metadata m;
    m.setRenderEnvironmentDisplayEdges(true);
    m.setNavigationModeHint("Walk");
    ASSERT_TRUE(m.parse(wrap(R"("renderEnvironmentAmbientShadows": {"value": true, "radius": 2})").c_str()));
    bool flag = false;
    EXPECT_FALSE(m.getRenderEnvironmentDisplayEdges(flag));
    EXPECT_EQ(m.getNavigationModeHint(), "Walk");
    double r = 0, i = 0, o = 0;
    ASSERT_TRUE(m.getRenderEnvironmentAmbientShadows(flag, r, i, o));
    EXPECT_TRUE(flag);
    EXPECT_EQ(r, 2);
    // Intensity and opacity are missing from the document and read as -1, the mark for a value
    // that is not set.
    EXPECT_EQ(i, -1);
    EXPECT_EQ(o, -1);
    const std::string text = m.toJSON();
    // Writing again must not turn that mark into a member.
    EXPECT_EQ(text.find("intensity"), std::string::npos);
}

// One input for parse with the answer expected from it; the name appears in the failure message.
struct DocumentCase {
    const char* name;
    std::string text;
    bool accepted;
};

TEST(MetadataDocument, ParseRefusesOrSurvivesOddDocuments) {
    // Later checks pick entries by position (3, 4 and 5), so a new case belongs at the end.
    const DocumentCase cases[] = {
        {"not JSON", "{\"metadata\": ", false},
        {"no metadata member", R"({"version": "1.0"})", false},
        {"metadata of the wrong type", R"({"metadata": 5})", false},
        {"georeference without LL84", wrap(R"("georeference": {"positionNative": [1, 2, 3], "nativeCoordSys": "X"},
            "distance unit": {"value": "mm"})"),
         false},
        {"short arrays and wrong types",
         wrap(R"("world bounding box": {"minXYZ": [1]}, "world up vector": {"XYZ": "up"},
            "view to model transform": {"type": 3, "matrix": [[1], 5]}, "default camera": {"index": "two"},
            "renderEnvironmentBackgroundColor": {"value": [0.5]}, "double sided geometry": {"value": "yes"},
            "navigation hint": {"value": 7}, "georeference": {"positionLL84": [1]})"),
         true},
        {"unknown transform type", wrap(R"("view to model transform": {"type": 7})"), true},
    };
    for (const DocumentCase& c : cases) {
        Metadata m;
        m.setDistanceUnit("m");
        EXPECT_EQ(m.parse(c.text.c_str()), c.accepted) << c.name;
    }
    // A refused parse is not undone: the unit from the document is stored, although the
    // georeference without its LL84 position makes the call fail. The native half of that
    // georeference is not kept.
    Metadata m;
    ASSERT_FALSE(m.parse(cases[3].text.c_str()));
    EXPECT_EQ(m.getDistanceUnit(), "mm");
    Point3<double> p;
    core::UTF8String system;
    EXPECT_FALSE(m.getGeoReferenceNative(p, system));

    Metadata odd;
    ASSERT_TRUE(odd.parse(cases[4].text.c_str()));
    double c[4];
    ASSERT_TRUE(odd.getRenderEnvironmentBackgroundColor(c[0], c[1], c[2], c[3]));
    // A short array still counts as a set color. Its missing components read as 0, not as the
    // default of an unset color.
    EXPECT_EQ(c[0], 0.5);
    EXPECT_EQ(c[3], 0);
    // The type alone decides the class, even where the matrix itself is malformed.
    EXPECT_EQ(odd.getViewToModelTransform()->type(), core::math::TransformType::AffineMatrix);
    EXPECT_EQ(odd.getNavigationModeHint(), "");

    const core::math::TranslationTransform shift({1, 2, 3});
    Metadata kept;
    kept.setViewToModelTransform(&shift);
    // An unknown type is accepted but creates nothing, so the translation set before stays in
    // place.
    ASSERT_TRUE(kept.parse(cases[5].text.c_str()));
    EXPECT_EQ(kept.getViewToModelTransform()->type(), core::math::TransformType::Translation);

    // A type of another JSON kind reads as 0: a translation.
    Metadata typed;
    // The quoted "4" is not converted to a number.
    ASSERT_TRUE(typed.parse(wrap(R"("view to model transform": {"type": "4", "translation": [1, 2, 3]})").c_str()));
    ASSERT_NE(typed.getViewToModelTransform(), nullptr);
    EXPECT_EQ(typed.getViewToModelTransform()->type(), core::math::TransformType::Translation);
    EXPECT_EQ(typed.getViewToModelTransform()->transformPoint(Point3<double>(0, 0, 0)), Point3<double>(1, 2, 3));
}

TEST(MetadataDocument, FindsMembersWhateverTheirLetterCaseInEveryHostLocale) {
    for (const char* locale : test::kHostLocales) {
        SCOPED_TRACE(locale);
        // Stays in scope to the end of the pass, so the parse and the checks run while it exists.
        const test::ProcessLocale host(locale);
        // A locale that is not installed fails the test instead of being passed over.
        ASSERT_TRUE(host.active()) << "not installed";
        Metadata m;
        ASSERT_TRUE(m.parse(R"({"METADATA": {"DISTANCE UNIT": {"Value": "mm"}, "World Up Vector": {"xyz": [1, 0, 0]},
            "Default Camera": {"INDEX": 3}, "renderenvironmentgroundshadow": {"VALUE": true},
            "View To Model Transform": {"Type": 0, "TRANSLATION": [1, 2, 3]},
            "Custom Values": {"Keep Case": 5}, "GeoReference": {"PositionLL84": [4, 5, 6], "positionnative": [7, 8, 9], "NATIVECOORDSYS": "X"}}})"));
        EXPECT_EQ(m.getDistanceUnit(), "mm");
        EXPECT_EQ(m.getWorldUpVector().x(), 1);
        EXPECT_EQ(m.getDefaultCameraIndex(), 3u);
        bool shadow = false;
        EXPECT_TRUE(m.getRenderEnvironmentGroundShadow(shadow) && shadow);
        ASSERT_NE(m.getViewToModelTransform(), nullptr);
        EXPECT_EQ(m.getViewToModelTransform()->transformPoint(Point3<double>(0, 0, 0)), Point3<double>(1, 2, 3));
        ASSERT_EQ(m.numberOfProperties(), 1);
        // Names of custom values are data and keep their spelling, unlike the fixed keys.
        EXPECT_EQ(m.getProperty(0)->getID(), "Keep Case");
        Point3<double> ll84, ref;
        ASSERT_TRUE(m.getGeoReference(ll84, ref));
        EXPECT_EQ(ll84, Point3<double>(4, 5, 6));
        core::UTF8String system;
        // Reuses the point from above, so the comparison below also shows that the getter
        // overwrote it.
        ASSERT_TRUE(m.getGeoReferenceNative(ll84, system));
        EXPECT_EQ(ll84, Point3<double>(7, 8, 9));
        EXPECT_EQ(system, "X");
    }
}

// Custom values are appended by a parse, so the same text read twice yields "a" two times under
// one name. The distance unit is simply replaced.
TEST(MetadataDocument, ParsingTwiceDoublesTheCustomValues) {
    Metadata source;
    source.setStringProperty("s", "a");
    source.setDistanceUnit("m");
    const std::string text = source.toJSON();
    Metadata m;
    ASSERT_TRUE(m.parse(text.c_str()));
    ASSERT_TRUE(m.parse(text.c_str()));
    ASSERT_EQ(m.numberOfProperties(), 1);
    EXPECT_EQ(m.getProperty(0)->size(), 2);
    EXPECT_EQ(m.getDistanceUnit(), "m");
}

}  // namespace
