// Lookups and conversions allocate nothing once the configuration stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include <stratolattice/units/units.h>

namespace {
thread_local std::size_t allocations = 0;
}  // namespace

// The replacements stay out of line: once inlined, g++ 12 sees memory from malloc reach operator delete, or
// memory from operator new reach free, and takes this matching pair for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace units = quellmar::platform::core::units;
using units::UnitsUtilities;

TEST(Allocation, NoneInLookupsAndConversions) {
    units::UnitsConfig const* config = units::UnitsConfig::GetInstance();
    std::size_t const before = allocations;
    units::teType unit{};
    units::UnitSymbol symbol{};
    units::teGroup group{};
    units::NumberFormat format{};
    UnitsUtilities::GetUnitType(L"Gallon", unit);
    UnitsUtilities::GetUnitType(L"NoSuchUnit", unit);
    UnitsUtilities::GetUnitSymbol(L"km", symbol);
    UnitsUtilities::GetUnitGroup(L"Pressure", group);
    UnitsUtilities::GetNumericFormat(L"Number", format);
    UnitsUtilities::GetUnitType(symbol, unit);
    wchar_t name[64];
    std::size_t length = 0;
    UnitsUtilities::GetGlobalName(0x2a003, name, 64);
    UnitsUtilities::GetGlobalNameLength(0x202001, length);
    UnitsUtilities::IsUnitSymbol(0x202001);
    int ids[128];
    UnitsUtilities::GetUnitTypes(0x4000, ids);
    UnitsUtilities::GetUnitSymbols(0x2016, ids);
    int const tag[7] = {1, 0, 0, 0, 0, 0, 0};
    config->FindUnitGroup(tag);
    config->FindConverter(0x2016);
    double out = 0.0;
    units::UnitsConverter::Convert(3.0, 0x2a002, out, 0x2a003);
    units::UnitsConverter::Convert(3.0, 0x2001, out, 0x5001);
    units::UnitsConverter::Factor(0x2016, 0x2001);
    Convert(1.0, 0x2016, &out, 0x2001);
    units::UnitsConverter converter(0x2009, 0x2001);
    converter.SetUnit(0, 0x2016);
    converter.Convert(2.0);
    EXPECT_EQ(allocations, before);
}
