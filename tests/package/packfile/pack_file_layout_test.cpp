/*
 * Fixes the byte layout of a whole pack and how the reader moves through it. A pack is a header
 * (name length, name, version), the entries with a 32-bit type index before each payload, a type
 * table, an entry table of offsets, and a trailer holding the offsets of both tables, entry table
 * first. Expected packs are assembled by hand and compared with the writer's output or given to
 * the reader. Order of calls matters on the reading side: asking about entries loads the tables
 * and moves the read position.
 */
#include "package/packfile/pack_bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;
using package::PackFileReadStream;
using package::PackFileWriteStream;
using package::TypeSetEntry;

TEST(PackFileLayout, EmptyPacksHoldOnlyHeaderEntryCountAndTrailer) {
    // The header is 4 + 31 + 4 = 39 bytes. Without entries no type table is written, so both
    // offsets point at the count byte at 39, and the total is 39 + 1 + 8 = 48.
    std::vector<u8> narrow = header();
    append(narrow, {0});
    appendU32(narrow, 39);
    appendU32(narrow, 39);
    EXPECT_EQ(writePack([](auto&) {}), narrow);
    EXPECT_EQ(narrow.size(), 48u);

    std::vector<u8> wide;
    // The wide name has 33 characters, so the tables start at 41. Only the offsets grow to 64
    // bits, giving 41 + 1 + 16 = 58; name length and version stay at 32.
    appendU32(wide, 33);
    appendText(wide, kPack64);
    appendU32(wide, 2);
    append(wide, {0});
    appendU64(wide, 41);
    appendU64(wide, 41);
    EXPECT_EQ(writePack([](auto&) {}, kPack64), wide);
    EXPECT_EQ(wide.size(), 58u);

    for (const auto& bytes : {narrow, wide}) {
        core::MemDataReadStream data(bytes);
        PackFileReadStream in(&data);
        ASSERT_TRUE(in.open());
        EXPECT_EQ(in.getEntryCounts(), 0u);
        EXPECT_FALSE(in.seekToEntry(0));
        unsigned size = 0;
        EXPECT_FALSE(in.getEntrySize(0, size));
        EXPECT_FALSE(in.prepare(0));
    }
}

TEST(PackFileLayout, OneSetEntryMakesTheHundredAndSeventeenBytePack) {
    std::vector<u8> expected = header();
    // Type index 0 at 39 and the payload byte 7 at 43. The type table at 44 takes 1 + 27 + 31 + 1
    // = 60 bytes, which puts the entry table at 104; its five bytes and the eight of the trailer
    // end the pack at 117.
    append(expected, {0, 0, 0, 0, 7});
    append(expected, {1, 26});
    appendText(expected, "Quellmar.Stratolattice.Set");
    append(expected, {30});
    appendText(expected, "Quellmar.Stratolattice.SetData");
    append(expected, {1});
    append(expected, {1, 39, 0, 0, 0});
    appendU32(expected, 104);
    appendU32(expected, 44);
    ASSERT_EQ(expected.size(), 117u);

    core::MemDataWriteStream sink;
    PackFileWriteStream out(&sink);
    EXPECT_EQ(out.cur(), 0u);
    ASSERT_TRUE(out.open(kPack32));
    EXPECT_EQ(out.cur(), 39u);
    out.beginEntry("Quellmar.Stratolattice.Set", "Quellmar.Stratolattice.SetData", 1);
    out.writeU8(7);
    out.endEntry();
    EXPECT_TRUE(out.close());
    EXPECT_EQ(out.cur(), 117u);
    EXPECT_EQ(sink.bytes(), expected);

    core::MemDataReadStream data(expected);
    PackFileReadStream in(&data);
    ASSERT_TRUE(in.open());
    ASSERT_EQ(in.getEntryCounts(), 1u);
    unsigned size = 0;
    ASSERT_TRUE(in.getEntrySize(0, size));
    // The size covers the payload alone, without the four bytes of the type index.
    EXPECT_EQ(size, 1u);
    const TypeSetEntry* type = nullptr;
    ASSERT_TRUE(in.seekToEntry(0, type));
    EXPECT_EQ(*type, TypeSetEntry("Quellmar.Stratolattice.Set", "Quellmar.Stratolattice.SetData", 1));
    EXPECT_EQ(in.readU8(), 7);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.bytesLeft(), 0u);
    // Reaching the end is not a failure; reading beyond it is.
    in.readU8();
    EXPECT_TRUE(in.failed());
}

