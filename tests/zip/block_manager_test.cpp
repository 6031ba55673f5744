// The block manager's operations that the package does not use.
#include "zip/zip_test_support.h"

#include "zip/zip_archive_impl.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_local_file_block.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::zip64::test {
namespace {

ZipArchive& impl(IZipArchive& a) {
    return static_cast<ZipArchive&>(a);
}

// Five stored entries of 1000 bytes each, "e0" to "e4", each block 1032 bytes, one after another.
std::unique_ptr<IZipArchive> fiveEntries(SparseStream& file) {
    std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
    EXPECT_TRUE(archive->open(ZipOpenCreate));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(writeEntry(*archive, "e" + std::to_string(i), noise(1000, i), ZipStored));
    return archive;
}

void expectEntries(const std::vector<u8>& bytes, const std::vector<int>& present) {
    auto back = openArchive(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getEntryCount(), present.size());
    for (int i : present) {
        bool sound = false;
        EXPECT_EQ(readEntry(*back, "e" + std::to_string(i), &sound), noise(1000, i)) << i;
        EXPECT_TRUE(sound) << i;
    }
}

TEST(BlockManager, CompactionClosesTheGapsAndShortensTheArchive) {
    SparseStream file;
    auto archive = fiveEntries(file);
    ZipDataBlockManager& m = impl(*archive).manager();
    ASSERT_TRUE(m.removeLocalBlock("e1"));
    ASSERT_TRUE(m.removeLocalBlock("e3"));
    impl(*archive).syncEntries();
    EXPECT_DOUBLE_EQ(m.fragmentation(), 2064.0 / (2064.0 + 3 * 1032 + m.centralDir().getSize() + 22));
    ASSERT_TRUE(archive->close());
    const u64 before = file.size();
    EXPECT_EQ(m.compact(), 2064u);
    EXPECT_EQ(static_cast<ZipEntry*>(archive->getEntry("e4"))->block().getOffset(), 2 * 1032u);
    EXPECT_DOUBLE_EQ(m.fragmentation(), 0.0);
    ASSERT_TRUE(archive->close());
    EXPECT_EQ(file.size(), before - 2064) << "the stream is cut behind the end record";
    expectEntries(file.bytes(0, file.size()), {0, 2, 4});
}

TEST(BlockManager, RemovedEntryIsRecoveredFromItsGap) {
    SparseStream file;
    auto archive = fiveEntries(file);
    ASSERT_TRUE(archive->close());
    ZipDataBlockManager& m = impl(*archive).manager();
    ASSERT_TRUE(m.removeLocalBlock("e2"));
    impl(*archive).syncEntries();
    EXPECT_FALSE(archive->hasEntry("e2"));
    EXPECT_EQ(archive->getEntry("e2"), nullptr);
    EXPECT_FALSE(m.recoverLocalBlock("e9")) << "never there";
    ASSERT_TRUE(m.recoverLocalBlock("e2"));
    impl(*archive).syncEntries();
    EXPECT_EQ(static_cast<ZipEntry*>(archive->getEntry("e2"))->block().getOffset(), 2 * 1032u);
    ASSERT_TRUE(archive->close());
    expectEntries(file.bytes(0, file.size()), {0, 1, 2, 3, 4});
}

TEST(BlockManager, RelocatedBlockTakesItsBytesAlong) {
    SparseStream file;
    auto archive = fiveEntries(file);
    ZipDataBlockManager& m = impl(*archive).manager();
    ASSERT_TRUE(m.removeLocalBlock("e0"));
    ASSERT_TRUE(m.removeLocalBlock("e1"));
    impl(*archive).syncEntries();
    ZipLocalFileBlock& e2 = static_cast<ZipEntry*>(archive->getEntry("e2"))->block();
    EXPECT_FALSE(m.relocateBlock(e2, 2 * 1032 + 1032 - 10)) << "onto e3";
    ASSERT_TRUE(m.relocateBlock(e2, 500));  // overlaps its own old range
    EXPECT_EQ(e2.getOffset(), 500u);
    EXPECT_EQ(m.getFreeRanges().count(500 + 1032), 1u) << "the uncovered rest is free";
    ASSERT_TRUE(archive->close());
    expectEntries(file.bytes(0, file.size()), {2, 3, 4});
}

TEST(BlockManager, SnapshotRebuildsTheArchiveWithoutReadingLocalHeaders) {
    SparseStream file;
    auto archive = fiveEntries(file);
    ASSERT_TRUE(archive->close());
    const std::vector<u8> snapshot = impl(*archive).manager().snapshotDirectory();
    archive.reset();
    std::unique_ptr<IZipArchive> again(createZipArchive(&file, &file, false));
    ASSERT_TRUE(impl(*again).openFromSnapshot(snapshot));
    EXPECT_EQ(again->getEntryCount(), 5u);
    EXPECT_EQ(readEntry(*again, "e3"), noise(1000, 3));
    ASSERT_TRUE(writeEntry(*again, "e5", prose(300)));
    ASSERT_TRUE(again->close());
    auto back = openArchive(file.bytes(0, file.size()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(readEntry(*back, "e5"), prose(300));
    std::vector<u8> damaged = snapshot;
    damaged.resize(damaged.size() - 10);
    std::unique_ptr<IZipArchive> broken(createZipArchive(&file, &file, false));
    EXPECT_FALSE(impl(*broken).openFromSnapshot(damaged));
}

TEST(BlockManager, LookupOnDemandReadsOneLocalHeader) {
    SparseStream file;
    auto archive = fiveEntries(file);
    ASSERT_TRUE(archive->close());
    archive.reset();
    std::unique_ptr<IZipArchive> lazy(createZipArchive(static_cast<IDataReadStream*>(&file), false));
    impl(*lazy).setLazyLookup(true);
    ASSERT_TRUE(lazy->open(ZipOpenRead));
    EXPECT_EQ(impl(*lazy).manager().localBlocks().size(), 0u);
    EXPECT_EQ(readEntry(*lazy, "e4"), noise(1000, 4));
    EXPECT_EQ(impl(*lazy).manager().localBlocks().size(), 1u);
    EXPECT_EQ(lazy->getEntry("missing"), nullptr);
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
