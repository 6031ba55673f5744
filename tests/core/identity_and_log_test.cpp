/*
 * Pins down exact results for identifiers, the checksum and the logger. Identifiers are generated,
 * parsed and printed back, and the checksum is fed one sentence in two parts. The logger owns its
 * target stream and also tells an optional listener; a memory stream, a failing stream, no stream
 * and a real file take turns as the target to show the text, the return values and the effect of
 * destruction.
 */
#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/logger.h>
#include <stratolattice/core/memory_stream.h>
#include <stratolattice/core/uuid.h>

#include "core/crc32.h"
#include "support/failing_stream.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <zlib.h>
#include <set>
#include <string>
#include <vector>

namespace quellmar::stratolattice::core {
namespace {

TEST(UUID, GeneratesDistinctVersion4Values) {
    std::set<UUID> seen;
    for (int i = 0; i < 1000; ++i) {
        const UUID id = UUID::generate();
        // The version is the high half of byte 6 and the variant the top two bits of byte 8, so
        // 0x80 to 0xBF pass the second check.
        EXPECT_EQ(id.begin()[6] >> 4, 4);
        EXPECT_EQ(id.begin()[8] & 0xC0, 0x80);
        EXPECT_FALSE(id.isNil());
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_TRUE(UUID::nil().isNil());
}

TEST(UUID, ParsesAndFormats) {
    UUID id;
    ASSERT_TRUE(UUID::parse("0123ABCD-4567-89ab-CDEF-0123456789aB", id));
    EXPECT_EQ(id.toString(), "0123abcd-4567-89ab-cdef-0123456789ab");
    EXPECT_EQ(id.begin()[0], 0x01);
    EXPECT_EQ(id.begin()[15], 0xAB);
    UUID back;
    ASSERT_TRUE(UUID::parse(id.toString(), back));
    EXPECT_EQ(back, id);
    for (const char* bad : {"", "0123abcd-4567-89ab-cdef-0123456789a", "0123abcd-4567-89ab-cdef-0123456789abc",
                            "0123abcd+4567-89ab-cdef-0123456789ab", "0123abcd-4567-89ab-cdef-0123456789ag",
                            "0123abc-d4567-89ab-cdef-0123456789ab"}) {
        // Starting from a valid value shows up a refused text that had already written some bytes.
        // The last text has the right length, but its first hyphen comes one place early.
        UUID untouched = id;
        EXPECT_FALSE(UUID::parse(bad, untouched)) << bad;
        EXPECT_EQ(untouched, id);
    }
}

TEST(ChecksumCRC32, MatchesZlibInPieces) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    ChecksumCRC32 crc;
    crc.update(text.data(), 0, 10);
    crc.update(text.data(), 10, text.size() - 10);
    EXPECT_EQ(crc.getChecksum(), 0x414FA339u);
    crc.reset();
    crc.update(text.data(), 0);
    EXPECT_EQ(crc.getChecksum(), 0u);
}

TEST(Logger, WritesLinesAtOrAboveTheLevel) {
    // The logger takes ownership; the raw pointer just lets the test read the bytes back before
    // close().
    auto* sink = new MemDataWriteStream;
    Logger logger(std::unique_ptr<IDataWriteStream>(sink), LogSeverity::Warning);
    std::vector<std::string> heard;
    logger.setListener([&](LogSeverity s, const UTF8String& text) {
        heard.push_back(std::string(Logger::severityName(s)) + "|" + text.string());
    });
    // A line below the level is no failure, so log() still answers true.
    EXPECT_TRUE(logger.log(LogSeverity::Info, "dropped"));
    EXPECT_TRUE(logger.log(LogSeverity::Warning, "package::Package: Could not open file x for write."));
    EXPECT_TRUE(logger.log(LogSeverity::Critical, "gone"));
    EXPECT_EQ(std::string(sink->bytes().begin(), sink->bytes().end()),
              "WARNING package::Package: Could not open file x for write.\nCRITICAL gone\n");
    EXPECT_EQ(heard, (std::vector<std::string>{"WARNING|package::Package: Could not open file x for write.",
                                               "CRITICAL|gone"}));
    EXPECT_TRUE(logger.close());
}

TEST(Logger, ReportsAFailingTarget) {
    Logger logger(std::make_unique<test::FailingWriteStream>(2), LogSeverity::Trace);
    EXPECT_TRUE(logger.log(LogSeverity::Trace, "one"));
    EXPECT_FALSE(logger.log(LogSeverity::Error, "two"));
    Logger quiet(nullptr);
    // With no target nothing can fail to be written, so log() and close() both succeed.
    EXPECT_TRUE(quiet.log(LogSeverity::Error, "only the listener hears this"));
    EXPECT_TRUE(quiet.close());
}

TEST(Logger, WritesToAFile) {
    test::TempDir dir;
    auto file = std::make_unique<FileDataWriteStream>(dir.file("log.txt"));
    ASSERT_TRUE(file->openForWrite());
    {
        // No close() here: leaving the scope destroys the logger, and that alone must get the line
        // into the file before it is read.
        Logger logger(std::move(file));
        logger.log(LogSeverity::Info, "hello");
    }
    EXPECT_EQ(dir.read("log.txt"), "INFO hello\n");
}

}  // namespace
}  // namespace quellmar::stratolattice::core
