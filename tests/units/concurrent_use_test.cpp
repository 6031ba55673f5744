// Lookups and conversions from many threads at once give what one thread gets.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <stratolattice/units/units.h>

namespace units = quellmar::platform::core::units;
using units::UnitsUtilities;

namespace {

// Every unit's name resolved back to its id, and 1.5 of it converted into the group's first unit.
std::vector<double> walk() {
    // Adds three numbers for each unit: the id found by name, the converted value and the factor
    // from the group's first unit.
    std::vector<double> results;
    // The call is given no size, so the array must have room for all 73 groups; the 128 ids below
    // must likewise hold the largest group.
    int groups[73];
    UnitsUtilities::GetUnitGroups(groups);
    for (int group : groups) {
        int units[128];
        std::size_t const count = UnitsUtilities::GetUnitTypes(group, units);
        for (std::size_t i = 0; i < count; ++i) {
            wchar_t name[64];
            units::teType found{};
            UnitsUtilities::GetGlobalName(units[i], name, 64);
            UnitsUtilities::GetUnitType(name, found);
            double out = 0.0;
            units::UnitsConverter::Convert(1.5, units[i], out, units[0]);
            results.push_back(found);
            results.push_back(out);
            results.push_back(units::UnitsConverter::Factor(units[0], units[i]));
        }
    }
    return results;
}

}  // namespace

TEST(ConcurrentUse, ManyThreadsReadTheConfigurationAtOnce) {
    // Runs before the threads start, so they read a configuration that has already been used.
    std::vector<double> const expected = walk();
    ASSERT_EQ(expected.size(), 3u * 807u);
    constexpr int kThreads = 8;
    std::vector<std::vector<double>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread writes only its own element, and the outer vector is never resized
        // meanwhile, so no lock is needed. Each round replaces the last, leaving the twentieth to
        // be compared.
        threads.emplace_back([&results, t] {
            for (int round = 0; round < 20; ++round) results[t] = walk();
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (auto const& result : results) EXPECT_EQ(result, expected);
}
