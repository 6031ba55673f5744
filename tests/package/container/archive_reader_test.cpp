/*
 * Checks reading entries back from a package, both plain ones and pack files. The fixture writes
 * embedded entries and side files, closes the package, and opens it again for reading. A reader
 * then goes through open, initialize, reading and close, and calls outside that order are refused
 * with a message. Other tests look at the byte ranges that prepare asks for, and at how the pack
 * reader finds entries and checks their versions.
 */
#include <stratolattice/core/gzip_stream.h>

#include "package/container/archive_pack_file_reader.h"
#include "package/container/archive_pack_file_writer.h"
#include "package/container/direct_archive_writer.h"
#include "package/container/package_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace quellmar::stratolattice;
using package::ArchivePackFileReader;
using package::ArchivePackFileWriter;
using package::ArchiveReader;
using package::AssetEntry;
using package::DirectArchiveWriter;
using package::Package;

// The ASSERT macros return from the function they stand in, so a failure here is recorded and ends
// this helper, but does not by itself stop the SetUp that called it.
void writeEntry(package::PackageImpl& impl, const char* name, bool embed, const std::string& data) {
    DirectArchiveWriter writer("Test.Asset", &impl);
    ASSERT_TRUE(writer.open(name, embed));
    writer.getStream()->writeExact(data.data(), data.size());
    ASSERT_TRUE(writer.close());
}

void writePack(package::PackageImpl& impl, const char* name, unsigned entries, unsigned version) {
    ArchivePackFileWriter writer(new DirectArchiveWriter("Quellmar.Stratolattice.PackFile", &impl));
    ASSERT_TRUE(writer.open(name, true));
    for (unsigned i = 0; i < entries; ++i) {
        // An entry has to be ended before the next one begins. The type set gets the same class,
        // type and version every time, and the pack test later expects a single type in it.
        writer.packStream->beginEntry("Test.Class", "Test.Type", version);
        writer.addTypeSetEntry("Test.Class", "Test.Type", version);
        // The value tells the entries apart, so that a seek to entry 1 can be proved by reading
        // 1001.
        writer.packStream->writeU32(1000 + i);
        writer.packStream->endEntry();
    }
    // A pack without entries carries its data directly, with no beginEntry around it.
    if (entries == 0) writer.packStream->writeUTF8String("payload");
    ASSERT_TRUE(writer.close());
}

// A package with embedded entries, a gzip side file, a plain side file that the manifest lists and a
// stray file that it does not.
class ArchiveReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
        writeEntry(f.impl(), "scene/In.bin", true, "inside");
        writeEntry(f.impl(), "scene/Empty.bin", true, "");
        writeEntry(f.impl(), "Side.bin", false, "gzipped beside");
        writePack(f.impl(), "scene/Pack.bin", 2, 3);
        writePack(f.impl(), "scene/NoEntries.bin", 0, 1);
        // These two are written past the package. Only Plain.bin is then listed by hand, with the
        // 12 bytes of its text as both sizes.
        f.dir.write("Plain.bin", "plain beside");
        f.dir.write("Stray.bin", "left by another package");
        ASSERT_TRUE(f.package->addAssetEntry(AssetEntry("Plain.bin", "Plain.bin", "Test.Asset", 12, 12, ""), false));
        // Closing comes before reopening so that the readers work on a finished package.
        ASSERT_TRUE(f.package->close()) << f.log();
        f.reopen();
        ASSERT_TRUE(f.package->openForRead(false));
        // The tests compare complete message lists, so anything logged during the preparation has
        // to go.
        f.messages.clear();
    }

    std::string readAll(ArchiveReader& reader) {
        // One read of at most 64 bytes is enough for the short texts used here; longer data would
        // be cut off.
        std::string text(64, '\0');
        text.resize(reader.dataStream->read(text.data(), text.size()));
        return text;
    }

    test::PackageFixture f;
};

TEST_F(ArchiveReaderTest, FindsTheEntryOrTheListedSideFile) {
    struct Case {
        const char* entry;
        const char* side;
        const char* expected;
    };
    // The first row offers both places, and the embedded entry wins. In the others no such entry
    // exists and the side file is used, with its gzip layer removed where it has one.
    const Case cases[] = {{"scene/In.bin", "Plain.bin", "inside"},
                          {"scene/Side.bin", "Side.bin", "gzipped beside"},
                          {"scene/Plain.bin", "Plain.bin", "plain beside"}};
    for (const Case& c : cases) {
        // Reading from the stream and loading into memory first must give the same bytes.
        for (bool load : {false, true}) {
            ArchiveReader reader(&f.impl());
            ASSERT_TRUE(reader.open(c.entry, c.side)) << c.entry;
            ASSERT_TRUE(reader.initialize(load)) << c.entry;
            EXPECT_EQ(readAll(reader), c.expected);
            EXPECT_TRUE(reader.close());
            EXPECT_EQ(reader.name, "");
        }
    }
    EXPECT_TRUE(f.messages.empty()) << f.log();
}

