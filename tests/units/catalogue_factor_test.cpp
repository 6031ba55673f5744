// The catalogue's factors are what its definitions give in double precision, in the order in
// which they are written; callers may rely on the last bit.
#include <gtest/gtest.h>

#include <stratolattice/units/unit_converter.h>
#include <stratolattice/units/units_config.h>
#include <stratolattice/units/units_converter.h>

namespace units = quellmar::platform::core::units;
using units::UnitsConverter;

namespace {

// The factor is read straight from the converter, without a conversion that could round it again.
// An id whose converter is of another class gives -1.0, which equals no factor in the table below,
// so its row fails instead of reading through null.
double factorOf(int id) {
    auto const* generic =
        dynamic_cast<units::GenericConverter const*>(units::UnitsConfig::GetInstance()->FindConverter(id));
    return generic != nullptr ? generic->factor : -1.0;
}

}  // namespace

TEST(CatalogueFactor, IsTheDefinitionEvaluatedInItsOrder) {
    struct Case {
        char const* definition;
        int id;
        // How many base units one of this unit makes, such as 1000.0 for KiloMeter.
        double factor;
    };
    // The order of the operations shows in the last digits. Atmosphere_Metric and
    // KilogramPerSquareCentimeter are the same pressure on paper, but dividing by 0.0001 square
    // metres gives 98066.49999999999 and multiplying by 10000 gives 98066.5. Rewriting a
    // definition into an equal formula can therefore break its row.
    Case const cases[] = {
        {"Inch = Foot / 12", 0x2016, 0.025400000000000002},
        {"Yard = 3 * Foot", 0x201d, 0.9144000000000001},
        {"Fathom = 1.8288000000000029 * Meter", 0x202d, 1.8288000000000029},
        {"KiloMeter by the prefix rule", 0x2009, 1000.0},
        {"YottaGram by the prefix rule, from Gram", 0x5003, 1e21},
        {"Pound = 453.59237 * Gram", 0x5016, 0.45359237},
        {"Pound_Avoirdupois = 7000 * Grain", 0x5017, 0.4535923700000001},
        {"AngularMil_Nato = 0.0009817477042468104 * Radian", 0x8005, 0.0009817477042468104},
        {"PoundForce = 9.80665 * Pound_Avoirdupois * Meter / (Second * Second)", 0x17018, 4.4482216152605005},
        {"Gauss = Maxwell / SquareCentimeter", 0x1b001, 9.999999999999999e-5},
        {"Atmosphere_Metric = KilogramForce / (0.0001 * SquareMeter)", 0x21014, 98066.49999999999},
        {"KilogramPerSquareCentimeter = 10000 * KilogramForce / SquareMeter", 0x21007, 98066.5},
        {"FootOfWater = 12 * InchOfWater", 0x21024, 2988.984},
        {"Horsepower_Imperial_Mechanical = 550 * Foot * PoundForce / Second", 0x1d004, 745.6998715822704},
        {"Horsepower_Metric = 75 * Meter * KilogramForce / Second", 0x1d002, 735.49875},
        {"BritishThermalUnit_Mean", 0x1300a, 1055.8700000000001},
        {"RevolutionPerMinute", 0x19007, 0.016666666666666666},
        {"DegreeCelsiusPerMinute = DegreeCelsius / Minute, no offset", 0x2b001, 0.016666666666666666},
        {"DegreeFahrenheitPerMinute = DegreeFahrenheit / Minute", 0x2b002, 0.00925925925925926},
        {"InvCelsius = 1 / DegreeCelsius", 0x43002, 1.0},
        {"InvFahrenheit = 1 / DegreeFahrenheit", 0x43001, 1.7999999999999998},
        {"NewtonMeterPerDegree = Newton * Meter / Degree", 0x3b001, 57.29577951308232},
        {"Footlambert = 0.3183098861837907 * Candela / SquareFoot", 0x37002, 3.4262590996353905},
        {"Kiloliter = 1000 * Liter", 0x4054, 1.0},
        {"Rankine, a scale without offset", 0x2a004, 0.5555555555555556},
        {"Yobibyte = 1024^8 * Byte", 0x29015, 9.671406556917033e24},
        {"Annum = 365 * Day", 0x2c023, 31536000.0},
    };
    // EXPECT_EQ compares the doubles exactly; EXPECT_DOUBLE_EQ would let a few units in the last
    // place through. The definition names the row that failed.
    for (Case const& c : cases) EXPECT_EQ(factorOf(c.id), c.factor) << c.definition;
}

TEST(CatalogueFactor, TemperatureScalesKeepTheirOffsets) {
    double out = 0.0;
    // On paper 100 degrees Celsius are 100 * 9 / 5 + 32 = 212 Fahrenheit. The expected value keeps
    // the rounding error of the conversion, as does the one for 0 degrees below.
    UnitsConverter::Convert(100.0, 0x2a002, out, 0x2a003);
    EXPECT_EQ(out, 211.99999999999997);
    UnitsConverter::Convert(0.0, 0x2a002, out, 0x2a003);
    EXPECT_EQ(out, 31.999999999999986);
    // The freezing point again, from Fahrenheit to kelvin, where the result comes out exact.
    UnitsConverter::Convert(32.0, 0x2a003, out, 0x2a001);
    EXPECT_EQ(out, 273.15);
    // Offset scales give a factor only towards a scale of the same offset.
    EXPECT_EQ(UnitsConverter::Factor(0x2a002, 0x2a001), 0.0);
    // No factor can do this: 0 Celsius is 32 Fahrenheit, and zero times anything stays zero. The
    // answer 0.0 stands for that.
    EXPECT_EQ(UnitsConverter::Factor(0x2a002, 0x2a003), 0.0);
    // One offset is enough to rule a factor out: Rankine has none, but Fahrenheit does.
    EXPECT_EQ(UnitsConverter::Factor(0x2a004, 0x2a003), 0.0);
    EXPECT_EQ(UnitsConverter::Factor(0x2a002, 0x102a002), 1.0);
    // Neither scale has an offset, so the factor is Rankine's own from the table above.
    EXPECT_EQ(UnitsConverter::Factor(0x2a004, 0x2a001), 0.5555555555555556);
}

// Each pair must agree to the last bit, not just closely. For example, 0x2101e has to match the
// 98066.5 of 0x21007, and the nearby 98066.49999999999 of Atmosphere_Metric would fail.
TEST(CatalogueFactor, CopiesAndEqualDefinitionsConvertAlike) {
    std::pair<int, int> const twins[] = {
        {0x14013, 0x14007}, {0x14014, 0x14005}, {0x1401c, 0x14008},  // the US gallon rates
        {0x17016, 0x17019}, {0x1701c, 0x17018},                      // Kilopound and Kip, Lbforce
        {0x2038, 0x2017},   {0x2025, 0x2023},   {0x4018, 0x4054},    // equal lengths and volumes
        {0x45002, 0x45001}, {0x2101e, 0x21007},
    };
    for (auto const& [a, b] : twins) EXPECT_EQ(factorOf(a), factorOf(b)) << std::hex << a;
    // The two miles differ by only about 3 millimetres, so a tolerant comparison could take one
    // for the other.
    EXPECT_NE(factorOf(0x2023), factorOf(0x2021));       // the survey mile is not the mile
    EXPECT_NE(factorOf(0x3007), 36 * factorOf(0x3006));  // nor a township 36 sections
}
