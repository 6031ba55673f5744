// The full scene written onto a host stream that fails at its Nth operation and under limits on the size of
// every file: each run either says that it failed, with an error in the log, or reads back whole. No run
// leaves a temporary file; the sanitizer build checks that none leaks.
#include <stratolattice/core/memory_stream.h>

#include "package/faults/fault_run.h"
#include "support/failing_stream.h"
#include "support/leak_check.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;

void save(const std::string& path, const std::vector<u8>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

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
        EXPECT_TRUE(has(scene, "fragments 8\n")) << scene;
        for (const char* part : {" wood e0 d100 vis1 type0 prims72 topo1", " wood e0 d101 vis1 type0 prims72 topo-1",
                                 " glass e1 d102 vis1 type0",
                                 " lines v12:", " points v9:", " topology 724:", " node 2 d0 vis1 frags0 cam0",
                                 " node 3 d0 vis1 frags0 cam99 light0", "instance 0 vis1 T(1 2 12)",
                                 "set 1 walls 100 102 7\n", "override 1 111 12 m101:0 f100:4\n", "viewpoint 1 49 0 0\n",
                                 "  front 1 0\n", " plain 1 1\n", "materials 2\n", "\"checked\"", "Brücke",
                                 "asset textures/wood.png textures/wood.png Quellmar.Stratolattice.Image 14"}) {
            EXPECT_TRUE(has(scene, part)) << part << "\n" << scene;
        }
        EXPECT_EQ(has(scene, "asset Set.bin Set.bin"), external);
        EXPECT_TRUE(has(scene, "asset 2.pf 2.pf")) << scene;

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
    using Level = package::Package::CompressionLevel;
    for (const bool external : {false, true}) {
        const Reference reference(external);
        ASSERT_TRUE(reference.whole);
        for (const Level level : {package::Package::CompressionDefault, package::Package::CompressionNone}) {
            u64 operations = 0;
            {
                PackageFixture f;
                FailingWriteStream host(0);
                ASSERT_TRUE(writeScene(f, &host, external, reference.texture(), level).closed);
                operations = host.operations();
            }
            Tally tally;
            for (const bool sticky : {false, true}) {
                for (const u64 n : failurePoints(operations, 400)) {
                    PackageFixture f;
                    FailingWriteStream host(n, sticky);
                    const WriteOutcome outcome = writeScene(f, &host, external, reference.texture(), level);
                    if (outcome.closed) save(f.fileName, host.bytes());
                    tally.check(f, outcome, reference,
                                std::string(external ? "external" : "embedded") + " level " + std::to_string(level) +
                                    (sticky ? " sticky" : "") + " failing operation " + std::to_string(n) + " of " +
                                    std::to_string(operations));
                }
            }
            std::printf("%s level %d: %llu host stream operations, %llu runs, %llu whole\n",
                        external ? "external" : "embedded", int(level), static_cast<unsigned long long>(operations),
                        static_cast<unsigned long long>(tally.runs), static_cast<unsigned long long>(tally.whole));
        }
    }
}

// The outcome as one line of text for the pipe from the child: four flags, then the leftovers and the log.
std::string encode(const WriteOutcome& o, bool leaked, const std::string& log) {
    return std::string{char('0' + o.closed), char('0' + o.refused), char('0' + o.failureLogged), char('0' + leaked)} +
           o.leftovers + "\x01" + log;
}

