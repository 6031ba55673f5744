// Where entry data goes: appended, kept in place, grown into the gap behind, or moved into the best gap.
#include "zip/zip_test_support.h"

#include "zip/zip_archive_impl.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_local_file_block.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::zip64::test {
namespace {

// Checks placement by the exact offsets and sizes of blocks, and then reads the archives back to
// show that moved data is intact. The helpers cast the public interface down to the implementation
// to reach an entry's block and the block manager. layOutGaps prepares an open archive with free
// ranges of known size, and the hint test then writes "t" and sees which of them it took.
ZipLocalFileBlock& blockOf(IZipArchive& archive, const char* name) {
    // The name must already be registered in the archive, because the entry is used without a
    // check.
    return static_cast<ZipEntry*>(archive.getEntry(name))->block();
}

ZipDataBlockManager& managerOf(IZipArchive& archive) {
    return static_cast<ZipArchive&>(archive).manager();
}

TEST(Placement, AppendedWritesGrowTheBlockAndMoveTheDirectory) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(archive->addEntry("nine.name", ZipStored, 0, false));
    IDataWriteStream* s = archive->openEntryForWrite("nine.name", nullptr, 0, ZipStored, 0, 2, 0, 0);
    const std::vector<u8> data = noise(15, 1);
    // Two pieces show that the block grows with each write and does not depend on one call with
    // all the data.
    s->write(data.data(), 10);
    s->write(data.data() + 10, 5);
    ASSERT_TRUE(archive->closeWriteStream(s));
    const ZipLocalFileBlock& block = blockOf(*archive, "nine.name");
    EXPECT_EQ(block.getOffset(), 0u);
    // 30 header bytes, 9 of name and 15 of data. The data thus covers offsets 39 to 53, and the
    // directory starts at 54.
    EXPECT_EQ(block.getSize(), 54u);
    EXPECT_EQ(block.getDataFirst(), 39u);
    EXPECT_EQ(block.getDataFirst() + block.getDataLength() - 1, 53u);
    EXPECT_EQ(managerOf(*archive).centralDir().getOffset(), 54u);
}

TEST(Placement, EntriesRegisteredFirstAndWrittenLastMoveToTheEnd) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    // Registering reserves 30 + 13 = 43 bytes at offset 0. "data.bin" then lies directly behind,
    // so the later write has no room to grow there and moves to the end; the 43 bytes must be zero
    // after close.
    ASSERT_TRUE(archive->addEntry("manifest.json", 8, 2, false));
    ASSERT_TRUE(writeEntry(*archive, "data.bin", noise(1000, 2)));
    ASSERT_TRUE(writeEntry(*archive, "manifest.json", bytesOf("{}")));
    EXPECT_GT(blockOf(*archive, "manifest.json").getOffset(), blockOf(*archive, "data.bin").getOffset());
    ASSERT_TRUE(archive->close());
    const std::vector<u8>& b = out.bytes();
    EXPECT_TRUE(std::all_of(b.begin(), b.begin() + 43, [](u8 v) { return v == 0; })) << "the stretch left behind";
    auto back = openArchive(b);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(textOf(readEntry(*back, "manifest.json")), "{}");
}

// Lays out "t" (registered first, 31 bytes), then for each gap a spacer and a stored entry filling exactly
// that many bytes, which is then removed. Answers the offsets of the gaps.
std::vector<u64> layOutGaps(IZipArchive& archive, const std::vector<u64>& gaps) {
    EXPECT_TRUE(archive.addEntry("t", ZipStored, 0, false));
    std::vector<u64> offsets;
    for (size_t i = 0; i < gaps.size(); ++i) {
        const std::string spacer = "s" + std::to_string(i);
        const std::string gap = "g" + std::to_string(i);
        // The spacer stays in use and keeps neighbouring gaps apart; without it, freed blocks
        // would touch and could count as one larger range.
        EXPECT_TRUE(writeEntry(archive, spacer, noise(50, 1), ZipStored));
        // Data is the gap less the header and the name: a gap of 142 with the name "g0" gets 110
        // bytes. A gap must be at least 30 bytes plus its name, or the unsigned subtraction wraps
        // around.
        EXPECT_TRUE(writeEntry(archive, gap, noise(gaps[i] - 30 - gap.size(), 2), ZipStored));
        offsets.push_back(blockOf(archive, gap.c_str()).getOffset());
        EXPECT_EQ(blockOf(archive, gap.c_str()).getSize(), gaps[i]);
    }
    // Keeps the last gap from reaching the directory, where it would be the end of the data and no
    // gap.
    EXPECT_TRUE(writeEntry(archive, "last", noise(50, 3), ZipStored));
    // Removed only once everything is laid out, so the offsets noted above stay valid. The removal
    // goes straight to the manager, so syncEntries must then bring the archive's entries in line.
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_TRUE(managerOf(archive).removeLocalBlock("g" + std::to_string(i)));
    static_cast<ZipArchive&>(archive).syncEntries();
    return offsets;
}

