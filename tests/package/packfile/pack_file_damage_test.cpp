/*
 * Feeds damaged packs and failing streams to the pack reader and writer, and bounds how much
 * stream traffic they cause. Reader cases start from a valid pack made by onePack() or writePack()
 * and patch its counts, offsets or length; the reader must then report no entries, refuse the
 * seek, or set its failed flag, which a new seek clears. Writer cases replace the sink, and a
 * failure must show by close() at the latest. The block tests count operations and fetched bytes,
 * so a change in buffering can break them while the data stays correct.
 */
#include "package/packfile/pack_bytes.h"
#include "support/discarding_stream.h"
#include "support/failing_stream.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;
using package::IPackageReadStream;
using package::PackFileReadStream;
using package::PackFileWriteStream;

/// Opens `bytes` and seeks to entry 0, which must exist.
struct EntryReader {
    // `data` must stay declared before `in`, which holds a pointer to it: members are built in
    // this order and destroyed in reverse.
    core::MemDataReadStream data;
    PackFileReadStream in{&data};
    explicit EntryReader(const std::vector<u8>& bytes) : data(bytes) {
        // Fatal asserts return from the function and cannot be used in a constructor, so these
        // only record a failure and the test goes on.
        EXPECT_TRUE(in.open());
        EXPECT_TRUE(in.seekToEntry(0));
    }
};

