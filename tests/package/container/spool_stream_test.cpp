/*
 * Drives a write-only spool through writes, close and read-back, checking that the bytes match
 * whether they stayed in memory or went to a temporary file, and that seeking back fails it for
 * good.
 */
#include "package/container/spool_stream.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace quellmar::stratolattice;
using package::SpoolWriteStream;

std::string readAll(core::IDataReadStream& in) {
    std::string out;
    char buffer[5000];
    for (u64 n; (n = in.read(buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    return out;
}

TEST(SpoolWriteStream, KeepsEveryByteInMemoryOrInItsTemporaryFile) {
    struct Case {
        const char* name;
        u64 limit;
        bool folderExists;
        bool spills;
    };
    // The third case passes the limit where no file can be created: the spool must keep all bytes
    // in memory and still close successfully.
    const Case cases[] = {{"below the limit", 1 << 20, true, false},
                          {"beyond the limit", 1000, true, true},
                          {"beyond the limit without a folder", 1000, false, false}};
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string path = c.folderExists ? dir.file("x.spool") : dir.file("missing/x.spool");
        std::string data(30000, '\0');
        // The pattern repeats every 251 bytes and 777 = 3 * 251 + 24, so neighbouring chunks
        // differ and a swapped or lost one shows.
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31 % 251);
        {
            // This block ends the spool's life before the last check, which expects its file to be
            // gone.
            SpoolWriteStream spool(path, c.limit);
            ASSERT_TRUE(spool.openForWrite());
            for (size_t at = 0; at < data.size(); at += 777) {
                const size_t n = std::min<size_t>(777, data.size() - at);
                ASSERT_EQ(spool.write(data.data() + at, n), n) << c.name;
            }
            EXPECT_EQ(spool.seek(0, core::SeekCurrent), data.size());
            EXPECT_EQ(spool.position(), data.size());
            ASSERT_TRUE(spool.closeForWrite()) << c.name;
            EXPECT_EQ(spool.spilled(), c.spills) << c.name;
            EXPECT_EQ(std::filesystem::exists(path), c.spills) << c.name;
            auto in = spool.reader();
            ASSERT_NE(in, nullptr);
            EXPECT_TRUE(readAll(*in) == data) << c.name;
        }
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    }
}

TEST(SpoolWriteStream, RefusesToSeekBack) {
    SpoolWriteStream spool("");
    spool.write("abc", 3);
    // Three bytes are written, so offset 3 is the current position and the seek moves nothing.
    EXPECT_EQ(spool.seek(3, core::SeekStart), 3u);
    EXPECT_FALSE(spool.failed());
    spool.seek(1, core::SeekStart);
    EXPECT_TRUE(spool.failed());
    EXPECT_EQ(spool.write("d", 1), 0u);
    EXPECT_FALSE(spool.closeForWrite());
}

}  // namespace
