/*
 * Drives the direct and the deferred archive writer through real packages and checks what they
 * store, list and report. A test lets a fixture's package open for writing, has writers open, fill
 * and close, and then closes the package, since the archive is complete only after that. The round
 * trips then reopen the package and read the data back through an ArchiveReader, with the unzip
 * tool as a second judge of the file. The remaining tests make opening, copying or the host stream
 * fail. They show that the direct writer refuses a bad target in open, while the deferred one
 * refuses it only in close.
 */
#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/memory_stream.h>

#include "package/container/archive_reader.h"
#include "package/container/deferred_archive_writer.h"
#include "package/container/direct_archive_writer.h"
#include "package/container/package_fixture.h"
#include "support/failing_stream.h"
#include "support/tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace quellmar::stratolattice;
using package::ArchiveReader;
using package::ArchiveWriter;
using package::AssetEntry;
using package::DeferredArchiveWriter;
using package::DirectArchiveWriter;
using package::Package;
using package::PackageImpl;

// Gives the same bytes for the same size and seed, so a test can compare data without storing it.
// The shifted number is cut to its low byte: with seed 1, byte 0 is 104729 >> 3 = 13091, kept as
// 35, and byte 1 is 112648 >> 3 = 14081, kept as 1.
std::string pattern(size_t size, unsigned seed) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7919u + seed * 104729u) >> 3);
    return s;
}

// Only the deferred writer takes tempName; for the direct one the name is ignored, so callers may
// pass it in both cases.
std::unique_ptr<ArchiveWriter> makeWriter(bool deferred, PackageImpl& impl, const std::string& tempName) {
    if (deferred) return std::make_unique<DeferredArchiveWriter>("Test.Asset", tempName, &impl);
    return std::make_unique<DirectArchiveWriter>("Test.Asset", &impl);
}

// Reads what the package lists under `entry` or, when not embedded, `sideFile`.
std::string readBack(PackageImpl& impl, const char* entry, const char* sideFile) {
    // A failure comes back as a short text instead of an error. It differs in length from the data
    // the tests write, so their comparison fails on it.
    ArchiveReader reader(&impl);
    if (!reader.open(entry, sideFile) || !reader.initialize(true)) return "<unreadable>";
    return std::string(reader.buffer.begin(), reader.buffer.end());
}

// Returns a text rather than a bool, so that a failed expectation names the file. The tool's own
// output is dropped and only its exit status counts.
std::string unzipTest(const std::string& file) {
    return test::runTool("unzip -tq '" + file + "' > /dev/null 2>&1") == 0 ? "ok" : "unzip -t failed on " + file;
}

struct WriterCase {
    bool deferred;
    bool embed;
};

TEST(ArchiveWriter, ListsItsAssetWithWhereAndHowBigTheDataIs) {
    const WriterCase cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(std::string(c.deferred ? "deferred " : "direct ") + (c.embed ? "embedded" : "external"));
        test::PackageFixture f;
        // The first argument is the opposite of embed, so the package is opened for side files
        // exactly when the writer is going to write one.
        ASSERT_TRUE(f.package->openForWrite(!c.embed, Package::CompressionDefault));
        const std::string data = pattern(50000, 1);
        const char* name = c.embed ? "scene/Data.bin" : "Data.bin";
        {
            auto writer = makeWriter(c.deferred, f.impl(), "Data.tmp");
            ASSERT_TRUE(writer->open(name, c.embed));
            // Opening an open writer again returns true but changes nothing: the checks below
            // still find the asset under the first name and in the first place.
            ASSERT_TRUE(writer->open("other", !c.embed));
            ASSERT_TRUE(writer->getStream()->writeExact(data.data(), data.size()));
            ASSERT_TRUE(writer->close());
            EXPECT_EQ(writer->getState(), ArchiveWriter::Closed);
            // The stream is gone once the writer is closed, so a stream pointer must be fetched
            // after open and not be used past close.
            EXPECT_EQ(writer->getStream(), nullptr);
        }
        AssetEntry asset;
        ASSERT_TRUE(f.package->getAssetEntry(core::UTF8String(name), asset));
        // An embedded asset gets the prefix, giving embed:/scene/Data.bin, while an external one
        // is listed by its bare name, Data.bin.
        EXPECT_EQ(asset.getURI(), c.embed ? std::string("embed:/") + name : std::string(name));
        EXPECT_EQ(asset.getType(), "Test.Asset");
        EXPECT_EQ(asset.getUncompressedSize(), data.size());
        if (c.embed) {
            const auto* entry = f.impl().archive->getEntry(name);
            // The listed size counts stored bytes: the compressed size of the archive entry here,
            // the length of the side file below. The 50000 bytes of payload appear only as the
            // uncompressed size.
            EXPECT_EQ(asset.size(), entry->getCompressedSize());
        } else {
            EXPECT_EQ(asset.size(), std::filesystem::file_size(f.dir.file(name)));
        }
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("Data.tmp")));
        ASSERT_TRUE(f.package->close()) << f.log();
        EXPECT_EQ(unzipTest(f.fileName), "ok");
        f.reopen();
        ASSERT_TRUE(f.package->openForRead(false));
        EXPECT_EQ(readBack(f.impl(), "scene/Data.bin", "Data.bin"), data);
    }
}

