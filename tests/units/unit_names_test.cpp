// Names to ids and back, the buffer rule, the enumerations and the id tests.
#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

#include <stratolattice/units/units_config.h>
#include <stratolattice/units/units_utilities.h>

namespace units = quellmar::platform::core::units;
using units::ErrorCode;
using units::UnitsUtilities;

// The value 77 is a marker that no lookup here returns, so finding it afterwards proves that a
// failed call did not write its result.
TEST(UnitNames, ResolveExactlyAndLeaveTheResultAloneOnFailure) {
    struct Case {
        wchar_t const* name;
        ErrorCode rc;
        int unit;
    };
    // Matching is exact in letter case and in spaces. Two names may share one id, as both Quart
    // names give 0x400c. "m" names a symbol and "Length" a group, so the unit lookup refuses both.
    Case const cases[] = {
        {L"Meter", ErrorCode::Success, 0x2001},      {L"meter", ErrorCode::InvalidArgument, 77},
        {L" Meter", ErrorCode::InvalidArgument, 77}, {L"Meter ", ErrorCode::InvalidArgument, 77},
        {L"", ErrorCode::InvalidArgument, 77},       {nullptr, ErrorCode::InvalidArgument, 77},
        {L"Quart", ErrorCode::Success, 0x400c},      {L"Quart_US_fluid", ErrorCode::Success, 0x400c},
        {L"m", ErrorCode::InvalidArgument, 77},      {L"Length", ErrorCode::InvalidArgument, 77},
    };
    for (Case const& c : cases) {
        units::teType unit{77};
        EXPECT_EQ(UnitsUtilities::GetUnitType(c.name, unit), c.rc) << (c.name ? c.name : L"(null)");
        EXPECT_EQ(unit, c.unit);
    }
    units::UnitSymbol symbol{77};
    EXPECT_EQ(UnitsUtilities::GetUnitSymbol(L"m", symbol), ErrorCode::Success);
    EXPECT_EQ(symbol, 0x202001);
    // A unit's full name is also the name of its first symbol. The symbol's number sits above bit
    // 20 of the unit id: 0x102001 is symbol 1 of unit 0x2001, and "m" is symbol 2, 0x202001.
    EXPECT_EQ(UnitsUtilities::GetUnitSymbol(L"Meter", symbol), ErrorCode::Success);
    EXPECT_EQ(symbol, 0x102001);
    // After a failure the variable still holds the result of the last successful call, not a reset
    // value.
    EXPECT_EQ(UnitsUtilities::GetUnitSymbol(L"M", symbol), ErrorCode::InvalidArgument);
    EXPECT_EQ(symbol, 0x102001);
    units::teGroup group{77};
    EXPECT_EQ(UnitsUtilities::GetUnitGroup(L"Length", group), ErrorCode::Success);
    EXPECT_EQ(group, 0x2000);
    EXPECT_EQ(UnitsUtilities::GetUnitGroup(L"Meter", group), ErrorCode::InvalidArgument);
    EXPECT_EQ(group, 0x2000);
}

// Letter case carries meaning here: "general" is format 4 and "General" is format 3, so a lookup
// that ignored case would mix up two different formats.
TEST(UnitNames, NumberFormatsMatchWithLetterCase) {
    units::NumberFormat format{77};
    EXPECT_EQ(UnitsUtilities::GetNumericFormat(L"general", format), ErrorCode::Success);
    EXPECT_EQ(format, 4);
    EXPECT_EQ(UnitsUtilities::GetNumericFormat(L"General", format), ErrorCode::Success);
    EXPECT_EQ(format, 3);
    EXPECT_EQ(UnitsUtilities::GetNumericFormat(L"GENERAL", format), ErrorCode::InvalidArgument);
    EXPECT_EQ(UnitsUtilities::GetNumericFormat(nullptr, format), ErrorCode::InvalidArgument);
    EXPECT_EQ(format, 3);
    // Asked directly, the names object has no error code to return and reports an unknown name as
    // 0x7FFFFFFF. Zero would not do, since 0 is itself passed as a NumberFormat below.
    EXPECT_EQ(units::UnitsConfig::GetInstance()->GetGlobalNames().GetNumericFormat(L"Fractions"), 0x7FFFFFFF);

    wchar_t buffer[16] = L"untouched";
    // "Fraction" has 8 characters and needs 9 with its null. A size of 8 is refused outright, with
    // no shortened copy left in the buffer.
    EXPECT_EQ(UnitsUtilities::GetGlobalName(units::NumberFormat(6), buffer, 8), ErrorCode::InvalidArgument);
    EXPECT_STREQ(buffer, L"untouched");
    EXPECT_EQ(UnitsUtilities::GetGlobalName(units::NumberFormat(6), buffer, 9), ErrorCode::Success);
    EXPECT_STREQ(buffer, L"Fraction");
    EXPECT_EQ(UnitsUtilities::GetGlobalName(units::NumberFormat(7), buffer, 16), ErrorCode::InvalidArgument);
    EXPECT_EQ(UnitsUtilities::GetGlobalName(units::NumberFormat(0), nullptr, 16), ErrorCode::InvalidArgument);
    std::size_t length = 77;
    EXPECT_EQ(UnitsUtilities::GetGlobalNameLength(units::NumberFormat(6), length), ErrorCode::Success);
    EXPECT_EQ(length, 9u);
    // A failed length query for a format sets the length to 0, unlike the query for a unit id in
    // the next test, which leaves the old length in place.
    EXPECT_EQ(UnitsUtilities::GetGlobalNameLength(units::NumberFormat(7), length), ErrorCode::InvalidArgument);
    EXPECT_EQ(length, 0u);
}