/// Writes the scene in a child process whose files cannot grow past `limit` bytes, with SIGXFSZ ignored so
/// that the writes fail instead. False, with a test failure, when the child did not come back in order.
bool writeUnderLimit(PackageFixture& f, bool external, const std::string& texture, rlim_t limit, WriteOutcome& out,
                     std::string& log, bool destroy = false) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit files{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &files);
        const WriteOutcome outcome =
            writeScene(f, nullptr, external, texture, package::Package::CompressionDefault, destroy);
        f.package.reset();
        const bool leaked = leaksFound();
        const std::string message = encode(outcome, leaked, f.log());
        const bool sent = ::write(pipeEnds[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    std::string message;
    char block[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], block, sizeof block)) > 0;) message.append(block, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::size_t split = message.find('\x01');
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && split != std::string::npos && split >= 4)
        << "the writer under a limit of " << limit << " bytes ended with status " << status;
    if (split == std::string::npos || split < 4) return false;
    out.closed = message[0] == '1';
    out.refused = message[1] == '1';
    out.failureLogged = message[2] == '1';
    EXPECT_EQ(message[3], '0') << "leaks under a limit of " << limit << " bytes";
    out.leftovers = message.substr(4, split - 4);
    log = message.substr(split + 1);
    return true;
}

// The size of the largest file that a faultless write of the scene leaves.
u64 largestFile(bool external, const std::string& texture) {
    PackageFixture f;
    writeScene(f, nullptr, external, texture);
    u64 largest = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(f.dir.path())) {
        if (file.is_regular_file()) largest = std::max<u64>(largest, file.file_size());
    }
    return largest;
}

bool closesUnder(bool external, const std::string& texture, u64 limit) {
    PackageFixture f;
    WriteOutcome outcome;
    std::string log;
    return writeUnderLimit(f, external, texture, limit, outcome, log) && outcome.closed;
}

// About the least limit on file sizes under which the scene is written whole. Temporary files may outgrow
// every file that stays, so the limit doubles from the largest of those until a write succeeds, then halves
// the step back down to within a sixty-fourth.
u64 sufficientLimit(bool external, const std::string& texture) {
    u64 high = std::max<u64>(largestFile(external, texture), 1);
    for (int i = 0; i < 12 && !closesUnder(external, texture, high); ++i) high *= 2;
    u64 low = high / 2;
    while (high - low > high / 64) {
        const u64 middle = low + (high - low) / 2;
        (closesUnder(external, texture, middle) ? high : low) = middle;
    }
    EXPECT_TRUE(closesUnder(external, texture, high)) << "no limit lets the scene be written";
    return high;
}

TEST(WriteFaults, FilesThatCannotGrowFailTheCloseOrLoseNothing) {
    for (const bool external : {false, true}) {
        const Reference reference(external);
        ASSERT_TRUE(reference.whole);
        const u64 sufficient = sufficientLimit(external, reference.texture());
        std::vector<u64> limits = {0};  // growing by a quarter, so that each small file fails in turn, then evenly
        for (u64 n = 1; n < sufficient; n += (n + 3) / 4) limits.push_back(n);
        for (const u64 n : failurePoints(sufficient + sufficient / 8, 60)) limits.push_back(n);
        Tally tally;
        for (const u64 limit : limits) {
            PackageFixture f;
            WriteOutcome outcome;
            std::string log;
            if (!writeUnderLimit(f, external, reference.texture(), limit, outcome, log)) continue;
            f.messages.assign(1, log);
            tally.check(f, outcome, reference,
                        std::string(external ? "external" : "embedded") + " files limited to " + std::to_string(limit) +
                            " bytes");
        }
        std::printf("%s: whole under %llu bytes, %llu limits, %llu whole\n", external ? "external" : "embedded",
                    static_cast<unsigned long long>(sufficient), static_cast<unsigned long long>(tally.runs),
                    static_cast<unsigned long long>(tally.whole));
    }
}

TEST(WriteFaults, APackageLeftToItsDestructorUnderFilesThatCannotGrowLeavesNothingBehind) {
    const Reference reference(true);
    u64 runs = 0;
    for (u64 limit = 0; limit < 300000; limit += 1 + limit / 2, ++runs) {
        PackageFixture f;
        WriteOutcome outcome;
        std::string log;
        if (!writeUnderLimit(f, true, reference.texture(), limit, outcome, log, true)) continue;
        EXPECT_EQ(outcome.leftovers, "") << "files limited to " << limit << " bytes";
    }
    std::printf("%llu limits\n", static_cast<unsigned long long>(runs));
}

}  // namespace
