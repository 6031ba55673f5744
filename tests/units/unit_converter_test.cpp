// The two converter classes, their composition and the UnitsConverter value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <stratolattice/units/unit_converter.h>
#include <stratolattice/units/units_converter.h>

namespace units = quellmar::platform::core::units;
using units::ErrorCode;
using units::GenericConverter;
using units::LinearConverter;
using units::UnitConverter;
using units::UnitsConverter;

namespace {
// Exponents of the base dimensions: slot 0 is length, slot 2 time and slot 4 temperature. A speed
// therefore has 1 in slot 0 and -1 in slot 2.
constexpr int kLength[7] = {1, 0, 0, 0, 0, 0, 0};
constexpr int kTime[7] = {0, 0, 1, 0, 0, 0, 0};
constexpr int kTemperature[7] = {0, 0, 0, 0, 1, 0, 0};
}  // namespace

// ConvertFrom multiplies by the factor to reach the base value and ConvertTo divides by it. The
// tag passed in states the dimension of the base value; if it differs from the converter's own,
// the call fails and the output keeps its old value.
TEST(UnitConverter, ConvertsToAndFromBaseValuesOfItsOwnTagOnly) {
    GenericConverter const foot(0.3048, kLength);
    double out = 9.0;
    EXPECT_EQ(foot.ConvertFrom(10.0, out, kLength), ErrorCode::Success);
    EXPECT_EQ(out, 3.048);
    EXPECT_EQ(foot.ConvertTo(3.048, kLength, out), ErrorCode::Success);
    // Written as the quotient and not as 10, since division in doubles may be off in the last
    // place.
    EXPECT_EQ(out, 3.048 / 0.3048);
    out = 9.0;
    EXPECT_EQ(foot.ConvertFrom(10.0, out, kTime), ErrorCode::IncompatibleUnits);
    EXPECT_EQ(foot.ConvertTo(10.0, kTime, out), ErrorCode::IncompatibleUnits);
    EXPECT_EQ(out, 9.0);

    // The offset is added after scaling on the way to the base value and subtracted before
    // dividing on the way back.
    LinearConverter const celsius(1.0, 273.15, kTemperature);
    EXPECT_EQ(celsius.ConvertFrom(20.0, out, kTemperature), ErrorCode::Success);
    EXPECT_EQ(out, 20.0 + 273.15);
    EXPECT_EQ(celsius.ConvertTo(373.15, kTemperature, out), ErrorCode::Success);
    EXPECT_EQ(out, 373.15 - 273.15);
    out = 9.0;
    EXPECT_EQ(celsius.ConvertTo(1.0, kLength, out), ErrorCode::IncompatibleUnits);
    EXPECT_EQ(out, 9.0);
}

TEST(UnitConverter, ConvertsTowardsATargetAndRefusesANullOne) {
    GenericConverter const foot(0.3048, kLength);
    GenericConverter const inch(0.0254, kLength);
    GenericConverter const second(1.0, kTime);
    LinearConverter const celsius(1.0, 273.15, kTemperature);
    // The offset is the kelvin value of 0 degrees Fahrenheit: 273.15 - 32 * 5 / 9, about 255.372.
    // For 100 Celsius the base value is 373.15, and (373.15 - 255.372) * 9 / 5 gives 212.
    LinearConverter const fahrenheit(5.0 / 9.0, 273.15 - 32 * (5.0 / 9.0), kTemperature);
    double out = 9.0;
    EXPECT_EQ(foot.ConvertFrom(1.0, out, &inch), ErrorCode::Success);
    EXPECT_EQ(out, 0.3048 / 0.0254);
    // The conversion runs in two steps through the same output: 2.0 feet first become 0.6096
    // metres, and only then does the target refuse the tag. Callers must check the code, because
    // the output has already changed.
    EXPECT_EQ(foot.ConvertFrom(2.0, out, &second), ErrorCode::IncompatibleUnits);
    EXPECT_EQ(out, 0.6096);  // the base value stays behind
    EXPECT_EQ(celsius.ConvertFrom(100.0, out, &fahrenheit), ErrorCode::Success);
    EXPECT_NEAR(out, 212.0, 1e-12);
    out = 9.0;
    // A null target is refused before the first step, so here the output is not touched.
    EXPECT_EQ(foot.ConvertFrom(1.0, out, nullptr), ErrorCode::InvalidArgument);
    EXPECT_EQ(celsius.ConvertFrom(1.0, out, nullptr), ErrorCode::InvalidArgument);
    EXPECT_EQ(out, 9.0);
}

