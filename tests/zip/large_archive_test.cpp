// Archives past the limits of the plain records: 65,535 entries, and entries and offsets beyond 4 GiB.
#include "zip/zip_test_support.h"

#include "support/temp_dir.h"
#include "zip/zip_archive_impl.h"
#include "zip/zip_local_file_block.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quellmar::stratolattice::zip64::test {
namespace {

// Crosses the 16-bit entry count and the 32-bit size and offset fields of the plain zip records,
// then checks the raw records, the reader here and the standard tools. The count test keeps its
// archive in memory. The tests beyond 4 GiB write zeros through writeZeros into a SparseStream,
// which keeps only a few pages of them, read them back with readZeros, and save a sparse file for
// the tools.
TEST(LargeArchive, SixtyFiveThousandFiveHundredThirtyFiveEntriesNeedZip64) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    // 65535 is 0xFFFF, the value that a 16-bit count field uses to refer to the Zip64 record. It
    // is thus the first count that the plain end record cannot state itself.
    const u64 count = 65535;
    for (u64 i = 0; i < count; ++i) {
        const std::string name = "n/" + std::to_string(i);
        // Keeps the low eight bits: entry 300 holds 44 and entry 65534 holds 254, which the checks
        // below repeat.
        const u8 byte = static_cast<u8>(i);
        ASSERT_TRUE(writeEntry(*archive, name, {byte}, ZipStored));
    }
    ASSERT_TRUE(archive->close());
    archive.reset();
    const std::vector<u8>& b = out.bytes();
    // The end record is 22 bytes when the archive has no comment. Its entry counts, for this disk
    // and in total, lie at offsets 8 and 10.
    const u64 end = b.size() - 22;
    EXPECT_EQ(b[end + 8], 0xFF);
    EXPECT_EQ(b[end + 10], 0xFF);
    // The Zip64 locator is 20 bytes long and must stand directly before the end record; these are
    // the four bytes of its signature.
    EXPECT_EQ(std::vector<u8>(b.begin() + static_cast<long>(end) - 20, b.begin() + static_cast<long>(end) - 16),
              (std::vector<u8>{0x50, 0x4B, 0x06, 0x07}));
    auto back = openArchive(b);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->getEntryCount(), count);
    EXPECT_EQ(readEntry(*back, "n/65534"), std::vector<u8>{static_cast<u8>(65534)});
    EXPECT_EQ(readEntry(*back, "n/0"), std::vector<u8>{0});
    // Returns here rather than skipping at the top, so that the checks above also run where the
    // tools are not installed.
    if (!haveArchiveTools()) return;
    stratolattice::test::TempDir dir;
    ASSERT_TRUE(saveFile(dir.file("many.zip"), b));
    EXPECT_EQ(run("unzip -tq " + dir.file("many.zip")), 0);
    EXPECT_EQ(run("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                  "assert len(z.infolist()) == 65535 and z.read('n/300') == bytes([300 % 256])\" " +
                  dir.file("many.zip")),
              0);
}

constexpr u64 kGiB = 1ull << 30;

// Streams `size` zero bytes into an entry in pieces of 4 MiB.
bool writeZeros(IZipArchive& archive, const char* name, u64 size, u32 method) {
    if (!archive.addEntry(name, method, ZipOptionSuperFast, false)) return false;
    IDataWriteStream* s = archive.openEntryForWrite(name, nullptr, 0, method, ZipOptionSuperFast, 2, 0, 0);
    const std::vector<u8> zeros(4u << 20, 0);
    bool ok = s != nullptr;
    for (u64 done = 0; ok && done < size; done += zeros.size()) {
        // The last piece may be short: 4 GiB + 12345 bytes are 1024 full pieces and one of 12345.
        const u64 n = std::min<u64>(zeros.size(), size - done);
        ok = s->write(zeros.data(), n) == n;
    }
    // The close stands first so that it also runs after a failed write; with ok in front, && would
    // skip it.
    return archive.closeWriteStream(s) && ok;
}

// Reads an entry to its end; true when every byte was zero, the count right and the stream sound.
bool readZeros(IZipArchive& archive, const char* name, u64 size) {
    IDataReadStream* s = archive.openEntryForRead(name);
    if (s == nullptr || !s->openForRead()) return false;
    std::vector<u8> buffer(4u << 20);
    const std::vector<u8> zeros(buffer.size(), 0);
    u64 total = 0;
    bool zero = true;
    // A read may return fewer bytes than asked for, so only n bytes are compared and counted.
    // After a mismatch the loop still reads on, which keeps the total complete.
    for (u64 n; (n = s->read(buffer.data(), buffer.size())) != 0; total += n) {
        zero = zero && std::memcmp(buffer.data(), zeros.data(), n) == 0;
    }
    // Asked before closeReadStream, since the stream is not to be used after that.
    const bool sound = !s->failed();
    archive.closeReadStream(s);
    return zero && sound && total == size;
}

