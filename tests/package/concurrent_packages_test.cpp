// Separate packages on separate threads share nothing that one of them could break for another.

#include "package/full_scene.h"
#include "support/temp_dir.h"

#include <stratolattice/core/memory_stream.h>
#include <stratolattice/stratolattice.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace quellmar::stratolattice::test {
namespace {

using package::Package;

/// Writes the full scene (embedded into memory, or external into the folder), reads it back with everything
/// loaded and gives the fragment count and the metadata document; empty when a step failed.
std::string roundTrip(bool external) {
    TempDir dir;
    const core::UTF8String fileName(dir.file("scene.qzr").c_str());
    core::MemDataWriteStream host;
    {
        Package p(fileName);
        if (!p.openForWrite(external ? nullptr : &host, external, Package::CompressionDefault)) return "";
        const bool wrote = writeFullScene(p);
        if (!p.close() || !wrote) return "";
    }
    Package p(fileName);
    core::MemDataReadStream stream(host.bytes().data(), host.bytes().size());
    if (!(external ? p.openForRead(true) : p.openForRead(&stream, true))) return "";
    const std::string result = std::to_string(p.getFragmentReaderStream().getFragmentCount()) + " " +
                               p.getMetadata().getDistanceUnit().string();
    p.close();
    return result;
}

TEST(ConcurrentPackages, PackagesOnSeparateThreadsWriteAndReadAsOnOne) {
    const std::string embedded = roundTrip(false), external = roundTrip(true);
    ASSERT_EQ(embedded, "3 m");
    ASSERT_EQ(external, embedded);
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] {
            for (int round = 0; round < 3; ++round) results[i] += roundTrip(i % 2 == 1) + ";";
        });
    }
    for (std::thread& t : threads) t.join();
    for (const std::string& r : results) EXPECT_EQ(r, "3 m;3 m;3 m;");
}

}  // namespace
}  // namespace quellmar::stratolattice::test