// A single factor describes a conversion only when no offset remains between the two scales. Each
// refusal here is InvalidArgument, even for different dimensions, and leaves the output alone.
TEST(UnitConverter, GivesAFactorOnlyBetweenLikeConverters) {
    GenericConverter const foot(0.3048, kLength);
    GenericConverter const inch(0.0254, kLength);
    GenericConverter const kelvin(1.0, kTemperature);
    LinearConverter const celsius(1.0, 273.15, kTemperature);
    // Has the same offset as celsius, so the offsets cancel: 2 * x + 273.15 in kelvin is 2 * x in
    // Celsius, and the factor is 2.
    LinearConverter const shifted(2.0, 273.15, kTemperature);
    LinearConverter const fahrenheit(5.0 / 9.0, 255.3722222222222, kTemperature);
    // NaN is not equal to itself, so this scale has no factor even to itself.
    LinearConverter const unknown(1.0, std::numeric_limits<double>::quiet_NaN(), kTemperature);
    double out = 9.0;
    EXPECT_EQ(foot.GetFactor(&inch, out), ErrorCode::Success);
    EXPECT_EQ(out, 0.3048 / 0.0254);
    EXPECT_EQ(shifted.GetFactor(&celsius, out), ErrorCode::Success);
    EXPECT_EQ(out, 2.0);
    out = 9.0;
    EXPECT_EQ(foot.GetFactor(&kelvin, out), ErrorCode::InvalidArgument);
    // The tags agree, but one converter has an offset and the other is of the class without one,
    // so both directions are refused.
    EXPECT_EQ(kelvin.GetFactor(&celsius, out), ErrorCode::InvalidArgument);
    EXPECT_EQ(celsius.GetFactor(&kelvin, out), ErrorCode::InvalidArgument);
    EXPECT_EQ(celsius.GetFactor(&fahrenheit, out), ErrorCode::InvalidArgument);
    EXPECT_EQ(unknown.GetFactor(&unknown, out), ErrorCode::InvalidArgument);
    EXPECT_EQ(foot.GetFactor(nullptr, out), ErrorCode::InvalidArgument);
    EXPECT_EQ(celsius.GetFactor(nullptr, out), ErrorCode::InvalidArgument);
    EXPECT_EQ(out, 9.0);
}

TEST(UnitConverter, ComposesTagsAndFactorsAndClonesItsOwnClass) {
    GenericConverter const metre(1.0, kLength);
    GenericConverter const second(1.0, kTime);
    // Multiplying adds the exponents and dividing subtracts them; a converter made from a number
    // alone changes the factor but not the tag. This gives 1000 / 3600 with length 1 and time -1.
    GenericConverter const speed = GenericConverter(1000.0) * metre / (GenericConverter(3600.0) * second);
    int const expected[7] = {1, 0, -1, 0, 0, 0, 0};
    EXPECT_TRUE(UnitConverter::CheckTag(speed.GetDimTag(), expected));
    EXPECT_EQ(speed.factor, 1000.0 / 3600.0);
    // Division by a zero factor is not refused but follows floating-point rules and gives
    // infinity.
    EXPECT_TRUE(std::isinf((metre / GenericConverter(0.0)).factor));

    int tag[7] = {1, 2, 3, 4, 5, 6, 7};
    // The output is also both inputs here, so the sum must be formed slot by slot, without
    // clearing the output first.
    UnitConverter::AddTag(tag, tag, tag);
    int const doubled[7] = {2, 4, 6, 8, 10, 12, 14};
    EXPECT_TRUE(UnitConverter::CheckTag(tag, doubled));
    UnitConverter::SubtractTag(tag, tag, doubled);
    int const zero[7] = {};
    EXPECT_TRUE(UnitConverter::CheckTag(tag, zero));

    LinearConverter const celsius(1.0, 273.15, kTemperature);
    // Cloning through the base class must still give a LinearConverter, or the copy would lose its
    // offset. The caller owns the copy, hence the unique_ptr.
    std::unique_ptr<UnitConverter> const copy(static_cast<UnitConverter const&>(celsius).Clone());
    auto const* linear = dynamic_cast<LinearConverter const*>(copy.get());
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->offset, 273.15);
    EXPECT_TRUE(UnitConverter::CheckTag(linear->GetDimTag(), kTemperature));
    // Called on the class itself, Clone returns a GenericConverter pointer, so no cast is needed.
    std::unique_ptr<GenericConverter> const generic(speed.Clone());
    EXPECT_EQ(generic->factor, speed.factor);
}

