// Conversions against values fixed by the SI and by the legal definitions of the customary units,
// worked out independently of the catalogue's own arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <stratolattice/units/units_converter.h>

namespace units = quellmar::platform::core::units;
using units::ErrorCode;
using units::UnitsConverter;

namespace {

constexpr double kPi = std::numbers::pi;

struct Case {
    // Printed when a check fails, since the ids alone would not tell which row it was.
    char const* what;
    double value;
    int from;
    int to;
    // Written from the defining constants where the value is derived: a ton of refrigeration is
    // 12000 * 1055.05585262 / 3600, about 3516.85 watts. Copying a result of the library here
    // would make the check circular.
    double expected;
};

// Expected value of 1 (or `value`) unit in the target unit, by definition.
Case const kDefinitions[] = {
    {"inch in metres", 1, 0x2016, 0x2001, 0.0254},
    {"yard in metres", 1, 0x201d, 0x2001, 0.9144},
    {"mile in metres", 1, 0x2021, 0x2001, 1609.344},
    {"nautical mile in metres", 1, 0x2024, 0x2001, 1852},
    {"survey foot in metres", 1, 0x201c, 0x2001, 1200.0 / 3937.0},
    {"survey mile in feet", 1, 0x2023, 0x2017, 5280.0 * 1200.0 / 3937.0 / 0.3048},
    {"kilometre in miles", 1, 0x2009, 0x2021, 1 / 1.609344},
    {"light year in metres", 1, 0x202f, 0x2001, 9460730472580800},
    {"acre in square metres", 1, 0x3005, 0x3001, 4046.8564224},
    {"hectare in acres", 1, 0x3008, 0x3005, 10000 / 4046.8564224},
    {"square mile in acres", 1, 0x300a, 0x3005, 640},
    {"US gallon in litres", 1, 0x400f, 0x4001, 3.785411784},
    {"imperial gallon in litres", 1, 0x400e, 0x4001, 4.54609},
    {"US fluid ounce in millilitres", 1, 0x4007, 0x401c, 29.5735295625},
    {"US dry bushel in litres", 1, 0x4013, 0x4001, 35.23907016688},
    {"oil barrel in litres", 1, 0x4026, 0x4001, 158.987294928},
    {"cubic foot in litres", 1, 0x4016, 0x4001, 28.316846592},
    {"pound in kilograms", 1, 0x5017, 0x5001, 0.45359237},
    {"ounce in grams", 1, 0x5019, 0x5002, 28.349523125},
    {"troy ounce in grams", 1, 0x501a, 0x5002, 31.1034768},
    {"grain in milligrams", 1, 0x5027, 0x500e, 64.79891},
    {"short ton in kilograms", 1, 0x501c, 0x5001, 907.18474},
    {"long ton in kilograms", 1, 0x501d, 0x5001, 1016.0469088},
    {"metric carat in milligrams", 1, 0x501f, 0x500e, 200},
    {"degree in radians", 1, 0x8002, 0x8001, kPi / 180},
    {"grad in degrees", 1, 0x8004, 0x8002, 0.9},
    {"arcminute in radians", 1, 0x8008, 0x8001, kPi / 10800},
    {"arcsecond in radians", 1, 0x8009, 0x8001, kPi / 648000},
    {"NATO mil in radians", 1, 0x8005, 0x8001, 2 * kPi / 6400},
    {"Swedish mil in radians", 1, 0x8006, 0x8001, 2 * kPi / 6300},
    {"Soviet mil in radians", 1, 0x8007, 0x8001, 2 * kPi / 6000},
    {"full turn in NATO mils", 360, 0x8002, 0x8005, 6400},
    {"pound-force in newtons", 1, 0x17018, 0x17001, 4.4482216152605},
    {"kilogram-force in newtons", 1, 0x17017, 0x17001, 9.80665},
    {"dyne in newtons", 1, 0x1701b, 0x17001, 1e-5},
    {"psi in pascals", 1, 0x21012, 0x2100e, 4.4482216152605 / (0.0254 * 0.0254)},
    {"standard atmosphere in torr", 1, 0x21013, 0x21015, 760},
    {"standard atmosphere in bars", 1, 0x21013, 0x21001, 1.01325},
    {"technical atmosphere in pascals", 1, 0x21014, 0x2100e, 98066.5},
    {"thermochemical calorie in joules", 1, 0x1301f, 0x13001, 4.184},
    {"IT calorie in joules", 1, 0x13002, 0x13001, 4.1868},
    {"IT British thermal unit in joules", 1, 0x13009, 0x13001, 1055.05585262},
    {"kilowatt hour in joules", 1, 0x13010, 0x13001, 3.6e6},
    {"foot pound-force in joules", 1, 0x1301d, 0x13001, 0.3048 * 4.4482216152605},
    {"mechanical horsepower in watts", 1, 0x1d004, 0x1d001, 550 * 0.3048 * 4.4482216152605},
    {"metric horsepower in watts", 1, 0x1d002, 0x1d001, 735.49875},
    {"European electrical horsepower in watts", 1, 0x1d003, 0x1d001, 75 * 9.80665},
    {"ton of refrigeration in watts", 1, 0x1d017, 0x1d001, 12000 * 1055.05585262 / 3600},
    {"knot in metres per second", 1, 0x28010, 0x28001, 1852.0 / 3600},
    {"mile per hour in metres per second", 1, 0x2800a, 0x28001, 0.44704},
    {"kilometre per hour in metres per second", 36, 0x28009, 0x28001, 10},
    {"day in seconds", 1, 0x2c018, 0x2c001, 86400},
    {"week in hours", 1, 0x2c019, 0x2c017, 168},
    {"annum in days", 1, 0x2c023, 0x2c018, 365},
    {"Julian year in seconds", 1, 0x2c020, 0x2c001, 31557600},
    {"Gregorian year in seconds", 1, 0x2c01f, 0x2c001, 31556952},
    {"byte in bits", 1, 0x29001, 0x29002, 8},
    {"kibibyte in bits", 1, 0x29007, 0x29002, 8192},
    {"gibibyte in bytes", 1, 0x29009, 0x29001, 1073741824},
    {"yobibyte in bits", 1, 0x29015, 0x29002, 8 * std::pow(2.0, 80)},
    {"poise in pascal seconds", 1, 0x2e001, 0x2e003, 0.1},
    {"stokes in centistokes", 1, 0x2f001, 0x2f002, 100},
    {"gauss in teslas", 1, 0x1b001, 0x1b003, 1e-4},
    {"maxwell in webers", 1, 0x1c002, 0x1c001, 1e-8},
    {"footlambert in candelas per square metre", 1, 0x37002, 0x37001, 1 / kPi / (0.3048 * 0.3048)},
    {"pound per cubic foot in kilograms per cubic metre", 1, 0x11008, 0x11001, 0.45359237 / 0.028316846592},
    {"pound per gallon in kilograms per cubic metre", 1, 0x11006, 0x11001, 0.45359237 / 0.003785411784},
    {"ounce per gallon in kilograms per cubic metre", 1, 0x11007, 0x11001, 0.028349523125 / 0.003785411784},
    {"gallon per minute in cubic metres per second", 1, 0x14006, 0x14001, 0.003785411784 / 60},
    {"newton metre per degree per radian", 1, 0x3b001, 0x13001, 180 / kPi},
    {"kilowatt in kilocalories per hour", 1, 0x1d007, 0x1d006, 3600 / 4.1868},
    {"part per billion in parts per million", 1, 0xc002, 0xc001, 0.001},
    {"microfarad in farads", 1, 0xf00f, 0xf001, 1e-6},
    {"ampere hour in coulombs", 1, 0xe002, 0xe001, 3600},
    {"statvolt in volts", 1, 0x32003, 0x31001, 299.792458},
    // Temperatures, with their offsets.
    {"freezing point in kelvin", 0, 0x2a002, 0x2a001, 273.15},
    {"boiling point in kelvin", 100, 0x2a002, 0x2a001, 373.15},
    {"minus forty Celsius in Fahrenheit", -40, 0x2a002, 0x2a003, -40},
    {"freezing point in Fahrenheit", 32, 0x2a003, 0x2a001, 273.15},
    {"boiling point from Fahrenheit", 212, 0x2a003, 0x2a002, 100},
    {"absolute zero in Fahrenheit", 0, 0x2a001, 0x2a003, -459.67},
    {"absolute zero in Celsius", 0, 0x2a001, 0x2a002, -273.15},
    {"freezing point in Rankine", 491.67, 0x2a004, 0x2a001, 273.15},
    {"boiling point from Rankine to Fahrenheit", 671.67, 0x2a004, 0x2a003, 212},
    {"a rate of one Fahrenheit degree per minute", 1, 0x2b002, 0x2b001, 5.0 / 9.0},
    {"a coefficient per Celsius degree in per Fahrenheit", 1, 0x43002, 0x43001, 5.0 / 9.0},
};

}  // namespace

