// One walk over the whole catalogue through the public interface.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include <stratolattice/units/units.h>

#include "units/catalogue.h"

namespace units = quellmar::platform::core::units;
using units::ErrorCode;
using units::UnitsUtilities;

namespace {

using Tag = std::array<int, 7>;

// The tags that more than one group measures; every other group owns its tag.
struct SharedTag {
    // Seven exponents, one for each base dimension, in the order that GetDimTag gives them.
    Tag tag;
    // Group ids, which end in three zero hex digits; a unit id adds its number to them, so 0x400f
    // is unit 15 of group 0x4000.
    std::vector<int> groups;
};
// A group that gets a tag some other group already has must be entered here, or the walk fails for
// whichever of the two FindUnitGroup does not return. Each tag stands in one row only, because
// sharedBy stops at the first row that matches.
std::vector<SharedTag> const kSharedTags = {
    {{0, 0, 0, 0, 0, 0, 0}, {0x1000, 0x8000, 0x9000, 0xc000, 0x29000}},
    {{3, 0, 0, 0, 0, 0, 0}, {0x4000, 0x16000}},
    {{-3, 1, 0, 0, 0, 0, 0}, {0xb000, 0x11000}},
    {{1, 0, -1, 0, 0, 0, 0}, {0x28000, 0x3e000}},
    {{0, 0, -1, 0, 0, 0, 0}, {0x10000, 0x19000, 0x3f000}},
    {{1, 1, -2, 0, 0, 0, 0}, {0x17000, 0x25000, 0x3c000}},
    {{-2, 1, -2, 0, 0, 0, 0}, {0x12000, 0x3a000}},
    {{2, 1, -2, 0, 0, 0, 0}, {0x13000, 0x2d000, 0x3b000}},
    {{1, -1, 2, 0, 0, 0, 0}, {0x23000, 0x40000}},
    {{2, 1, -3, -1, 0, 0, 0}, {0x31000, 0x32000}},
    {{0, 0, 0, 0, 0, 0, 1}, {0x33000, 0x36000}},
    {{-2, 0, 0, 0, 0, 0, 1}, {0x34000, 0x37000, 0x38000}},
};

// The first row with an equal tag decides: a group absent from that row gives false even though
// the tag is shared. A tag in no row gives false too, so its group has to be the one FindUnitGroup
// returns.
bool sharedBy(Tag const& tag, int group) {
    for (SharedTag const& shared : kSharedTags) {
        if (shared.tag == tag)
            return std::find(shared.groups.begin(), shared.groups.end(), group) != shared.groups.end();
    }
    return false;
}

// Copies the raw exponents into an array, because two std::array values compare by content while
// two raw arrays would compare by address.
Tag tagOf(units::UnitConverter const& converter) {
    auto const& raw = converter.GetDimTag();
    return {raw[0], raw[1], raw[2], raw[3], raw[4], raw[5], raw[6]};
}

// Asks for the length first and then fills a buffer of that size. An id without a name comes back
// as an empty string, which checkSymbols takes as the sign to skip it.
std::wstring nameOf(int id) {
    std::size_t length = 0;
    if (UnitsUtilities::GetGlobalNameLength(id, length) != ErrorCode::Success) return {};
    std::wstring name(length, L'?');
    EXPECT_EQ(UnitsUtilities::GetGlobalName(id, name.data(), length), ErrorCode::Success);
    // The reported length counts the terminating null, so it is cut off here; otherwise comparing
    // the string with another would include that null.
    name.resize(length - 1);
    return name;
}

// Every named symbol of `unit` resolves to its id and back to its unit; returns how many.
int checkSymbols(int unit, std::wstring const& unitName) {
    // A null target makes the call return only the count, which sizes the buffer for the second
    // call.
    std::vector<int> symbols(UnitsUtilities::GetUnitSymbols(unit, nullptr));
    EXPECT_EQ(UnitsUtilities::GetUnitSymbols(unit, symbols.data()), symbols.size());
    int named = 0;
    for (int symbol : symbols) {
        std::wstring const name = nameOf(symbol);
        if (name.empty()) continue;
        ++named;
        // The symbol's number sits above bit 19 and its unit in the 20 bits below: 0x437001 is
        // symbol 4 of unit 0x37001. Symbol 1, where it has a name, has the same name as its unit.
        if (symbol >> 20 == 1) {
            EXPECT_EQ(name, unitName);
        }
        units::UnitSymbol found{};
        EXPECT_EQ(UnitsUtilities::GetUnitSymbol(name.c_str(), found), ErrorCode::Success);
        EXPECT_EQ(found, symbol);
        units::teType owner{};
        // GetUnitType is overloaded: here it takes a symbol id and gives the owning unit, while
        // the walk below passes it a name.
        EXPECT_EQ(UnitsUtilities::GetUnitType(found, owner), ErrorCode::Success);
        EXPECT_EQ(owner, unit);
    }
    return named;
}

}  // namespace

