// Force, frequency, the magnetic quantities, power, pressure, the force scales, electrical
// resistance and velocity.
// One row per unit: id, first name, symbols from 2 on, definition (see units/catalogue.h).
#include "units/catalogue.h"

namespace quellmar::platform::core::units::catalogue {
namespace {

// 23 "Force"
constexpr UnitRow kForce[] = {
    {0x17001, L"Newton", {L"N"}, L"Kilogram * Meter / (Second * Second)"},
    {0x17002, L"YottaNewton", {L"YN"}, L"prefixed Newton"},
    {0x17003, L"ZettaNewton", {L"ZN"}, L"prefixed Newton"},
    {0x17004, L"ExaNewton", {L"EN"}, L"prefixed Newton"},
    {0x17005, L"PetaNewton", {L"PN"}, L"prefixed Newton"},
    {0x17006, L"TeraNewton", {L"TN"}, L"prefixed Newton"},
    {0x17007, L"GigaNewton", {L"GN"}, L"prefixed Newton"},
    {0x17008, L"MegaNewton", {L"MN"}, L"prefixed Newton"},
    {0x17009, L"KiloNewton", {L"kN"}, L"prefixed Newton"},
    {0x1700a, L"HectoNewton", {L"hN"}, L"prefixed Newton"},
    {0x1700b, L"DecaNewton", {L"daN"}, L"prefixed Newton"},
    {0x1700c, L"DeciNewton", {L"dN"}, L"prefixed Newton"},
    {0x1700d, L"CentiNewton", {L"cN"}, L"prefixed Newton"},
    {0x1700e, L"MilliNewton", {L"mN"}, L"prefixed Newton"},
    {0x1700f, L"MicroNewton", {L"muN", L"uN"}, L"prefixed Newton"},
    {0x17010, L"NanoNewton", {L"nN"}, L"prefixed Newton"},
    {0x17011, L"PicoNewton", {L"pN"}, L"prefixed Newton"},
    {0x17012, L"FemtoNewton", {L"fN"}, L"prefixed Newton"},
    {0x17013, L"AttoNewton", {L"aN"}, L"prefixed Newton"},
    {0x17014, L"ZeptoNewton", {L"zN"}, L"prefixed Newton"},
    {0x17015, L"YoctoNewton", {L"yN"}, L"prefixed Newton"},
    {0x17016, L"Kilopound", {}, L"1000 * PoundForce"},
    {0x17017, L"KilogramForce", {L"kgf", L"kp", L"Gf"}, L"9.80665 * Kilogram * Meter / (Second * Second)"},
    {0x17018, L"PoundForce", {L"lbf"}, L"9.80665 * Pound_Avoirdupois * Meter / (Second * Second)"},
    {0x17019, L"Kip", {L"kip", L"kipf", L"klbf", L"klb"}, L"1000 * PoundForce"},
    {0x1701a, L"TonForce", {L"tnf"}, L"9.80665 * MetricTon * Meter / (Second * Second)"},
    {0x1701b, L"Dyne", {L"dyn"}, L"1e-5 * Newton"},
    {0x1701c, L"Lbforce", {}, L"1 * PoundForce"},
    {0x1701d, L"Ounceforce", {L"ozf"}, L"9.80665 * Ounce_Avoirdupois * Meter / (Second * Second)"},
};

// 24 "LinearForce"
constexpr UnitRow kLinearForce[] = {
    {0x18001, L"NewtonPerMeter", {L"NPerm"}, L"Newton / Meter"},
    {0x18002, L"KilopoundPerFoot", {}, L"Kilopound / Foot"},
    {0x18003, L"KilogramForcePerMeter", {L"kgfPerm", L"kpPerm", L"GfPerm"}, L"KilogramForce / Meter"},
    {0x18004, L"TonForcePerMeter", {L"tnfPerm"}, L"TonForce / Meter"},
    {0x18005, L"PoundForcePerFoot", {L"lbfPerft"}, L"PoundForce / Foot"},
    {0x18006, L"DecanewtonPerMeter", {L"daNPerm"}, L"10 * Newton / Meter"},
    {0x18007, L"KilonewtonPerMeter", {L"kNPerm"}, L"1000 * Newton / Meter"},
    {0x18008, L"MeganewtonPerMeter", {L"MNPerm"}, L"1000000 * Newton / Meter"},
    {0x18009, L"KipPerFoot", {L"kipPerft"}, L"Kip / Foot"},
    {0x1800a, L"KipPerInch", {L"kipPerin", L"klbPerin", L"klbfPerin", L"kipfPerin"}, L"Kip / Inch"},
};

// 25 "Frequency"
constexpr UnitRow kFrequency[] = {
    {0x19001, L"Hertz", {L"Hz", L"Hz_OneChar"}, L"base"},
    {0x19002, L"Kilohertz", {L"kHz", L"kHz_OneChar"}, L"1000 * Hertz"},
    {0x19003, L"Megahertz", {L"MHz", L"MHz_OneChar"}, L"1000000 * Hertz"},
    {0x19004, L"Gigahertz", {L"GHz", L"GHz_OneChar"}, L"1000000000 * Hertz"},
    {0x19005, L"Terahertz", {L"THz", L"THz_OneChar"}, L"1000000000000 * Hertz"},
    {0x19006, L"CyclePerSecond", {L"cps"}, L"1 * Hertz"},
    {0x19007, L"RevolutionPerMinute", {}, L"0.016666666666666666 * Hertz"},
    {0x19008, L"FlashPerSecond", {}, L"1 * Hertz"},
    {0x19009, L"FlashPerMinute", {}, L"0.016666666666666666 * FlashPerSecond"},
};

// 26 "Inductance"
constexpr UnitRow kInductance[] = {
    {0x1a001, L"Henry", {L"H"}, L"Weber / Ampere"},
    {0x1a002, L"NanoHenry", {L"nH"}, L"1e-9 * Henry"},
    {0x1a003, L"MicroHenry", {L"muH", L"uH"}, L"1e-6 * Henry"},
    {0x1a004, L"MilliHenry", {L"mH"}, L"0.001 * Henry"},
};

// 27 "MagneticFluxDensity"
constexpr UnitRow kMagneticFluxDensity[] = {
    {0x1b001, L"Gauss", {L"G"}, L"Maxwell / SquareCentimeter"},
    {0x1b002, L"Milligauss", {L"mG"}, L"0.001 * Gauss"},
    {0x1b003, L"Tesla", {L"T"}, L"Weber / SquareMeter"},
    {0x1b004, L"Gamma", {}, L"1e-9 * Tesla"},
};

// 28 "MagneticFlux"
constexpr UnitRow kMagneticFlux[] = {
    {0x1c001, L"Weber", {L"Wb", L"Wb_OneChar"}, L"Volt * Second"},
    {0x1c002, L"Maxwell", {}, L"1e-8 * Weber"},
};

// 29 "Power"
constexpr UnitRow kPower[] = {
    {0x1d001, L"Watt", {L"W"}, L"Joule / Second"},
    {0x1d002, L"Horsepower_Metric", {L"hp_Metric", L"hp_OneChar_Metric"}, L"75 * Meter * KilogramForce / Second"},
    {0x1d003,
     L"Horsepower_European_Electrical",
     {L"hp_European_Electrical", L"hp_OneChar_European_Electrical"},
     L"75 * KilogramForce * Meter / Second"},
    {0x1d004,
     L"Horsepower_Imperial_Mechanical",
     {L"hp_Imperial_Mechanical", L"hp_OneChar_Imperial_Mechanical"},
     L"550 * Foot * PoundForce / Second"},
    {0x1d005,
     L"Horsepower_Imperial_Electrical",
     {L"hp_Imperial_Electrical", L"hp_OneChar_Imperial_Electrical"},
     L"746 * Watt"},
    {0x1d006, L"KilocaloriePerHour", {L"kcalPerh", L"kcalPerhr"}, L"Kilocalorie / Hour"},
    {0x1d007, L"Kilowatt", {L"kW", L"kW_OneChar"}, L"1000 * Watt"},
    {0x1d008, L"Megawatt", {L"MW", L"MW_OneChar"}, L"1000000 * Watt"},
    {0x1d009, L"Microwatt", {L"muW", L"uW", L"muW_OneChar"}, L"1e-6 * Watt"},
    {0x1d00a, L"VoltAmpere", {L"VA"}, L"Volt * Ampere"},
    {0x1d00b, L"MillivoltAmpere", {L"mVA"}, L"Millivolt * Ampere"},
    {0x1d00c, L"KilovoltAmpere", {L"kVA"}, L"Kilovolt * Ampere"},
    {0x1d00d, L"MegavoltAmpere", {L"MVA"}, L"1000000 * Volt * Ampere"},
    {0x1d00e, L"Milliwatt", {L"mW", L"mW_OneChar"}, L"0.001 * Watt"},
    {0x1d00f, L"KilogramForceMeterPerSecond", {L"kgfmPers", L"kpmPers", L"GfmPers"}, L"KilogramForce * Meter / Second"},
    {0x1d010, L"FootPoundForcePerSecond", {L"ftlbfPers"}, L"Foot * PoundForce / Second"},
    {0x1d011, L"IntlCaloriePerSecond", {L"IntcalPers"}, L"Calorie / Second"},
    {0x1d012, L"IntlKilocaloriePerSecond", {L"IntkcalPers"}, L"Kilocalorie / Second"},
    {0x1d013, L"IntlBritishThermalUnitPerSecond", {L"BTUPers", L"BtuPers"}, L"BritishThermalUnit_INT / Second"},
    {0x1d014,
     L"IntlBritishThermalUnitPerHour",
     {L"BTUPerh", L"BTUPerhr", L"BtuPerh", L"BtuPerhr"},
     L"BritishThermalUnit_INT / Hour"},
    {0x1d015,
     L"IntlMillionBritishThermalUnitPerHour",
     {L"MBTUPerh", L"MBTUPerhr", L"MBtuPerh", L"MBtuPerhr"},
     L"1000000 * BritishThermalUnit_INT / Hour"},
    {0x1d016,
     L"IntlThousandBritishThermalUnitPerHour",
     {L"kBTUPerh", L"kBTUPerhr", L"kBtuPerh", L"kBtuPerhr"},
     L"1000 * BritishThermalUnit_INT / Hour"},
    {0x1d017, L"TonOfRefrigeration", {L"ton"}, L"12000 * BritishThermalUnit_INT / Hour"},
};

// 30 "PowerPerUnitOfVolume"
constexpr UnitRow kPowerPerUnitOfVolume[] = {
    {0x1e001, L"WattPerCubicMeter", {L"WPerm3", L"WPercum"}, L"Watt / CubicMeter"},
    {0x1e002, L"WattPerCubicFoot", {L"WPercuft", L"WPerft3"}, L"Watt / CubicFoot"},
    {0x1e003,
     L"BritishThermalUnitsPerHourCubicFoot",
     {L"BTUPerhcuft", L"BTUPerhft3", L"BTUPerhrcuft", L"BTUPerhrft3", L"BtuPerhcuft", L"BtuPerhft3", L"BtuPerhrcuft",
      L"BtuPerhrft3"},
     L"BritishThermalUnit_INT / Hour / CubicFoot"},
};

// 31 "PowerPerUnitOfMass"
constexpr UnitRow kPowerPerUnitOfMass[] = {
    {0x1f001, L"WattPerKilogram", {L"WPerkg"}, L"Watt / Kilogram"},
};

// 32 "PowerPerUnitOfArea"
constexpr UnitRow kPowerPerUnitOfArea[] = {
    {0x20001, L"WattPerSquareMeter", {L"WPerm2", L"WPersqm"}, L"Watt / SquareMeter"},
    {0x20002, L"KilowattPerSquareMeter", {L"kWPerm2", L"kWPersqm"}, L"Kilowatt / SquareMeter"},
    {0x20003, L"KilowattPerSquareFoot", {L"kWPersqft", L"kWPerft2"}, L"Kilowatt / SquareFoot"},
    {0x20004, L"WattPerSquareFoot", {L"WPersqft", L"WPerft2"}, L"Watt / SquareFoot"},
    {0x20005,
     L"BritishThermalUnitsPerHourSquareFoot",
     {L"BTUPerhPersqft", L"BTUPerhrPersqft", L"BTUPerhPerft2", L"BTUPerhrPerft2", L"BtuPerhPersqft", L"BtuPerhrPersqft",
      L"BtuPerhPerft2", L"BtuPerhrPerft2"},
     L"BritishThermalUnit_INT / Hour / SquareFoot"},
};

// 33 "Pressure"
constexpr UnitRow kPressure[] = {
    {0x21001, L"Bar", {L"bar", L"bar_OneChar", L"mb_OneChar"}, L"100000 * Pascal"},
    {0x21002, L"Bar_Absolute", {L"barabs", L"bara"}, L"1 * Bar"},
    {0x21003, L"Bar_Gauge", {L"barga", L"barg"}, L"1 * Bar"},
    {0x21004, L"InchOfMercury", {L"inHg"}, L"3386.389 * Pascal"},
    {0x21005, L"InchOfWater", {L"inH2O"}, L"249.082 * Pascal"},
    {0x21006, L"Kilobar", {L"kbar"}, L"1000 * Bar"},
    {0x21007, L"KilogramPerSquareCentimeter", {L"kgPercm2", L"kgPersqcm"}, L"10000 * KilogramForce / SquareMeter"},
    {0x21008, L"Kilopascal", {L"kPa", L"kPa_OneChar"}, L"1000 * Pascal"},
    {0x21009, L"KilopoundPerSquareInch", {L"mksi"}, L"Kilopound / SquareInch"},
    {0x2100a, L"MegaPascal", {L"MPa", L"MPa_OneChar"}, L"1000000 * Pascal"},
    {0x2100b, L"Millibar", {L"mbar"}, L"0.001 * Bar"},
    {0x2100c, L"MillimeterOfMercury", {L"mmHg"}, L"133.3224 * Pascal"},
    {0x2100d, L"MilliPascal", {L"mPa"}, L"0.001 * Pascal"},
    {0x2100e, L"Pascal", {L"Pa", L"Pa_OneChar"}, L"Newton / SquareMeter"},
    {0x2100f, L"PoundPerSqInch_Atmosphere", {L"psia"}, L"PoundForce / SquareInch"},
    {0x21010, L"PoundPerSqInch_Gauge", {L"psig"}, L"1 * PoundPerSqInch_Atmosphere"},
    {0x21011, L"PoundPerSquareFoot", {L"psf"}, L"PoundForce / SquareFoot"},
    {0x21012, L"PoundPerSquareInch", {L"psi", L"lbfPerSquarein", L"lbfPerin2"}, L"1 * PoundPerSqInch_Atmosphere"},
    {0x21013, L"Atmosphere_Standard", {L"atm"}, L"101325 * Pascal"},
    {0x21014, L"Atmosphere_Metric", {L"at"}, L"KilogramForce / (0.0001 * SquareMeter)"},
    {0x21015, L"Torr", {L"torr"}, L"133.32236842105263 * Pascal"},
    {0x21016, L"NewtonPerSquareMillimeter", {L"NPermm2", L"NPersqmm"}, L"1000000 * Pascal"},
    {0x21017, L"NewtonPerSquareMeter", {L"NPerm2", L"NPersqm"}, L"1 * Pascal"},
    {0x21018, L"DecanewtonPerSquareMillimeter", {L"daNPermm2", L"daNPersqmm"}, L"10000000 * Pascal"},
    {0x21019, L"DecanewtonPerSquareMeter", {L"daNPerm2", L"daNPersqm"}, L"10 * Pascal"},
    {0x2101a, L"KilonewtonPerSquareMeter", {L"kNPerm2", L"kNPersqm"}, L"1000 * Pascal"},
    {0x2101b, L"MeganewtonPerSquareMeter", {L"MNPerm2", L"MNPersqm"}, L"1000000 * Pascal"},
    {0x2101c, L"KilopoundPerSquareFoot", {}, L"Kilopound / (Foot * Foot)"},
    {0x2101d, L"KilogramForcePerSquareMillimeter", {}, L"1000000 * KilogramForce / (Meter * Meter)"},
    {0x2101e, L"KilogramForcePerSquareCentimeter", {}, L"10000 * KilogramForce / (Meter * Meter)"},
    {0x2101f, L"KilogramForcePerSquareMeter", {}, L"KilogramForce / (Meter * Meter)"},
    {0x21020, L"TonForcePerSquareCentimeter", {}, L"10000 * TonForce / (Meter * Meter)"},
    {0x21021, L"TonForcePerSquareMeter", {}, L"TonForce / (Meter * Meter)"},
    {0x21022, L"TonForcePerSquareFoot", {}, L"TonForce / (Foot * Foot)"},
    {0x21023, L"PoundForcePerSquareInch", {}, L"PoundForce / (Inch * Inch)"},
    {0x21024, L"FootOfWater", {L"ftH2O"}, L"12 * InchOfWater"},
    {0x21025, L"KipPerSquareInch", {L"ksi"}, L"Kip / (Inch * Inch)"},
    {0x21026, L"KipPerSquareFoot", {L"ksf"}, L"Kip / (Foot * Foot)"},
    {0x21027, L"PoundForcePerSquareFoot", {}, L"PoundForce / (Foot * Foot)"},
    {0x21028, L"GigaPascal", {L"GPa"}, L"1000000000 * Pascal"},
    {0x21029, L"DynePerSquareCentimeter", {L"DynePerCM2"}, L"Dyne / (CentiMeter * CentiMeter)"},
    {0x2102a, L"NewtonPerSquareMicrometer", {L"NPerMicrometer2"}, L"Newton / (MicroMeter * MicroMeter)"},
};

// 34 "ForceScale"
constexpr UnitRow kForceScale[] = {
    {0x22001, L"MeterPerNewton", {L"mPerN"}, L"Meter / Newton"},
    {0x22002, L"MeterPerKilonewton", {L"mPerkN"}, L"Meter / (1000 * Newton)"},
    {0x22003, L"FootPerKip", {L"ftPerkip", L"ftPerkipf", L"ftPerklbf", L"ftPerklb"}, L"Foot / Kip"},
};

// 35 "LinearForceScale"
constexpr UnitRow kLinearForceScale[] = {
    {0x23001, L"SquareMeterPerNewton", {L"m2PerN", L"sqmPerN"}, L"SquareMeter / Newton"},
    {0x23002, L"SquareMeterPerKilonewton", {L"m2PerkN", L"sqmPerkN"}, L"SquareMeter / (1000 * Newton)"},
    {0x23003,
     L"SquareFootPerKip",
     {L"sqftPerkip", L"ft2Perkip", L"sqftPerkipf", L"ft2Perkipf", L"sqftPerklbf", L"ft2Perklbf", L"sqftPerklb",
      L"ft2Perklb"},
     L"SquareFoot / Kip"},
};

// 36 "AreaForceScale"
constexpr UnitRow kAreaForceScale[] = {
    {0x24001, L"CubicMeterPerNewton", {L"m3PerN", L"cumPerN"}, L"CubicMeter / Newton"},
    {0x24002, L"CubicMeterPerKilonewton", {L"m3PerkN", L"cumPerkN"}, L"CubicMeter / (1000 * Newton)"},
    {0x24003,
     L"CubicFootPerKip",
     {L"cuftPerkip", L"ft3Perkip", L"cuftPerkipf", L"ft3Perkipf", L"cuftPerlbf", L"ft3Perlbf", L"cuftPerklb",
      L"ft3Perklb"},
     L"CubicFoot / Kip"},
};

// 37 "LinearMoment"
constexpr UnitRow kLinearMoment[] = {
    {0x25001, L"NewtonMeterPerMeter", {L"NmPerm"}, L"Newton * Meter / Meter"},
    {0x25002, L"DecanewtonMeterPerMeter", {L"daNmPerm"}, L"DecaNewton * Meter / Meter"},
    {0x25003, L"KilonewtonMeterPerMeter", {L"kNmPerm"}, L"KiloNewton * Meter / Meter"},
    {0x25004, L"MeganewtonMeterPerMeter", {L"MNmPerm"}, L"MegaNewton * Meter / Meter"},
    {0x25005, L"KipFootPerFoot", {L"kipftPerft", L"kipfftPerft", L"klbfftPerft", L"klbftPerft"}, L"Kip * Foot / Foot"},
    {0x25006, L"KilogramForceMeterPerMeter", {L"kgfmPerm", L"kpmPerm", L"GfmPerm"}, L"KilogramForce * Meter / Meter"},
    {0x25007, L"TonForceMeterPerMeter", {L"tnfmPerm"}, L"TonForce * Meter / Meter"},
    {0x25008, L"PoundForceFootPerFoot", {L"lbfftPerft"}, L"PoundForce * Foot / Foot"},
};

// 38 "ElectricalResistance"
constexpr UnitRow kElectricalResistance[] = {
    {0x26001, L"Ohm", {L"Omega"}, L"1 * Volt / Ampere"},
    {0x26002, L"Kiloohm", {L"kOmega", L"kOmega_OneChar"}, L"1000 * Ohm"},
    {0x26003, L"Gigaohm", {L"GOmega"}, L"1000000000 * Ohm"},
    {0x26004, L"Megohm", {L"MOmega", L"MOmega_OneChar"}, L"1000000 * Ohm"},
    {0x26005, L"Microohm", {L"muOmega", L"uOmega"}, L"1e-6 * Ohm"},
    {0x26006, L"Milliohm", {L"mOmega"}, L"0.001 * Ohm"},
};

// 39 "ElectricConductance"
constexpr UnitRow kElectricConductance[] = {
    {0x27001, L"Siemens", {L"S"}, L"1 * Ampere / Volt"},
    {0x27002, L"Mho", {}, L"1 * Siemens"},
};

// 40 "Velocity"
constexpr UnitRow kVelocity[] = {
    {0x28001, L"MeterPerSecond", {L"mPers", L"mPers_OneChar"}, L"Meter / Second"},
    {0x28002, L"MillimeterPerSecond", {L"mmPers"}, L"0.001 * MeterPerSecond"},
    {0x28003, L"CentimeterPerSecond", {L"cmPers"}, L"0.01 * MeterPerSecond"},
    {0x28004, L"MeterPerMinute", {L"mPermin"}, L"Meter / Minute"},
    {0x28005, L"InchPerSecond", {L"inPers"}, L"Inch / Second"},
    {0x28006, L"FootPerSecond", {L"ftPers", L"fps"}, L"Foot / Second"},
    {0x28007, L"InchPerMinute", {L"inPermin"}, L"Inch / Minute"},
    {0x28008, L"FootPerMinute", {L"ftPermin", L"fpm"}, L"Foot / Minute"},
    {0x28009, L"KilometerPerHour", {L"kmPerhr", L"kph", L"kmph"}, L"1000 * Meter / Hour"},
    {0x2800a, L"MilePerHour", {L"miPerhr", L"mph", L"MPH"}, L"Mile / Hour"},
    {0x2800b, L"CentimeterPerMinute", {L"cmPermin"}, L"0.01 * Meter / Minute"},
    {0x2800c, L"FootPerHour", {L"ftPerhr"}, L"Foot / Hour"},
    {0x2800d, L"InchPerHour", {L"inPerhr"}, L"Inch / Hour"},
    {0x2800e, L"KilometerPerMinute", {L"kmPermin"}, L"1000 * Meter / Minute"},
    {0x2800f, L"KilometerPerSecond", {L"kmPers"}, L"1000 * Meter / Second"},
    {0x28010, L"Knot", {L"kn"}, L"Mile_Nautical_Int / Hour"},
    {0x28011, L"Knot_UK", {L"kn_UK"}, L"Mile_Nautical_UK / Hour"},
    {0x28012, L"MeterPerHour", {L"mPerhr"}, L"Meter / Hour"},
    {0x28013, L"MilePerMinute", {L"miPermin"}, L"Mile / Minute"},
    {0x28014, L"MilePerSecond", {L"miPers"}, L"Mile / Second"},
    {0x28015, L"SurveyMilePerHour", {L"mi_SurveyPerhr"}, L"Mile_US_Survey / Hour"},
    {0x28016, L"SurveyFootPerSecond", {L"ft_SurveyPers"}, L"Foot_US_Survey / Second"},
};

// Ties each unit table to a group id, a name and its dimension. The id is the number above the
// table times 0x1000, so 23 (0x17) gives 0x17000 and its units count up from 0x17001. The seven
// exponents start with length, mass, time and current, with temperature fifth and luminous
// intensity last. They must agree with the definitions in the table: Weber is Volt * Second, so
// {2, 1, -3, -1} plus one in time gives {2, 1, -2, -1}. Nothing in the initializer compares the
// two, so change a definition and its exponents together.
constexpr GroupRow kGroups[] = {
    {0x17000, L"Force", {1, 1, -2, 0, 0, 0, 0}, kForce},
    {0x18000, L"LinearForce", {0, 1, -2, 0, 0, 0, 0}, kLinearForce},
    {0x19000, L"Frequency", {0, 0, -1, 0, 0, 0, 0}, kFrequency},
    {0x1a000, L"Inductance", {2, 1, -2, -2, 0, 0, 0}, kInductance},
    {0x1b000, L"MagneticFluxDensity", {0, 1, -2, -1, 0, 0, 0}, kMagneticFluxDensity},
    {0x1c000, L"MagneticFlux", {2, 1, -2, -1, 0, 0, 0}, kMagneticFlux},
    {0x1d000, L"Power", {2, 1, -3, 0, 0, 0, 0}, kPower},
    {0x1e000, L"PowerPerUnitOfVolume", {-1, 1, -3, 0, 0, 0, 0}, kPowerPerUnitOfVolume},
    {0x1f000, L"PowerPerUnitOfMass", {2, 0, -3, 0, 0, 0, 0}, kPowerPerUnitOfMass},
    {0x20000, L"PowerPerUnitOfArea", {0, 1, -3, 0, 0, 0, 0}, kPowerPerUnitOfArea},
    {0x21000, L"Pressure", {-1, 1, -2, 0, 0, 0, 0}, kPressure},
    {0x22000, L"ForceScale", {0, -1, 2, 0, 0, 0, 0}, kForceScale},
    {0x23000, L"LinearForceScale", {1, -1, 2, 0, 0, 0, 0}, kLinearForceScale},
    {0x24000, L"AreaForceScale", {2, -1, 2, 0, 0, 0, 0}, kAreaForceScale},
    {0x25000, L"LinearMoment", {1, 1, -2, 0, 0, 0, 0}, kLinearMoment},
    {0x26000, L"ElectricalResistance", {2, 1, -3, -2, 0, 0, 0}, kElectricalResistance},
    {0x27000, L"ElectricConductance", {-2, -1, 3, 2, 0, 0, 0}, kElectricConductance},
    {0x28000, L"Velocity", {1, 0, -1, 0, 0, 0, 0}, kVelocity},
};

}  // namespace

// The only way into these tables from another source file, since kGroups and the unit arrays sit
// in an unnamed namespace and have internal linkage. Callers should tell groups apart by id or
// name, not by exponents: Force and LinearMoment both carry {1, 1, -2, 0, 0, 0, 0}, because the
// Meter / Meter in a moment per length cancels. Definitions also reach outside this set by name.
// Weber and Ohm need Volt, and Hertz-free rates such as MeterPerSecond need Second, both of which
// are defined among the groups of otherGroups(), so these rows can't be resolved on their own.
std::span<GroupRow const> mechanicsGroups() {
    // The array converts to a span that takes its length from the array type, now 18 groups, so a
    // row added to kGroups is exposed without a count to update. No rows are copied. The span
    // stays valid for the whole run because kGroups has static storage duration; making it a local
    // of this function would leave callers with a dangling view. The array is
    // constant-initialized, so calling this during another file's static initialization is also
    // fine.
    return kGroups;
}

}  // namespace quellmar::platform::core::units::catalogue