// Closing an unopened writer is a success without effect, for both kinds: no asset is listed and
// no message is logged.
TEST(ArchiveWriter, ClosingAWriterThatWasNeverOpenedListsNothing) {
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    const int before = f.package->getAssetCount();
    for (bool deferred : {false, true}) {
        auto writer = makeWriter(deferred, f.impl(), "Never.tmp");
        EXPECT_TRUE(writer->close());
        EXPECT_EQ(writer->getStream(), nullptr);
    }
    EXPECT_EQ(f.package->getAssetCount(), before);
    EXPECT_TRUE(f.messages.empty()) << f.log();
}

TEST(ArchiveWriter, OptionCodeFollowsTheCompressionLevel) {
    // Pairs of compression level and expected code. Levels 0, 3 and 9 have codes of their own; the
    // others tried, 12 among them, give 0.
    const u32 table[][2] = {{0, 255}, {3, 4}, {9, 2}, {6, 0}, {1, 0}, {12, 0}};
    for (const auto& row : table) EXPECT_EQ(package::archiveOptionCode(row[0]), row[1]) << row[0];
    for (const auto& row : {std::pair{Package::CompressionFast, 4u}, std::pair{Package::CompressionBest, 2u}}) {
        test::PackageFixture f;
        ASSERT_TRUE(f.package->openForWrite(false, row.first));
        DirectArchiveWriter writer("Test.Asset", &f.impl());
        ASSERT_TRUE(writer.open("scene/Data.bin", true));
        writer.getStream()->writeExact("abc", 3);
        ASSERT_TRUE(writer.close());
        // The code must also reach the archive entry: the fast setting ends as 4 and the best as
        // 2, the codes that the table has for levels 3 and 9.
        EXPECT_EQ(f.impl().archive->getEntry("scene/Data.bin")->getCompressionOption(), row.second);
    }
}

// Lists of any size, written side by side into one archive, each read back whole, also when the archive
// lies on a host stream that cannot be read.
TEST(ArchiveWriter, WritersFilledSideBySideEachKeepTheirWholeData) {
    test::PackageFixture f;
    core::MemDataWriteStream host;
    ASSERT_TRUE(f.package->openForWrite(&host, false, Package::CompressionDefault));
    const char* names[] = {"scene/ListA.bin", "scene/ListB.bin", "scene/ListC.bin",
                           "scene/ListD.bin", "scene/ListE.bin", "scene/ListF.bin"};
    std::vector<std::unique_ptr<ArchiveWriter>> writers;
    std::vector<std::string> data;
    for (unsigned i = 0; i < 6; ++i) {
        // Lists A to D go through direct writers, E and F through deferred ones, so both kinds are
        // open on the same archive at once.
        writers.push_back(makeWriter(i >= 4, f.impl(), "List" + std::to_string(i) + ".tmp"));
        ASSERT_TRUE(writers.back()->open(names[i], true));
        // The first list outgrows the memory of its spool and continues in a temporary file.
        data.push_back(pattern(i == 0 ? package::SpoolWriteStream::kDefaultMemoryLimit + 5000 : 150000 + 37000 * i, i));
    }
    std::vector<size_t> written(6, 0);
    // left counts the lists that still have data. It starts at 6 only to enter the loop and is
    // counted anew in each round.
    for (size_t round = 0, left = 6; left > 0; ++round) {
        left = 0;
        for (unsigned i = 0; i < 6; ++i) {
            const size_t most = i == 0 ? 90000 : 9000;
            // Steps vary in length from 1 to most bytes, cut to what is left: in round 0 list B
            // gets 1 + 977 = 978 bytes and list A gets 1. A finished list gets steps of 0 bytes
            // until the longest one is done.
            const size_t n = std::min<size_t>(data[i].size() - written[i], 1 + (round * 131 + i * 977) % most);
            writers[i]->getStream()->writeExact(data[i].data() + written[i], n);
            written[i] += n;
            left += written[i] < data[i].size();
        }
    }
    EXPECT_TRUE(std::filesystem::exists(f.dir.file("ListA.bin.spool")));
    // The writers close in another order than they were opened in, so none may count on being the
    // first or last to finish.
    for (unsigned i : {3u, 0u, 5u, 1u, 4u, 2u}) ASSERT_TRUE(writers[i]->close()) << names[i];
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("ListA.bin.spool")));
    ASSERT_TRUE(f.package->close()) << f.log();

    const std::vector<u8> bytes = host.release();
    // The archive went to memory, so its bytes are put into a file for the unzip tool. The reading
    // below uses the bytes in memory.
    std::ofstream(f.fileName, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(unzipTest(f.fileName), "ok");
    core::MemDataReadStream in(bytes.data(), bytes.size());
    f.reopen();
    ASSERT_TRUE(f.package->openForRead(&in, false));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing hundreds of kilobytes; the name
    // tells which list differs.
    for (unsigned i = 0; i < 6; ++i) EXPECT_TRUE(readBack(f.impl(), names[i], nullptr) == data[i]) << names[i];
}