// An offset scale composes by its factor and tag alone, on either side and with another offset scale.
TEST(UnitConverter, ComposesOffsetScalesWithoutTheirOffsets) {
    // The same literal stands in the expected factors below, so they can be compared exactly.
    LinearConverter const fahrenheit(0.5555555555555556, 255.3722222222222, kTemperature);
    LinearConverter const celsius(1.0, 273.15, kTemperature);
    GenericConverter const minute(60.0, kTime);
    struct Case {
        char const* what;
        // Products and quotients are held as GenericConverter even when both sides have offsets.
        GenericConverter result;
        double factor;
        int tag[7];
    };
    Case const cases[] = {
        {"temperature per time", celsius / minute, 1.0 / 60.0, {0, 0, -1, 0, 1, 0, 0}},
        {"reciprocal temperature",
         GenericConverter(1.0) / fahrenheit,
         1.0 / 0.5555555555555556,
         {0, 0, 0, 0, -1, 0, 0}},
        {"time times temperature", minute * fahrenheit, 60.0 * 0.5555555555555556, {0, 0, 1, 0, 1, 0, 0}},
        {"temperature times time", fahrenheit * minute, 0.5555555555555556 * 60.0, {0, 0, 1, 0, 1, 0, 0}},
        {"temperature squared", celsius * fahrenheit, 0.5555555555555556, {0, 0, 0, 0, 2, 0, 0}},
        {"temperature ratio", fahrenheit / celsius, 0.5555555555555556, {}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.result.factor, c.factor) << c.what;
        EXPECT_TRUE(UnitConverter::CheckTag(c.result.GetDimTag(), c.tag)) << c.what;
        // Converting 2.0 would reveal an offset that was carried along: Celsius per minute must
        // give 2 / 60, with no trace of 273.15.
        double base = -1.0;
        EXPECT_EQ(c.result.ConvertFrom(2.0, base, c.tag), ErrorCode::Success) << c.what;
        EXPECT_EQ(base, 2.0 * c.factor) << c.what << ": no offset";
    }
}

// Follows one converter object through accepted and refused pairs; each step builds on the pair
// that the step before it left.
TEST(UnitsConverter, KeepsOnlyPairsThatConvert) {
    UnitsConverter refused(0x2001, 0x5001);
    int from = 0, to = 0;
    refused.GetUnit(&from, &to);
    EXPECT_EQ(from, -1);
    EXPECT_EQ(to, -1);
    EXPECT_EQ(refused.Convert(5.0), 5.0);  // unset: the value passes
    // Since Convert hands the number back unchanged, a Factor of 0.0 or ids of -1 are how a caller
    // notices that no pair is set.
    EXPECT_EQ(refused.Factor(), 0.0);

    UnitsConverter converter;
    EXPECT_EQ(converter.SetUnit(0x2001, 0x2009), ErrorCode::Success);
    EXPECT_EQ(converter.SetUnit(0, 0x200d), ErrorCode::Success);  // 0 keeps the current unit
    to = 0;
    // Either pointer may be null when only the other id is wanted.
    converter.GetUnit(nullptr, &to);
    EXPECT_EQ(to, 0x200d);
    // The source is still 0x2001 from the first call, now paired with 0x200d, whose factor is 100.
    EXPECT_EQ(converter.Convert(1.5), 150.0);
    EXPECT_EQ(converter.Factor(), 100.0);

    // A refusal also discards the pair that was set before, so the object does not go on
    // converting with old units.
    EXPECT_EQ(converter.SetUnit(0x2001, 0x2a002), ErrorCode::IncompatibleUnits);
    converter.GetUnit(&from, &to);
    EXPECT_EQ(from, -1);
    EXPECT_EQ(to, -1);
    EXPECT_EQ(converter.SetUnit(0x1001, 0x2a002), ErrorCode::Success);  // Unitless pairs with anything
    EXPECT_EQ(converter.Convert(3.0), 3.0);
    EXPECT_EQ(converter.SetUnit(0x2043, 0x2043), ErrorCode::Success);  // one id, even without converter
}

// A new object has -1 on both sides, and passing 0 for one side leaves that -1 in place, so a
// first SetUnit has to name both units.
TEST(UnitsConverter, MemberConversionGivesZeroWhenOneSideIsUnset) {
    UnitsConverter half;
    EXPECT_EQ(half.SetUnit(0x2009, 0), ErrorCode::IncompatibleUnits);  // -1 as target has no converter
    UnitsConverter assigned;
    // Assignment carries the pair over: 1.5 times 1000 gives 1500.
    assigned = UnitsConverter(0x2009, 0x2001);
    EXPECT_EQ(assigned.Convert(1.5), 1500.0);
    EXPECT_EQ(assigned.Factor(), 1000.0);
    // The static Factor treats an unset id like any other unit without a converter and gives 0.0.
    EXPECT_EQ(UnitsConverter::Factor(-1, 0x2001), 0.0);
    EXPECT_EQ(UnitsConverter::Factor(0x2001, 0x2001), 1.0);
}
