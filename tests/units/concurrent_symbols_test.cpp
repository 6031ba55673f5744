// Threads released at one moment look up symbols and convert through copies of the shared converters, and
// each gets what one thread alone gets.
#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <stratolattice/units/unit_converter.h>
#include <stratolattice/units/units.h>

namespace units = quellmar::platform::core::units;
using units::UnitsUtilities;

namespace {

// Every symbol's name resolved back to its unit, and 2.5 of each unit converted to the next one of its group
// through a copy of its converter.
std::vector<double> symbolsAndCopies() {
    std::vector<double> results;
    int groups[73];
    UnitsUtilities::GetUnitGroups(groups);
    for (const int group : groups) {
        int unitIds[128];
        const std::size_t count = UnitsUtilities::GetUnitTypes(group, unitIds);
        for (std::size_t i = 0; i < count; ++i) {
            int symbols[32];
            const std::size_t n = UnitsUtilities::GetUnitSymbols(unitIds[i], nullptr) <= 32
                                      ? UnitsUtilities::GetUnitSymbols(unitIds[i], symbols)
                                      : 0;
            for (std::size_t k = 0; k < n; ++k) {
                wchar_t name[64] = {};
                units::UnitSymbol symbol{};
                units::teType unit{};
                UnitsUtilities::GetGlobalName(symbols[k], name, 64);
                UnitsUtilities::GetUnitSymbol(name, symbol);
                UnitsUtilities::GetUnitType(symbol, unit);
                results.push_back(unit);
            }
            const units::UnitConverter* from = units::UnitsConfig::GetInstance()->FindConverter(unitIds[i]);
            const units::UnitConverter* to = units::UnitsConfig::GetInstance()->FindConverter(unitIds[(i + 1) % count]);
            if (from == nullptr || to == nullptr) continue;
            const std::unique_ptr<units::UnitConverter> copy(from->Clone());
            double out = 0.0;
            copy->ConvertFrom(2.5, out, to);
            results.push_back(out);
        }
    }
    return results;
}

}  // namespace

TEST(ConcurrentSymbols, ThreadsReleasedTogetherGetWhatOneThreadGets) {
    const std::vector<double> expected = symbolsAndCopies();
    ASSERT_GT(expected.size(), 807u);
    constexpr int kThreads = 12;
    std::latch start(kThreads);
    std::vector<std::vector<double>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < 5; ++round) results[t] = symbolsAndCopies();
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const auto& result : results) EXPECT_EQ(result, expected);
}
