// Mass, amount of substance, angles, electric charge and capacitance, bit rates, density, energy
// and flow rates.
// One row per unit: id, first name, symbols from 2 on, definition (see units/catalogue.h).
#include "units/catalogue.h"

namespace quellmar::platform::core::units::catalogue {
namespace {

// 5 "Mass"
constexpr UnitRow kMass[] = {
    {0x5001, L"Kilogram", {L"kg", L"kg_OneChar"}, L"base"},
    {0x5002, L"Gram", {L"g"}, L"0.001 * Kilogram"},
    {0x5003, L"YottaGram", {L"Yg"}, L"prefixed Gram"},
    {0x5004, L"ZettaGram", {L"Zg"}, L"prefixed Gram"},
    {0x5005, L"ExaGram", {L"Eg"}, L"prefixed Gram"},
    {0x5006, L"PetaGram", {L"Pg"}, L"prefixed Gram"},
    {0x5007, L"TeraGram", {L"Tg"}, L"prefixed Gram"},
    {0x5008, L"GigaGram", {L"Gg"}, L"prefixed Gram"},
    {0x5009, L"MegaGram", {L"Mg"}, L"prefixed Gram"},
    {0x500a, L"HectoGram", {L"hg"}, L"prefixed Gram"},
    {0x500b, L"DecaGram", {L"dag"}, L"prefixed Gram"},
    {0x500c, L"DeciGram", {L"dg"}, L"prefixed Gram"},
    {0x500d, L"CentiGram", {L"cg"}, L"prefixed Gram"},
    {0x500e, L"MilliGram", {L"mg", L"mg_OneChar"}, L"prefixed Gram"},
    {0x500f, L"MicroGram", {L"mug", L"ug", L"mug_OneChar"}, L"prefixed Gram"},
    {0x5010, L"NanoGram", {L"ng"}, L"prefixed Gram"},
    {0x5011, L"PicoGram", {L"pg"}, L"prefixed Gram"},
    {0x5012, L"FemtoGram", {L"fg"}, L"prefixed Gram"},
    {0x5013, L"AttoGram", {L"ag"}, L"prefixed Gram"},
    {0x5014, L"ZeptoGram", {L"zg"}, L"prefixed Gram"},
    {0x5015, L"YoctoGram", {L"yg"}, L"prefixed Gram"},
    {0x5016, L"Pound", {L"lb"}, L"453.59237 * Gram"},
    {0x5017, L"Pound_Avoirdupois", {L"lbav", L"PoundSign"}, L"7000 * Grain"},
    {0x5018, L"Pound_Troy", {L"lbt"}, L"5760 * Grain"},
    {0x5019, L"Ounce_Avoirdupois", {L"ozav"}, L"Pound_Avoirdupois / 16"},
    {0x501a, L"Ounce_Troy", {L"ozt"}, L"Pound_Troy / 12"},
    {0x501b, L"Stone", {L"st"}, L"14 * Pound_Avoirdupois"},
    {0x501c, L"ShortTon", {L"shtn"}, L"2000 * Pound_Avoirdupois"},
    {0x501d, L"LongTon", {L"longtn"}, L"2240 * Pound_Avoirdupois"},
    {0x501e, L"Carat", {L"kt"}, L"3 * Grain"},
    {0x501f, L"Carat_Metric", {L"ct"}, L"0.2 * Gram"},
    {0x5020, L"Dram_Avoidupois", {L"drav"}, L"27 * Grain"},
    {0x5021, L"Dram_Troy", {L"drt"}, L"60 * Grain"},
    {0x5022, L"Pennyweight", {L"pwt", L"dwt"}, L"Ounce_Troy / 20"},
    {0x5023, L"Tael", {}, L"50 * Gram"},
    {0x5024, L"Tola", {}, L"0.375 * Ounce_Troy"},
    {0x5025, L"Hundredweight_Long", {L"longcwt", L"cwt"}, L"112 * Pound_Avoirdupois"},
    {0x5026, L"Hundredweight_Short", {L"shcwt"}, L"100 * Pound_Avoirdupois"},
    {0x5027, L"Grain", {L"gr"}, L"0.06479891 * Gram"},
    {0x5028, L"PearlGrain", {}, L"0.05 * Gram"},
    {0x5029, L"Dalton", {L"Da"}, L"1.6609021e-27 * Kilogram"},
    {0x502a, L"Kilodalton", {L"kDa"}, L"1000 * Dalton"},
    {0x502b, L"Slug", {}, L"14.5939 * Kilogram"},
    // MetricTon declares two symbols that have no names, not even its own name.
    {0x502c, L"MetricTon", {}, L"1000 * Kilogram", nullptr, 2},
};

// 6 "LinearWeight"
constexpr UnitRow kLinearWeight[] = {
    {0x6001, L"KilogramPerMeter", {L"kgPerm"}, L"Kilogram / Meter"},
    {0x6002, L"PoundPerFoot", {L"lbavPerft"}, L"1.488163943569554 * KilogramPerMeter"},
};

// 7 "AmountOfSubstance"
constexpr UnitRow kAmountOfSubstance[] = {
    {0x7001, L"Mole", {L"mol", L"mol_OneChar"}, L"base"},
    {0x7002, L"YottaMole", {L"Ymol"}, L"prefixed Mole"},
    {0x7003, L"ZettaMole", {L"Zmol"}, L"prefixed Mole"},
    {0x7004, L"ExaMole", {L"Emol"}, L"prefixed Mole"},
    {0x7005, L"PetaMole", {L"Pmol"}, L"prefixed Mole"},
    {0x7006, L"TeraMole", {L"Tmol"}, L"prefixed Mole"},
    {0x7007, L"GigaMole", {L"Gmol"}, L"prefixed Mole"},
    {0x7008, L"MegaMole", {L"Mmol"}, L"prefixed Mole"},
    {0x7009, L"KiloMole", {L"kmol"}, L"prefixed Mole"},
    {0x700a, L"HectoMole", {L"hmol"}, L"prefixed Mole"},
    {0x700b, L"DecaMole", {L"damol"}, L"prefixed Mole"},
    {0x700c, L"DeciMole", {L"dmol"}, L"prefixed Mole"},
    {0x700d, L"CentiMole", {L"cmol"}, L"prefixed Mole"},
    {0x700e, L"MilliMole", {L"mmol"}, L"prefixed Mole"},
    {0x700f, L"MicroMole", {L"mumol", L"umol"}, L"prefixed Mole"},
    {0x7010, L"NanoMole", {L"nmol"}, L"prefixed Mole"},
    {0x7011, L"PicoMole", {L"pmol"}, L"prefixed Mole"},
    {0x7012, L"FemtoMole", {L"fmol"}, L"prefixed Mole"},
    {0x7013, L"AttoMole", {L"amol"}, L"prefixed Mole"},
    {0x7014, L"ZeptoMole", {L"zmol"}, L"prefixed Mole"},
    {0x7015, L"YoctoMole", {L"ymol"}, L"prefixed Mole"},
};

// 8 "Angle"
constexpr UnitRow kAngle[] = {
    {0x8001, L"Radian", {L"rad", L"rad_OneChar", L"rad_OneLetter"}, L"base"},
    {0x8002,
     L"Degree",
     {L"degree", L"deg", L"Degree_DegreeDegreeMinutePrimeSecondDoublePrime",
      L"Degree_DegreeDegreeMinutePrimeSecondDoublePrime_Surveyor", L"Degree_DegreedMinutePrimeSecondDoublePrime"},
     L"0.017453292519943295 * Radian"},
    {0x8003, L"Milliradian", {L"mrad"}, L"0.001 * Radian"},
    {0x8004, L"Grad", {L"grad", L"grad_OneLetter"}, L"0.015707963267948967 * Radian"},
    // The angular mils divide the full turn into 6400, 6300 and 6000 parts.
    {0x8005, L"AngularMil_Nato", {}, L"0.0009817477042468104 * Radian"},
    {0x8006, L"AngularMil_Sweden", {}, L"0.0009973310011396168 * Radian"},
    {0x8007, L"AngularMil_Ussr", {}, L"0.0010471975511965976 * Radian"},
    {0x8008, L"AngleMinute", {L"arcmin", L"amin", L"MOA", L"AngleMinute_Prime"}, L"Degree / 60", L"Arcminute"},
    {0x8009, L"AngleSecond", {L"arcsec", L"AngleSecond_DoublePrime"}, L"Degree / 3600", L"Arcsecond"},
    {0x800a, L"Milliarcsecond", {L"marcsec", L"mas"}, L"AngleSecond / 1000"},
};

// 9 "SolidAngle"
constexpr UnitRow kSolidAngle[] = {
    {0x9001, L"Steradian", {L"sr", L"sr_OneChar"}, L"base"},
};

// 10 "AreaDensity"
constexpr UnitRow kAreaDensity[] = {
    {0xa001, L"GramPerSquareMeter", {L"gPersqm", L"gPerm2"}, L"Gram / SquareMeter"},
    {0xa002, L"GramPerSquareInch", {L"gPersqin", L"gPerin2"}, L"Gram / SquareInch"},
};

// 11 "Concentration"
constexpr UnitRow kConcentration[] = {
    {0xb001, L"NanogramPerLiter", {L"ngPerL"}, L"1e-9 * Gram / Liter"},
    {0xb002, L"NanogramPerDeciliter", {L"ngPerdL"}, L"1e-8 * Gram / Liter"},
    {0xb003, L"NanogramPerMilliliter", {L"ngPermL"}, L"1e-6 * Gram / Liter"},
    {0xb004, L"NanogramPerMicroliter", {L"ngPermuL", L"ngPeruL"}, L"0.001 * Gram / Liter"},
};

// 12 "PartsPer"
constexpr UnitRow kPartsPer[] = {
    {0xc001, L"PartPerMillion", {L"ppm", L"PPM_OneChar"}, L"base"},
    {0xc002, L"PartPerBillion", {L"ppb"}, L"0.001 * PartPerMillion"},
};

// 13 "ElectricCurrent"
constexpr UnitRow kElectricCurrent[] = {
    {0xd001, L"Ampere", {L"A"}, L"base"},
    {0xd002, L"YottaAmpere", {L"YA"}, L"prefixed Ampere"},
    {0xd003, L"ZettaAmpere", {L"ZA"}, L"prefixed Ampere"},
    {0xd004, L"ExaAmpere", {L"EA"}, L"prefixed Ampere"},
    {0xd005, L"PetaAmpere", {L"PA"}, L"prefixed Ampere"},
    {0xd006, L"TeraAmpere", {L"TA"}, L"prefixed Ampere"},
    {0xd007, L"GigaAmpere", {L"GA"}, L"prefixed Ampere"},
    {0xd008, L"MegaAmpere", {L"MA"}, L"prefixed Ampere"},
    {0xd009, L"KiloAmpere", {L"kA", L"kA_OneChar"}, L"prefixed Ampere"},
    {0xd00a, L"HectoAmpere", {L"hA"}, L"prefixed Ampere"},
    {0xd00b, L"DecaAmpere", {L"daA"}, L"prefixed Ampere"},
    {0xd00c, L"DeciAmpere", {L"dA"}, L"prefixed Ampere"},
    {0xd00d, L"CentiAmpere", {L"cA"}, L"prefixed Ampere"},
    {0xd00e, L"MilliAmpere", {L"mA", L"mA_OneChar"}, L"prefixed Ampere"},
    {0xd00f, L"MicroAmpere", {L"muA", L"uA", L"muA_OneChar"}, L"prefixed Ampere"},
    {0xd010, L"NanoAmpere", {L"nA", L"nA_OneChar"}, L"prefixed Ampere"},
    {0xd011, L"PicoAmpere", {L"pA", L"pA_OneChar"}, L"prefixed Ampere"},
    {0xd012, L"FemtoAmpere", {L"fA"}, L"prefixed Ampere"},
    {0xd013, L"AttoAmpere", {L"aA"}, L"prefixed Ampere"},
    {0xd014, L"ZeptoAmpere", {L"zA"}, L"prefixed Ampere"},
    {0xd015, L"YoctoAmpere", {L"yA"}, L"prefixed Ampere"},
};

// 14 "ElectricCharge"
constexpr UnitRow kElectricCharge[] = {
    {0xe001, L"Coulomb", {L"C"}, L"Ampere * Second"},
    {0xe002, L"AmpereHour", {L"Ahr"}, L"Ampere * Hour"},
    {0xe003, L"MilliampereHour", {L"mAhr"}, L"0.001 * AmpereHour"},
    {0xe004, L"Faraday", {L"Far"}, L"96485.3383 * Coulomb"},
};

// 15 "Capacitance"
constexpr UnitRow kCapacitance[] = {
    {0xf001, L"Farad", {L"F"}, L"Coulomb / Volt"},
    {0xf002, L"YottaFarad", {L"YF"}, L"prefixed Farad"},
    {0xf003, L"ZettaFarad", {L"ZF"}, L"prefixed Farad"},
    {0xf004, L"ExaFarad", {L"EF"}, L"prefixed Farad"},
    {0xf005, L"PetaFarad", {L"PF"}, L"prefixed Farad"},
    {0xf006, L"TeraFarad", {L"TF"}, L"prefixed Farad"},
    {0xf007, L"GigaFarad", {L"GF"}, L"prefixed Farad"},
    {0xf008, L"MegaFarad", {L"MF"}, L"prefixed Farad"},
    {0xf009, L"KiloFarad", {L"kF"}, L"prefixed Farad"},
    {0xf00a, L"HectoFarad", {L"hF"}, L"prefixed Farad"},
    {0xf00b, L"DecaFarad", {L"daF"}, L"prefixed Farad"},
    {0xf00c, L"DeciFarad", {L"dF"}, L"prefixed Farad"},
    {0xf00d, L"CentiFarad", {L"cF"}, L"prefixed Farad"},
    {0xf00e, L"MilliFarad", {L"mF"}, L"prefixed Farad"},
    {0xf00f, L"MicroFarad", {L"muF", L"uF", L"muF_OneChar"}, L"prefixed Farad"},
    {0xf010, L"NanoFarad", {L"nF", L"nF_OneChar"}, L"prefixed Farad"},
    {0xf011, L"PicoFarad", {L"pF", L"pF_OneChar"}, L"prefixed Farad"},
    {0xf012, L"FemtoFarad", {L"fF"}, L"prefixed Farad"},
    {0xf013, L"AttoFarad", {L"aF"}, L"prefixed Farad"},
    {0xf014, L"ZeptoFarad", {L"zF"}, L"prefixed Farad"},
    {0xf015, L"YoctoFarad", {L"yF"}, L"prefixed Farad"},
    {0xf016, L"KilopicoFarad", {L"kpF"}, L"1e-9 * Farad"},
};

// 16 "BitRate"
constexpr UnitRow kBitRate[] = {
    {0x10001, L"Baud", {L"Bd"}, L"base"},
    {0x10002, L"BitPerSecond", {L"bps", L"bPers"}, L"1.25 * Baud"},
    {0x10003, L"BytePerSecond", {L"Bps", L"BPers"}, L"10 * Baud"},
    {0x10004, L"Kilobaud", {L"kbaud", L"kBd"}, L"1000 * Baud"},
    {0x10005, L"KilobitsPerSecond", {L"kbps", L"kbPers"}, L"1250 * Baud"},
    {0x10006, L"KilobytesPerSecond", {L"kBps", L"kBPers"}, L"10240 * Baud"},
    {0x10007, L"Megabaud", {L"Mbaud", L"MBd"}, L"1000000 * Baud"},
    {0x10008, L"MegabitPerSec", {L"Mbps", L"MbPers"}, L"1250000 * Baud"},
    {0x10009, L"MegabytePerSecond", {L"MBps", L"MBPers"}, L"10485760 * Baud"},
};

// 17 "Density"
constexpr UnitRow kDensity[] = {
    {0x11001, L"KilogramPerCubicMeter", {L"kmPerm3", L"kmPercum"}, L"Kilogram / CubicMeter"},
    {0x11002, L"KilogramPerLiter", {L"kgPerL"}, L"Kilogram / Liter"},
    {0x11003, L"GramPerLiter", {L"gPerL"}, L"0.001 * KilogramPerLiter"},
    {0x11004, L"MicrogramPerMilliliter", {L"mugPermL", L"ugPermL"}, L"1e-6 * Gram / (0.001 * Liter)"},
    {0x11005, L"MilligramPerMilliliter", {L"mgPermL"}, L"0.001 * Gram / (0.001 * Liter)"},
    {0x11006, L"PoundPerGallon", {}, L"Pound_Avoirdupois / Gallon_US_fluid"},
    {0x11007, L"OuncePerGallon", {}, L"Ounce_Avoirdupois / Gallon_US_fluid"},
    {0x11008, L"PoundPerCubicFoot", {}, L"Pound_Avoirdupois / CubicFoot"},
    {0x11009, L"PoundPerCubicInch", {}, L"Pound_Avoirdupois / CubicInch"},
    {0x1100a, L"GramPerCubicCentimeter", {L"gPerCM3"}, L"Gram / CubicCentimeter"},
    {0x1100b,
     L"NewtonSquareSecondPerQuarticMillimeter",
     {L"NS2PerMM4"},
     L"Newton * Second * Second / SquareMillimeter / SquareMillimeter"},
};

// 18 "UnitWeight"
constexpr UnitRow kUnitWeight[] = {
    {0x12001, L"NewtonPerCubicMeter", {L"NPerm3", L"NPercum"}, L"Newton / CubicMeter"},
    {0x12002, L"KilonewtonPerCubicMeter", {L"kNPerm3", L"kNPercum"}, L"1000 * Newton / CubicMeter"},
    {0x12003, L"PoundForcePerCubicFoot", {}, L"PoundForce / CubicFoot"},
    {0x12004, L"KipPerCubicInch", {}, L"Kip / CubicInch"},
    {0x12005, L"KipPerCubicFoot", {}, L"Kip / CubicFoot"},
};

// 19 "Energy"
constexpr UnitRow kEnergy[] = {
    {0x13001, L"Joule", {L"J"}, L"Newton * Meter"},
    {0x13002, L"Calorie", {L"cal", L"cal_OneChar"}, L"4.1868 * Joule"},
    {0x13003, L"Kilocalorie", {L"kcal", L"kcal_OneChar"}, L"1000 * Calorie"},
    {0x13004, L"BritishThermalUnit_Thermochemical", {L"BTUth"}, L"1054.350264488889 * Joule"},
    {0x13005, L"BritishThermalUnit_ISO", {L"BTUISO"}, L"1054.5 * Joule"},
    {0x13006, L"BritishThermalUnit_63F", {L"BTU63F"}, L"1054.6 * Joule"},
    {0x13007, L"BritishThermalUnit_60F", {L"BTU60F"}, L"1054.68 * Joule"},
    {0x13008, L"BritishThermalUnit_59F", {L"BTU59F"}, L"1054.804 * Joule"},
    {0x13009, L"BritishThermalUnit_INT", {L"BTUIT"}, L"1055.05585262 * Joule"},
    {0x1300a, L"BritishThermalUnit_Mean", {L"BTUmean"}, L"1055.8700000000001 * Joule"},
    {0x1300b, L"BritishThermalUnit_39F", {L"BTU39F"}, L"1059.6699999999998 * Joule"},
    {0x1300c, L"KiloElectronVolt", {L"keV"}, L"1000 * Electronvolt"},
    {0x1300d, L"MegaElectronVolt", {L"MeV"}, L"1000000 * Electronvolt"},
    {0x1300e, L"Electronvolt", {L"eV"}, L"1.602176487e-19 * Coulomb * Volt"},
    {0x1300f, L"Erg", {L"erg"}, L"1e-7 * Joule"},
    {0x13010, L"KilowattHour", {L"kWh", L"kWhr", L"BOTU"}, L"3600000 * Joule"},
    {0x13011, L"KilowattMinute", {L"kWmin"}, L"60000 * Joule"},
    {0x13012, L"KilowattSecond", {L"kWs"}, L"1000 * Joule"},
    {0x13013, L"Therm_US", {L"thm"}, L"100000 * BritishThermalUnit_59F"},
    {0x13014, L"NewtonMeter", {L"Nm"}, L"Newton * Meter"},
    {0x13015, L"DecanewtonMeter", {L"daNm"}, L"10 * NewtonMeter"},
    {0x13016, L"KilonewtonMeter", {L"kNm"}, L"1000 * NewtonMeter"},
    {0x13017, L"MeganewtonMeter", {L"MNm"}, L"1000000 * NewtonMeter"},
    {0x13018, L"KilogramForceMeter", {}, L"KilogramForce * Meter"},
    {0x13019, L"KilogramForceFoot", {}, L"KilogramForce * Foot"},
    {0x1301a, L"TonForceFoot", {}, L"TonForce * Foot"},
    {0x1301b, L"TonForceMeter", {}, L"TonForce * Meter"},
    {0x1301c, L"FootKilopound", {}, L"Foot * Kilopound"},
    {0x1301d, L"FootPoundForce", {}, L"Foot * PoundForce"},
    {0x1301e, L"Calorie_20C", {L"cal20C"}, L"4.1819 * Joule"},
    {0x1301f, L"Calorie_Thermochemical", {L"calth"}, L"4.184 * Joule"},
    {0x13020, L"Calorie_15C", {L"cal15C"}, L"4.1855 * Joule"},
    {0x13021, L"Calorie_mean", {L"calmean"}, L"4.19002 * Joule"},
    {0x13022, L"Calorie_3p98C", {L"cal3Point98C"}, L"4.2045 * Joule"},
    {0x13023, L"Therm_EC", {}, L"100000 * BritishThermalUnit_INT"},
};

// 20 "VolumetricFlowRate"
constexpr UnitRow kVolumetricFlowRate[] = {
    {0x14001, L"CubicMeterPerSecond", {L"m3Pers", L"cumPers", L"cms", L"cumecs"}, L"CubicMeter / Second"},
    {0x14002, L"LiterPerSecond", {L"LPers", L"Lps"}, L"Liter / Second"},
    {0x14003, L"LiterPerMinute", {L"LPermin"}, L"Liter / Minute"},
    {0x14004, L"LiterPerHour", {L"LPerh", L"LPerhr"}, L"Liter / Hour"},
    {0x14005, L"GallonPerSecond", {L"galPers"}, L"Gallon_US_fluid / Second"},
    {0x14006, L"GallonPerMinute", {L"galPermin", L"gpm", L"usgpm"}, L"Gallon_US_fluid / Minute"},
    {0x14007, L"GallonPerHour", {L"galPerh", L"galPerhr", L"gph", L"usgph"}, L"Gallon_US_fluid / Hour"},
    {0x14008, L"GallonPerDay", {L"galPerd", L"gpd", L"usgpd", L"USgpd"}, L"Gallon_US_fluid / Day"},
    {0x14009, L"MilliliterPerMinute", {L"mLPermin"}, L"0.001 * Liter / Minute"},
    {0x1400a, L"CubicCentimeterPerMin", {L"cm3Permin", L"cucmPermin"}, L"CubicCentimeter / Minute"},
    {0x1400b, L"CubicFootPerHour", {L"cuftPerh", L"ft3Perh", L"cuftPerhr", L"ft3Perhr"}, L"CubicFoot / Hour"},
    {0x1400c, L"CubicFootPerMinute", {L"cuftPermin", L"ft3Permin", L"cfm", L"CFPM"}, L"CubicFoot / Minute"},
    {0x1400d, L"CubicFootPerSecond", {L"cuftPers", L"ft3Pers", L"cfs", L"cusec"}, L"CubicFoot / Second"},
    {0x1400e, L"CubicInchPerMinute", {L"cuinPermin", L"in3Permin"}, L"CubicInch / Minute"},
    {0x1400f, L"CubicMeterPerHour", {L"m3Perh", L"cumPerhr", L"m3Perhr", L"cumPerh", L"cmh"}, L"CubicMeter / Hour"},
    {0x14010, L"CubicMeterPerMinute", {L"m3Permin", L"cumPermin"}, L"CubicMeter / Minute"},
    {0x14011, L"CubicCentimeterPerSecond", {L"cm3Pers", L"cucmPers"}, L"CubicCentimeter / Second"},
    {0x14012,
     L"CubicCentimeterPerHour",
     {L"cm3Perh", L"cucmPerh", L"cm3Perhr", L"cucmPerhr"},
     L"CubicCentimeter / Hour"},
    {0x14013, L"UsGallonPerHour", {L"UsgalPerh", L"UsgalPerhr"}, L"GallonPerHour"},
    {0x14014, L"UsGallonPerSecond", {L"UsgalPers"}, L"GallonPerSecond"},
    {0x14015, L"ImpGallonPerDay", {L"ImpgalPerd"}, L"Gallon_Imp / Day"},
    {0x14016, L"ImpGallonPerHour", {L"ImpgalPerh", L"ImpgalPerhr"}, L"Gallon_Imp / Hour"},
    {0x14017, L"ImpGallonPerMinute", {L"ImpgalPermin"}, L"Gallon_Imp / Minute"},
    {0x14018, L"ImpGallonPerSecond", {L"ImpgalPers"}, L"Gallon_Imp / Second"},
    {0x14019, L"ImpMillionGallonPerDay", {L"ImpmgalPerd"}, L"1000000 * Gallon_Imp / Day"},
    {0x1401a, L"LiterPerDay", {L"LPerd"}, L"Liter / Day"},
    {0x1401b, L"MillionLiterPerDay", {L"mLPerd"}, L"1000000 * Liter / Day"},
    {0x1401c, L"UsGallonPerDay", {L"UsgalPerd"}, L"GallonPerDay"},
    {0x1401d, L"UsMillionGallonPerDay", {L"UsmgalPerd"}, L"1000000 * UsGallonPerDay"},
    {0x1401e, L"CubicFootPerDay", {L"cuftPerd", L"ft3Perd"}, L"CubicFoot / Day"},
    {0x1401f, L"CubicMeterPerDay", {L"m3Perd", L"cumPerd"}, L"CubicMeter / Day"},
    {0x14020, L"CubicYardPerMinute", {L"cuydPermin", L"yd3Permin"}, L"CubicYard / Minute"},
    {0x14021, L"AcreFootPerDay", {L"acftPerd"}, L"AcreFoot / Day"},
    {0x14022, L"AcreFootPerHour", {L"acftPerh", L"acftPerhr"}, L"AcreFoot / Hour"},
    {0x14023, L"AcreFootPerMinute", {L"acftPermin"}, L"AcreFoot / Minute"},
    {0x14024, L"AcreInchPerHour", {L"acinPerh", L"acinPerhr"}, L"AcreInch / Hour"},
    {0x14025, L"AcreInchPerMinute", {L"acinPermin"}, L"AcreInch / Minute"},
    {0x14026, L"CubicSurveyFootPerSecond", {}, L"CubicSurveyFoot / Second"},
};

// 21 "MassFlowRate"
constexpr UnitRow kMassFlowRate[] = {
    {0x15001, L"KilogramPerSecond", {L"kgPers"}, L"Kilogram / Second"},
    {0x15002, L"KilogramPerMinute", {L"kgPermin"}, L"Kilogram / Minute"},
    {0x15003, L"KilogramPerHour", {L"kgPerh", L"kgPerhr"}, L"Kilogram / Hour"},
    {0x15004, L"GramPerSecond", {L"gPers"}, L"Gram / Second"},
    {0x15005, L"GramPerMinute", {L"gPermin"}, L"Gram / Minute"},
    {0x15006, L"GramPerHour", {L"gPerh", L"gPerhr"}, L"Gram / Hour"},
    {0x15007, L"PoundPerSecond", {}, L"Pound_Avoirdupois / Second"},
    {0x15008, L"PoundPerMinute", {}, L"Pound_Avoirdupois / Minute"},
    {0x15009, L"PoundPerHour", {}, L"Pound_Avoirdupois / Hour"},
};

// 22 "FlowRatePerStroke"
constexpr UnitRow kFlowRatePerStroke[] = {
    {0x16001, L"PintPerStroke", {L"ptPerstroke"}, L"1 * Pint_US_fluid"},
    {0x16002, L"QuartPerStroke", {L"qtPerstroke"}, L"2 * PintPerStroke"},
};

constexpr GroupRow kGroups[] = {
    {0x5000, L"Mass", {0, 1, 0, 0, 0, 0, 0}, kMass},
    {0x6000, L"LinearWeight", {-1, 1, 0, 0, 0, 0, 0}, kLinearWeight},
    {0x7000, L"AmountOfSubstance", {0, 0, 0, 0, 0, 1, 0}, kAmountOfSubstance},
    {0x8000, L"Angle", {0, 0, 0, 0, 0, 0, 0}, kAngle},
    {0x9000, L"SolidAngle", {0, 0, 0, 0, 0, 0, 0}, kSolidAngle},
    {0xa000, L"AreaDensity", {-2, 1, 0, 0, 0, 0, 0}, kAreaDensity},
    {0xb000, L"Concentration", {-3, 1, 0, 0, 0, 0, 0}, kConcentration},
    {0xc000, L"PartsPer", {0, 0, 0, 0, 0, 0, 0}, kPartsPer},
    {0xd000, L"ElectricCurrent", {0, 0, 0, 1, 0, 0, 0}, kElectricCurrent},
    {0xe000, L"ElectricCharge", {0, 0, 1, 1, 0, 0, 0}, kElectricCharge},
    {0xf000, L"Capacitance", {-2, -1, 4, 2, 0, 0, 0}, kCapacitance},
    {0x10000, L"BitRate", {0, 0, -1, 0, 0, 0, 0}, kBitRate},
    {0x11000, L"Density", {-3, 1, 0, 0, 0, 0, 0}, kDensity},
    {0x12000, L"UnitWeight", {-2, 1, -2, 0, 0, 0, 0}, kUnitWeight},
    {0x13000, L"Energy", {2, 1, -2, 0, 0, 0, 0}, kEnergy},
    {0x14000, L"VolumetricFlowRate", {3, 0, -1, 0, 0, 0, 0}, kVolumetricFlowRate},
    {0x15000, L"MassFlowRate", {0, 1, -1, 0, 0, 0, 0}, kMassFlowRate},
    {0x16000, L"FlowRatePerStroke", {3, 0, 0, 0, 0, 0, 0}, kFlowRatePerStroke},
};

}  // namespace

std::span<GroupRow const> matterGroups() {
    return kGroups;
}

}  // namespace quellmar::platform::core::units::catalogue
