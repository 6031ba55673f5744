// Archives with one defect each: every one is refused at open, or its entry never reads as sound.
#include "zip/zip_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace quellmar::stratolattice::zip64::test {
namespace {

using Bytes = std::vector<u8>;

// Reads low byte first: 50 4B 01 02 gives 0x02014B50. The top byte is cast before its shift
// because a u8 is promoted to int, where 0x80 << 24 does not fit. The caller keeps at + 3 inside
// the bytes.
u32 getU32(const Bytes& b, u64 at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}
// Low byte first, as ZIP stores its numbers: 300 is 0x012C and becomes 2C 01. The wider versions
// below are built from this one, so they keep the same order.
void putU16(Bytes& b, u64 at, u16 v) {
    b[at] = static_cast<u8>(v), b[at + 1] = static_cast<u8>(v >> 8);
}
void putU32(Bytes& b, u64 at, u32 v) {
    putU16(b, at, static_cast<u16>(v)), putU16(b, at + 2, static_cast<u16>(v >> 16));
}
void putU64(Bytes& b, u64 at, u64 v) {
    putU32(b, at, static_cast<u32>(v)), putU32(b, at + 4, static_cast<u32>(v >> 32));
}

// Two entries: "a.txt" stored at offset 0, "b.bin" deflated behind it.
Bytes plain() {
    // The first entry takes 30 bytes of header, 5 of name and 11 of data, so the second local
    // header starts at offset 46.
    return buildArchive({{"a.txt", bytesOf("hello world"), ZipStored}, {"b.bin", prose(2000)}});
}
Bytes zip64() {
    // The flag asks for Zip64 records, which an archive this small would not need.
    return buildArchive({{"a.txt", bytesOf("hello world"), ZipStored}}, true);
}

u64 endRecord(const Bytes& b) {
    // Holds only while the archive has no comment and nothing behind it, so call it before adding
    // bytes at the end.
    return b.size() - 22;
}
u64 directory(const Bytes& b) {
    // Called only for archives built without Zip64 records, where this 32-bit field holds the
    // offset itself.
    return getU32(b, endRecord(b) + 16);
}
// The second central header follows the first, whose name and extra field are "a.txt" and nothing.
u64 secondHeader(const Bytes& b) {
    return directory(b) + 46 + 5;
}
u64 secondLocal(const Bytes& b) {
    return getU32(b, secondHeader(b) + 42);
}
// In Zip64 form: the locator stands before the end record, the Zip64 end record before the locator.
u64 locator(const Bytes& b) {
    return endRecord(b) - 20;
}
u64 zip64End(const Bytes& b) {
    // 56 bytes is the length of the record without its optional extensible data.
    return locator(b) - 56;
}

// make builds a fresh archive for each case, so no defect carries over into the next one.
struct Defect {
    const char* what;
    std::function<Bytes()> make;
    // Set for a defect that only reading shows: the archive may open, but this entry must not read as sound.
    const char* entry = nullptr;
};

TEST(DamagedArchive, EveryDefectIsRefused) {
    const Defect defects[] = {
        {"shorter than an end record",
         [] {
             Bytes b = plain();
             b.resize(10);
             return b;
         }},
        {"no end record",
         [] {
             Bytes b = plain();
             b.erase(b.end() - 22, b.end());
             return b;
         }},
        {"end record comment runs past the end",
         [] {
             Bytes b = plain();
             // The comment length claims 40 bytes where none follow.
             putU16(b, endRecord(b) + 20, 40);
             return b;
         }},
        {"directory offset beyond the stream",
         [] {
             Bytes b = plain();
             putU32(b, endRecord(b) + 16, 1u << 30);
             return b;
         }},
        {"directory size beyond the end record",
         [] {
             Bytes b = plain();
             putU32(b, endRecord(b) + 12, 5000);
             return b;
         }},
        {"more entries than the directory holds",
         [] {
             Bytes b = plain();
             // Both counts are changed alike, so they still agree with each other. 900 headers of
             // at least 46 bytes need 41400, while this directory has 2 * (46 + 5) = 102.
             putU16(b, endRecord(b) + 8, 900), putU16(b, endRecord(b) + 10, 900);
             return b;
         }},
        {"central header signature",
         [] {
             Bytes b = plain();
             b[secondHeader(b)] = 0;
             return b;
         }},
        {"central name runs past the directory",
         [] {
             Bytes b = plain();
             putU16(b, secondHeader(b) + 28, 300);
             return b;
         }},
        {"saturated size without a Zip64 record",
         [] {
             Bytes b = plain();
             // A size of 0xFFFFFFFF says that the real one stands in a Zip64 extra field, and this
             // header has none.
             putU16(b, secondHeader(b) + 6, 45), putU32(b, secondHeader(b) + 20, 0xFFFFFFFF);
             return b;
         }},
        {"local header offset beyond the directory",
         [] {
             Bytes b = plain();
             putU32(b, secondHeader(b) + 42, static_cast<u32>(directory(b) + 10));
             return b;
         }},
        {"local header signature",
         [] {
             Bytes b = plain();
             b[secondLocal(b) + 2] = 9;
             return b;
         }},
        {"local name differs",
         [] {
             Bytes b = plain();
             b[secondLocal(b) + 30] = 'x';
             return b;
         }},
        {"local CRC differs",
         [] {
             Bytes b = plain();
             // Flipping a bit changes the value whatever it was. The central header keeps the old
             // CRC, so the two disagree.
             b[secondLocal(b) + 14] ^= 1;
             return b;
         }},
        {"data runs into the directory",
         [] {
             Bytes b = plain();
             // The size equals the directory's offset, and the data starts well after 0, so its
             // end must fall past the directory's start.
             putU32(b, secondHeader(b) + 20, static_cast<u32>(directory(b)));
             return b;
         }},
        {"stored sizes disagree",
         [] {
             Bytes b = plain();
             // For a stored entry both sizes must be equal; here 11 bytes are said to become 12.
             putU32(b, directory(b) + 24, 12);
             return b;
         }},
        {"descriptor announced but missing",
         [] {
             Bytes b = plain();
             // Bit 3 is set in both headers, so the flags agree. What follows the data of a.txt is
             // the next local header and not a descriptor.
             b[6] |= 8, b[directory(b) + 8] |= 8;
             return b;
         }},
        {"Zip64 locator signature with a wrong record",
         [] {
             Bytes b = zip64();
             // The locator stays intact and still points here, so the signature of the record
             // itself has to be checked.
             b[zip64End(b) + 1] = 0;
             return b;
         }},
        {"Zip64 locator pointing beyond itself",
         [] {
             Bytes b = zip64();
             putU64(b, locator(b) + 8, 1u << 20);
             return b;
         }},
        {"Zip64 record size too small",
         [] {
             Bytes b = zip64();
             // The field counts the bytes that follow it, which are 56 - 12 = 44 for the shortest
             // record.
             putU64(b, zip64End(b) + 4, 10);
             return b;
         }},
        {"Zip64 entry count beyond the directory",
         [] {
             Bytes b = zip64();
             putU64(b, zip64End(b) + 24, 1u << 20), putU64(b, zip64End(b) + 32, 1u << 20);
             return b;
         }},
        {"Zip64 directory offset beyond the stream",
         [] {
             Bytes b = zip64();
             putU64(b, zip64End(b) + 48, 1ull << 40);
             return b;
         }},
        {"one entry's data covers the next entry",
         [] {
             Bytes b = plain();
             // 35 is where the data of a.txt starts, after 30 bytes of header and 5 of name. This
             // size stretches it over all of b.bin, exactly up to the directory.
             const u32 size = static_cast<u32>(directory(b) - 35);
             // Both sizes are set in both headers, so they agree everywhere and the overlap is the
             // only defect.
             putU32(b, 18, size), putU32(b, 22, size);
             putU32(b, directory(b) + 20, size), putU32(b, directory(b) + 24, size);
             return b;
         }},
        {"deflated entry claims 0 bytes but inflates to more",
         [] {
             Bytes b = plain();
             // 0 is the right CRC for no bytes, so the headers are consistent in themselves and
             // only inflating shows the data.
             putU32(b, secondLocal(b) + 14, 0), putU32(b, secondLocal(b) + 22, 0);
             putU32(b, secondHeader(b) + 16, 0), putU32(b, secondHeader(b) + 24, 0);
             return b;
         },
         "b.bin"},
        {"empty entry with a CRC that is not 0",
         [] {
             Bytes b = buildArchive({{"e", {}, ZipStored}});
             // Both headers carry the same value, so comparing them shows nothing; it must be
             // checked against the empty data.
             putU32(b, 14, 0x1234), putU32(b, directory(b) + 16, 0x1234);
             return b;
         },
         "e"},
        {"deflated entry inflates past its declared size",
         [] {
             Bytes b = plain();
             putU32(b, secondLocal(b) + 22, 1000), putU32(b, secondHeader(b) + 24, 1000);
             return b;
         },
         "b.bin"},
    };
    // The undamaged archives must open, or the refusals below would prove nothing.
    ASSERT_NE(openArchive(plain()), nullptr);
    ASSERT_NE(openArchive(zip64()), nullptr);
    for (const Defect& d : defects) {
        auto archive = openArchive(d.make());
        // A defect that only reading shows may be refused at open too; that case also ends here
        // and passes.
        if (d.entry == nullptr || archive == nullptr) {
            EXPECT_EQ(archive, nullptr) << d.what;
            continue;
        }
        // Starts as true, so readEntry has to report the damage itself.
        bool sound = true;
        readEntry(*archive, d.entry, &sound);
        EXPECT_FALSE(sound) << d.what;
    }
}

TEST(DamagedArchive, EndRecordIsFoundBehindTrailingBytes) {
    Bytes b = plain();
    b.insert(b.end(), 100, 0xAB);  // bytes after the end record are not part of it
    auto archive = openArchive(b);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(textOf(readEntry(*archive, "a.txt")), "hello world");
    // A comment of the greatest length is found; one byte further is not.
    Bytes longest = plain();
    // The length is set before the comment is added, since endRecord counts back from the end.
    putU16(longest, endRecord(longest) + 20, 0xFFFF);
    longest.insert(longest.end(), 0xFFFF, 'c');
    EXPECT_NE(openArchive(longest), nullptr);
    Bytes beyond = plain();
    // With 65536 bytes behind it, the end record lies one byte further back than the longest
    // comment could push it.
    beyond.insert(beyond.end(), 0x10000, 'c');
    EXPECT_EQ(openArchive(beyond), nullptr);
}

TEST(DamagedArchive, NameListedTwiceIsKnownOnceForItsFirstHeader) {
    Bytes b = plain();
    const u64 second = secondHeader(b);
    const u64 local = secondLocal(b);
    // The name is changed in both headers, at 46 in the central and 30 in the local one, so that
    // they still agree. Both names have 5 letters, so no offset moves.
    for (u64 i = 0; i < 5; ++i) b[second + 46 + i] = b[local + 30 + i] = static_cast<u8>("a.txt"[i]);
    auto archive = openArchive(b);
    ASSERT_NE(archive, nullptr);
    // Both headers stay listed by index, but a lookup by name gives the first one's data.
    EXPECT_EQ(archive->getEntryCount(), 2u);
    EXPECT_STREQ(archive->getEntryName(1), "a.txt");
    EXPECT_EQ(textOf(readEntry(*archive, "a.txt")), "hello world");
}

TEST(DamagedArchive, DirectoryOfSizeZeroReadsAsEmpty) {
    Bytes b = buildArchive({});
    // An empty archive is only its end record, so the two entry counts stand at 8 and 10 from the
    // start. The directory size stays 0 and outweighs the claimed 3 entries.
    putU16(b, 8, 3), putU16(b, 10, 3);
    auto archive = openArchive(b);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->getEntryCount(), 0u);
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
