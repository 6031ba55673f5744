// A host's own static initialiser may use the units library, whatever the order in which the
// program's static objects are made.
#include <gtest/gtest.h>

#include <stratolattice/units/units.h>

namespace units = quellmar::platform::core::units;

namespace {

struct HostStatic {
    HostStatic() {
        units::UnitsUtilities::GetUnitType(L"Inch", unit);
        units::UnitsConverter::Convert(1.0, unit, inMetres, 0x2001);
    }
    units::teType unit{};
    double inMetres = 0.0;
};

HostStatic const hostStatic;

}  // namespace

TEST(StaticInitialisation, TheConfigurationServesInitialisersThatRunBeforeMain) {
    EXPECT_EQ(hostStatic.unit, 0x2016);
    EXPECT_EQ(hostStatic.inMetres, 0.025400000000000002);
}