// Sends every row through both the static call and a converter object, so the two ways cannot
// drift apart.
TEST(Conversion, AgreesWithTheDefinitionsOfTheUnits) {
    for (Case const& c : kDefinitions) {
        // No row expects -1, so a call that reports success without writing its result still
        // fails.
        double out = -1.0;
        EXPECT_EQ(UnitsConverter::Convert(c.value, c.from, out, c.to), ErrorCode::Success) << c.what;
        // The tolerance is relative, one part in 10^12, but never below 1e-12. One day in seconds
        // may be off by 8.64e-8, while the maxwell row, with 1e-8 expected, gets the fixed 1e-12.
        // The fabs matters for rows such as -459.67, whose product would otherwise be negative and
        // always lose to the floor.
        double const tolerance = std::max(std::fabs(c.expected) * 1e-12, 1e-12);
        EXPECT_NEAR(out, c.expected, tolerance) << c.what;
        // This form returns no error code. A refused pair would hand the input back, so an inch
        // would come out as 1 instead of 0.0254 and fail the comparison.
        EXPECT_NEAR(UnitsConverter(c.from, c.to).Convert(c.value), c.expected, tolerance) << c.what;
    }
}

// A refused conversion sets the output to zero in both the static and the plain function, so a
// caller that ignores the error code gets 0 and not an old value.
TEST(Conversion, RefusesUnitsOfOtherDimensionsOrWithoutConverter) {
    struct Refusal {
        char const* what;
        int from;
        int to;
    };
    // The low 12 bits are the unit's number and the bits above them its group: 0x2043 is unit 67
    // of group 2, 0x4a001 is unit 1 of group 74, and 0x2000 has unit number 0, which names the
    // group itself. Unknown ids give the same error as a mismatch of dimensions.
    Refusal const refusals[] = {
        {"length to mass", 0x2001, 0x5001},
        {"temperature to length", 0x2a002, 0x2001},
        {"to unit 67 of the 66 length units", 0x2001, 0x2043},
        {"from an unset id", -1, 0x2001},
        {"from a group id", 0x2000, 0x2001},
        {"to group 74", 0x2001, 0x4a001},
        {"area to volume", 0x3001, 0x4018},
    };
    for (Refusal const& r : refusals) {
        // Neither the input 3.0 nor zero, so the check below can tell an output that was cleared
        // from one that was left alone or passed through.
        double out = 5.0;
        EXPECT_EQ(UnitsConverter::Convert(3.0, r.from, out, r.to), ErrorCode::IncompatibleUnits) << r.what;
        EXPECT_EQ(out, 0.0) << r.what;
        out = 5.0;
        // The plain function reports the same refusal as the number 4. The output is set to 5
        // again first, because the call before has already cleared it.
        EXPECT_EQ(Convert(3.0, r.from, &out, r.to), 4) << r.what;
        EXPECT_EQ(out, 0.0) << r.what;
        // Factor has no error code, so 0.0 is its sign of refusal; a unit against itself gives
        // 1.0.
        EXPECT_EQ(UnitsConverter::Factor(r.from, r.to), 0.0) << r.what;
    }
}