TEST_F(ArchiveReaderTest, AbsentDataIsFalse) {
    ArchiveReader reader(&f.impl());
    // The file lies in the folder, but a side file counts only when the manifest lists it.
    EXPECT_FALSE(reader.open("scene/Stray.bin", "Stray.bin"));
    EXPECT_FALSE(reader.open("scene/None.bin", "None.bin"));
    EXPECT_FALSE(reader.open("scene/Up.bin", "../model.qpk"));
    // With a side name given, missing data is an ordinary answer and nothing is logged. Without
    // one, as in the next call, the missing entry is reported.
    EXPECT_TRUE(f.messages.empty()) << f.log();
    EXPECT_FALSE(reader.open("scene/None.bin", nullptr));
    EXPECT_TRUE(f.logged("package::ArchiveReader: Could not open scene/None.bin, no such entry in .qpk.")) << f.log();
}

TEST_F(ArchiveReaderTest, RefusesCallsOutOfOrder) {
    ArchiveReader reader(&f.impl());
    EXPECT_FALSE(reader.initialize(false));
    EXPECT_FALSE(reader.prepare());
    EXPECT_FALSE(reader.unlockBuffers());
    ASSERT_TRUE(reader.open("scene/In.bin", nullptr));
    // The refused call leaves the open reader usable, so the initialize after it succeeds.
    EXPECT_FALSE(reader.open("scene/In.bin", nullptr));
    ASSERT_TRUE(reader.initialize(false));
    EXPECT_FALSE(reader.initialize(false));
    // The second initialize was refused without moving the stream: the text is still read from its
    // start.
    EXPECT_EQ(readAll(reader), "inside");
    // The first three messages have a gap where the name would be, because no entry had been
    // opened yet.
    const std::vector<std::string> expected = {
        "package::ArchiveReader: Could not initialize , this reader is closed.",
        "package::ArchiveReader: Could not prepare , this reader is closed.",
        "package::ArchiveReader: Could not unlockBuffers , this reader is closed.",
        "package::ArchiveReader: Could not open scene/In.bin, this reader is already open.",
        "package::ArchiveReader: Could not initialize scene/In.bin, this reader is already initialized.",
    };
    EXPECT_EQ(f.messages, expected);
}

TEST_F(ArchiveReaderTest, AnEmptyEntryDoesNotLoadIntoMemory) {
    ArchiveReader reader(&f.impl());
    ASSERT_TRUE(reader.open("scene/Empty.bin", nullptr));
    EXPECT_FALSE(reader.initialize(true));
    // The failure leaves the reader opened but not initialized, so a second try fails again and
    // close still works.
    EXPECT_EQ(reader.state, ArchiveReader::Opened);
    EXPECT_FALSE(reader.initialize(true));
    EXPECT_TRUE(reader.close());
}

// Records the byte ranges that a reader hands to the package's stream.
class RangeRecorder final : public core::IDataReadStream {
public:
    bool openForRead() override { return true; }
    bool closeForRead() override { return true; }
    bool canRead() const override { return false; }
    u64 read(void*, u64) override { return 0; }
    u64 seek(i64, u32) override { return 0; }
    u64 position() const override { return 0; }
    // Returning true lets the reader's own prepare succeed, so the test can look at the recorded
    // range.
    bool prepare(u64 offset, u64 length) override {
        ranges.emplace_back(offset, length);
        return true;
    }
    std::vector<std::pair<u64, u64>> ranges;
};

