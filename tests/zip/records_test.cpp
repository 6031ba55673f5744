// Record bytes worked out by hand, so that the writer and the reader cannot share a mistake.
#include "zip/zip_test_support.h"

#include "zip/zip_archive_impl.h"
#include "zip/zip_block_io_stream.h"
#include "zip/zip_central_file_header.h"
#include "zip/zip_data_descriptor.h"
#include "zip/zip_extra_field.h"
#include "zip/zip_local_file_block.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::zip64::test {
namespace {

// Compares written archives and single records with byte lists, and feeds hand-made bytes to the
// record readers. Lists go through hex, which turns ints into bytes, and closedEmpty gives the
// bytes of an archive without entries in a chosen mode. Numbers are little-endian throughout, so
// 0x11223344 appears as 44 33 22 11. Where a record is both read and written, it must come back in
// the form it had.
std::vector<u8> hex(std::initializer_list<int> values) {
    // Two pointers cannot become byte elements, so the braces choose the range constructor, which
    // converts each int. Taking ints also allows run-time values such as t0, which a braced list
    // of u8 would refuse as narrowing.
    return {values.begin(), values.end()};
}

std::vector<u8> closedEmpty(u32 mode) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    EXPECT_TRUE(archive->open(mode));
    EXPECT_TRUE(archive->close());
    // The archive is destroyed before the bytes are taken, so the result is what it leaves behind
    // for good.
    archive.reset();
    return out.bytes();
}

