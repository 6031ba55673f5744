/*
 * Drives the file streams and the `File` helpers against real files in a temporary folder, and
 * checks both the returned values and the bytes that end up on disk. The write tests go from
 * buffered writes through seeks to the close, which reports a failure remembered from earlier as
 * well as its own. The read tests cover the end of the data, refused seeks and reopening. The
 * later ones cover streams that read and write at one shared position, truncation, and letting go
 * of a file and taking it up again.
 */
#include <stratolattice/core/file_stream.h>

#include "core/file_system.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <numeric>
#include <string>
#include <vector>

namespace quellmar::stratolattice::core {
namespace {

using test::TempDir;

// The `i / 251` term keeps blocks that are 256 bytes apart from being equal, so data shifted by a
// buffer shows up: byte 0 is 0, while byte 4096 is 28672 + 16 cut to eight bits, which is 16. The
// sequence repeats only after 251 * 256 = 64256 bytes.
std::vector<u8> pattern(u64 n) {
    std::vector<u8> bytes(n);
    for (u64 i = 0; i < n; ++i) bytes[i] = static_cast<u8>(i * 7 + i / 251);
    return bytes;
}

TEST(FileDataWriteStream, WritesInPiecesOfEverySizeAndReadsBack) {
    TempDir dir;
    const auto data = pattern(100000);
    // Piece sizes below, at and above the buffer size.
    for (u64 piece : {1u, 7u, 4095u, 4096u, 4097u, 65536u}) {
        const std::string path = dir.file("out.bin");
        FileDataWriteStream out(path, 4096);
        ASSERT_TRUE(out.openForWrite());
        for (u64 at = 0; at < data.size(); at += piece) {
            // The last piece is usually short: with pieces of 4096, 24 full ones make 98304 bytes
            // and 1696 remain.
            const u64 n = std::min<u64>(piece, data.size() - at);
            ASSERT_EQ(out.write(data.data() + at, n), n);
        }
        EXPECT_EQ(out.position(), data.size());
        ASSERT_TRUE(out.closeForWrite());
        // Asked only after the close, since written bytes may wait in the stream's buffer until
        // then.
        ASSERT_EQ(File::size(path), static_cast<i64>(data.size()));

        FileDataReadStream in(path, 4096);
        ASSERT_TRUE(in.openForRead());
        EXPECT_EQ(in.size(), data.size());
        // The ten spare bytes make the last read ask for more than nothing, so the loop ends
        // because the stream has no more data and not because the request was empty. Surplus bytes
        // would also show in `got`.
        std::vector<u8> back(data.size() + 10);
        u64 got = 0;
        while (u64 n = in.read(back.data() + got, std::min<u64>(piece, back.size() - got))) got += n;
        EXPECT_EQ(got, data.size()) << piece;
        back.resize(got);
        EXPECT_EQ(back, data) << piece;
        EXPECT_FALSE(in.canRead());
        EXPECT_FALSE(in.failed());
    }
}

TEST(FileDataWriteStream, SeeksBackAndPastTheEnd) {
    TempDir dir;
    FileDataWriteStream out(dir.file("f"));
    ASSERT_TRUE(out.openForWrite());
    out.write("header..body", 12);
    EXPECT_EQ(out.seek(0, SeekStart), 0u);
    out.write("HEADER", 6);
    // Three past the end of 12 bytes is 15. The write there leaves bytes 12 to 14 as a gap that
    // reads as zeros.
    EXPECT_EQ(out.seek(3, SeekEnd), 15u);
    out.write("!", 1);
    EXPECT_EQ(out.seek(-1, SeekStart), 16u);  // refused, position kept, failure remembered
    EXPECT_TRUE(out.failed());
    // The refused seek alone makes the close report failure; the data still reached the file, as
    // the next check shows.
    EXPECT_FALSE(out.closeForWrite());
    // The explicit length of 16 is needed because the literal contains zero bytes, at which the
    // string would otherwise end.
    EXPECT_EQ(dir.read("f"), std::string("HEADER..body\0\0\0!", 16));
}

TEST(FileDataWriteStream, OpenTwiceChangesNothingAndDeletionFinishes) {
    TempDir dir;
    {
        // Never closed explicitly: leaving the scope has to bring the buffered bytes to the file.
        FileDataWriteStream out(dir.file("f"));
        ASSERT_TRUE(out.openForWrite());
        out.write("abc", 3);
        ASSERT_TRUE(out.openForWrite());  // does not truncate
        out.write("def", 3);
    }
    EXPECT_EQ(dir.read("f"), "abcdef");
    FileDataWriteStream missing(dir.file("no/such/folder/f"));
    EXPECT_FALSE(missing.openForWrite());
    EXPECT_FALSE(missing.canWrite());
    EXPECT_EQ(missing.write("x", 1), 0u);
    EXPECT_TRUE(missing.failed());
}

// Two streams on one file, as two packages share one log: each write lands whole at the end at once.
TEST(FileDataWriteStream, AppendingKeepsTheFileAndAddsEachWriteAtItsEnd) {
    TempDir dir;
    ASSERT_TRUE(dir.write("log", "kept\n"));
    FileDataWriteStream first(dir.file("log")), second(dir.file("log"));
    ASSERT_TRUE(first.openForAppend());
    ASSERT_TRUE(second.openForAppend());
    const std::string large(10000, 'x');
    EXPECT_EQ(first.write("one\n", 4), 4u);
    EXPECT_EQ(second.write(large.data(), large.size()), large.size());
    EXPECT_EQ(first.write("two\n", 4), 4u);
    EXPECT_EQ(dir.read("log"), "kept\none\n" + large + "two\n");  // nothing waits for a close
    // The position counts this stream's own bytes, 4 + 4, not the 10013 bytes that the file holds
    // by now.
    EXPECT_EQ(first.position(), 8u);
    EXPECT_EQ(first.seek(0, SeekCurrent), 8u);
    EXPECT_FALSE(first.failed());
    EXPECT_EQ(first.seek(0, SeekStart), 8u);  // an appending stream cannot move back
    EXPECT_TRUE(first.failed());
    EXPECT_FALSE(first.closeForWrite());
    EXPECT_TRUE(second.closeForWrite());
    // Opening again also clears the remembered failure, so the next close succeeds.
    ASSERT_TRUE(first.openForWrite());  // writing anew truncates
    EXPECT_TRUE(first.closeForWrite());
    EXPECT_EQ(dir.read("log"), "");
}

// On Linux, `/dev/full` opens normally but refuses each write for lack of space, so a buffered
// failure can surface only when the buffer is flushed.
TEST(FileDataWriteStream, ReportsAFullDevice) {
    if (!File::exists("/dev/full")) GTEST_SKIP() << "no full device";
    FileDataWriteStream out("/dev/full", 4096);
    ASSERT_TRUE(out.openForWrite());
    EXPECT_EQ(out.write("abc", 3), 3u);  // buffered, not yet refused
    EXPECT_FALSE(out.closeForWrite());
    EXPECT_TRUE(out.failed());
    // A write larger than the buffer goes to the device at once and fails at once.
    ASSERT_TRUE(out.openForWrite());
    EXPECT_FALSE(out.failed());
    const std::vector<u8> block(10000, 1);
    EXPECT_EQ(out.write(block.data(), block.size()), 0u);
    EXPECT_TRUE(out.failed());
    // One byte would fit in the buffer, but a failed stream takes nothing more.
    EXPECT_EQ(out.write("a", 1), 0u);
    EXPECT_FALSE(out.closeForWrite());
}

TEST(FileDataReadStream, SeeksReadsAndReopens) {
    TempDir dir;
    ASSERT_TRUE(dir.write("f", "0123456789"));
    FileDataReadStream in(dir.file("f"), 4);
    EXPECT_FALSE(in.canRead());
    ASSERT_TRUE(in.openForRead());
    char buf[16] = {};
    EXPECT_EQ(in.seek(-3, SeekEnd), 7u);
    EXPECT_EQ(in.read(buf, 16), 3u);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(in.read(buf, 16), 0u);
    // A refused seek returns 0 here, which is also the result of a seek to the start, so the
    // position is checked separately. The write stream returns its kept position instead.
    EXPECT_EQ(in.seek(11, SeekStart), 0u);
    EXPECT_EQ(in.position(), 10u);
    EXPECT_EQ(in.seek(2, SeekStart), 2u);
    EXPECT_TRUE(in.openForRead());  // already open: position kept
    EXPECT_EQ(in.read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "234");
    EXPECT_FALSE(in.hasGzipHeader());
    EXPECT_TRUE(in.closeForRead());
    ASSERT_TRUE(in.openForRead());
    EXPECT_EQ(in.position(), 0u);
    FileDataReadStream missing(dir.file("none"));
    EXPECT_FALSE(missing.openForRead());
    EXPECT_EQ(missing.read(buf, 1), 0u);
}

TEST(FileDataReadStream, NonAsciiPathsWorkInAnyLocale) {
    TempDir dir;
    // UTF-8 bytes of a name with non-ASCII letters. The literal is split because the `e` after
    // `\x9F` is a hexadecimal digit and would be read as part of the escape.
    const std::string name = dir.file(
        "gr\xC3\xBC\xC3\x9F"
        "e-\xE6\x97\xA5.bin");
    for (const char* locale : {"C", "C.UTF-8"}) {
        // The locale is process-wide, hence the reset after the loop. Where a locale is not
        // installed, `setlocale` changes nothing and the round runs in the current one.
        std::setlocale(LC_ALL, locale);
        FileDataWriteStream out(name);
        ASSERT_TRUE(out.openForWrite());
        out.write("\x1F\x8B", 2);
        ASSERT_TRUE(out.closeForWrite());
        // The wide form of the path names the same file.
        FileDataReadStream in(StringAlgorithm::UTF8Decode(name.c_str()));
        ASSERT_TRUE(in.openForRead()) << locale;
        EXPECT_TRUE(in.hasGzipHeader());
        EXPECT_TRUE(File::remove(name));
        EXPECT_FALSE(File::exists(name));
    }
    std::setlocale(LC_ALL, "C");
}

TEST(FileDataReadWriteStream, ReadsWhatItWritesAndKeepsContent) {
    TempDir dir;
    ASSERT_TRUE(dir.write("f", "0123456789"));
    FileDataReadWriteStream rw(dir.file("f"));
    ASSERT_TRUE(rw.openForRead());
    ASSERT_TRUE(rw.openForWrite());
    EXPECT_EQ(rw.size(), 10u);
    char buf[32] = {};
    EXPECT_EQ(rw.read(buf, 4), 4u);
    EXPECT_EQ(rw.write("ab", 2), 2u);  // at the shared position 4
    // The write moved the shared position from 4 to 6, so reading goes on with "67" and not with
    // "45" or "ab".
    EXPECT_EQ(rw.read(buf, 2), 2u);
    EXPECT_EQ(std::string(buf, 2), "67");
    EXPECT_EQ(rw.seek(2, SeekEnd), 12u);
    rw.write("Z", 1);
    EXPECT_EQ(rw.seek(0, SeekStart), 0u);
    // Ten original bytes, a gap of two zeros and the "Z" at offset 12 make 13.
    EXPECT_EQ(rw.read(buf, 32), 13u);
    EXPECT_EQ(std::string(buf, 13), std::string("0123ab6789\0\0Z", 13));
    EXPECT_TRUE(rw.closeForWrite());
    EXPECT_TRUE(rw.closeForRead());
    EXPECT_EQ(dir.read("f").size(), 13u);

    FileDataReadWriteStream fresh(dir.file("new"));
    ASSERT_TRUE(fresh.openForWrite());
    EXPECT_EQ(fresh.size(), 0u);
    fresh.write("x", 1);
    EXPECT_TRUE(fresh.closeForWrite());
    EXPECT_EQ(dir.read("new"), "x");
}

TEST(FileSystem, FoldersSizesRenameAndIdentity) {
    TempDir dir;
    const std::string deep = dir.file("a/b/c");
    EXPECT_TRUE(File::createDirectories(deep));
    // Folders that already exist count as success.
    EXPECT_TRUE(File::createDirectories(deep));
    ASSERT_TRUE(dir.write("a/b/c/x", "hello"));
    EXPECT_EQ(File::size(deep + "/x"), 5);
    EXPECT_EQ(File::size(deep), -1);
    EXPECT_TRUE(File::rename(deep + "/x", deep + "/y"));
    EXPECT_FALSE(File::exists(deep + "/x"));
    EXPECT_TRUE(File::sameFile(deep + "/y", dir.file("a/b/../b/c/y")));
    EXPECT_FALSE(File::sameFile(deep + "/y", deep));
    EXPECT_FALSE(File::remove(deep + "/x"));
    // Only `/` separates folders; a backslash is an ordinary character of a name. The result keeps
    // its trailing slash, and is empty when there is none.
    EXPECT_EQ(File::folderOf("a/b\\c/d"), "a/b\\c/");
    EXPECT_EQ(File::folderOf("a\\b"), "");
    EXPECT_EQ(File::folderOf("a/b/c"), "a/b/");
    EXPECT_EQ(File::folderOf("name"), "");
}

TEST(FileDataReadWriteStream, TruncatesAtThePosition) {
    TempDir dir;
    FileDataReadWriteStream rw(dir.file("f"));
    ASSERT_TRUE(rw.openForReadWrite());
    rw.write("0123456789", 10);
    EXPECT_EQ(rw.seek(4, SeekStart), 4u);
    // Cuts at the current position, so the ten bytes just written shrink to "0123" and the end
    // moves to 4.
    ASSERT_TRUE(rw.truncate());
    EXPECT_EQ(rw.size(), 4u);
    EXPECT_EQ(rw.seek(0, SeekEnd), 4u);
    rw.write("x", 1);
    char buf[16] = {};
    rw.seek(0, SeekStart);
    EXPECT_EQ(rw.read(buf, 16), 5u);
    EXPECT_EQ(std::string(buf, 5), "0123x");
    EXPECT_TRUE(rw.closeForReadWrite());
    EXPECT_EQ(dir.read("f"), "0123x");
    EXPECT_FALSE(rw.truncate());  // closed
    EXPECT_TRUE(rw.failed());
}

TEST(FileDataReadStream, DetachesAndReattachesAtThePosition) {
    TempDir dir;
    ASSERT_TRUE(dir.write("f", "abcdef"));
    FileDataReadStream in(dir.file("f"));
    ASSERT_TRUE(in.openForRead());
    char buf[8] = {};
    in.read(buf, 2);
    ASSERT_TRUE(in.detachFromRead());
    EXPECT_EQ(in.read(buf, 1), 0u);
    EXPECT_TRUE(in.openForRead());            // still open, still detached
    ASSERT_TRUE(dir.write("f", "ABCDEFGH"));  // replaced while let go
    ASSERT_TRUE(in.reattachToRead());
    // The position 2 outlives the detachment, and reading goes on in the new content: 8 - 2 = 6
    // bytes.
    EXPECT_EQ(in.read(buf, 8), 6u);
    EXPECT_EQ(std::string(buf, 6), "CDEFGH");
    ASSERT_TRUE(in.detachFromRead());
    ASSERT_TRUE(dir.write("f", "A"));
    // The position is 8 by now, while the file holds a single byte.
    EXPECT_FALSE(in.reattachToRead());  // shorter than the position
}

}  // namespace
}  // namespace quellmar::stratolattice::core