TEST(CatalogueWalk, EveryGroupUnitNameAndSymbolResolvesAndCarriesItsGroupsTag) {
    units::UnitsConfig const* config = units::UnitsConfig::GetInstance();
    std::vector<int> groups(UnitsUtilities::GetUnitGroups(nullptr));
    UnitsUtilities::GetUnitGroups(groups.data());
    std::size_t unitTotal = 0;
    int symbolTotal = 0;
    std::set<std::wstring> names;
    for (int group : groups) {
        std::wstring const groupName = nameOf(group);
        units::teGroup foundGroup{};
        EXPECT_EQ(UnitsUtilities::GetUnitGroup(groupName.c_str(), foundGroup), ErrorCode::Success);
        EXPECT_EQ(foundGroup, group);
        std::vector<int> ids(UnitsUtilities::GetUnitTypes(group, nullptr));
        // This has to be an ASSERT, since ids[0] is read just below and an empty group would have
        // no such element.
        ASSERT_FALSE(ids.empty()) << std::hex << group;
        UnitsUtilities::GetUnitTypes(group, ids.data());
        units::UnitConverter const* first = config->FindConverter(ids[0]);
        ASSERT_NE(first, nullptr) << std::hex << ids[0];
        Tag const groupTag = tagOf(*first);
        // FindUnitGroup gives one group for a tag, so where several share it the others can pass
        // only through kSharedTags. Groups 0x4000 and 0x16000 both have {3, 0, 0, 0, 0, 0, 0}, and
        // at most one of them can be the answer.
        EXPECT_TRUE(config->FindUnitGroup(first->GetDimTag()) == group || sharedBy(groupTag, group))
            << std::hex << group;
        for (int id : ids) {
            units::UnitConverter const* converter = config->FindConverter(id);
            ASSERT_NE(converter, nullptr) << std::hex << id;
            // Conversion goes by the tag, so one unit with a different tag could not be converted
            // to the rest of its group.
            EXPECT_EQ(tagOf(*converter), groupTag) << std::hex << id;
            std::wstring const name = nameOf(id);
            units::teType found{};
            EXPECT_EQ(UnitsUtilities::GetUnitType(name.c_str(), found), ErrorCode::Success);
            EXPECT_EQ(found, id);
            names.insert(name);
            symbolTotal += checkSymbols(id, name);
        }
        unitTotal += ids.size();
    }
    EXPECT_EQ(groups.size(), 73u);
    EXPECT_EQ(unitTotal, 807u);
    // The set drops duplicates, so it reaches the unit total only if no two units have the same
    // first name.
    EXPECT_EQ(names.size(), 807u);
    // Counts named symbols only; declared symbols without a name, such as the two of 0x502c, are
    // left out.
    EXPECT_EQ(symbolTotal, 1912);
}

// Both names lead to one id, but the way back from the id gives the first name alone. Swapping the
// two names of a unit would therefore change what GetGlobalName returns.
TEST(CatalogueWalk, SevenUnitsCarryASecondNameThatIsNoSymbol) {
    struct Alias {
        wchar_t const* first;
        wchar_t const* second;
        int id;
    };
    Alias const aliases[] = {
        {L"Quart_US_fluid", L"Quart", 0x400c},
        {L"Gallon_US_fluid", L"Gallon", 0x400f},
        {L"CubicMeter", L"Stere", 0x4018},
        {L"Pint_US_fluid", L"Pint", 0x401e},
        {L"AngleMinute", L"Arcminute", 0x8008},
        {L"AngleSecond", L"Arcsecond", 0x8009},
        {L"CandelasPerSquareMeter", L"Nit", 0x37001},
    };
    for (Alias const& alias : aliases) {
        units::teType first{}, second{};
        EXPECT_EQ(UnitsUtilities::GetUnitType(alias.first, first), ErrorCode::Success);
        EXPECT_EQ(UnitsUtilities::GetUnitType(alias.second, second), ErrorCode::Success);
        EXPECT_EQ(first, alias.id);
        EXPECT_EQ(second, alias.id);
        EXPECT_STREQ(units::UnitsConfig::GetInstance()->GetGlobalName(alias.id), alias.first);
    }
    // "Nit" is also a symbol of its unit (symbol 4); "Quart" is not.
    units::UnitSymbol symbol{};
    EXPECT_EQ(UnitsUtilities::GetUnitSymbol(L"Quart", symbol), ErrorCode::InvalidArgument);
    EXPECT_EQ(UnitsUtilities::GetUnitSymbol(L"Nit", symbol), ErrorCode::Success);
    EXPECT_EQ(symbol, 0x437001);

    // Counts straight from the catalogue rows: 807 first names and 7 aliases make 814.
    int names = 0;
    units::catalogue::forEachGroup([&](units::catalogue::GroupRow const& group) {
        for (auto const& unit : group.units) names += unit.alias != nullptr ? 2 : 1;
    });
    EXPECT_EQ(names, 814);
}

TEST(CatalogueWalk, SevenNumberFormatsHaveNames) {
    wchar_t const* const expected[] = {L"Exponential", L"exponential", L"FixedPoint", L"General",
                                       L"general",     L"Number",      L"Fraction"};
    // The position in the table is the enumerator's value. Lookup respects case, since
    // L"Exponential" is 0 and L"exponential" is 1.
    for (int format = 0; format < 7; ++format) {
        units::NumberFormat found{};
        EXPECT_EQ(UnitsUtilities::GetNumericFormat(expected[format], found), ErrorCode::Success);
        EXPECT_EQ(found, format);
        EXPECT_STREQ(units::UnitsConfig::GetInstance()->GetGlobalName(units::NumberFormat(format)), expected[format]);
    }
    EXPECT_EQ(units::UnitsConfig::GetInstance()->GetGlobalName(units::NumberFormat(7)), nullptr);
}

// Counting symbols includes those without a name, so the count is 2 although both name lookups
// fail.
TEST(CatalogueWalk, MetricTonConvertsButItsTwoDeclaredSymbolsHaveNoNames) {
    EXPECT_EQ(UnitsUtilities::GetUnitSymbols(0x502c, nullptr), 2u);
    wchar_t buffer[64];
    EXPECT_EQ(UnitsUtilities::GetGlobalName(0x10502c, buffer, 64), ErrorCode::InvalidArgument);
    EXPECT_EQ(UnitsUtilities::GetGlobalName(0x20502c, buffer, 64), ErrorCode::InvalidArgument);
    EXPECT_EQ(units::UnitsConverter::Factor(0x502c, 0x5001), 1000.0);
}