TEST(Records, EmptyArchiveIsOneEndRecord) {
    // The signature and 18 zero bytes make the 22 bytes of an end record without entries or
    // comment.
    EXPECT_EQ(closedEmpty(ZipOpenCreate),
              hex({0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Records, EmptyZip64ArchiveHasAllThreeEndRecords) {
    // clang-format off
    const std::vector<u8> expected = hex({
        0x50, 0x4B, 0x06, 0x06, 44, 0, 0, 0, 0, 0, 0, 0, 45, 0, 45, 0,          // Zip64 end: size 44, versions 45
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                        // disks, entries on disk
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                        // total entries, directory size
        0, 0, 0, 0, 0, 0, 0, 0,                                                // directory offset
        0x50, 0x4B, 0x06, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,  // locator: record at 0, 1 disk
        0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,            // end record: counts saturated
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0});
    // clang-format on
    EXPECT_EQ(closedEmpty(ZipOpenCreateZip64), expected);
}

TEST(Records, StoredEntryBytes) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(writeEntry(*archive, "a.txt", bytesOf("hello"), ZipStored));
    const auto& block = static_cast<ZipEntry*>(archive->getEntry("a.txt"))->block();
    // The time stamp depends on when the test runs, so it is taken from the block and split into
    // low and high byte; every other byte is fixed.
    const int t0 = block.getTime() & 0xFF, t1 = block.getTime() >> 8, d0 = block.getDate() & 0xFF,
              d1 = block.getDate() >> 8;
    ASSERT_TRUE(archive->close());
    const std::vector<u8> expected =
        hex({// Local header: version 10, UTF-8 flag, stored, CRC-32 of "hello" 0x3610A686, sizes 5, name 5.
             0x50, 0x4B, 0x03, 0x04, 10, 0, 0x00, 0x08, 0, 0, t0, t1, d0, d1, 0x86, 0xA6, 0x10, 0x36, 5, 0, 0, 0, 5, 0,
             0, 0, 5, 0, 0, 0, 'a', '.', 't', 'x', 't', 'h', 'e', 'l', 'l', 'o',
             // Central header: made by 20, the same values, no extra field or comment, local header at 0.
             0x50, 0x4B, 0x01, 0x02, 20, 0, 10, 0, 0x00, 0x08, 0, 0, t0, t1, d0, d1, 0x86, 0xA6, 0x10, 0x36, 5, 0, 0, 0,
             5, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', '.', 't', 'x', 't',
             // End record: one entry, directory of 51 bytes at 40.
             0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 1, 0, 1, 0, 51, 0, 0, 0, 40, 0, 0, 0, 0, 0});
    // The offsets follow from the lengths: 30 + 5 + 5 = 40 bytes come before the directory, and
    // its one header takes 46 + 5 = 51.
    EXPECT_EQ(out.bytes(), expected);
}

TEST(Records, Zip64ModeCentralHeaderCarriesTheZip64Record) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreateZip64));
    ASSERT_TRUE(writeEntry(*archive, "a", bytesOf("xyz"), ZipStored));
    ASSERT_TRUE(archive->close());
    const std::vector<u8>& b = out.bytes();
    // The local header, the one byte of the name and the three of data put the directory at 34.
    const u64 central = 30 + 1 + 3;
    // Makes sure that every range cut out below lies inside the archive: 34 + 46 + 1 + 28 = 109
    // bytes come before the end records.
    ASSERT_GT(b.size(), central + 46 + 1 + 28);
    EXPECT_EQ(b[4], 45) << "local header version in Zip64 mode";
    EXPECT_EQ(std::vector<u8>(b.begin() + central + 6, b.begin() + central + 8), hex({45, 0}));
    // Both 32-bit sizes are all ones, which refers the reader to the Zip64 record. The name length
    // 1 and the extra field length 28 follow: 4 bytes of id and size and three values of 8.
    EXPECT_EQ(std::vector<u8>(b.begin() + central + 20, b.begin() + central + 32),
              hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 28, 0}));
    EXPECT_EQ(std::vector<u8>(b.begin() + central + 42, b.begin() + central + 46), hex({0xFF, 0xFF, 0xFF, 0xFF}));
    // Zip64 record: id 1, size 24, uncompressed 3, compressed 3, local header offset 0.
    EXPECT_EQ(std::vector<u8>(b.begin() + central + 47, b.begin() + central + 47 + 28),
              hex({1, 0, 24, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    auto back = openArchive(b);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(textOf(readEntry(*back, "a")), "xyz");
}

TEST(Records, DataDescriptorFormsAreRecognised) {
    const u32 crc = 0x11223344;
    struct Case {
        const char* what;
        std::vector<u8> bytes;
        u16 size;
    };
    // One descriptor, with compressed size 9 and uncompressed size 20, in its four forms. The
    // CRC-32 and two sizes take 12 or 20 bytes, and the optional signature adds 4.
    const Case cases[] = {
        {"12: no signature, 32-bit", hex({0x44, 0x33, 0x22, 0x11, 9, 0, 0, 0, 20, 0, 0, 0}), 12},
        {"16: signature, 32-bit", hex({0x50, 0x4B, 7, 8, 0x44, 0x33, 0x22, 0x11, 9, 0, 0, 0, 20, 0, 0, 0}), 16},
        {"20: no signature, 64-bit", hex({0x44, 0x33, 0x22, 0x11, 9, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0}),
         20},
        {"24: signature, 64-bit",
         hex({0x50, 0x4B, 7, 8, 0x44, 0x33, 0x22, 0x11, 9, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0}), 24},
    };
    for (const Case& c : cases) {
        ZipLocalFileDataDescriptor d;
        // Nothing in a descriptor names its form, so read is given the expected CRC-32 and sizes
        // and accepts the form whose values match them.
        ASSERT_TRUE(d.read(c.bytes.data(), c.bytes.size(), crc, 9, 20)) << c.what;
        EXPECT_EQ(d.recordSize, c.size) << c.what;
        ByteWriter w;
        d.write(w);
        EXPECT_EQ(w.data(), c.bytes) << c.what << " is written back in its form";
    }
    ZipLocalFileDataDescriptor d;
    // The same 24 bytes with another expected CRC-32: neither the signature nor the right sizes
    // are enough.
    EXPECT_FALSE(d.read(cases[3].bytes.data(), 24, crc + 1, 9, 20)) << "a CRC-32 that matches no form";
}

TEST(Records, ExtraFieldKeepsForeignRecordsInOrder) {
    const std::vector<u8> field = hex({0x55, 0x54, 5, 0, 1,    2, 3, 4, 5,             // a foreign record
                                       1,    0,    8, 0, 0x10, 0, 0, 0, 1, 0, 0, 0});  // Zip64: one value
    ZipExtraField extra;
    // A Zip64 record does not say which values it holds; that follows from the fields saturated in
    // the header. Only the uncompressed size is announced here, so the 8 bytes 10 00 00 00 01 00
    // 00 00 are read as 0x100000010.
    extra.read(field.data(), static_cast<u16>(field.size()), Zip64Presence{true, false, false, false});
    EXPECT_EQ(extra.getUncompressedSize(), 0x100000010u);
    EXPECT_EQ(extra.getCompressedSize(), 0u) << "not held by the record";
    ByteWriter w;
    extra.write(w);
    EXPECT_EQ(w.data(), field);
    // Replaces the Zip64 record where it stands: there are still two records, the foreign one
    // first, and the data grows from 8 to 24 bytes.
    extra.setZip64Values(1, 2, 3);
    ASSERT_EQ(extra.records().size(), 2u);
    EXPECT_EQ(extra.records()[0].id, 0x5455);
    EXPECT_EQ(extra.records()[1].data.size(), 24u);
    EXPECT_EQ(extra.getSize(), 9u + 28u);
    // A record that claims more bytes than are left stops the parse; the records before it stay.
    const std::vector<u8> cut = hex({0x55, 0x54, 1, 0, 9, 0x66, 0x66, 40, 0, 1, 2});
    ZipExtraField partial;
    partial.read(cut.data(), static_cast<u16>(cut.size()), {});
    EXPECT_EQ(partial.records().size(), 1u);
}

TEST(Records, RestartIndexIsCutToItsFirstValuesAndTheLast) {
    std::vector<u32> values(20000);
    for (u32 i = 0; i < values.size(); ++i) values[i] = i * 3;
    ZipExtraField extra;
    // 16382 values take 65528 bytes, and with the 4 bytes of id and size 65532. One value more
    // would make 65536, past the 65535 that the 16-bit length of an extra field can state.
    extra.setRestartIndex(values, 16382);
    ASSERT_EQ(extra.records().size(), 1u);
    EXPECT_EQ(extra.records()[0].id, 0x484C);
    EXPECT_EQ(extra.records()[0].data.size(), 65528u);
    std::vector<u32> back;
    extra.getRestartIndex(back);
    ASSERT_EQ(back.size(), 16382u);
    // Index 16380 is the last of the leading values, 49140. The final slot holds the last value of
    // the input, 19999 * 3 = 59997, and not the next in line.
    EXPECT_EQ(back[16380], 16380u * 3);
    EXPECT_EQ(back[16381], values.back());
}

TEST(Records, CentralHeaderOffsetFromAnEightByteZip64Record) {
    ByteWriter w;
    w.put32(0x02014B50);
    w.put16(45);
    w.put16(45);
    w.put16(0);
    w.put16(0);
    w.put32(0);
    w.put32(0);
    w.put32(7);   // compressed size, plain
    w.put32(7);   // uncompressed size, plain
    w.put16(1);   // name length
    w.put16(12);  // extra field length
    w.put16(0);
    w.put16(0);
    w.put16(0);
    w.put32(0);
    // Only the offset is saturated. The Zip64 record therefore holds one value, and its 8 bytes
    // must be taken as the offset and not as a size, which would come first if it were there.
    w.put32(0xFFFFFFFF);  // the offset is in the Zip64 record
    w.bytes("n", 1);
    w.put16(1);
    w.put16(8);
    w.put64(0x123456789A);
    ZipCentralFileHeader header;
    ByteCursor in(w.data());
    ASSERT_TRUE(header.read(in, false));
    EXPECT_EQ(header.getLocalHeaderOffset(), 0x123456789Au);
    EXPECT_EQ(header.getCompressedSize(), 7u);
    // The fixed 46 bytes, the name and the extra field, 59 in all; the next header of a directory
    // would start there.
    EXPECT_EQ(header.getRecordSize(), 46u + 1 + 12);
}

TEST(Records, VersionNeededFollowsMethodAndForm) {
    struct Case {
        u32 mode;
        u32 method;
        u16 version;
    };
    // The version is ten times the version of the zip format: 10 for stored, 20 for deflate (8),
    // 21 for Deflate64 (9). Zip64 needs 45, which outranks the version of the method.
    const Case cases[] = {{ZipOpenCreate, 0, 10},
                          {ZipOpenCreate, 8, 20},
                          {ZipOpenCreate, 9, 21},
                          {ZipOpenCreateZip64, 0, 45},
                          {ZipOpenCreateZip64, 8, 45}};
    for (const Case& c : cases) {
        core::MemDataWriteStream out;
        std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
        ASSERT_TRUE(archive->open(c.mode));
        // Registering is enough to fix the version; no data is written.
        ASSERT_TRUE(archive->addEntry("e", c.method, 0, false));
        EXPECT_EQ(static_cast<ZipEntry*>(archive->getEntry("e"))->block().getVersionNeeded(), c.version)
            << c.mode << " " << c.method;
    }
}

TEST(Records, SizesBeyond32BitsSaturateTheLocalHeader) {
    struct Case {
        u64 size;
        u32 stored;
        u16 version;
        bool zip64;
    };
    // 0xFFFFFFFF still fits in 32 bits, so it needs no Zip64 although the field looks saturated.
    // One byte more stores the same number but raises the version to 45 and switches the manager
    // to Zip64 mode.
    const Case cases[] = {
        {0xFFFFFFFFull, 0xFFFFFFFF, 20, false}, {0x100000000ull, 0xFFFFFFFF, 45, true}, {12345, 12345, 20, false}};
    for (const Case& c : cases) {
        core::MemDataWriteStream out;
        std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
        ASSERT_TRUE(archive->open(ZipOpenCreate));
        ASSERT_TRUE(archive->addEntry("e", ZipDeflated, 0, false));
        ZipLocalFileBlock& block = static_cast<ZipEntry*>(archive->getEntry("e"))->block();
        // Setting the sizes on the block's stream takes the place of writing 4 GiB; prepare() then
        // carries them into the header fields.
        block.getIOStream()->setCompressedSize(c.size);
        block.getIOStream()->setUncompressedSize(c.size);
        block.prepare();
        EXPECT_EQ(block.getCompressedSize32(), c.stored) << c.size;
        EXPECT_EQ(block.getVersionNeeded(), c.version) << c.size;
        // The local header gets no Zip64 record even when the sizes are saturated.
        EXPECT_EQ(block.getExtraField(), nullptr) << c.size;
        EXPECT_EQ(static_cast<ZipArchive&>(*archive).manager().isZip64Mode(), c.zip64) << c.size;
    }
}

TEST(Records, DosTimeStamp) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 2 is March; DOS dates count years
    // from 1980 and months from 1.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    // The upper half is the date: 46 << 9 | 3 << 5 | 5 = 0x5C65. The lower half is the time: 14 <<
    // 11 | 7 << 5 | 4 = 0x70E4. Seconds are kept in steps of two, so 9 becomes 4 and would read
    // back as 8.
    EXPECT_EQ(ZipDataBlockManager::toDosDateTime(t), 0x5C6570E4u);
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