TEST(Placement, SizeHintChoosesTheGap) {
    // For "t" with hint h: needed = 31 + h + 5 per started 16 KiB + 6; hint 100 needs 142 bytes.
    struct Case {
        const char* what;
        u64 hint;
        std::vector<u64> gaps;
        int chosen;  // index of the gap used, -1 for the end
    };
    // With hint 100 the need is 31 + 100 + 5 + 6 = 142, so 142 fits and 141 does not. Gaps of 200
    // and 150 leave 58 and 8 bytes, and the larger remainder wins. One byte past 16384 starts a
    // second 16 KiB and adds 5 more: 31 + 16385 + 10 + 6 = 16432.
    const Case cases[] = {
        {"a gap of exactly the size", 100, {142}, 0},  {"equal leftovers: the later gap", 100, {152, 152}, 1},
        {"the roomiest gap", 100, {200, 150}, 0},      {"one byte short: appended", 100, {141}, -1},
        {"16384 bytes need 16426", 16384, {16426}, 0}, {"16385 bytes need 16432", 16385, {16426}, -1},
    };
    for (const Case& c : cases) {
        SparseStream file;
        std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
        ASSERT_TRUE(archive->open(ZipOpenCreate));
        const std::vector<u64> gaps = layOutGaps(*archive, c.gaps);
        // Appended data goes where the directory begins, so this is read before the write moves
        // it.
        const u64 end = managerOf(*archive).centralDir().getOffset();
        ASSERT_TRUE(writeEntry(*archive, "t", noise(c.hint, 9), ZipStored, 0, c.hint, ZipPlaceByHint)) << c.what;
        const u64 expected = c.chosen < 0 ? end : gaps[static_cast<size_t>(c.chosen)];
        EXPECT_EQ(blockOf(*archive, "t").getOffset(), expected) << c.what;
        // Holds for the rows that fit exactly, 142 and 16426. Adding 16383 before dividing rounds
        // up: 16384 gives 1 and 16385 gives 2. In these rows no free range may begin at the gap's
        // offset any more.
        if (c.chosen >= 0 &&
            c.gaps[static_cast<size_t>(c.chosen)] == 31 + c.hint + 5 * ((c.hint + 16383) / 16384) + 6) {
            EXPECT_EQ(managerOf(*archive).getFreeRanges().count(expected), 0u) << c.what << ": the gap is used up";
        }
        ASSERT_TRUE(archive->close()) << c.what;
        auto back = openArchive(file.bytes(0, file.size()));
        ASSERT_NE(back, nullptr) << c.what;
        EXPECT_EQ(readEntry(*back, "t"), noise(c.hint, 9)) << c.what;
    }
}

TEST(Placement, RoomyBlockIsRewrittenInPlace) {
    SparseStream file;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(writeEntry(*archive, "big", noise(10000, 1), ZipStored));
    ASSERT_TRUE(writeEntry(*archive, "next", prose(100)));
    // The block has 30 + 3 + 10000 = 10033 bytes, about twice what a hint of 5000 asks for, so it
    // stays at offset 0. Reading "next" at the end shows that the rewrite did not run into its
    // neighbour.
    ASSERT_TRUE(writeEntry(*archive, "big", prose(5000), ZipDeflated, 0, 5000, ZipPlaceByHint));
    EXPECT_EQ(blockOf(*archive, "big").getOffset(), 0u);
    ASSERT_TRUE(archive->close());
    auto back = openArchive(file.bytes(0, file.size()));
    EXPECT_EQ(readEntry(*back, "big"), prose(5000));
    EXPECT_EQ(readEntry(*back, "next"), prose(100));
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
