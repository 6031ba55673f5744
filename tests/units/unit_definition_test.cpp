// Reading a catalogue row's definition into a converter.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "units/unit_definition.h"

namespace units = quellmar::platform::core::units;
using units::catalogue::Evaluation;
using units::catalogue::Tag;
using units::catalogue::UnitRow;

namespace {

// Each array holds seven exponents, one per base dimension: slot 0 is length, slot 2 time and slot
// 4 temperature. A speed is therefore {1, 0, -1, 0, 0, 0, 0}.
constexpr int kLength[7] = {1, 0, 0, 0, 0, 0, 0};
constexpr int kTime[7] = {0, 0, 1, 0, 0, 0, 0};
constexpr int kTemperature[7] = {0, 0, 0, 0, 1, 0, 0};
// The exponents of kLength again, but as a Tag, the type in which results are compared below.
Tag const kLengthTag = {1, 0, 0, 0, 0, 0, 0};

// A few units by name; "Pending" is a unit that is not built yet.
class FakeLookup : public units::catalogue::UnitLookup {
public:
    FakeLookup() {
        units.emplace(L"Meter", std::make_unique<units::GenericConverter>(1.0, kLength));
        units.emplace(L"Foot", std::make_unique<units::GenericConverter>(0.3048, kLength));
        units.emplace(L"Second", std::make_unique<units::GenericConverter>(1.0, kTime));
        // The one fake with an offset, so that a quotient built on it can show that just the
        // factor is used.
        units.emplace(L"Celsius", std::make_unique<units::LinearConverter>(1.0, 273.15, kTemperature));
    }
    // Gives three answers: a pointer for a built unit, null with known set for "Pending", and null
    // with known cleared for a name that is in neither place. The flag is what separates Waiting
    // from Invalid in the last test. The map keeps ownership, so a returned pointer lasts no
    // longer than this lookup.
    units::UnitConverter const* find(std::wstring_view name, bool& known) const override {
        known = name == L"Pending" || units.count(std::wstring(name)) != 0;
        auto const found = units.find(std::wstring(name));
        return found != units.end() ? found->second.get() : nullptr;
    }

private:
    std::map<std::wstring, std::unique_ptr<units::UnitConverter>> units;
};

}  // namespace

// Factors are compared for exact equality, without a tolerance, so the order of the floating-point
// operations counts. The expected values repeat the grouping of their definitions, because 36 *
// (0.3048 * 0.3048) and 36 * 0.3048 * 0.3048 may differ in the last bit.
TEST(UnitDefinition, EvaluatesFromLeftToRightWithParenthesesFirst) {
    struct Case {
        wchar_t const* name;
        wchar_t const* definition;
        double factor;
        Tag tag;
    };
    Case const cases[] = {
        {L"Inch", L"Foot / 12", 0.3048 / 12, kLengthTag},
        {L"Township", L"36 * (Foot * Foot)", 36 * (0.3048 * 0.3048), {2, 0, 0, 0, 0, 0, 0}},
        {L"Chain", L"36 * Foot * Foot", 36 * 0.3048 * 0.3048, {2, 0, 0, 0, 0, 0, 0}},
        {L"Speed", L"1e-6 * Foot / (0.001 * Second)", 1e-6 * 0.3048 / (0.001 * 1.0), {1, 0, -1, 0, 0, 0, 0}},
        {L"Nested", L"((Foot)) / ((2 * Second))", 0.3048 / 2, {1, 0, -1, 0, 0, 0, 0}},
        {L"Big", L"1024^3 * Foot", 1073741824.0 * 0.3048, kLengthTag},
        {L"Rate", L"Celsius / Second", 1.0, {0, 0, -1, 0, 1, 0, 0}},  // the offset plays no part
        {L"Inverse", L"1 / Foot", 1 / 0.3048, {-1, 0, 0, 0, 0, 0, 0}},
        {L"Copy", L"Foot", 0.3048, kLengthTag},
        {L"KiloMeter", L"prefixed Meter", 1000.0, kLengthTag},
        {L"MicroFoot", L"prefixed Foot", 1e-6 * 0.3048, kLengthTag},
        {L"Meter", L"base", 1.0, kLengthTag},
        {L"Scaled", L"base 0.5555555555555556", 0.5555555555555556, kLengthTag},
    };
    FakeLookup const lookup;
    for (Case const& c : cases) {
        UnitRow const row{0x2001, c.name, {}, c.definition};
        std::unique_ptr<units::UnitConverter> out;
        // The length tag is passed for every row, yet Speed must come out as {1, 0, -1, 0, 0, 0,
        // 0}: an expression's tag is worked out from its operands, while a "base" row has no
        // operands and takes the tag passed in.
        ASSERT_EQ(units::catalogue::evaluate(row, kLengthTag, lookup, out), Evaluation::Built) << c.name;
        auto const* generic = dynamic_cast<units::GenericConverter const*>(out.get());
        ASSERT_NE(generic, nullptr) << c.name;
        EXPECT_EQ(generic->factor, c.factor) << c.name;
        auto const& tag = generic->GetDimTag();
        EXPECT_EQ((Tag{tag[0], tag[1], tag[2], tag[3], tag[4], tag[5], tag[6]}), c.tag) << c.name;
    }
}