TEST(PackFileLayout, EqualTriplesShareATypeRow) {
    const auto bytes = writePack([](package::IPackageWriteStream& out) {
        out.beginEntry("A", "B", 1);
        out.writeU8(10);
        // Beginning an entry ends the one before, so endEntry() may be left out between entries.
        out.beginEntry("A", "B", 2);
        out.writeU8(11);
        out.beginEntry("A", "B", 1);
        out.writeU8(12);
    });
    core::MemDataReadStream data(bytes);
    PackFileReadStream in(&data);
    ASSERT_TRUE(in.open());
    ASSERT_EQ(in.getEntryCounts(), 3u);
    const int expectedVersion[] = {1, 2, 1};
    const TypeSetEntry* types[3] = {};
    // Entries are reached directly, in any order.
    for (const unsigned i : {2u, 0u, 1u}) {
        ASSERT_TRUE(in.seekToEntry(i, types[i]));
        EXPECT_EQ(types[i]->getVersion(), expectedVersion[i]);
        EXPECT_EQ(in.readU8(), 10 + i);
    }
    // Compares addresses, not contents: entries 0 and 2 must point at the same row in the reader.
    // A changed version alone is enough to need a new row.
    EXPECT_EQ(types[0], types[2]);
    EXPECT_NE(types[0], types[1]);
    // An entry here is four index bytes and one payload byte, so they start at 39, 44 and 49, and
    // the low byte of the index comes first.
    EXPECT_EQ(bytes[39], 0);  // type index of entry 0
    EXPECT_EQ(bytes[44], 1);  // type index of entry 1
    EXPECT_EQ(bytes[49], 0);  // type index of entry 2
}

TEST(PackFileLayout, WideLayoutRoundTrips) {
    const auto bytes = writePack(
        [](package::IPackageWriteStream& out) {
            out.beginEntry("A", "B", 3);
            out.writeU64(0x0102030405060708ull);
            out.beginEntry("A", "C", 3);
            out.writeUTF8String("wide");
        },
        kPack64);
    ASSERT_EQ(bytes[0], 33);
    core::MemDataReadStream data(bytes);
    PackFileReadStream in(&data);
    ASSERT_TRUE(in.open());
    ASSERT_EQ(in.getEntryCounts(), 2u);
    ASSERT_TRUE(in.seekToEntry(1));
    core::UTF8String text;
    EXPECT_TRUE(in.readUTF8String(text));
    EXPECT_EQ(text, "wide");
    ASSERT_TRUE(in.seekToEntry(0));
    EXPECT_EQ(in.readU64(), 0x0102030405060708ull);
    unsigned size = 0;
    EXPECT_TRUE(in.getEntrySize(0, size));
    EXPECT_EQ(size, 8u);
}

TEST(PackFileLayout, PayloadOfAPackWithoutEntriesIsReachedByReopening) {
    const auto bytes = writePack([](package::IPackageWriteStream& out) {
        // Written without beginEntry(), the payload follows the header directly and no table
        // refers to it.
        out.writeU32V(300);
        out.writeUTF8String("tree");
    });
    core::MemDataReadStream data(bytes);
    PackFileReadStream in(&data);
    ASSERT_TRUE(in.open());
    EXPECT_EQ(in.getEntryCounts(), 0u);
    // The tables leave the reader at the start of the pack.
    EXPECT_EQ(in.readU32(), 31u);
    EXPECT_TRUE(in.close());
    // A fresh open() leaves the reader just behind the header. The payload has to be read before
    // an entry query moves it away.
    ASSERT_TRUE(in.open());
    EXPECT_EQ(in.readU32V(), 300u);
    core::UTF8String text;
    EXPECT_TRUE(in.readUTF8String(text));
    EXPECT_EQ(text, "tree");
    // The entry count and trailer behind the payload are not counted as its bytes.
    EXPECT_EQ(in.bytesLeft(), 0u);
    EXPECT_FALSE(in.failed());
}