TEST(ArchiveWriter, AFailedCloseIsFalseAndLeavesNoTemporaryFile) {
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    DeferredArchiveWriter deferred("Test.Asset", "Fail.tmp", &f.impl());
    ASSERT_TRUE(deferred.open("scene/A.bin", true));
    const std::string data = pattern(100000, 3);
    deferred.getStream()->writeExact(data.data(), data.size());
    // The entry is being written by someone else, so the copy cannot start.
    auto* archive = f.impl().archive.get();
    archive->addEntry("scene/A.bin", 8, 0, false);
    core::IDataWriteStream* busy = archive->openEntryForWrite("scene/A.bin", nullptr, 0, 8, 0, 2, 0, 0);
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(deferred.close());
    EXPECT_TRUE(
        f.logged("package::DeferredArchiveWriter: Could not embed scene/A.bin, zip archive could not be "
                 "opened for writing."))
        << f.log();
    EXPECT_EQ(deferred.getState(), ArchiveWriter::Closed);
    // The failure is reported once. The writer is already in the Closed state, so a second close
    // has nothing to do and returns true.
    EXPECT_TRUE(deferred.close());
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("Fail.tmp")));
    AssetEntry asset;
    EXPECT_FALSE(f.package->getAssetEntry(core::UTF8String("scene/A.bin"), asset));
    // Once the entry held open is closed, the package still closes with true, so the failed copy
    // does not spoil the rest of the archive.
    archive->closeWriteStream(busy);
    EXPECT_TRUE(f.package->close()) << f.log();
}

TEST(ArchiveWriter, APackageOnAFailingStreamClosesFalse) {
    test::PackageFixture f;
    test::FailingWriteStream host(3, true);
    ASSERT_TRUE(f.package->openForWrite(&host, false, Package::CompressionDefault));
    DirectArchiveWriter direct("Test.Asset", &f.impl());
    ASSERT_TRUE(direct.open("scene/B.bin", true));
    const std::string data = pattern(300000, 4);
    direct.getStream()->writeExact(data.data(), data.size());
    // The result is left unchecked on purpose of the claim below: whatever the writer returns
    // here, the package's own close has to report the broken stream, and only the first time.
    direct.close();
    EXPECT_FALSE(f.package->close());
    EXPECT_FALSE(f.messages.empty());
    EXPECT_TRUE(f.package->close());
}

TEST(ArchiveWriter, ExternalDataStaysInsideThePackageFolder) {
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(true, Package::CompressionDefault));
    DirectArchiveWriter direct("Test.Asset", &f.impl());
    EXPECT_FALSE(direct.open("../Escape.bin", false));
    EXPECT_TRUE(f.logged("package::DirectArchiveWriter: Could not open ../Escape.bin for writing.")) << f.log();
    DeferredArchiveWriter deferred("Test.Asset", "Escape.tmp", &f.impl());
    // Opening succeeds because the target is not touched until close. There the path is refused:
    // sub/.. cancels out and leaves ../Escape.bin, one level above the package folder.
    ASSERT_TRUE(deferred.open("sub/../../Escape.bin", false));
    EXPECT_FALSE(deferred.close());
    // The writer can be used again after its refused open. A leading slash means the package
    // folder and not the root of the file system.
    ASSERT_TRUE(direct.open("/Rooted.bin", false));
    direct.getStream()->writeExact("x", 1);
    EXPECT_TRUE(direct.close());
    EXPECT_TRUE(std::filesystem::exists(f.dir.file("Rooted.bin")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(f.dir.path()).parent_path() / "Escape.bin"));
}

// The package is not opened here, so there is no archive to embed into. The direct writer finds
// out in open, the deferred one in close, and it still removes its temporary file.
TEST(ArchiveWriter, WithoutAnArchiveEmbeddingFails) {
    test::PackageFixture f;
    DirectArchiveWriter direct("Test.Asset", &f.impl());
    EXPECT_FALSE(direct.open("scene/A.bin", true));
    EXPECT_TRUE(f.logged("package::DirectArchiveWriter: Zip archive does not exist. Invalid .qpk?")) << f.log();
    DeferredArchiveWriter deferred("Test.Asset", "A.tmp", &f.impl());
    ASSERT_TRUE(deferred.open("scene/A.bin", true));
    EXPECT_FALSE(deferred.close());
    EXPECT_TRUE(f.logged("package::DeferredArchiveWriter: Zip archive does not exist. Invalid .qpk?")) << f.log();
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("A.tmp")));
}

}  // namespace