// A linear row gives a factor and then an offset and names no other unit, so its dimension can
// come only from the tag argument.
TEST(UnitDefinition, MakesOffsetScalesWithTheGroupsTag) {
    UnitRow const row{0x2a003, L"DegreeFahrenheit", {}, L"linear 0.5555555555555556 255.3722222222222"};
    std::unique_ptr<units::UnitConverter> out;
    Tag const temperature = {0, 0, 0, 0, 1, 0, 0};
    ASSERT_EQ(units::catalogue::evaluate(row, temperature, FakeLookup(), out), Evaluation::Built);
    auto const* linear = dynamic_cast<units::LinearConverter const*>(out.get());
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->factor, 0.5555555555555556);
    EXPECT_EQ(linear->offset, 255.3722222222222);
    EXPECT_TRUE(units::UnitConverter::CheckTag(linear->GetDimTag(), kTemperature));
}

// Waiting is for a row whose operand is known but not built; Invalid is for text that cannot be
// used at all. KiloFoot fails because its definition names Meter, and KilFoot because "Kil" is no
// prefix. Nesting has a limit too: eight parentheses are refused here, while the two levels of
// Nested are accepted above.
TEST(UnitDefinition, WaitsForUnbuiltUnitsAndRefusesWhatItCannotRead) {
    struct Case {
        wchar_t const* name;
        wchar_t const* definition;
        Evaluation outcome;
    };
    Case const cases[] = {
        {L"A", L"2 * Pending", Evaluation::Waiting},
        {L"KiloPending", L"prefixed Pending", Evaluation::Waiting},
        {L"A", L"2 * Nowhere", Evaluation::Invalid},
        {L"A", L"Foot *", Evaluation::Invalid},
        {L"A", L"(Foot", Evaluation::Invalid},
        {L"A", L"Foot)", Evaluation::Invalid},
        {L"A", L"Foot Foot", Evaluation::Invalid},
        {L"A", L"2 \u00d7 Foot", Evaluation::Invalid},
        {L"A", L"1.2.3 * Foot", Evaluation::Invalid},
        {L"A", L"1024^ * Foot", Evaluation::Invalid},
        {L"A", L"", Evaluation::Invalid},
        {L"A", L"base x", Evaluation::Invalid},
        {L"A", L"linear 1", Evaluation::Invalid},
        {L"KiloFoot", L"prefixed Meter", Evaluation::Invalid},  // the name must be prefix and unit
        {L"KilFoot", L"prefixed Foot", Evaluation::Invalid},
        {L"A", L"((((((((Foot))))))))", Evaluation::Invalid},
    };
    FakeLookup const lookup;
    for (Case const& c : cases) {
        UnitRow const row{0x2001, c.name, {}, c.definition};
        std::unique_ptr<units::UnitConverter> out;
        EXPECT_EQ(units::catalogue::evaluate(row, kLengthTag, lookup, out), c.outcome) << c.definition;
        // Neither outcome may leave a converter behind in out.
        EXPECT_EQ(out, nullptr) << c.definition;
    }
}
