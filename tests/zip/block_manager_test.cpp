// The block manager's operations that the package does not use.
#include "zip/zip_test_support.h"

#include "support/temp_dir.h"
#include "zip/zip_archive_impl.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_local_file_block.h"

#include <stratolattice/core/file_stream.h>

#include <gtest/gtest.h>

namespace quellmar::stratolattice::zip64::test {
namespace {

// Gives the tests the block manager and syncEntries, which the interface does not offer. The cast
// is unchecked and relies on createZipArchive returning a ZipArchive.
ZipArchive& impl(IZipArchive& a) {
    return static_cast<ZipArchive&>(a);
}

// Five stored entries of 1000 bytes each, "e0" to "e4", each block 1032 bytes, one after another.
template <typename Stream>
std::unique_ptr<IZipArchive> fiveEntries(Stream& file) {
    // A block is 30 header bytes, 2 for the name and 1000 of data, so entry i starts at i * 1032.
    // The offsets in the tests below rest on this.
    std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
    EXPECT_TRUE(archive->open(ZipOpenCreate));
    // The entry's number is also the seed of its noise, so expectEntries can rebuild the expected
    // data from the number alone.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(writeEntry(*archive, "e" + std::to_string(i), noise(1000, i), ZipStored));
    return archive;
}

// A host's stream that cannot be cut short.
class UncuttableStream final : public IDataReadStream, public IDataWriteStream {
public:
    // Keeps a reference only, so the inner stream must outlive this one. Reads, writes and seeks
    // all go to that stream and share its one position.
    explicit UncuttableStream(SparseStream& inner) : inner_(inner) {}
    bool openForRead() override { return true; }
    bool closeForRead() override { return true; }
    bool canRead() const override { return inner_.canRead(); }
    u64 read(void* buffer, u64 count) override { return inner_.read(buffer, count); }
    bool openForWrite() override { return true; }
    bool closeForWrite() override { return true; }
    bool canWrite() const override { return true; }
    u64 write(const void* data, u64 count) override { return inner_.write(data, count); }
    u64 seek(i64 offset, u32 origin) override { return inner_.seek(offset, origin); }
    u64 position() const override { return inner_.position(); }
    bool failed() const override { return false; }

private:
    SparseStream& inner_;
};

// Writes the lowest byte first, as the ZIP format requires: 0x08074B50 becomes 50 4B 07 08. The
// four bytes must already exist, because the vector does not grow.
void putU32(std::vector<u8>& b, u64 at, u32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<u8>(v >> (8 * i));
}
u32 getU32(const std::vector<u8>& b, u64 at) {
    // The top byte is widened to u32 before its shift. Promoted to int instead, a byte of 0x80 or
    // more would be shifted into the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}

// "a" (stored, 1000 bytes) and then "b" (deflated prose), whose data is followed by a signed data descriptor
// as a streaming writer leaves it.
std::vector<u8> secondEntryWithDescriptor() {
    std::vector<u8> b = buildArchive({{"a", noise(1000, 0), ZipStored}, {"b", prose(3000)}});
    // The end record is 22 bytes when the archive has no comment, and holds the directory's offset
    // at its byte 16.
    const u64 end = b.size() - 22;
    const u64 dir = getU32(b, end + 16);
    // Steps over the first directory header, 46 fixed bytes plus the one-letter name "a". At byte
    // 42 of the second header is the offset of b's local header.
    const u64 second = dir + 46 + 1;
    const u64 local = getU32(b, second + 42);
    std::vector<u8> descriptor(16);
    putU32(descriptor, 0, 0x08074B50);
    // The 12 bytes from byte 16 of the directory header are the CRC, the compressed size and the
    // uncompressed size, in the order in which a descriptor holds them after its signature.
    for (u64 i = 0; i < 12; ++i) descriptor[4 + i] = b[second + 16 + i];
    // Bit 3 announces the descriptor and has to be set in both headers. This is done before the
    // insertion, which moves the directory header 16 bytes along and would make second point to
    // the wrong place.
    b[local + 6] |= 8, b[second + 8] |= 8;
    b.insert(b.begin() + static_cast<long>(dir), descriptor.begin(), descriptor.end());
    // After the insertion the end record lies 16 bytes further on, and so does the directory it
    // points to. The first 16 here is that shift, the second the field's place in the record.
    putU32(b, end + 16 + 16, static_cast<u32>(dir + 16));
    return b;
}

// Reopens the bytes as a new archive. Comparing the count as well as the contents catches a
// removed entry that is still listed.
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
    // The removal went through the manager, behind the archive's back, so the archive's own list
    // of entries has to be brought into line.
    impl(*archive).syncEntries();
    // Two gaps of 1032 bytes, set against the whole archive: the gaps, the three blocks left, the
    // directory and the 22-byte end record.
    EXPECT_DOUBLE_EQ(m.fragmentation(), 2064.0 / (2064.0 + 3 * 1032 + m.centralDir().getSize() + 22));
    ASSERT_TRUE(archive->close());
    // Measured after a close that already wrote the shorter directory, so the later difference is
    // exactly the two gaps.
    const u64 before = file.size();
    EXPECT_EQ(m.compact(), 2064u);
    // With e1 and e3 gone, e4 is the third block and moves from 4 * 1032 to 2 * 1032.
    EXPECT_EQ(static_cast<ZipEntry*>(archive->getEntry("e4"))->block().getOffset(), 2 * 1032u);
    EXPECT_DOUBLE_EQ(m.fragmentation(), 0.0);
    // Compaction moves the blocks, so the directory has to be written again at its new place. This
    // close does that and cuts the stream.
    ASSERT_TRUE(archive->close());
    EXPECT_EQ(file.size(), before - 2064) << "the stream is cut behind the end record";
    expectEntries(file.bytes(0, file.size()), {0, 2, 4});
}

TEST(BlockManager, CompactionCutsTheLibrarysFileStream) {
    // The inner block ends the archive and then the file stream before the file is loaded from
    // disk, so the check sees what was really stored.
    stratolattice::test::TempDir dir;
    {
        core::FileDataReadWriteStream file(dir.file("a.zip"));
        auto archive = fiveEntries(file);
        ZipDataBlockManager& m = impl(*archive).manager();
        ASSERT_TRUE(m.removeLocalBlock("e1"));
        impl(*archive).syncEntries();
        ASSERT_TRUE(archive->close());
        EXPECT_EQ(m.compact(), 1032u);
        EXPECT_TRUE(archive->close());
    }
    const std::vector<u8> bytes = loadFile(dir.file("a.zip"));
    EXPECT_EQ(getU32(bytes, bytes.size() - 22), 0x06054B50u) << "nothing is left behind the end record";
    expectEntries(bytes, {0, 2, 3, 4});
}

TEST(BlockManager, CompactionOverAStreamThatCannotBeCutMovesNothing) {
    SparseStream file;
    UncuttableStream host(file);
    auto archive = fiveEntries(host);
    ZipDataBlockManager& m = impl(*archive).manager();
    ASSERT_TRUE(m.removeLocalBlock("e1"));
    impl(*archive).syncEntries();
    ASSERT_TRUE(archive->close());
    const std::vector<u8> before = file.bytes(0, file.size());
    // A result of 0 means that nothing was gained. The byte comparison below shows that the gap
    // stays and no block was moved.
    EXPECT_EQ(m.compact(), 0u);
    EXPECT_TRUE(archive->close());
    EXPECT_EQ(file.bytes(0, file.size()), before);
    expectEntries(before, {0, 2, 3, 4});
}

// A rewritten entry's header and descriptor are only in memory until the archive is committed; the compaction
// that follows moves them along with the data, over a host's stream and over the library's file stream.
TEST(BlockManager, CompactionAfterARewriteOfAnEntryWithADescriptorKeepsIt) {
    const std::vector<u8> original = secondEntryWithDescriptor();
    auto readable = openArchive(original);
    ASSERT_NE(readable, nullptr);
    ASSERT_EQ(readEntry(*readable, "b"), prose(3000));
    // A failed ASSERT leaves only this lambda, and the checks after it still run. Removing "a"
    // frees 1031 bytes, its 30-byte header, its name and its data, which explains the bound of
    // 1000 for the compaction.
    const auto update = [](IZipArchive& archive) {
        ASSERT_TRUE(archive.open(ZipOpenRead));
        ZipDataBlockManager& m = impl(archive).manager();
        ASSERT_TRUE(m.removeLocalBlock("a"));
        impl(archive).syncEntries();
        ASSERT_TRUE(writeEntry(archive, "b", noise(5000, 7), ZipStored));
        EXPECT_GT(m.compact(), 1000u);
        EXPECT_TRUE(archive.close());
    };
    const auto check = [](const std::vector<u8>& bytes) {
        auto back = openArchive(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getEntryCount(), 1u);
        bool sound = false;
        EXPECT_EQ(readEntry(*back, "b", &sound), noise(5000, 7));
        EXPECT_TRUE(sound);
    };
    SparseStream host;
    // The stream is filled before the archive is made, so opening finds an existing archive that
    // it can both read and change.
    host.write(original.data(), original.size());
    {
        std::unique_ptr<IZipArchive> archive(createZipArchive(&host, &host, false));
        update(*archive);
    }
    check(host.bytes(0, host.size()));
    stratolattice::test::TempDir dir;
    ASSERT_TRUE(saveFile(dir.file("d.zip"), original));
    {
        core::FileDataReadWriteStream file(dir.file("d.zip"));
        std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
        update(*archive);
    }
    check(loadFile(dir.file("d.zip")));
}

TEST(BlockManager, RelocationAfterARewriteOfAnEntryWithADescriptorKeepsIt) {
    SparseStream file;
    const std::vector<u8> original = secondEntryWithDescriptor();
    file.write(original.data(), original.size());
    std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
    ASSERT_TRUE(archive->open(ZipOpenRead));
    ZipDataBlockManager& m = impl(*archive).manager();
    ASSERT_TRUE(m.removeLocalBlock("a"));
    impl(*archive).syncEntries();
    ASSERT_TRUE(writeEntry(*archive, "b", noise(500, 7), ZipStored));
    // Offset 0 is free because "a" was removed. The 1031 bytes there are enough for b's header and
    // name, 31 bytes, its 500 bytes of data and a descriptor.
    ASSERT_TRUE(m.relocateBlock(static_cast<ZipEntry*>(archive->getEntry("b"))->block(), 0));
    ASSERT_TRUE(archive->close());
    auto back = openArchive(file.bytes(0, file.size()));
    ASSERT_NE(back, nullptr);
    bool sound = false;
    EXPECT_EQ(readEntry(*back, "b", &sound), noise(500, 7));
    EXPECT_TRUE(sound);
}

TEST(BlockManager, RemovedEntryIsRecoveredFromItsGap) {
    SparseStream file;
    auto archive = fiveEntries(file);
    // Closing first puts a complete archive into the stream. Removing a block then only turns its
    // range into a gap, and recovery finds the entry by what is still there.
    ASSERT_TRUE(archive->close());
    ZipDataBlockManager& m = impl(*archive).manager();
    ASSERT_TRUE(m.removeLocalBlock("e2"));
    impl(*archive).syncEntries();
    EXPECT_FALSE(archive->hasEntry("e2"));
    EXPECT_EQ(archive->getEntry("e2"), nullptr);
    EXPECT_FALSE(m.recoverLocalBlock("e9")) << "never there";
    ASSERT_TRUE(m.recoverLocalBlock("e2"));
    impl(*archive).syncEntries();
    // The entry returns to its old place, so nothing may be written into the gap between removal
    // and recovery.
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
    // The target starts at 3086 and the block is 1032 long, so it would run past 3096, where e3
    // begins.
    EXPECT_FALSE(m.relocateBlock(e2, 2 * 1032 + 1032 - 10)) << "onto e3";
    ASSERT_TRUE(m.relocateBlock(e2, 500));  // overlaps its own old range
    EXPECT_EQ(e2.getOffset(), 500u);
    // Free ranges are keyed by their start. The block now covers 500 to 1532, so the next free
    // range must begin at 1532.
    EXPECT_EQ(m.getFreeRanges().count(500 + 1032), 1u) << "the uncovered rest is free";
    ASSERT_TRUE(archive->close());
    expectEntries(file.bytes(0, file.size()), {2, 3, 4});
}

TEST(BlockManager, SnapshotRebuildsTheArchiveWithoutReadingLocalHeaders) {
    SparseStream file;
    auto archive = fiveEntries(file);
    ASSERT_TRUE(archive->close());
    const std::vector<u8> snapshot = impl(*archive).manager().snapshotDirectory();
    // The first archive is destroyed before a second one takes over the same stream. All that the
    // new one gets is the snapshot and the stream.
    archive.reset();
    std::unique_ptr<IZipArchive> again(createZipArchive(&file, &file, false));
    ASSERT_TRUE(impl(*again).openFromSnapshot(snapshot));
    EXPECT_EQ(again->getEntryCount(), 5u);
    EXPECT_EQ(readEntry(*again, "e3"), noise(1000, 3));
    // An archive opened from a snapshot must be fit for writing too, so an entry is added and read
    // back through a normal open.
    ASSERT_TRUE(writeEntry(*again, "e5", prose(300)));
    ASSERT_TRUE(again->close());
    auto back = openArchive(file.bytes(0, file.size()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(readEntry(*back, "e5"), prose(300));
    std::vector<u8> damaged = snapshot;
    // A snapshot that is cut short must be refused as a whole and not opened with the entries that
    // can still be read.
    damaged.resize(damaged.size() - 10);
    std::unique_ptr<IZipArchive> broken(createZipArchive(&file, &file, false));
    EXPECT_FALSE(impl(*broken).openFromSnapshot(damaged));
}

TEST(BlockManager, LookupOnDemandReadsOneLocalHeader) {
    SparseStream file;
    auto archive = fiveEntries(file);
    ASSERT_TRUE(archive->close());
    archive.reset();
    // SparseStream is both a reader and a writer, so the cast picks the overload that takes a
    // reader alone.
    std::unique_ptr<IZipArchive> lazy(createZipArchive(static_cast<IDataReadStream*>(&file), false));
    // Set before the open, since opening would otherwise read the local blocks. The list is empty
    // after opening and holds one block once e4 has been read.
    impl(*lazy).setLazyLookup(true);
    ASSERT_TRUE(lazy->open(ZipOpenRead));
    EXPECT_EQ(impl(*lazy).manager().localBlocks().size(), 0u);
    EXPECT_EQ(readEntry(*lazy, "e4"), noise(1000, 4));
    EXPECT_EQ(impl(*lazy).manager().localBlocks().size(), 1u);
    EXPECT_EQ(lazy->getEntry("missing"), nullptr);
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