TEST(PackFileLayout, HeaderChecksOnOpen) {
    std::string padded(kPack32);
    // The name may be padded with zero bytes up to 100 characters (31 + 69); 101 is refused. Other
    // padding, such as the 'x' filling `hundred`, makes it a different name.
    padded.push_back('\0');
    std::string hundred(kPack32);
    hundred.resize(100, 'x');
    const struct {
        std::vector<u8> bytes;
        bool opens;
    } rows[] = {
        {header(), true},
        {header(padded), true},
        {header(std::string(kPack32) + std::string(69, '\0')), true},
        {header(kPack64), true},
        {header(kPack32, 0), true},
        {header(kPack32, 1), true},
        {header(kPack32, 0xFFFFFFFFu), true},
        {header(kPack32, 3), false},
        {header(""), false},
        {header(hundred), false},
        {header(std::string(101, 'Q')), false},
        {header("Quellmar.Stratolattice.PackFile32"), false},
        {std::vector<u8>{31, 0, 0, 0, 'Q'}, false},
        {std::vector<u8>{}, false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        std::vector<u8> bytes = rows[i].bytes;
        core::MemDataReadStream data(bytes);
        PackFileReadStream in(&data);
        EXPECT_EQ(in.open(), rows[i].opens) << i;
        // Holds for both outcomes: a bare header has no tables, and a pack that did not open has
        // no entries.
        EXPECT_EQ(in.getEntryCounts(), 0u) << i;
    }
}

TEST(PackFileLayout, OldHeaderVersionsReadPathsInTheSixteenBitForm) {
    // Count and steps are 16-bit little-endian: 2, 5 and 0x012C = 300. Version 2 stores the same
    // path as varints in four bytes instead of six.
    const std::vector<u8> path16 = {2, 0, 5, 0, 0x2C, 0x01};
    for (const u32 version : {0u, 1u, 0xFFFFFFFFu}) {
        const auto bytes = onePack(path16, version);
        core::MemDataReadStream data(bytes);
        PackFileReadStream in(&data);
        ASSERT_TRUE(in.open());
        // The version is reported as signed, so 0xFFFFFFFF comes back as -1.
        EXPECT_EQ(in.getVersion(), static_cast<int>(version));
        ASSERT_TRUE(in.seekToEntry(0));
        EXPECT_EQ(in.readPathID().toString(), "5:300") << version;
        EXPECT_FALSE(in.failed());
    }
    const auto current = onePack({2, 5, 0xAC, 0x02}, 2);
    core::MemDataReadStream data(current);
    PackFileReadStream in(&data);
    ASSERT_TRUE(in.open());
    ASSERT_TRUE(in.seekToEntry(0));
    EXPECT_EQ(in.readPathID().toString(), "5:300");
}

TEST(PackFileLayout, TypedSeekChecksTheTypeIndex) {
    // The entry claims type index 5 while the table has one row. A seek that asks for the type
    // must fail and leave the pointer null; the plain seek does not look the type up and still
    // reaches the payload.
    const auto bytes = onePack({9}, 2, 5);
    core::MemDataReadStream data(bytes);
    PackFileReadStream in(&data);
    ASSERT_TRUE(in.open());
    const TypeSetEntry* type = nullptr;
    EXPECT_FALSE(in.seekToEntry(0, type));
    EXPECT_EQ(type, nullptr);
    ASSERT_TRUE(in.seekToEntry(0));
    EXPECT_EQ(in.readU8(), 9);
    EXPECT_FALSE(in.seekToEntry(1));
}

}  // namespace
