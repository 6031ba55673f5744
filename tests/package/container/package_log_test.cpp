#include <stratolattice/core/logger.h>
#include <stratolattice/package/package.h>

#include "package/container/package_impl.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace quellmar::stratolattice::package {
namespace {

using core::Logger;
using core::LogSeverity;

// Every line that the packages given to `listen` log, as their logs write them, in the order logged.
struct Said {
    std::vector<std::string> lines;

    void listen(Package& package) {
        ASSERT_NE(package.getLogger(), nullptr);
        package.getLogger()->setListener([this](LogSeverity severity, const core::UTF8String& text) {
            lines.push_back(std::string(Logger::severityName(severity)) + " " + text.string());
        });
    }
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the last line is cut";
    return lines;
}

// The lines logged from `from` on.
std::vector<std::string> since(const std::vector<std::string>& lines, size_t from) {
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
}

// A word of letters alone for `n`, different for each `n`.
std::string letters(u32 n) {
    std::string word;
    do {
        word += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n != 0);
    return word;
}

void writeEmpty(Package& package) {
    ASSERT_TRUE(package.openForWrite(false, Package::CompressionDefault));
    ASSERT_TRUE(package.close());
}

TEST(PackageLog, AReadKeepsWhatTheWriterLogged) {
    test::TempDir dir;
    Said said;
    {
        Package writer(dir.file("scene.qpk"));
        said.listen(writer);
        writeEmpty(writer);
    }
    const std::vector<std::string> written = said.lines;
    ASSERT_FALSE(written.empty());
    {
        Package reader(dir.file("scene.qpk"));
        said.listen(reader);
        ASSERT_TRUE(reader.openForRead(true));
        EXPECT_TRUE(reader.close());
    }
    EXPECT_GT(said.lines.size(), written.size());
    EXPECT_EQ(linesOf(dir.read("qzr.log")), said.lines);
}

// The writer stays alive while a reader of its file and a third package log in turn, into one log, far past
// any buffer's size.
TEST(PackageLog, LivePackagesInOneFolderLeaveEveryLineWholeAndInOrder) {
    test::TempDir dir;
    Said said;
    auto writer = std::make_unique<Package>(dir.file("scene.qpk"));
    said.listen(*writer);
    writeEmpty(*writer);
    auto reader = std::make_unique<Package>(dir.file("scene.qpk"));
    said.listen(*reader);
    ASSERT_TRUE(reader->openForRead(true));
    auto other = std::make_unique<Package>(dir.file("other.qpk"));
    said.listen(*other);
    ASSERT_TRUE(other->openForWrite(true, Package::CompressionFast));
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_TRUE(writer->logWarning(("package::Package: writer " + n).c_str()));
        EXPECT_TRUE(reader->logError(("package::Package: reader " + n).c_str()));
        EXPECT_TRUE(other->logWarning(("package::Package: other " + n).c_str()));
    }
    EXPECT_TRUE(other->close());
    reader.reset();
    other.reset();
    writer.reset();
    const std::string log = dir.read("qzr.log");
    EXPECT_GT(log.size(), 8192u);
    EXPECT_EQ(linesOf(log), said.lines);
}

