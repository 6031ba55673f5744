// A write, seek or close that fails anywhere on the way into the stream makes the archive's answer false.
#include "zip/zip_test_support.h"

#include "support/failing_stream.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::zip64::test {
namespace {

using stratolattice::test::FailingWriteStream;

// Writes a small archive; true when every step reported success. An owned stream is closed by the
// archive, a borrowed one by the caller.
bool writeSample(IDataWriteStream* stream, bool owned) {
    std::unique_ptr<IZipArchive> archive(createZipArchive(stream, owned));
    if (!archive->open(ZipOpenCreate)) return false;
    bool ok = true;
    ok = writeEntry(*archive, "a.bin", noise(40000, 1)) && ok;
    ok = writeEntry(*archive, "b.txt", prose(3000), ZipStored) && ok;
    ok = writeEntry(*archive, "c.txt", prose(100000)) && ok;
    ok = archive->close() && ok;
    archive.reset();
    return (owned || stream->closeForWrite()) && ok;
}

TEST(WriteFailure, EveryFailedOperationIsReported) {
    FailingWriteStream counter(0);
    ASSERT_TRUE(writeSample(&counter, false));
    const u64 operations = counter.operations();
    ASSERT_GT(operations, 3u);
    for (bool owned : {false, true}) {
        ASSERT_TRUE(writeSample(new FailingWriteStream(0), true));
        for (u64 failAt = 1; failAt <= operations; ++failAt) {
            FailingWriteStream borrowed(failAt);
            EXPECT_FALSE(owned ? writeSample(new FailingWriteStream(failAt), true) : writeSample(&borrowed, false))
                << "operation " << failAt << " of " << operations << (owned ? ", owned" : "");
        }
    }
}

TEST(WriteFailure, ReservedRoomIsNeverOverrun) {
    SparseStream file;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(writeEntry(*archive, "a", noise(2000, 1), ZipStored));
    ASSERT_TRUE(writeEntry(*archive, "b", prose(500)));
    const std::vector<u8> before = file.bytes(0, 2031 + 31 + 200);
    // A stored entry whose hint is far below what is written outgrows its room before b.
    IDataWriteStream* s = archive->openEntryForWrite("a", nullptr, 1000, ZipStored, 0, ZipPlaceByHint, 0, 0);
    ASSERT_NE(s, nullptr);
    const std::vector<u8> more = noise(5000, 2);
    const u64 taken = s->write(more.data(), more.size());
    s->closeForWrite();
    EXPECT_FALSE(archive->closeWriteStream(s));
    EXPECT_EQ(taken, 0u) << "the write that does not fit is refused";
    EXPECT_EQ(file.bytes(2031, 31 + 200), std::vector<u8>(before.begin() + 2031, before.end()))
        << "b's header and data are untouched";
    EXPECT_FALSE(archive->close()) << "a's data is not all there";
    ASSERT_TRUE(writeEntry(*archive, "a", more, ZipStored));
    EXPECT_TRUE(archive->close()) << "written again in full";
    auto back = openArchive(file.bytes(0, file.size()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(readEntry(*back, "a"), more);
    EXPECT_EQ(readEntry(*back, "b"), prose(500));
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