TEST(PackFileDamage, ReadsPastTheEntryOrCountsBeyondItsBytesFail) {
    // The payloads promise more than they hold. The string prefix 0xF0 0xFF 0xFF 0xFF 0x0F decodes
    // to 4294967280 with one byte behind it, and the path count to 4294967295 with two. Counts
    // must be held against the bytes left in the entry before memory is reserved for them.
    const struct {
        const char* name;
        std::vector<u8> payload;
        std::function<void(IPackageReadStream&)> read;
    } rows[] = {
        {"fixed width past the end", {1, 2}, [](auto& i) { EXPECT_EQ(i.readU32(), 0u); }},
        {"string longer than the entry",
         {0xF0, 0xFF, 0xFF, 0xFF, 0x0F, 'a'},
         [](auto& i) {
             // A failed read clears the target instead of leaving the old "x" in it.
             core::UTF8String s("x");
             EXPECT_FALSE(i.readUTF8String(s));
             EXPECT_EQ(s, "");
         }},
        {"path count beyond the entry",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1, 2},
         [](auto& i) { EXPECT_EQ(i.readPathID().getCount(), 0u); }},
        {"path cut short", {3, 1, 2}, [](auto& i) { EXPECT_EQ(i.readPathID().getCount(), 0u); }},
        {"varint longer than its width", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, [](auto& i) { i.readU32V(); }},
        {"varint cut short", {0x80}, [](auto& i) { i.readU64V(); }},
        {"reference cut short",
         {1, 'a'},
         [](auto& i) {
             package::PackFileReference r;
             // The string "a" is complete here; the number after it is missing, which fails the
             // whole reference.
             EXPECT_FALSE(i.readPackFileReference(r));
         }},
        {"transform cut short", {0, 1, 2, 3}, [](auto& i) { delete i.readTransform(); }},
        {"skip past the end", {1}, [](auto& i) { i.skipBytes(2); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EntryReader r(onePack(row.payload));
        row.read(r.in);
        EXPECT_TRUE(r.in.failed());
        // Failure is sticky: later reads give 0 even where payload bytes were never consumed, so a
        // caller may read several fields and test failed() once at the end.
        EXPECT_EQ(r.in.readU8(), 0);
        // The next entry read starts afresh.
        ASSERT_TRUE(r.in.seekToEntry(0));
        EXPECT_FALSE(r.in.failed());
    }
}

// Replaces the two 32-bit offsets that end a narrow pack, entry table first. The pack is taken by
// value, so the caller's copy stays intact.
std::vector<u8> withTrailer(std::vector<u8> bytes, u32 entryTable, u32 typeTable) {
    bytes.erase(bytes.end() - 8, bytes.end());
    appendU32(bytes, entryTable);
    appendU32(bytes, typeTable);
    return bytes;
}

TEST(PackFileDamage, DamagedTablesGiveNoEntries) {
    // onePack({7}): header 0-38, entry at 39, type table at 44, entry table at 50, trailer at 55.
    const std::vector<u8> good = onePack({7});
    ASSERT_EQ(good.size(), 63u);
    std::vector<u8> hugeEntryCount = good;
    // Turns the one-byte count 1 into the five-byte varint 4294967295. The four new bytes go in
    // behind the start of both tables, so their offsets remain 50 and 44.
    hugeEntryCount[50] = 0xFF;
    hugeEntryCount.insert(hugeEntryCount.begin() + 51, {0xFF, 0xFF, 0xFF, 0x0F});
    hugeEntryCount = withTrailer(hugeEntryCount, 50, 44);
    std::vector<u8> hugeTypeCount = good;
    // 127 is the largest count that fits one varint byte, so nothing moves; only five bytes of the
    // type table follow it.
    hugeTypeCount[44] = 0x7F;
    const struct {
        const char* name;
        std::vector<u8> bytes;
    } rows[] = {
        {"entry count beyond the table", hugeEntryCount},
        {"type count beyond the table", hugeTypeCount},
        {"entry table beyond the data", withTrailer(good, 900, 44)},
        {"type table after entry table", withTrailer(good, 50, 51)},
        {"type table inside the header", withTrailer(good, 50, 10)},
        {"no trailer", std::vector<u8>(good.begin(), good.begin() + 45)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        core::MemDataReadStream data(row.bytes);
        PackFileReadStream in(&data);
        // The header is intact, so open() succeeds; damaged tables show as an entry count of zero
        // instead.
        ASSERT_TRUE(in.open());
        EXPECT_EQ(in.getEntryCounts(), 0u);
        EXPECT_FALSE(in.seekToEntry(0));
    }
}

TEST(PackFileDamage, EntryOffsetsOutsideTheEntriesAreRefused) {
    // The only valid offset is 39. 0 and 38 lie in the header; 41 starts among the entries, but
    // its four-byte type index would end at 45, past the type table's start at 44; 44 is that
    // table itself; the last is far beyond the data.
    for (const u32 offset : {0u, 38u, 41u, 44u, 0xFFFFFFF0u}) {
        std::vector<u8> bytes = onePack({7});
        // The entry table at 50 begins with a one-byte count, so the offset occupies bytes 51 to
        // 54, lowest first.
        for (int b = 0; b < 4; ++b) bytes[51 + b] = static_cast<u8>(offset >> (8 * b));
        core::MemDataReadStream data(bytes);
        PackFileReadStream in(&data);
        ASSERT_TRUE(in.open());
        // The table itself is well formed, so the entry still counts; the refusal comes when it is
        // used.
        EXPECT_EQ(in.getEntryCounts(), 1u);
        unsigned size = 0;
        EXPECT_FALSE(in.seekToEntry(0)) << offset;
        EXPECT_FALSE(in.getEntrySize(0, size)) << offset;
    }
}

// A 64-bit offset so large that the entry's type index would end past 2^64 wraps round to the start of
// the pack; neither the entry nor its bytes may be reached through it.
TEST(PackFileDamage, WideEntryOffsetsThatWrapAreRefused) {
    // With the four index bytes added, 2^64 - 2 wraps to 2 and 2^64 - 4 to exactly 0. 2^63 does
    // not wrap, but it exceeds the largest value of the signed offset that seek() takes.
    for (const u64 offset : {~u64{0} - 1, ~u64{0} - 3, u64{1} << 63}) {
        std::vector<u8> bytes = writePack(
            [](package::IPackageWriteStream& o) {
                o.beginEntry("c", "t", 1);
                o.writeU32(7);
            },
            kPack64);
        u64 entryTable = 0;
        // The wide trailer is two 64-bit offsets, 16 bytes, with the entry table's first. The
        // entry's own offset follows that table's one-byte count.
        for (int b = 0; b < 8; ++b) entryTable |= u64{bytes[bytes.size() - 16 + b]} << (8 * b);
        for (int b = 0; b < 8; ++b) bytes[entryTable + 1 + b] = static_cast<u8>(offset >> (8 * b));
        core::MemDataReadStream data(bytes);
        PackFileReadStream in(&data);
        ASSERT_TRUE(in.open());
        ASSERT_EQ(in.getEntryCounts(), 1u);
        unsigned size = 0;
        EXPECT_FALSE(in.seekToEntry(0)) << offset;
        EXPECT_FALSE(in.getEntrySize(0, size)) << offset;
        EXPECT_FALSE(in.prepare(0)) << offset;
    }
}

TEST(PackFileDamage, EveryTruncationIsSafe) {
    const auto pack = writePack([](package::IPackageWriteStream& o) {
        o.beginEntry("A", "B", 1);
        o.writeUTF8String("text");
        const unsigned steps[] = {1, 2, 3};
        o.writePathID(package::InstanceTreeNode::PathID(steps, 3));
        o.beginEntry("A", "C", 1);
        o.writeU64V(1ull << 40);
    });
    for (std::size_t cut = 0; cut < pack.size(); ++cut) {
        const std::vector<u8> bytes(pack.begin(), pack.begin() + static_cast<std::ptrdiff_t>(cut));
        core::MemDataReadStream data(bytes);
        PackFileReadStream in(&data);
        // Cuts inside the 39-byte header may refuse to open; longer ones open, but have lost the
        // end of the trailer and must list no entries.
        if (!in.open()) continue;
        EXPECT_EQ(in.getEntryCounts(), 0u) << cut;
        core::UTF8String s;
        // The results are ignored on purpose: these reads only have to return, whatever bytes they
        // meet.
        in.readUTF8String(s);
        in.readPathID();
    }
}

TEST(PackFileDamage, WriteFailuresReachTheClose) {
    for (const u64 failAt : {1u, 2u}) {
        FailingWriteStream sink(failAt);
        PackFileWriteStream out(&sink);
        ASSERT_TRUE(out.open(kPack32));
        out.beginEntry("A", "B", 1);
        out.writeUTF8String("payload");
        // The earlier calls are not checked for the failure, so close() has to report it for the
        // whole pack.
        EXPECT_FALSE(out.close()) << failAt;
    }
    FailingWriteStream sink(0);
    PackFileWriteStream out(&sink);
    ASSERT_TRUE(out.open(kPack32));
    EXPECT_TRUE(out.close());
    // Closing again is allowed and repeats the success.
    EXPECT_TRUE(out.close());
}

TEST(PackFileDamage, ShortWriteOfALargeBlockIsReportedAtOnce) {
    FailingWriteStream sink(1);
    PackFileWriteStream out(&sink);
    ASSERT_TRUE(out.open(kPack32));
    const std::vector<u8> block(1 << 20, 0x5A);
    out.writeU8(1);
    // The count returned is 0, not a partial one, and the flag is set without waiting for close().
    EXPECT_EQ(out.writeBytes(block.data(), block.size()), 0u);
    EXPECT_TRUE(out.failed());
    EXPECT_FALSE(out.close());
}

/// Writes `entries` entries of `perEntry` bytes each and returns the close's result.
bool writeLarge(const char* format, int entries, u64 perEntry) {
    static const std::vector<u8> block(1 << 20, 0);
    DiscardingStream sink;
    PackFileWriteStream out(&sink);
    EXPECT_TRUE(out.open(format));
    for (int e = 0; e < entries; ++e) {
        out.beginEntry("A", "B", 1);
        // Writes whole 1 MiB blocks, so `perEntry` should be a multiple of that; other sizes are
        // rounded up.
        for (u64 n = 0; n < perEntry; n += block.size()) out.writeBytes(block.data(), block.size());
    }
    const bool closed = out.close();
    // Holds past 4 GiB too, where a 32-bit position would have wrapped.
    EXPECT_EQ(out.cur(), sink.size());
    return closed;
}

TEST(PackFileDamage, PacksThatOutgrowTheirLayoutFailToClose) {
    const u64 GiB = 1ull << 30;
    // Three 1 GiB entries keep the offsets below 2^32. With four, the tables start beyond it and
    // the narrow trailer cannot express where. The wide layout takes 5 GiB in total, yet refuses a
    // single 4 GiB entry: 2^32 is one more than a 32-bit unsigned, as filled by getEntrySize(),
    // can hold.
    EXPECT_TRUE(writeLarge(kPack32, 3, GiB));
    EXPECT_FALSE(writeLarge(kPack32, 4, GiB));
    EXPECT_TRUE(writeLarge(kPack64, 5, GiB));
    EXPECT_FALSE(writeLarge(kPack64, 1, 4 * GiB));
}

TEST(PackFileBlocks, SmallFieldsMoveInBlocks) {
    FailingWriteStream sink(0);
    {
        PackFileWriteStream out(&sink);
        ASSERT_TRUE(out.open(kPack32));
        out.beginEntry("A", "B", 1);
        for (u32 i = 0; i < 20000; ++i) out.writeU32(i);
        for (u32 i = 0; i < 20000; ++i) out.writeU32V(i);
        EXPECT_TRUE(out.close());
    }
    // The fixed-width values take 80000 bytes and the varints 128 + 2 * 16256 + 3 * 3616 = 43488,
    // so 40000 field writes must reach the sink in at most four operations.
    EXPECT_LE(sink.operations(), 4u);

    FailingReadStream data(sink.bytes(), 0);
    PackFileReadStream in(&data);
    ASSERT_TRUE(in.open());
    ASSERT_TRUE(in.seekToEntry(0));
    for (u32 i = 0; i < 20000; ++i) ASSERT_EQ(in.readU32(), i);
    for (u32 i = 0; i < 20000; ++i) ASSERT_EQ(in.readU32V(), i);
    EXPECT_FALSE(in.failed());
    EXPECT_LE(data.operations(), 12u);
}

/// Counts the bytes that a reader fetches from its data.
class CountingReadStream final : public core::IDataReadStream {
public:
    explicit CountingReadStream(const std::vector<u8>& bytes) : data_(bytes) {}
    bool openForRead() override { return data_.openForRead(); }
    bool closeForRead() override { return data_.closeForRead(); }
    bool canRead() const override { return data_.canRead(); }
    u64 read(void* buffer, u64 count) override {
        const u64 n = data_.read(buffer, count);
        // Adds what was delivered, not what was asked for, so a short read at the end of the data
        // is not overcounted.
        fetched += n;
        return n;
    }
    u64 seek(i64 offset, u32 origin) override { return data_.seek(offset, origin); }
    u64 position() const override { return data_.position(); }

    u64 fetched = 0;

private:
    core::MemDataReadStream data_;
};

TEST(PackFileBlocks, EntriesReadAtRandomFetchLittleMoreThanTheyHold) {
    constexpr u32 kEntries = 2000;
    FailingWriteStream sink(0);
    {
        PackFileWriteStream out(&sink);
        ASSERT_TRUE(out.open(kPack32));
        for (u32 e = 0; e < kEntries; ++e) {
            out.beginEntry("A", "B", 1);
            // Values are unique across the pack: entry 3 holds 60 to 79, so landing in a wrong
            // entry cannot go unnoticed.
            for (u32 k = 0; k < 20; ++k) out.writeU32(e * 20 + k);
            out.endEntry();
        }
        ASSERT_TRUE(out.close());
    }
    CountingReadStream data(sink.bytes());
    PackFileReadStream in(&data);
    ASSERT_TRUE(in.open());
    ASSERT_TRUE(in.seekToEntry(0));
    // Taken after the first seek, so that the cost of loading the tables stays out of the budget
    // below.
    const u64 opened = data.fetched;
    for (u32 i = 0; i < kEntries; ++i) {
        // 7919 shares no factor with 2000, so the loop visits each entry once in scattered order:
        // 0, 1919, 1838 and so on.
        const u32 e = (i * 7919) % kEntries;
        ASSERT_TRUE(in.seekToEntry(e));
        for (u32 k = 0; k < 20; ++k) ASSERT_EQ(in.readU32(), e * 20 + k) << e;
    }
    EXPECT_FALSE(in.failed());
    // An 80-byte record costs one small fetch, not a block of the whole pack.
    EXPECT_LE(data.fetched - opened, u64{kEntries} * 2048);
}

TEST(PackFileDamage, ShortReadOfTheDataStreamFails) {
    const auto pack = onePack(std::vector<u8>(100000, 3));
    // The first run counts the operations that opening and seeking take. The second repeats those
    // calls, so failing at `before + 1` strikes the first fetch after the seek, in the middle of
    // reading the payload.
    u64 before = 0;
    {
        FailingReadStream data(pack, 0);
        PackFileReadStream in(&data);
        ASSERT_TRUE(in.open());
        ASSERT_TRUE(in.seekToEntry(0));
        before = data.operations();
    }
    FailingReadStream data(pack, before + 1, true);
    PackFileReadStream in(&data);
    ASSERT_TRUE(in.open());
    ASSERT_TRUE(in.seekToEntry(0));
    std::vector<u8> payload(100000);
    // A short count comes back instead of a full one, and from then on the stream gives zeros.
    EXPECT_LT(in.readBytes(payload.data(), payload.size()), payload.size());
    EXPECT_EQ(in.readU32(), 0u);
    EXPECT_TRUE(in.failed());
}

}  // namespace
