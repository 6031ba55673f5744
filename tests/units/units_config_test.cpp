// The configuration's two lookups.
#include <gtest/gtest.h>

#include <stratolattice/units/units_config.h>

namespace units = quellmar::platform::core::units;

// The configuration is one shared instance, so repeated calls must give the same pointer.
TEST(UnitsConfig, FindsConvertersByUnitOrSymbolId) {
    units::UnitsConfig const* config = units::UnitsConfig::GetInstance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(units::UnitsConfig::GetInstance(), config);
    units::UnitConverter const* metre = config->FindConverter(0x2001);
    ASSERT_NE(metre, nullptr);
    // Only the low 20 bits choose the converter. Symbol numbers and still higher bits are ignored,
    // so each of these ids comes down to 0x02001. The cast is needed because 0xF0002001 does not
    // fit in a positive int.
    for (int id : {0x102001, 0x202001, 0x10002001, static_cast<int>(0xF0002001u)})
        EXPECT_EQ(config->FindConverter(id), metre) << std::hex << id;
    for (int id : {0, 0x2000, 0x4a001, 0x2043, 0x1002, -1})
        EXPECT_EQ(config->FindConverter(id), nullptr) << std::hex << id;
    EXPECT_NE(config->FindConverter(0x49003), nullptr);  // the last unit of the last group
}

// A group is returned only when its tag points to it alone; otherwise the answer is 0, which is no
// group's id. The all-zero tag is asked twice, so a lookup in between must not change the answer.
TEST(UnitsConfig, FindsAGroupByATagThatOnlyItMeasures) {
    struct Case {
        int tag[7];
        int group;
    };
    Case const cases[] = {
        {{1, 0, 0, 0, 0, 0, 0}, 0x2000}, {{2, 1, -2, -1, 0, 0, 0}, 0x1c000}, {{-1, 1, -2, 0, 0, 0, 0}, 0x21000},
        {{0, 0, 0, 0, 0, 0, 0}, 0},      {{2, 1, -2, 0, 0, 0, 0}, 0},        {{0, 0, -1, 0, 0, 0, 0}, 0},
        {{3, 0, 0, 0, 0, 0, 0}, 0},      {{1, 0, -1, 0, 0, 0, 0}, 0},        {{4, 0, 0, 0, 0, 0, 0}, 0},
        {{0, 0, 0, 0, 0, 0, 0}, 0},
    };
    units::UnitsConfig const* config = units::UnitsConfig::GetInstance();
    for (Case const& c : cases) EXPECT_EQ(config->FindUnitGroup(c.tag), c.group);
    EXPECT_EQ(config->FindUnitGroup(config->FindConverter(0x1a002)->GetDimTag()), 0x1a000);  // NanoHenry
    EXPECT_EQ(config->FindUnitGroup(config->FindConverter(0x1b001)->GetDimTag()), 0x1b000);  // Gauss
}