// The size counts the terminating null, so "Meter" needs 6. With 5 the old text must survive
// whole, which is why the buffer starts out filled.
TEST(UnitNames, CopyIntoABufferOnlyWhenTheNameAndItsNullFit) {
    wchar_t buffer[8] = L"abcdefg";
    EXPECT_EQ(UnitsUtilities::GetGlobalName(0x2001, buffer, 5), ErrorCode::InvalidArgument);
    EXPECT_STREQ(buffer, L"abcdefg");
    EXPECT_EQ(UnitsUtilities::GetGlobalName(0x2001, buffer, 6), ErrorCode::Success);
    EXPECT_STREQ(buffer, L"Meter");
    EXPECT_EQ(UnitsUtilities::GetGlobalName(0x2001, nullptr, 6), ErrorCode::InvalidArgument);

    std::size_t length = 77;
    EXPECT_EQ(UnitsUtilities::GetGlobalNameLength(0x2001, length), ErrorCode::Success);
    EXPECT_EQ(length, 6u);
    // Group 0x2000 has 66 units, so its last id is 0x2042 and 0x2043 is the first one without a
    // name.
    EXPECT_EQ(UnitsUtilities::GetGlobalNameLength(0x2043, length), ErrorCode::InvalidArgument);
    EXPECT_EQ(length, 6u);
}

TEST(UnitNames, AnIdIsReadAsAGroupThenAUnitThenASymbol) {
    struct Case {
        int id;
        wchar_t const* name;  // null: no name
    };
    // The nameless ids probe the edges of each part. 0x302001 asks for a third symbol of a unit
    // that has two, 0x4a000 is one group past the last, 0x400000 has symbol bits but no unit, and
    // 0x1000000 has a bit above the symbol number.
    Case const cases[] = {
        {0x1000, L"Dimensionless"},
        {0x49000, L"SpecificHeatOfVaporization"},
        {0x2001, L"Meter"},
        {0x102001, L"Meter"},
        {0x202001, L"m"},
        {0xa02016, L"Inch_DoublePrimeDash_Fraction"},
        {0, nullptr},
        {0x400000, nullptr},
        {0x302001, nullptr},
        {0x4a000, nullptr},
        {0x2043, nullptr},
        {0x1000000, nullptr},
    };
    units::UnitsConfig const* config = units::UnitsConfig::GetInstance();
    for (Case const& c : cases) {
        // 64 characters are ample for the names listed, so a refusal can come only from the id and
        // not from the buffer size.
        wchar_t buffer[64] = L"-";
        wchar_t const* name = config->GetGlobalName(c.id);
        if (c.name == nullptr) {
            EXPECT_EQ(name, nullptr) << std::hex << c.id;
            EXPECT_EQ(UnitsUtilities::GetGlobalName(c.id, buffer, 64), ErrorCode::InvalidArgument) << std::hex << c.id;
        } else {
            EXPECT_STREQ(name, c.name) << std::hex << c.id;
            EXPECT_EQ(UnitsUtilities::GetGlobalName(c.id, buffer, 64), ErrorCode::Success);
            EXPECT_STREQ(buffer, c.name);
        }
    }
}