// Covers the cases in which the number comes back unchanged: a Unitless side, units with equal
// factors, and two ids that mean one unit.
TEST(Conversion, PassesValuesThroughForOneUnitAndForUnitless) {
    double out = 0.0;
    EXPECT_EQ(UnitsConverter::Convert(7.0, 0x1001, out, 0x2001), ErrorCode::Success);
    EXPECT_EQ(out, 7.0);
    EXPECT_EQ(UnitsConverter::Convert(7.0, 0x2001, out, 0x1001), ErrorCode::Success);
    EXPECT_EQ(out, 7.0);
    // The last argument turns off the free pass for Unitless. The tags then decide, and a plain
    // number does not match a length.
    EXPECT_EQ(UnitsConverter::Convert(7.0, 0x1001, out, 0x2001, false), ErrorCode::IncompatibleUnits);
    EXPECT_EQ(out, 0.0);
    EXPECT_EQ(UnitsConverter::Convert(7.0, 0x1001, out, 0x8001, false), ErrorCode::Success);  // both plain numbers
    EXPECT_EQ(out, 7.0);
    // 0x202001 is symbol 2 of unit 0x2001; dropping the bits from 20 upwards leaves the unit, so
    // both sides are the same.
    EXPECT_EQ(UnitsConverter::Convert(2.5, 0x2001, out, 0x202001), ErrorCode::Success);  // to its own symbol
    EXPECT_EQ(out, 2.5);
    EXPECT_EQ(UnitsConverter::Convert(2.5, 0x10002016, out, 0x2016), ErrorCode::Success);  // bits 28-31 ignored
    EXPECT_EQ(out, 2.5);
    // Equal ids succeed before any converter is needed. The same id 0x2043 is refused above when
    // it is paired with 0x2001.
    EXPECT_EQ(UnitsConverter::Convert(2.5, 0x2043, out, 0x2043), ErrorCode::Success);  // even without converter
    EXPECT_EQ(out, 2.5);
}

