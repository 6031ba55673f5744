/*
 * Drives an archive through its public interface: creating it, adding and writing entries, closing
 * it and reading the result back. An entry has to be added before it can be opened for writing,
 * and its write stream has to be closed before the archive can close successfully. Most checks on
 * content reopen the finished bytes as a new archive, so they test what was really written rather
 * than what the writer still remembers. Flags and compression levels do not show in that interface
 * and are read by casting to the implementation classes.
 */
#include "zip/zip_test_support.h"

#include "zip/zip_archive_impl.h"
#include "zip/zip_local_file_block.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::zip64::test {
namespace {

TEST(Archive, NewEntryIsEmptyAndFindable) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(archive->addEntry("docs/readme.txt", ZipDeflated, ZipOptionNormal, false));
    EXPECT_TRUE(archive->hasEntry("docs/readme.txt"));
    // Names match as a whole: a path inside "docs" does not make "docs" an entry.
    EXPECT_FALSE(archive->hasEntry("docs"));
    IZipEntry* entry = archive->getEntry("docs/readme.txt");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->getName(), "docs/readme.txt");
    EXPECT_EQ(entry->getCompressedSize(), 0u);
    EXPECT_EQ(entry->getUncompressedSize(), 0u);
    // The data starts behind the local header, which is 30 fixed bytes plus the 15 characters of
    // the name. The position is known before any data is written.
    EXPECT_EQ(entry->getDataOffset(), 30u + 15u);
    EXPECT_EQ(archive->getEntryCount(), 1u);
    EXPECT_STREQ(archive->getEntryName(0), "docs/readme.txt");
    EXPECT_EQ(archive->getEntryName(1), nullptr);
}

TEST(Archive, AddingAnExistingNameIsRefused) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(writeEntry(*archive, "a.txt", bytesOf("first")));
    // The refusal must also leave the first entry's data as it was, which the read-back below
    // confirms.
    EXPECT_FALSE(archive->addEntry("a.txt", ZipStored, 0, false));
    EXPECT_EQ(archive->getEntryCount(), 1u);
    ASSERT_TRUE(archive->close());
    auto back = openArchive(out.bytes());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(textOf(readEntry(*back, "a.txt")), "first");
}

TEST(Archive, RoundTripsStoredAndDeflatedEntries) {
    const std::vector<Row> rows = {{"stored.bin", noise(5000, 1), ZipStored},
                                   {"deflated.txt", prose(200000), ZipDeflated},
                                   {"empty", {}, ZipDeflated},
                                   {"folder/", {}, ZipDeflated}};
    const std::vector<u8> bytes = buildArchive(rows);
    ASSERT_FALSE(bytes.empty());
    auto archive = openArchive(bytes);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->getEntryCount(), rows.size());
    for (const Row& row : rows) {
        // Starts out false, so the check below fails unless readEntry reports success itself.
        bool sound = false;
        EXPECT_EQ(readEntry(*archive, row.name, &sound), row.data) << row.name;
        EXPECT_TRUE(sound) << row.name;
        const IZipEntry* entry = archive->getEntry(row.name.c_str());
        EXPECT_EQ(entry->getUncompressedSize(), row.data.size());
        // An entry without data is stored.
        EXPECT_EQ(entry->getCompressionMethod(), row.data.empty() ? ZipStored : row.method) << row.name;
    }
    // The bound is 50000 bytes. It proves that the text was really compressed, which a matching
    // round trip alone would not show.
    EXPECT_LT(archive->getEntry("deflated.txt")->getCompressedSize(), 200000u / 4);
}