// Passing null asks for the count alone, which lets a caller size its array before a second call
// fills it. Group ids run without a gap from 0x1000 to 0x49000, and 0x49 is 73, the count.
TEST(UnitNames, EnumerateGroupsUnitsAndSymbols) {
    EXPECT_EQ(UnitsUtilities::GetUnitGroups(nullptr), 73u);
    std::vector<int> groups(73);
    UnitsUtilities::GetUnitGroups(groups.data());
    EXPECT_EQ(groups.front(), 0x1000);
    EXPECT_EQ(groups[1], 0x2000);
    EXPECT_EQ(groups.back(), 0x49000);

    EXPECT_EQ(UnitsUtilities::GetUnitTypes(0x2000, nullptr), 66u);
    EXPECT_EQ(UnitsUtilities::GetUnitTypes(0x4000, nullptr), 97u);
    // An id of the wrong kind, here a unit where a group is expected, counts as having no members
    // and gives 0 rather than an error.
    EXPECT_EQ(UnitsUtilities::GetUnitTypes(0x2001, nullptr), 0u);
    EXPECT_EQ(UnitsUtilities::GetUnitTypes(0x4a000, nullptr), 0u);
    // This array hides the namespace alias of the same name, but units:: still works below,
    // because a name before :: is looked up only among namespaces, types and templates.
    int units[2] = {0, 0};
    EXPECT_EQ(UnitsUtilities::GetUnitTypes(0x1000, units), 1u);
    EXPECT_EQ(units[0], 0x1001);

    EXPECT_EQ(UnitsUtilities::GetUnitSymbols(0x2016, nullptr), 10u);
    EXPECT_EQ(UnitsUtilities::GetUnitSymbols(0x2000, nullptr), 0u);
    EXPECT_EQ(UnitsUtilities::GetUnitSymbols(0x102016, nullptr), 0u);
    int symbols[2] = {0, 0};
    EXPECT_EQ(UnitsUtilities::GetUnitSymbols(0x2001, symbols), 2u);
    EXPECT_EQ(symbols[0], 0x102001);
    EXPECT_EQ(symbols[1], 0x202001);

    units::UnitsGlobalNames const& names = units::UnitsConfig::GetInstance()->GetGlobalNames();
    EXPECT_EQ(names.GroupCount(), 73u);
    EXPECT_EQ(names.unitCount(units::teGroup(0x4000)), 97u);
    EXPECT_EQ(names.symbolCount(units::teType(0x2016)), 10u);
    EXPECT_EQ(names.unit(nullptr), 0);
    EXPECT_EQ(names.unitName(units::teType(0x102001)), nullptr);  // a symbol id is no unit id
    EXPECT_EQ(names.symbolName(units::UnitSymbol(0x2001)), nullptr);
}

// The three tests do not look equally deep. 0x2043 passes as a unit although it has no name, and
// 0x001 although it has no group, while 0x302001 is refused as a symbol because its unit has only
// two. Bits above the symbol number do not stop 0x10002000 from being a group.
TEST(UnitNames, ClassifyIds) {
    struct Case {
        int id;
        bool group, unit, symbol;
    };
    Case const cases[] = {
        {0x2000, true, false, false},     {0x2001, false, true, false},    {0x2043, false, true, false},
        {0x202001, false, false, true},   {0x302001, false, false, false}, {0, false, false, false},
        {0x10002000, true, false, false}, {0x001, false, true, false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(UnitsUtilities::IsGroup(c.id), c.group) << std::hex << c.id;
        EXPECT_EQ(UnitsUtilities::IsUnit(c.id), c.unit) << std::hex << c.id;
        EXPECT_EQ(UnitsUtilities::IsUnitSymbol(c.id), c.symbol) << std::hex << c.id;
    }
    units::teGroup group{77};
    EXPECT_EQ(UnitsUtilities::GetUnitGroup(units::teType(0x2043), group), ErrorCode::Success);  // bits only
    EXPECT_EQ(group, 0x2000);
    group = units::teGroup(77);
    // The two refusals differ in what they leave behind: a symbol id does not touch the result,
    // while 0x001 is refused after its empty group bits, 0, have been stored.
    EXPECT_EQ(UnitsUtilities::GetUnitGroup(units::teType(0x202001), group), ErrorCode::InvalidArgument);
    EXPECT_EQ(group, 77);
    EXPECT_EQ(UnitsUtilities::GetUnitGroup(units::teType(0x001), group), ErrorCode::InvalidArgument);
    EXPECT_EQ(group, 0);

    units::teType unit{77};
    EXPECT_EQ(UnitsUtilities::GetUnitType(units::UnitSymbol(0x202001), unit), ErrorCode::Success);
    EXPECT_EQ(unit, 0x2001);
    unit = units::teType(77);
    // Refused for different reasons: the first is a symbol number that the unit lacks, the second
    // a unit id with no symbol number at all. Both leave the result alone.
    EXPECT_EQ(UnitsUtilities::GetUnitType(units::UnitSymbol(0x302001), unit), ErrorCode::InvalidArgument);
    EXPECT_EQ(UnitsUtilities::GetUnitType(units::UnitSymbol(0x2001), unit), ErrorCode::InvalidArgument);
    EXPECT_EQ(unit, 77);
}