TEST_F(ArchiveReaderTest, RangesCoverWholeBufferBlocksWithinTheArchive) {
    // The columns are stored offset, stored size, archive size and expected length. 20000 bytes
    // round up to two blocks of 16384, which is 32768. In an archive of 30000 bytes, just 29900
    // remain after offset 100, so the range is cut there. An exact block stays as it is, and a
    // size of 0 asks for 0 bytes.
    const u64 table[][4] = {
        {100, 20000, 1000000, 32768}, {100, 20000, 30000, 29900}, {0, 16384, 16384, 16384}, {5, 0, 10, 0}};
    for (const auto& row : table) {
        RangeRecorder recorder;
        f.impl().archiveStream = &recorder;
        f.impl().archiveSize = row[2];
        ArchiveReader reader(&f.impl());
        ASSERT_TRUE(reader.open("scene/In.bin", nullptr));
        // Set after open, so that prepare works with the row's values and not with those of the
        // real entry.
        reader.storedOffset = row[0];
        reader.storedSize = row[1];
        ASSERT_TRUE(reader.prepare());
        ASSERT_EQ(recorder.ranges.size(), 1u);
        EXPECT_EQ(recorder.ranges[0], std::make_pair(row[0], row[3])) << row[1] << " " << row[2];
        reader.close();
    }
    ArchiveReader loaded(&f.impl());
    ASSERT_TRUE(loaded.open("scene/In.bin", nullptr));
    ASSERT_TRUE(loaded.initialize(true));
    f.impl().archiveStream = nullptr;
    // Data that is already in memory needs no archive stream: prepare, lockBuffers and isReady
    // succeed with a null pointer.
    EXPECT_TRUE(loaded.prepare());
    EXPECT_TRUE(loaded.lockBuffers());
    EXPECT_TRUE(loaded.isReady());
}

TEST_F(ArchiveReaderTest, PackReaderSeeksEntriesAndChecksVersions) {
    ArchivePackFileReader reader(&f.impl());
    // Before open the answer is -1 with no message, as the list of messages further down shows.
    EXPECT_EQ(reader.seekToEntry(0, 9), -1);
    ASSERT_TRUE(reader.open("scene/Pack.bin", nullptr));
    ASSERT_TRUE(reader.initialize(false));
    EXPECT_EQ(reader.entryCount, 2u);
    // The second argument is the highest version the caller can read, and the result is the
    // version of the entry. 3 is accepted for an entry of version 3, while 2 in the call after
    // next is refused.
    EXPECT_EQ(reader.seekToEntry(1, 3), 3);
    EXPECT_EQ(reader.packStream->readU32(), 1001u);
    EXPECT_EQ(reader.seekToEntry(0, 2), -1);
    // Two entries make 0 and 1 the valid indices, so 2 is already past the end.
    EXPECT_EQ(reader.seekToEntry(2, 3), -1);
    EXPECT_EQ(f.messages, (std::vector<std::string>{
                              "package::ArchivePackFileReader: Cannot parse entry 0. Entry was encoded by a newer "
                              "version of the QZR Toolkit.",
                              "package::ArchivePackFileReader: Attempted to read entry 2, but no such entry exists."}));
    AssetEntry asset;
    package::TypeSet types;
    ASSERT_TRUE(f.package->getAssetEntry(core::UTF8String("scene/Pack.bin"), asset));
    ASSERT_TRUE(f.package->getTypeSet(asset.getLinkedTypeSetID(), types));
    EXPECT_EQ(types.getTypeSetEntryCount(), 1);
}

TEST_F(ArchiveReaderTest, PackReaderStandsAtThePayloadOfAPackWithoutEntries) {
    ArchivePackFileReader reader(&f.impl());
    ASSERT_TRUE(reader.open("scene/NoEntries.bin", nullptr));
    ASSERT_TRUE(reader.initialize(true));
    EXPECT_EQ(reader.entryCount, 0u);
    core::UTF8String payload;
    // No seek is needed, or possible, without entries: initialize leaves the stream right where
    // the payload starts.
    ASSERT_TRUE(reader.packStream->readUTF8String(payload));
    EXPECT_EQ(payload, "payload");
}

TEST_F(ArchiveReaderTest, PackReaderRefusesDataThatIsNoPack) {
    ArchivePackFileReader reader(&f.impl());
    ASSERT_TRUE(reader.open("scene/In.bin", nullptr));
    // open accepts any entry, and it is initialize that looks at the content and finds no pack.
    EXPECT_FALSE(reader.initialize(false));
    EXPECT_TRUE(f.logged("package::ArchivePackFileReader: scene/In.bin opened but file is not a valid pack file."))
        << f.log();
    // Here the reader has closed itself and dropped its stream, unlike the empty entry above,
    // which stays opened after a failed initialize.
    EXPECT_EQ(reader.state, ArchiveReader::Closed);
    EXPECT_EQ(reader.packStream, nullptr);
}

}  // namespace
