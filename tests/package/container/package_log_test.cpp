#include <stratolattice/core/logger.h>
#include <stratolattice/package/package.h>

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

}  // namespace
}  // namespace quellmar::stratolattice::package
