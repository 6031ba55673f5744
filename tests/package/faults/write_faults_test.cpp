// The full scene written onto a host stream that fails at its Nth operation and under limits on the size of
// every file: each run either says that it failed, with an error in the log, or reads back whole. No run
// leaves a temporary file; the sanitizer build checks that none leaks.
#include <stratolattice/core/memory_stream.h>

#include "package/faults/fault_run.h"
#include "support/failing_stream.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;

void save(const std::string& path, const std::vector<u8>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// A texture source beside the package folder, and the scene that a faultless write reads back.
struct Reference {
    explicit Reference(bool external) {
        source.write("wood.png", "texels of wood");
        PackageFixture f;
        const WriteOutcome outcome = writeScene(f, nullptr, external, texture());
        whole = outcome.closed && !outcome.refused && outcome.leftovers.empty();
        scene = readScene(f);
    }
    std::string texture() const { return source.file("wood.png"); }

    TempDir source;
    bool whole = false;
    std::string scene;
};

TEST(WriteFaults, TheFullSceneReadsBackAsWritten) {
    for (const bool external : {false, true}) {
        const Reference reference(external);
        ASSERT_TRUE(reference.whole);
        const std::string& scene = reference.scene;
        EXPECT_TRUE(has(scene, "fragments 5\n")) << scene;
        for (const char* part : {" wood e0 d100 vis1 type0 prims72 topo1", " wood e0 d101 vis1 type0 prims72 topo-1",
                                 " glass e1 d102 vis1 type0", " lines v12:", " points v9:", " topology 724:",
                                 " node 2 d0 vis1 frags0 cam0", " node 3 d0 vis1 frags0 cam99 light0",
                                 "instance 0 vis1 T(1 2 12)", "set 1 walls 100 102 7\n", "override 1 111 12 m101:0 f100:4\n",
                                 "viewpoint 1 49 0 0\n", "  front 1 0\n", " plain 1 1\n", "materials 2\n",
                                 "\"checked\"", "Brücke", "asset textures/wood.png textures/wood.png Quellmar.Stratolattice.Image 14"}) {
            EXPECT_TRUE(has(scene, part)) << part << "\n" << scene;
        }
        EXPECT_EQ(has(scene, "asset Set.bin Set.bin"), external);

        PackageFixture f;
        core::MemDataWriteStream host;
        const WriteOutcome outcome = writeScene(f, &host, external, reference.texture());
        ASSERT_TRUE(outcome.closed && !outcome.refused) << f.log();
        save(f.fileName, host.bytes());
        EXPECT_EQ(readScene(f), scene);
    }
}

/// Tallies the runs of one kind of fault and checks each: refused with a warning or error in the log, or whole.
struct Tally {
    void check(PackageFixture& f, const WriteOutcome& outcome, const Reference& reference, const std::string& trace) {
        ++runs;
        EXPECT_EQ(outcome.leftovers, "") << trace;
        if (outcome.closed && !outcome.refused) {
            ++whole;
            EXPECT_EQ(readScene(f), reference.scene) << trace << " closed true\n" << f.log();
        } else {
            EXPECT_TRUE(outcome.failureLogged) << trace << " failed without a word in the log\n" << f.log();
        }
    }
    u64 runs = 0;
    u64 whole = 0;
};

// The Nth operations to fail: every one up to `count`, or an even spread of about `most` of them.
std::vector<u64> failurePoints(u64 count, u64 most) {
    std::vector<u64> points;
    const u64 step = count <= most ? 1 : (count + most - 1) / most;
    for (u64 n = 1; n <= count; n += step) points.push_back(n);
    if (points.empty() || points.back() != count) points.push_back(count);
    return points;
}

TEST(WriteFaults, AHostStreamThatFailsAtAnyOperationFailsTheCloseOrLosesNothing) {
    for (const bool external : {false, true}) {
        const Reference reference(external);
        ASSERT_TRUE(reference.whole);
        u64 operations = 0;
        {
            PackageFixture f;
            FailingWriteStream host(0);
            ASSERT_TRUE(writeScene(f, &host, external, reference.texture()).closed);
            operations = host.operations();
        }
        Tally tally;
        for (const bool sticky : {false, true}) {
            for (const u64 n : failurePoints(operations, 400)) {
                PackageFixture f;
                FailingWriteStream host(n, sticky);
                const WriteOutcome outcome = writeScene(f, &host, external, reference.texture());
                if (outcome.closed) save(f.fileName, host.bytes());
                tally.check(f, outcome, reference,
                            std::string(external ? "external" : "embedded") + (sticky ? " sticky" : "") +
                                " failing operation " + std::to_string(n) + " of " + std::to_string(operations));
            }
        }
        std::printf("%s: %llu host stream operations, %llu runs, %llu whole\n", external ? "external" : "embedded",
                    static_cast<unsigned long long>(operations), static_cast<unsigned long long>(tally.runs),
                    static_cast<unsigned long long>(tally.whole));
    }
}

}  // namespace
