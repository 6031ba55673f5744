// Storage sizes, temperature, time, torque, viscosity, voltage, the photometric quantities and the
// remaining derived quantities.
// One row per unit: id, first name, symbols from 2 on, definition (see units/catalogue.h).
#include "units/catalogue.h"

namespace quellmar::platform::core::units::catalogue {
namespace {

// 41 "ComputerStorage"
constexpr UnitRow kComputerStorage[] = {
    {0x29001, L"Byte", {L"B"}, L"8 * Bit"},
    {0x29002, L"Bit", {}, L"base"},
    {0x29003, L"Kilobyte", {L"kB"}, L"1024 * Byte"},
    {0x29004, L"Megabyte", {L"MB", L"MB_OneChar"}, L"1024^2 * Byte"},
    {0x29005, L"Gigabyte", {L"GB", L"GB_OneChar"}, L"1024^3 * Byte"},
    {0x29006, L"Terabyte", {L"TB"}, L"1024^4 * Byte"},
    {0x29007, L"Kibibyte", {L"kiB", L"KB", L"KiB", L"KB_OneChar"}, L"1024 * Byte"},
    {0x29008, L"Mebibyte", {L"MiB"}, L"1024^2 * Byte"},
    {0x29009, L"Gibibyte", {L"GiB"}, L"1024^3 * Byte"},
    {0x2900a, L"Tebibyte", {L"TiB"}, L"1024^4 * Byte"},
    {0x2900b, L"Kilobit", {L"kb", L"kbit"}, L"1024 * Bit"},
    {0x2900c, L"Megabit", {L"Mb", L"Mbit"}, L"1024^2 * Bit"},
    {0x2900d, L"Gigabit", {L"Gb", L"Gbit"}, L"1024^3 * Bit"},
    {0x2900e, L"Petabyte", {L"PB"}, L"1024^5 * Byte"},
    {0x2900f, L"Pebibyte", {L"PiB"}, L"1024^5 * Byte"},
    {0x29010, L"Exabyte", {L"EB"}, L"1024^6 * Byte"},
    {0x29011, L"Exbibyte", {L"EiB"}, L"1024^6 * Byte"},
    {0x29012, L"Zettabyte", {L"ZB"}, L"1024^7 * Byte"},
    {0x29013, L"Zebibyte", {L"ZiB"}, L"1024^7 * Byte"},
    {0x29014, L"Yottabyte", {L"YB"}, L"1024^8 * Byte"},
    {0x29015, L"Yobibyte", {L"YiB"}, L"1024^8 * Byte"},
};

// 42 "Temperature"
constexpr UnitRow kTemperature[] = {
    {0x2a001, L"DegreeKelvin", {L"K", L"degK"}, L"base"},
    {0x2a002, L"DegreeCelsius", {L"degreeC", L"degC", L"degreeC_OneChar"}, L"linear 1 273.15"},
    {0x2a003,
     L"DegreeFahrenheit",
     {L"degreeF", L"DegF", L"degreeF_OneChar"},
     L"linear 0.5555555555555556 255.3722222222222"},
    {0x2a004, L"Rankine", {L"degreeR", L"degreeRa", L"DegR"}, L"base 0.5555555555555556"},
};

// 43 "TemperatureRate"
constexpr UnitRow kTemperatureRate[] = {
    {0x2b001, L"DegreeCelsiusPerMinute", {L"DegreeCPermin", L"degCPermin"}, L"DegreeCelsius / Minute"},
    {0x2b002, L"DegreeFahrenheitPerMinute", {L"DegreeFPermin", L"degFPermin"}, L"DegreeFahrenheit / Minute"},
};

// 44 "Time"
constexpr UnitRow kTime[] = {
    {0x2c001, L"Second", {L"s", L"sec", L"Second_DoublePrime", L"Second_MinutePrimeSecondDoublePrime"}, L"base"},
    {0x2c002, L"YottaSecond", {L"Ys"}, L"prefixed Second"},
    {0x2c003, L"ZettaSecond", {L"Zs"}, L"prefixed Second"},
    {0x2c004, L"ExaSecond", {L"Es"}, L"prefixed Second"},
    {0x2c005, L"PetaSecond", {L"Ps"}, L"prefixed Second"},
    {0x2c006, L"TeraSecond", {L"Ts"}, L"prefixed Second"},
    {0x2c007, L"GigaSecond", {L"Gs"}, L"prefixed Second"},
    {0x2c008, L"MegaSecond", {L"Ms"}, L"prefixed Second"},
    {0x2c009, L"KiloSecond", {L"ks"}, L"prefixed Second"},
    {0x2c00a, L"HectoSecond", {L"hs"}, L"prefixed Second"},
    {0x2c00b, L"DecaSecond", {L"das"}, L"prefixed Second"},
    {0x2c00c, L"DeciSecond", {L"ds"}, L"prefixed Second"},
    {0x2c00d, L"CentiSecond", {L"cs"}, L"prefixed Second"},
    {0x2c00e, L"MilliSecond", {L"ms", L"ms_OneChar"}, L"prefixed Second"},
    {0x2c00f, L"MicroSecond", {L"mus", L"us", L"mus_OneChar"}, L"prefixed Second"},
    {0x2c010, L"NanoSecond", {L"ns", L"ns_OneChar"}, L"prefixed Second"},
    {0x2c011, L"PicoSecond", {L"ps", L"ps_OneChar"}, L"prefixed Second"},
    {0x2c012, L"FemtoSecond", {L"fs"}, L"prefixed Second"},
    {0x2c013, L"AttoSecond", {L"as"}, L"prefixed Second"},
    {0x2c014, L"ZeptoSecond", {L"zs"}, L"prefixed Second"},
    {0x2c015, L"YoctoSecond", {L"ys"}, L"prefixed Second"},
    {0x2c016, L"Minute", {L"min", L"Minute_Prime"}, L"60 * Second"},
    {0x2c017, L"Hour", {L"h", L"hr"}, L"3600 * Second"},
    {0x2c018, L"Day", {L"d"}, L"24 * Hour"},
    {0x2c019, L"Week", {L"wk"}, L"7 * Day"},
    {0x2c01a, L"Fortnight", {}, L"2 * Week"},
    {0x2c01b, L"Month", {L"mo"}, L"30 * Day"},
    {0x2c01c, L"Month_Hollow", {L"mo_Hollow"}, L"29 * Day"},
    {0x2c01d, L"Month_Full", {L"mo_Full"}, L"30 * Day"},
    {0x2c01e, L"Year", {L"yr", L"y"}, L"365 * Day"},
    {0x2c01f, L"Year_Gregorian", {L"yr_Gregorian", L"a_Gregorian", L"y_Gregorian"}, L"365.2425 * Day"},
    {0x2c020, L"Year_Julian", {L"yr_Julian", L"a_Julian", L"y_Julian"}, L"365.25 * Day"},
    {0x2c021, L"SiderealYear", {L"yr_Sidereal", L"a_Sidereal", L"y_Sidereal"}, L"365.256363 * Day"},
    {0x2c022, L"TropicalYear", {L"yr_Tropical", L"a_Tropical", L"y_Tropical"}, L"365.24219 * Day"},
    {0x2c023, L"Annum", {}, L"365 * Day"},
    {0x2c024, L"Decade", {}, L"3650 * Day"},
    {0x2c025, L"Century", {}, L"36500 * Day"},
    {0x2c026, L"Century_Julian", {}, L"36525 * Day"},
    {0x2c027, L"Millenium", {}, L"365000 * Day"},
    {0x2c028, L"Millenium_Gregorian", {}, L"365242.5 * Day"},
    {0x2c029, L"Millenium_Julian", {}, L"365250 * Day"},
};

// 45 "Torque"
constexpr UnitRow kTorque[] = {
    {0x2d001, L"NewtonMeter_Torque", {}, L"Newton * Meter"},
    {0x2d002, L"NewtonCentimeter_Torque", {}, L"Newton * 0.01 * Meter"},
    {0x2d003, L"NewtonDecameter_Torque", {}, L"Newton * 10 * Meter"},
    {0x2d004, L"FootPound_Torque", {}, L"Foot * PoundForce"},
    {0x2d005, L"InchPound_Torque", {}, L"Inch * PoundForce"},
    {0x2d006, L"MeterKilogram_Torque", {}, L"Meter * KilogramForce"},
    {0x2d007, L"CentimeterKilogram_Torque", {}, L"0.01 * Meter * KilogramForce"},
    {0x2d008, L"InchOunce_Torque", {}, L"Inch * Ounceforce"},
    {0x2d009, L"GramCentimeter_Torque", {}, L"0.001 * KilogramForce * CentiMeter"},
    {0x2d00a, L"DecanewtonMeter_Torque", {}, L"10 * Newton * Meter"},
    {0x2d00b, L"KilonewtonMeter_Torque", {}, L"1000 * Newton * Meter"},
    {0x2d00c, L"MeganewtonMeter_Torque", {}, L"1000000 * Newton * Meter"},
    {0x2d00d, L"KipFoot_Torque", {}, L"Kip * Foot"},
    {0x2d00e, L"KilogramForceMeter_Torque", {}, L"KilogramForce * Meter"},
    {0x2d00f, L"TonForceMeter_Torque", {}, L"TonForce * Meter"},
    {0x2d010, L"PoundForceFoot_Torque", {}, L"PoundForce * Foot"},
};

// 46 "DynamicViscosity"
constexpr UnitRow kDynamicViscosity[] = {
    {0x2e001, L"Poise", {L"P"}, L"0.1 * Pascal * Second"},
    {0x2e002, L"Centipoise", {L"cP", L"cPs"}, L"0.01 * Poise"},
    {0x2e003, L"PascalSecond", {L"Pas"}, L"Pascal * Second"},
    {0x2e004,
     L"PoundMassPerFootSecond",
     {L"lbmPerfts", L"lbPerfts", L"PoundSignPerfts"},
     L"Pound_Avoirdupois / (Foot * Second)"},
    {0x2e005, L"PoundsMassPerFootHour", {L"lbmPerfth", L"lbmPerfthr"}, L"Pound_Avoirdupois / (Foot * Hour)"},
};

// 47 "KinematicViscosity"
constexpr UnitRow kKinematicViscosity[] = {
    {0x2f001, L"Stokes", {L"St"}, L"0.0001 * Meter * Meter / Second"},
    {0x2f002, L"Centistokes", {L"cSt"}, L"0.01 * Stokes"},
};

// 48 "Acceleration"
constexpr UnitRow kAcceleration[] = {
    {0x30001, L"MeterPerSecondSquared", {L"mPers2", L"mPersqm", L"mPers2_OneChar"}, L"Meter / Second / Second"},
    {0x30002, L"FootPerSecondSquared", {L"ftPers2", L"ftPersqs"}, L"Foot / Second / Second"},
    {0x30003, L"SurveyFootPerSecondSquared", {}, L"Foot_US_Survey / Second / Second"},
};

// 49 "Voltage"
constexpr UnitRow kVoltage[] = {
    {0x31001, L"Volt", {L"V"}, L"Kilogram * Meter * Meter / (Ampere * Second * Second * Second)"},
    {0x31002, L"Kilovolt", {L"kV", L"kV_OneChar"}, L"1000 * Volt"},
    {0x31003, L"Microvolt", {L"muV", L"uV", L"muV_OneChar"}, L"1e-6 * Volt"},
    {0x31004, L"Millivolt", {L"mV", L"mV_OneChar"}, L"0.001 * Volt"},
};

// 50 "ElectricPotential"
constexpr UnitRow kElectricPotential[] = {
    {0x32001, L"Volt_ElectricPotential", {}, L"1 * Volt"},
    {0x32002, L"Abvolt", {L"abV"}, L"1e-8 * Volt_ElectricPotential"},
    {0x32003, L"Statvolt", {L"statV"}, L"299.792458 * Volt_ElectricPotential"},
};

// 51 "LuminousIntensity"
constexpr UnitRow kLuminousIntensity[] = {
    {0x33001, L"Candela", {L"cd", L"cd_OneChar"}, L"base"},
    {0x33002, L"LumenPerSteradian", {L"lmPersr"}, L"1 * Candela"},
    {0x33003, L"Candlepower", {}, L"1 * Candela"},
};

// 52 "Illuminance"
constexpr UnitRow kIlluminance[] = {
    {0x34001, L"Lux_I", {L"lx_I"}, L"Lumen / SquareMeter"},
    {0x34002, L"Footcandle", {L"fc", L"ftc", L"lmPerft2", L"lmPersqft"}, L"10.7639104 * Lux_I"},
};

// 53 "LuminousEnergy"
constexpr UnitRow kLuminousEnergy[] = {
    {0x35001, L"LumenSecond", {L"lms"}, L"Lumen * Second"},
    {0x35002, L"Talbots", {}, L"1 * LumenSecond"},
};

// 54 "LuminousFlux"
constexpr UnitRow kLuminousFlux[] = {
    {0x36001, L"LuminousPower", {}, L"1 * Lumen"},
    {0x36002, L"Lumen", {L"lm", L"lm_OneChar"}, L"Candela * Steradian"},
};

// 55 "Luminance"
constexpr UnitRow kLuminance[] = {
    {0x37001, L"CandelasPerSquareMeter", {L"cdPerm2", L"cdPersqm", L"Nit"}, L"Candela / SquareMeter", L"Nit"},
    {0x37002, L"Footlambert", {L"fl", L"ftl"}, L"0.3183098861837907 * Candela / SquareFoot"},
    {0x37003, L"CandelaPerSquareFoot", {L"cdPersqft", L"cdPerft2"}, L"Candela / SquareFoot"},
};

// 56 "LuminousEmittance"
constexpr UnitRow kLuminousEmittance[] = {
    {0x38001, L"Lux_LE", {L"lx_LE"}, L"Lumen / SquareMeter"},
};

// 57 "LuminousEfficacy"
constexpr UnitRow kLuminousEfficacy[] = {
    {0x39001, L"LumenPerWatt", {L"lmPerW"}, L"Lumen / Watt"},
};

// 58 "Friction"
constexpr UnitRow kFriction[] = {
    {0x3a001, L"PascalPerMeter", {L"PaPerm"}, L"Pascal / Meter"},
    {0x3a002, L"InchOfWaterPer100Foot", {L"inH2OPer100ft"}, L"8.164042 * PascalPerMeter"},
    {0x3a003, L"FootOfWaterPer100Foot", {L"ftH2OPer100ft"}, L"12 * InchOfWaterPer100Foot"},
    {0x3a004, L"InchOfMercuryPer100Foot", {L"inHgPer100ft"}, L"111.10193 * PascalPerMeter"},
    {0x3a005, L"MillimeterOfMercuryPer100Foot", {L"mmHgPer100ft"}, L"4.374093 * PascalPerMeter"},
};

// 59 "RotationalPointSpringCoefficient"
constexpr UnitRow kRotationalPointSpringCoefficient[] = {
    {0x3b001, L"NewtonMeterPerDegree", {L"NmPerdeg"}, L"Newton * Meter / Degree"},
    {0x3b002,
     L"KipFootPerDegree",
     {L"kipftPerdeg", L"kipfftPerdeg", L"klbfftPerdeg", L"klbftPerdeg"},
     L"Kip * Foot / Degree"},
    {0x3b003, L"KilonewtonMeterPerDegree", {L"kNmPerdeg"}, L"1000 * Newton * Meter / Degree"},
};

// 60 "RotationalLineSpringCoefficient"
constexpr UnitRow kRotationalLineSpringCoefficient[] = {
    {0x3c001, L"NewtonMeterPerDegreePerMeter", {L"NmPerdegPerm"}, L"Newton * Meter / Degree / Meter"},
    {0x3c002,
     L"KipFootPerDegreePerFoot",
     {L"kipftPerdegPerft", L"kipfftPerdegPerft", L"klbfftPerdegPerft", L"klbftPerdegPerft"},
     L"Kip * Foot / Degree / Foot"},
    {0x3c003, L"KilonewtonMeterPerDegreePerMeter", {L"kNmPerdegPerm"}, L"1000 * Newton * Meter / Degree / Meter"},
};

// 61 "HeatTransferCoefficient"
constexpr UnitRow kHeatTransferCoefficient[] = {
    {0x3d001, L"WattPerSquareMeterKelvin", {L"WPerm2K", L"WPersqmK"}, L"Watt / SquareMeter / DegreeKelvin"},
    {0x3d002,
     L"BritishThermalUnitPerHourSquareFootFahrenheit",
     {L"BTUPerhsqftDegreeF", L"BTUPerhft2DegreeF", L"BTUPerhrsqftDegreeF", L"BTUPerhrft2DegreeF", L"BtuPerhsqftDegreeF",
      L"BtuPerhft2DegreeF", L"BtuPerhrsqftDegreeF", L"BtuPerhrft2DegreeF"},
     L"BritishThermalUnit_INT / Hour / SquareFoot / DegreeFahrenheit"},
};

// 62 "AirflowDensity"
constexpr UnitRow kAirflowDensity[] = {
    {0x3e001, L"CubicMeterPerSecondSqureMeter", {L"m3Persm2", L"cumPerssqm"}, L"CubicMeter / Second / SquareMeter"},
    {0x3e002,
     L"CubicFootPerMinuteSquareFoot",
     {L"cuftPerminsqft", L"ft3Perminft2"},
     L"CubicFoot / Minute / SquareFoot"},
    {0x3e003, L"LiterPerSecondSquareMeter", {L"LPersm2", L"LPerssqm"}, L"Liter / Second / SquareMeter"},
};

// 63 "AirflowDividedByVolume"
constexpr UnitRow kAirflowDividedByVolume[] = {
    {0x3f001, L"CubicMeterPerSecondCubicMeter", {L"m3Persm3", L"cumPerscum"}, L"CubicMeter / Second / CubicMeter"},
    {0x3f002,
     L"CubicFootPerMinuteCubicFoot",
     {L"cuftPermincuft", L"ft3Perminft3", L"cfmPerft3", L"cfmPercf"},
     L"CubicFoot / Minute / CubicFoot"},
    {0x3f003, L"LiterPerSecondCubicMeter", {L"LPersm3", L"LPercum"}, L"Liter / Second / CubicMeter"},
};

// 64 "AirflowDividedByPower"
constexpr UnitRow kAirflowDividedByPower[] = {
    {0x40001, L"CubicMeterPerSecondWatt", {L"m3PersW", L"cumPersW"}, L"CubicMeter / Second / Watt"},
    {0x40002, L"CubicFootPerMinuteTonOfRefrigeration", {L"cfmPerton"}, L"CubicFoot / Minute / TonOfRefrigeration"},
    {0x40003, L"LiterPerSecondKilowatt", {L"LPerskW"}, L"Liter / Second / (1000 * Watt)"},
};

// 65 "AreaDividedByPower"
constexpr UnitRow kAreaDividedByPower[] = {
    {0x41001, L"SquareMeterPerWatt", {L"m2PerW", L"sqmPerW"}, L"SquareMeter / Watt"},
    {0x41002, L"SquareFootPerTonOfRefrigeration", {L"sfPerton"}, L"SquareFoot / TonOfRefrigeration"},
    {0x41003, L"SquareMeterPerKilowatt", {L"m2PerkW", L"sqmPerkW"}, L"SquareMeter / Kilowatt"},
    {0x41004,
     L"SquareFootPerThousandBritishThermalUnitsPerHour",
     {L"sqftPerkBTUPerh", L"ft2PerkBTUPerh", L"sqftPerkBTUPerhr", L"ft2PerkBTUPerhr", L"sqftPerkBtuPerh",
      L"ft2PerkBtuPerh", L"sqftPerkBtuPerhr", L"ft2PerkBtuPerhr"},
     L"SquareFoot / (1000 * BritishThermalUnit_INT / Hour)"},
};

// 66 "MomentScale"
constexpr UnitRow kMomentScale[] = {
    {0x42001, L"SquareSecondPerMeterKilogram", {L"s2Permkg", L"sqsPermkg"}, L"Second * Second / Meter / Kilogram"},
    {0x42002, L"InvKilonewton", {L"invkN"}, L"1 / KiloNewton"},
    {0x42003, L"InvKip", {}, L"1 / Kip"},
};

// 67 "CoefficientOfThermalExpansion"
constexpr UnitRow kCoefficientOfThermalExpansion[] = {
    {0x43001, L"InvFahrenheit", {L"InvDegreeF"}, L"1 / DegreeFahrenheit"},
    {0x43002, L"InvCelsius", {L"InvDegreeC"}, L"1 / DegreeCelsius"},
    {0x43003, L"MicrometerPerMeterCelsius", {L"umPerMC"}, L"MicroMeter / Meter / DegreeCelsius"},
    {0x43004, L"MicroinchPerInchFahrenheit", {L"uinPerInF"}, L"MicroInch / Inch / DegreeFahrenheit"},
};

// 68 "MagneticFieldIntensity"
constexpr UnitRow kMagneticFieldIntensity[] = {
    {0x44001, L"Oersted", {}, L"79.5774715 * Ampere / Meter"},
    {0x44002, L"AmperePerMeter", {L"APerm"}, L"1 * Ampere / Meter"},
};

// 69 "ThermalConductivity"
constexpr UnitRow kThermalConductivity[] = {
    {0x45001, L"WattPerMeterKelvin", {L"WPerMDegreeK"}, L"1 * Watt / Meter / DegreeKelvin"},
    {0x45002, L"WattPerMeterCelsius", {L"WPerMDegreeC"}, L"1 * Watt / Meter / DegreeCelsius"},
    {0x45003, L"NewtonPerSecondCelsius", {L"NPerSecondDegreeC"}, L"1 * Newton / Second / DegreeCelsius"},
    {0x45004, L"DynePerSecondCelsius", {L"DynePerSecondDegreeC"}, L"1 * Dyne / Second / DegreeCelsius"},
    {0x45005,
     L"BTUInchPerSquareFootHourFahrenheit",
     {L"btuInchPerFt2hrDegreeF"},
     L"1 * BritishThermalUnit_INT * Inch / SquareFoot / Hour / DegreeFahrenheit"},
    {0x45006,
     L"BTUPerInchSecondFahrenheit",
     {L"btuPerInchSecondDegreeF"},
     L"1 * BritishThermalUnit_INT / Inch / Second / DegreeFahrenheit"},
    {0x45007,
     L"BTUPerFootSecondFahrenheit",
     {L"btuPerFtSecondDegreeF"},
     L"1 * BritishThermalUnit_INT / Foot / Second / DegreeFahrenheit"},
    {0x45008,
     L"BTUPerFootHourFahrenheit",
     {L"btuPerFtHourDegreeF"},
     L"1 * BritishThermalUnit_INT / Foot / Hour / DegreeFahrenheit"},
};

// 70 "SpecificHeat"
constexpr UnitRow kSpecificHeat[] = {
    {0x46001, L"JoulePerGramCelsius", {L"JPerGDegreeC"}, L"1 * Joule / Gram / DegreeCelsius"},
    {0x46002, L"JoulePerKilogramCelsius", {L"JPerKgDegreeC"}, L"1 * Joule / Kilogram / DegreeCelsius"},
    {0x46003,
     L"SquareMillimeterPerSquareSecondCelsius",
     {L"MM2PerSec2DegreeC"},
     L"1 * SquareMillimeter / Second / Second / DegreeCelsius"},
    {0x46004, L"ErgPerGramCelsius", {L"ErgPerGDegreeC"}, L"1 * Erg / Gram / DegreeCelsius"},
    {0x46005,
     L"SquareMicrometerPerSquareSecondCelsius",
     {L"Micrometer2PerS2DegreeC"},
     L"1 * MicroMeter * MicroMeter / Second / Second / DegreeCelsius"},
    {0x46006,
     L"BTUPerPoundFahrenheit",
     {L"BTUPerlbDegreeF"},
     L"1 * BritishThermalUnit_INT / Pound_Avoirdupois / DegreeFahrenheit"},
};

// 71 "Permeability"
constexpr UnitRow kPermeability[] = {
    {0x47001,
     L"NanogramPerPascalSecondSquareMeter",
     {L"NanogramPerPaSM2"},
     L"1 * NanoGram / Pascal / Second / SquareMeter"},
    {0x47002,
     L"GrainPerSqaureFootHourInchesMercury",
     {L"GrainPerFt2HrInHg"},
     L"1 * Grain / InchOfMercury / Hour / SquareFoot"},
};

// 72 "ElectricalResistivity"
constexpr UnitRow kElectricalResistivity[] = {
    {0x48001, L"OhmMeter", {L"OhmM"}, L"1 * Meter * Ohm"},
};

// 73 "SpecificHeatOfVaporization"
constexpr UnitRow kSpecificHeatOfVaporization[] = {
    {0x49001, L"JoulePerGram", {L"JPerG"}, L"1 * Joule / Gram"},
    {0x49002, L"JoulePerKilogram", {L"JPerKg"}, L"1 * Joule / Kilogram"},
    {0x49003, L"BTUPerPound", {L"BTUPerLb"}, L"1 * BritishThermalUnit_INT / Pound_Avoirdupois"},
};

// Continues the numbering used by the mechanics groups: 41 is 0x29, hence 0x29000, and the last
// group, 73, is 0x49000. A base quantity has a single 1, as Time does in the third place. Bits,
// degrees and steradians add no exponent, so ComputerStorage is all zeros and LuminousFlux
// (Candela * Steradian) equals LuminousIntensity. Derived rows follow by adding and subtracting:
// CubicMeter / Second / Watt is {3, 0, -1} minus {2, 1, -3}, which gives {1, -1, 2} for
// AirflowDividedByPower. Each unit array has to be declared above this table, which names it.
constexpr GroupRow kGroups[] = {
    {0x29000, L"ComputerStorage", {0, 0, 0, 0, 0, 0, 0}, kComputerStorage},
    {0x2a000, L"Temperature", {0, 0, 0, 0, 1, 0, 0}, kTemperature},
    {0x2b000, L"TemperatureRate", {0, 0, -1, 0, 1, 0, 0}, kTemperatureRate},
    {0x2c000, L"Time", {0, 0, 1, 0, 0, 0, 0}, kTime},
    {0x2d000, L"Torque", {2, 1, -2, 0, 0, 0, 0}, kTorque},
    {0x2e000, L"DynamicViscosity", {-1, 1, -1, 0, 0, 0, 0}, kDynamicViscosity},
    {0x2f000, L"KinematicViscosity", {2, 0, -1, 0, 0, 0, 0}, kKinematicViscosity},
    {0x30000, L"Acceleration", {1, 0, -2, 0, 0, 0, 0}, kAcceleration},
    {0x31000, L"Voltage", {2, 1, -3, -1, 0, 0, 0}, kVoltage},
    {0x32000, L"ElectricPotential", {2, 1, -3, -1, 0, 0, 0}, kElectricPotential},
    {0x33000, L"LuminousIntensity", {0, 0, 0, 0, 0, 0, 1}, kLuminousIntensity},
    {0x34000, L"Illuminance", {-2, 0, 0, 0, 0, 0, 1}, kIlluminance},
    {0x35000, L"LuminousEnergy", {0, 0, 1, 0, 0, 0, 1}, kLuminousEnergy},
    {0x36000, L"LuminousFlux", {0, 0, 0, 0, 0, 0, 1}, kLuminousFlux},
    {0x37000, L"Luminance", {-2, 0, 0, 0, 0, 0, 1}, kLuminance},
    {0x38000, L"LuminousEmittance", {-2, 0, 0, 0, 0, 0, 1}, kLuminousEmittance},
    {0x39000, L"LuminousEfficacy", {-2, -1, 3, 0, 0, 0, 1}, kLuminousEfficacy},
    {0x3a000, L"Friction", {-2, 1, -2, 0, 0, 0, 0}, kFriction},
    {0x3b000, L"RotationalPointSpringCoefficient", {2, 1, -2, 0, 0, 0, 0}, kRotationalPointSpringCoefficient},
    {0x3c000, L"RotationalLineSpringCoefficient", {1, 1, -2, 0, 0, 0, 0}, kRotationalLineSpringCoefficient},
    {0x3d000, L"HeatTransferCoefficient", {0, 1, -3, 0, -1, 0, 0}, kHeatTransferCoefficient},
    {0x3e000, L"AirflowDensity", {1, 0, -1, 0, 0, 0, 0}, kAirflowDensity},
    {0x3f000, L"AirflowDividedByVolume", {0, 0, -1, 0, 0, 0, 0}, kAirflowDividedByVolume},
    {0x40000, L"AirflowDividedByPower", {1, -1, 2, 0, 0, 0, 0}, kAirflowDividedByPower},
    {0x41000, L"AreaDividedByPower", {0, -1, 3, 0, 0, 0, 0}, kAreaDividedByPower},
    {0x42000, L"MomentScale", {-1, -1, 2, 0, 0, 0, 0}, kMomentScale},
    {0x43000, L"CoefficientOfThermalExpansion", {0, 0, 0, 0, -1, 0, 0}, kCoefficientOfThermalExpansion},
    {0x44000, L"MagneticFieldIntensity", {-1, 0, 0, 1, 0, 0, 0}, kMagneticFieldIntensity},
    {0x45000, L"ThermalConductivity", {1, 1, -3, 0, -1, 0, 0}, kThermalConductivity},
    {0x46000, L"SpecificHeat", {2, 0, -2, 0, -1, 0, 0}, kSpecificHeat},
    {0x47000, L"Permeability", {-1, 0, 1, 0, 0, 0, 0}, kPermeability},
    {0x48000, L"ElectricalResistivity", {3, 1, -3, -2, 0, 0, 0}, kElectricalResistivity},
    {0x49000, L"SpecificHeatOfVaporization", {2, 0, -2, 0, 0, 0, 0}, kSpecificHeatOfVaporization},
};

}  // namespace

// Counterpart of mechanicsGroups() for ids 0x29000 to 0x49000. Equal exponents are common here and
// don't mean the same quantity: Voltage matches ElectricPotential, Torque matches
// RotationalPointSpringCoefficient because Degree has no dimension, and Illuminance, Luminance and
// LuminousEmittance are all {-2, 0, 0, 0, 0, 0, 1}. Some matches cross over to the other set, such
// as AirflowDensity with Velocity. Definitions cross over too: Torque rows use Newton and Kip, and
// Friction uses Pascal. Renaming a unit's first name therefore means searching the definition
// strings of both sets, since the compiler sees them only as text.
std::span<GroupRow const> otherGroups() {
    // This is the kGroups of this source file; the array of the same name behind mechanicsGroups()
    // is a separate object, which the unnamed namespaces keep from clashing at link time. The view
    // covers all 33 rows in table order, is read-only through its const element type, and owns
    // nothing, so callers may keep it or copy it cheaply without freeing anything.
    return kGroups;
}

}  // namespace quellmar::platform::core::units::catalogue
