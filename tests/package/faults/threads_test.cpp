// Separate packages on separate threads: each writes and reads back its own scene, and packages of their
// own read one finished file at once. Built with the thread sanitizer, this shows the library free of
// shared state that is not guarded.
#include "package/faults/fault_run.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;

constexpr int kThreads = 6;

TEST(Threads, SeparatePackagesWriteAndReadOnSeparateThreads) {
    TempDir source;
    ASSERT_TRUE(source.write("wood.png", "texels of wood"));
    std::string expected[2];
    for (const bool external : {false, true}) {
        PackageFixture f;
        ASSERT_TRUE(writeScene(f, nullptr, external, source.file("wood.png")).closed) << f.log();
        expected[external] = readScene(f);
    }
    std::vector<std::string> scenes(kThreads);
    std::vector<WriteOutcome> outcomes(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            PackageFixture f;
            for (int round = 0; round < 2; ++round)
                outcomes[t] = writeScene(f, nullptr, t % 2 == 1, source.file("wood.png"));
            scenes[t] = readScene(f);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_TRUE(outcomes[t].closed && !outcomes[t].refused && outcomes[t].leftovers.empty()) << t;
        EXPECT_EQ(scenes[t], expected[t % 2]) << t;
    }
}

TEST(Threads, PackagesOfTheirOwnReadOneFileAtOnce) {
    TempDir source;
    ASSERT_TRUE(source.write("wood.png", "texels of wood"));
    PackageFixture written;
    ASSERT_TRUE(writeScene(written, nullptr, true, source.file("wood.png")).closed) << written.log();
    const std::string expected = readScene(written);
    written.package.reset();
    std::vector<std::string> scenes(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            PackageFixture view;
            view.fileName = written.fileName;  // a package of this thread on the shared file
            scenes[t] = readScene(view);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::string& scene : scenes) EXPECT_EQ(scene, expected);
}

}  // namespace