TEST(LargeArchive, EntryAndOffsetsBeyondFourGiB) {
    SKIP_WITHOUT_ARCHIVE_TOOLS();
    SparseStream file;
    // 4294979641 bytes. Cut to 32 bits this would be 12345, so a size that lost its upper half
    // cannot pass for the right one.
    const u64 bigSize = 4 * kGiB + 12345;
    {
        std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
        ASSERT_TRUE(archive->open(ZipOpenCreate));
        ASSERT_TRUE(writeZeros(*archive, "big.bin", bigSize, ZipStored));
        ASSERT_TRUE(writeEntry(*archive, "after.txt", prose(1000)));
        ASSERT_TRUE(writeEntry(*archive, "after/stored.bin", noise(300, 1), ZipStored));
        ASSERT_TRUE(archive->close());
        // The header was written before the sizes were known and has no room for a Zip64 record: the sizes
        // go into a descriptor of 64-bit sizes, and the header holds zeros in their place.
        const ZipLocalFileBlock& big = static_cast<ZipEntry*>(archive->getEntry("big.bin"))->block();
        EXPECT_EQ(big.getFlags() & 0x0008, 0x0008);
        // Signature and CRC-32 of 4 bytes each, then two sizes of 8 bytes.
        EXPECT_EQ(big.getDescriptorSize(), 24u);
        EXPECT_EQ(big.getCompressedSize32(), 0u);
        EXPECT_EQ(big.getUncompressedSize32(), 0u);
        EXPECT_EQ(big.getVersionNeeded(), 45);
        // A small entry beyond 4 GiB keeps its sizes in its header; only the directory holds its offset.
        const ZipLocalFileBlock& after = static_cast<ZipEntry*>(archive->getEntry("after/stored.bin"))->block();
        EXPECT_GT(after.getOffset(), 4 * kGiB);
        EXPECT_EQ(after.getCompressedSize32(), 300u);
        EXPECT_EQ(after.getUncompressedSize32(), 300u);
        EXPECT_EQ(after.getDescriptorSize(), 0u);
    }
    EXPECT_GT(file.size(), 4 * kGiB);
    EXPECT_LT(file.pagesKept(), 64u) << "only headers were kept";
    // SparseStream converts to both a read and a write stream; the cast picks the overload that
    // only reads.
    std::unique_ptr<IZipArchive> back(createZipArchive(static_cast<IDataReadStream*>(&file), false));
    ASSERT_TRUE(back->open(ZipOpenRead));
    EXPECT_EQ(back->getEntry("big.bin")->getUncompressedSize(), bigSize);
    EXPECT_GT(back->getEntry("after.txt")->getDataOffset(), 4 * kGiB);
    EXPECT_EQ(readEntry(*back, "after.txt"), prose(1000));
    EXPECT_EQ(readEntry(*back, "after/stored.bin"), noise(300, 1));
    EXPECT_TRUE(readZeros(*back, "big.bin", bigSize));
    stratolattice::test::TempDir dir;
    ASSERT_TRUE(file.saveSparse(dir.file("big.zip")));
    // unzip reads the entries behind the big one; the other tools check every byte.
    expectToolsAccept(dir.file("big.zip"), {{"big.bin", bigSize}, {"after.txt", 1000}, {"after/stored.bin", 300}},
                      "stored entry of 4 GiB and entries behind it", "after.txt after/stored.bin");
}

TEST(LargeArchive, DeflatedEntryBeyondFourGiB) {
    SKIP_WITHOUT_ARCHIVE_TOOLS();
    SparseStream file;
    // Zeros deflate to a small fraction of their size, so here the uncompressed size alone passes
    // 32 bits, while the compressed size and the offset of the next entry stay small.
    const u64 size = 4 * kGiB + 1024;
    {
        std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
        ASSERT_TRUE(archive->open(ZipOpenCreate));
        ASSERT_TRUE(writeZeros(*archive, "zeros", size, ZipDeflated));
        ASSERT_TRUE(writeEntry(*archive, "after.txt", prose(1000)));
        ASSERT_TRUE(archive->close());
    }
    std::unique_ptr<IZipArchive> back(createZipArchive(static_cast<IDataReadStream*>(&file), false));
    ASSERT_TRUE(back->open(ZipOpenRead));
    EXPECT_EQ(back->getEntry("zeros")->getUncompressedSize(), size);
    EXPECT_TRUE(readZeros(*back, "zeros", size));
    EXPECT_EQ(readEntry(*back, "after.txt"), prose(1000));
    stratolattice::test::TempDir dir;
    ASSERT_TRUE(file.saveSparse(dir.file("zeros.zip")));
    expectToolsAccept(dir.file("zeros.zip"), {{"zeros", size}, {"after.txt", 1000}}, "deflated entry of 4 GiB");
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