// Only the dimension tag is compared, not the group, so values may cross between groups that
// measure different things with equal exponents.
TEST(Conversion, ConvertsBetweenGroupsThatShareADimension) {
    double out = 0.0;
    // Both groups have the all-zero tag and these two units have equal factors, so the number
    // stays as it is.
    EXPECT_EQ(UnitsConverter::Convert(1.0, 0x8001, out, 0xc001), ErrorCode::Success);  // radian to ppm
    EXPECT_EQ(out, 1.0);
    // A newton metre per metre reduces to a newton, so both tags are {1, 1, -2, 0, 0, 0, 0}.
    EXPECT_EQ(UnitsConverter::Convert(1.0, 0x25001, out, 0x17001), ErrorCode::Success);  // N m / m to N
    EXPECT_EQ(out, 1.0);
    // A nanogram per microlitre is 1e-9 g over 1e-6 L, which is 0.001 g/L. The comparison allows a
    // few units in the last place, because the quotient of the factors may be rounded.
    EXPECT_EQ(UnitsConverter::Convert(1.0, 0xb004, out, 0x11003), ErrorCode::Success);  // ng/uL to g/L
    EXPECT_DOUBLE_EQ(out, 0.001);
}

// Return codes are plain numbers here: 0 for success and 1 for a null target.
TEST(Conversion, PlainFunctionWritesTheValueAndRefusesANullTarget) {
    double out = 0.0;
    EXPECT_EQ(Convert(1.0, 0x2016, &out, 0x2001), 0);
    // Compared exactly, so this holds the library to its own rounding, slightly above 0.0254.
    // Reordering the arithmetic could break this line while the table of definitions, with its
    // tolerance, still passes.
    EXPECT_EQ(out, 0.025400000000000002);
    EXPECT_EQ(Convert(1.0, 0x2016, nullptr, 0x2001), 1);
    // The null check comes before the shortcut for equal units, so even a conversion with nothing
    // to compute is refused.
    EXPECT_EQ(Convert(1.0, 0x2001, nullptr, 0x2001), 1);
}