TEST(Archive, OpenForWriteRefusesBadArguments) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(archive->addEntry("e", ZipDeflated, 0, false));
    struct Case {
        const char* what;
        const char* name;
        u64 hint;
        u32 method;
        u32 placement;
    };
    // Placement 2 appends and takes no size hint, placement 1 reserves room and needs one, and 3
    // is unknown. Of the methods tried, 8 is accepted below, while 9 and 12 are refused.
    const Case cases[] = {
        {"never added", "other", 0, 8, 2},
        {"append with a size hint", "e", 1, 8, 2},
        {"reserve without a size hint", "e", 0, 8, 1},
        {"unknown placement with a hint", "e", 10, 8, 3},
        {"deflate64", "e", 0, 9, 2},
        {"unknown method", "e", 0, 12, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(archive->openEntryForWrite(c.name, nullptr, c.hint, c.method, 0, c.placement, 0, 0), nullptr)
            << c.what;
    }
    // The same entry still opens after all the refusals, so a refused call must not mark it as
    // written.
    IDataWriteStream* first = archive->openEntryForWrite("e", nullptr, 0, 8, 0, 2, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(archive->openEntryForWrite("e", nullptr, 0, 8, 0, 2, 0, 0), nullptr) << "written already";
    EXPECT_TRUE(archive->closeWriteStream(first));
}

// Bits 1 and 2 of the option go straight into the entry's flags beside the UTF-8 bit 0x0800, so 6
// gives 0x0806. The level is chosen from the whole value instead: 255 has the same two bits as 6,
// yet gets the default level 6 and not 1.
TEST(Archive, OptionCodeSetsFlagsAndLevel) {
    struct Case {
        u32 option;
        u16 flags;
        int level;
    };
    const Case cases[] = {{0, 0x0800, 6}, {2, 0x0802, 9}, {4, 0x0804, 3}, {6, 0x0806, 1}, {255, 0x0806, 6}};
    for (const Case& c : cases) {
        core::MemDataWriteStream out;
        std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
        ASSERT_TRUE(archive->open(ZipOpenCreate));
        ASSERT_TRUE(writeEntry(*archive, "doc.json", prose(1000), ZipDeflated, c.option));
        // The interface does not offer the header block, hence the cast. It relies on the
        // archive's entries being ZipEntry objects.
        auto& block = static_cast<ZipEntry*>(archive->getEntry("doc.json"))->block();
        EXPECT_EQ(block.getFlags(), c.flags) << c.option;
        EXPECT_EQ(ZipArchive::levelForOption(c.option), c.level) << c.option;
    }
    // A stored entry keeps the UTF-8 flag alone whatever the option.
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(writeEntry(*archive, "raw", noise(10, 3), ZipStored, 6));
    EXPECT_EQ(static_cast<ZipEntry*>(archive->getEntry("raw"))->block().getFlags(), 0x0800);
}

TEST(Archive, PreviousContentIsCopiedBeforeItIsReplaced) {
    SparseStream file;
    {
        // One stream serves as both reader and writer, because the old content has to be read back
        // from the archive that is being changed.
        std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
        ASSERT_TRUE(archive->open(ZipOpenCreate));
        ASSERT_TRUE(writeEntry(*archive, "log", bytesOf("old content")));
        IDataWriteStream* stream = nullptr;
        core::MemDataWriteStream previous;
        // The old data must be complete in previous by the time this call returns, since the
        // writes that follow may replace it in the file.
        stream = archive->openEntryForWrite("log", &previous, 0, 8, 0, 2, 0, 0);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(textOf(previous.bytes()), "old content");
        stream->write("new", 3);
        EXPECT_TRUE(archive->closeWriteStream(stream));
        EXPECT_TRUE(archive->close());
    }
    auto back = openArchive(file.bytes(0, file.size()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(textOf(readEntry(*back, "log")), "new");
}

TEST(Archive, CloseIsTrueOnAWriteStreamOnceComplete) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(archive->addEntry("open", ZipDeflated, 0, false));
    IDataWriteStream* stream = archive->openEntryForWrite("open", nullptr, 0, 8, 0, 2, 0, 0);
    stream->write("abc", 3);
    // A close that fails this way is not final: once the entry's stream is closed, the same
    // archive closes successfully.
    EXPECT_FALSE(archive->close()) << "an entry is still being written";
    EXPECT_TRUE(archive->closeWriteStream(stream));
    EXPECT_TRUE(archive->close());
    EXPECT_TRUE(archive->close()) << "closing again writes nothing new and stays complete";
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