// Three kinds past the bound, interleaved: one that reports numbers, one that reports names, and the same
// text at two severities; a kind below the bound whose lines differ in a name is logged whole.
TEST(PackageLog, LinesOfOneKindPastTheBoundAreCountedOnceAtTheClose) {
    test::TempDir dir;
    Said said;
    Package package(dir.file("scene.qpk"));
    said.listen(package);
    PackageImpl& impl = *package.getImpl();
    const u32 bound = PackageImpl::kLinesOfOneKind;
    const std::string seek = "package::ArchivePackFileReader: Failed to seek to entry ";
    const std::string asset = "package::GeometryReaderStream: Requested asset entry \"";
    for (u32 i = 0; i < bound + 150; ++i) {
        EXPECT_TRUE(impl.logWarning(seek + std::to_string(i) + "."));
        if (i < bound + 20) {
            EXPECT_TRUE(impl.logWarning(asset + letters(i) + "\" does not exist."));
        }
        if (i < bound + 1) {
            EXPECT_TRUE(impl.logError(seek + std::to_string(i) + "."));
        }
        if (i < 3) {
            EXPECT_TRUE(impl.logWarning("package::ArchiveReader: Could not initialize " + letters(i) + "."));
        }
    }
    std::vector<std::string> expected;
    for (u32 i = 0; i < bound; ++i) {
        expected.push_back("WARNING " + seek + std::to_string(i) + ".");
        expected.push_back("WARNING " + asset + letters(i) + "\" does not exist.");
        expected.push_back("ERROR " + seek + std::to_string(i) + ".");
        if (i < 3) expected.push_back("WARNING package::ArchiveReader: Could not initialize " + letters(i) + ".");
    }
    EXPECT_EQ(said.lines, expected);

    EXPECT_TRUE(package.close());
    const std::vector<std::string> counts = {
        "WARNING " + seek + "100. This line and 149 more like it were left out.",
        "WARNING " + asset + letters(bound) + "\" does not exist. This line and 19 more like it were left out.",
        "ERROR " + seek + "100. This line was left out.",
    };
    EXPECT_EQ(since(said.lines, expected.size()), counts);
    package.getLogger()->close();
    expected.insert(expected.end(), counts.begin(), counts.end());
    EXPECT_EQ(linesOf(dir.read("qzr.log")), expected);
}

// The bound holds from one open to the next: lines left out after a close are counted at the next open, or
// when the package goes; the host's own lines are never left out.
TEST(PackageLog, EachOpenHasItsOwnBoundAndTheHostsLinesHaveNone) {
    test::TempDir dir;
    Said said;
    const u32 bound = PackageImpl::kLinesOfOneKind;
    const std::string refused = "package::SetReaderStream: Cannot read sets: reader closed.";
    {
        Package package(dir.file("scene.qpk"));
        said.listen(package);
        for (u32 i = 0; i < bound + 2; ++i) package.getImpl()->logWarning(refused);
        EXPECT_EQ(said.lines.size(), bound);
        ASSERT_TRUE(package.openForWrite(false, Package::CompressionDefault));
        ASSERT_FALSE(said.lines.empty());
        EXPECT_EQ(said.lines[bound], "WARNING " + refused + " This line and 1 more like it were left out.");
        const size_t opened = said.lines.size();
        for (u32 i = 0; i < 3 * bound; ++i) EXPECT_TRUE(package.logWarning(refused));
        EXPECT_EQ(said.lines.size(), opened + 3 * bound);
        for (u32 i = 0; i < bound + 1; ++i) package.getImpl()->logWarning(refused);
        EXPECT_EQ(said.lines.size(), opened + 4 * bound);
        ASSERT_TRUE(package.close());
        EXPECT_EQ(said.lines.back(), "WARNING " + refused + " This line was left out.");
        const size_t closed = said.lines.size();
        for (u32 i = 0; i < bound + 5; ++i) package.getImpl()->logWarning(refused);
        EXPECT_EQ(said.lines.size(), closed + bound);
    }
    EXPECT_EQ(said.lines.back(), "WARNING " + refused + " This line and 4 more like it were left out.");
    EXPECT_EQ(linesOf(dir.read("qzr.log")), said.lines);
}

// A text whose opening words differ each time makes a kind of its own each time; past the kinds that are told
// apart, all new kinds of one severity share one bound and one count.
TEST(PackageLog, NewKindsPastTheirNumberShareOneBound) {
    test::TempDir dir;
    Said said;
    Package package(dir.file("scene.qpk"));
    said.listen(package);
    const u32 kinds = PackageImpl::kKindsTold, bound = PackageImpl::kLinesOfOneKind;
    const auto line = [](u32 i) { return "package::Package: " + letters(i) + " is not a word."; };
    for (u32 i = 0; i < kinds + bound + 7; ++i) EXPECT_TRUE(package.getImpl()->logWarning(line(i)));
    EXPECT_EQ(said.lines.size(), kinds + bound);
    EXPECT_TRUE(package.close());
    ASSERT_EQ(said.lines.size(), kinds + bound + 1);
    EXPECT_EQ(said.lines.back(),
              "WARNING " + line(kinds + bound) + " This line and 6 more lines of other kinds were left out.");
}

}  // namespace
}  // namespace quellmar::stratolattice::package
