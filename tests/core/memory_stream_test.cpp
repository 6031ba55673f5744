/*
 * Exercises the in-memory streams at their edges: short reads, seeks outside the data, gaps and
 * remembered failures. Both keep a position that reads, writes and seeks share, so the steps
 * within a test depend on their order.
 */
#include <stratolattice/core/memory_stream.h>

#include <gtest/gtest.h>

#include <string>

namespace quellmar::stratolattice::core {
namespace {

TEST(MemDataReadStream, ReadsSeeksAndStopsAtTheEnd) {
    const std::string text = "0123456789";
    MemDataReadStream in(text.data(), text.size());
    char buf[8] = {};
    EXPECT_EQ(in.read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(in.seek(-2, SeekEnd), 8u);
    EXPECT_EQ(in.read(buf, 8), 2u);  // fewer only at the end
    EXPECT_EQ(in.read(buf, 8), 0u);
    EXPECT_FALSE(in.canRead());
    EXPECT_EQ(in.seek(-3, SeekCurrent), 7u);
    // A refused seek answers 0, the same as a seek to the start, so position() is needed to tell
    // them apart.
    EXPECT_EQ(in.seek(11, SeekStart), 0u);  // outside: the position stays
    EXPECT_EQ(in.seek(-1, SeekStart), 0u);
    EXPECT_EQ(in.position(), 7u);
    EXPECT_EQ(in.seek(10, SeekStart), 10u);  // the end itself is a valid target
    EXPECT_FALSE(in.readExact(buf, 1));
}

TEST(MemDataReadStream, ReadExactFailsWithoutMoving) {
    MemDataReadStream in(std::vector<u8>{1, 2, 3});
    u8 buf[4] = {};
    in.seek(1, SeekStart);
    EXPECT_FALSE(in.readExact(buf, 3));
    EXPECT_EQ(in.position(), 1u);
    EXPECT_TRUE(in.readExact(buf, 2));
    EXPECT_EQ(buf[1], 3);
}

TEST(MemDataReadStream, KnowsTheGzipMagic) {
    MemDataReadStream gz(std::vector<u8>{0x1F, 0x8B, 8});
    MemDataReadStream other(std::vector<u8>{0x1F});
    EXPECT_TRUE(gz.hasGzipHeader());
    EXPECT_FALSE(other.hasGzipHeader());
    EXPECT_EQ(gz.position(), 0u);
}

TEST(MemDataWriteStream, SeekPastTheEndLeavesZerosAndOverwrites) {
    MemDataWriteStream out;
    EXPECT_EQ(out.write("abc", 3), 3u);
    // Three bytes plus 2 gives position 5. The gap at offsets 3 and 4 is filled with zeros by the
    // next write, not by the seek.
    EXPECT_EQ(out.seek(2, SeekEnd), 5u);
    EXPECT_EQ(out.bytes().size(), 3u);  // nothing written yet after the gap
    EXPECT_EQ(out.write("Z", 1), 1u);
    EXPECT_EQ(out.seek(1, SeekStart), 1u);
    EXPECT_EQ(out.write("B", 1), 1u);
    EXPECT_EQ(std::string(out.bytes().begin(), out.bytes().end()), std::string("aBc\0\0Z", 6));
    EXPECT_EQ(out.position(), 2u);
    EXPECT_FALSE(out.failed());
    EXPECT_TRUE(out.closeForWrite());
}

TEST(MemDataWriteStream, RemembersASeekBeforeTheStart) {
    MemDataWriteStream out;
    out.write("ab", 2);
    // 2 - 3 falls before the start. Unlike the reader, the writer answers its unchanged position,
    // so the error shows in failed() and later in closeForWrite().
    EXPECT_EQ(out.seek(-3, SeekCurrent), 2u);
    EXPECT_EQ(out.seek(0, 7), 2u);  // unknown origin
    EXPECT_TRUE(out.failed());
    EXPECT_FALSE(out.closeForWrite());
    EXPECT_EQ(out.release().size(), 2u);
}

}  // namespace
}  // namespace quellmar::stratolattice::core
