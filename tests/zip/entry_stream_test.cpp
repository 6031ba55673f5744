/*
 * Checks the streams of single entries: reading and seeking in stored and deflated data, writing,
 * and telling damaged or unsupported data. Most tests build an archive in memory, open it and
 * compare what an entry gives back with the bytes it was made from. Where the cost matters, the
 * archive reads through a stream that counts bytes, and the count since opening is held against a
 * limit. Some tests go below the archive interface and build an inflating stream straight from an
 * entry, to see what it keeps in memory or whether it uses a restart index. A read stream must be
 * opened before it is read.
 */
#include "zip/zip_test_support.h"

#include "zip/deflate_index_read_stream.h"
#include "zip/inflate_read_stream.h"
#include "zip/raw_data_read_stream.h"
#include "zip/zip_archive_impl.h"
#include "zip/zip_block_io_stream.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_local_file_block.h"

#include <stratolattice/core/memory_stream.h>
#include "core/crc32.h"

#include <gtest/gtest.h>

#include <random>

namespace quellmar::stratolattice::zip64::test {
namespace {

// Counts the bytes read through it, to see how often data is read again.
class CountingReadStream final : public IDataReadStream {
public:
    explicit CountingReadStream(std::vector<u8> bytes) : inner_(std::move(bytes)) {}
    bool openForRead() override { return true; }
    bool closeForRead() override { return true; }
    bool canRead() const override { return inner_.canRead(); }
    u64 read(void* buffer, u64 count) override {
        // Counts what was delivered and not what was asked for, so a short read at the end adds
        // only its real bytes. Seeking costs nothing here.
        const u64 n = inner_.read(buffer, count);
        bytesRead += n;
        return n;
    }
    u64 seek(i64 offset, u32 origin) override { return inner_.seek(offset, origin); }
    u64 position() const override { return inner_.position(); }
    // Public because the tests watch it through a plain pointer while the archive holds the
    // stream.
    u64 bytesRead = 0;

private:
    core::MemDataReadStream inner_;
};

// Runs of 4096 equal bytes, which deflate to about a hundredth; the runs' values do not repeat at any short
// distance, so that bytes read from the wrong place show.
std::vector<u8> runs(u64 count) {
    std::vector<u8> out(count);
    // The number of the run is multiplied and bits 24 to 31 are kept: run 0 gives 0x00, run 1
    // gives 0x9E and run 2 gives 0x3C.
    for (u64 i = 0; i < count; ++i) out[i] = static_cast<u8>(((i / 4096) * 2654435761u) >> 24);
    return out;
}

TEST(EntryStream, StoredReadsAndSeeks) {
    const std::vector<u8> data = noise(100, 5);
    auto archive = openArchive(buildArchive({{"s", data, ZipStored}}));
    ASSERT_NE(archive, nullptr);
    IDataReadStream* s = archive->openEntryForRead("s");
    ASSERT_TRUE(s->openForRead());
    std::vector<u8> buf(64);
    EXPECT_EQ(s->read(buf.data(), 64), 64u);
    // Only 100 - 64 = 36 bytes are left. A short count, and then 0, is how the end shows.
    EXPECT_EQ(s->read(buf.data(), 64), 36u);
    EXPECT_EQ(buf[35], data[99]);
    EXPECT_EQ(s->read(buf.data(), 64), 0u);
    EXPECT_EQ(s->seek(10, 0), 10u);
    // A refused seek returns 0, just as a successful seek to the start does, so position() is what
    // tells them apart. It must still be 10.
    EXPECT_EQ(s->seek(101, 0), 0u) << "beyond the end";
    EXPECT_EQ(s->position(), 10u);
    // The end itself is a valid position, though nothing can be read there.
    EXPECT_EQ(s->seek(100, 0), 100u);
    EXPECT_EQ(s->read(buf.data(), 64), 0u);
    // Origin 2 counts from the end, so -3 gives 97; origin 0 counts from the start and 1 from the
    // current position.
    EXPECT_EQ(s->seek(-3, 2), 97u);
    EXPECT_EQ(s->read(buf.data(), 64), 3u);
    EXPECT_EQ(buf[0], data[97]);
    // Neither the refused seek nor reading at the end counts as a failure of the stream.
    EXPECT_FALSE(s->failed());
    EXPECT_TRUE(archive->closeReadStream(s));
}

TEST(EntryStream, DeflatedSeeksMatchTheData) {
    const std::vector<u8> data = prose(300000);
    std::vector<u8> bytes = buildArchive({{"d", data}});
    // The archive is created with true and takes the stream over, so this pointer is good only
    // while the archive lives.
    auto* counting = new CountingReadStream(bytes);
    std::unique_ptr<IZipArchive> archive(createZipArchive(counting, true));
    ASSERT_TRUE(archive->open(ZipOpenRead));
    IDataReadStream* s = archive->openEntryForRead("d");
    ASSERT_TRUE(s->openForRead());
    const u64 compressed = archive->getEntry("d")->getCompressedSize();
    // Taken after opening, so that reading the directory and headers does not count against the
    // limit.
    const u64 afterOpen = counting->bytesRead;
    std::vector<u8> buf(5000);
    // Forward, back to 10, far ahead, back again, from the end.
    const std::pair<i64, u32> seeks[] = {{0, 0}, {10, 0}, {250000, 0}, {-240000, 1}, {-5000, 2}, {10, 0}, {123456, 0}};
    for (const auto& [offset, origin] : seeks) {
        // The relative step depends on the read before it: 250000 + 5000 - 240000 lands at 15000.
        // The -5000 from the end lands at 295000, where exactly one buffer is left.
        const u64 at = s->seek(offset, origin);
        ASSERT_EQ(s->read(buf.data(), buf.size()), std::min<u64>(5000, data.size() - at)) << at;
        EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + 100, data.begin() + static_cast<long>(at))) << at;
    }
    // What was inflated once is kept: seeking back does not read the compressed data again each time.
    EXPECT_LE(counting->bytesRead - afterOpen, 2 * compressed + 2 * 16384);
    EXPECT_FALSE(s->failed());
    archive->closeReadStream(s);
}

// Seeking keeps what is inflated, but never more than its budget or than the entry declares, whatever its
// data inflates to.
TEST(EntryStream, DeflatedEntryKeepsNoMoreThanItsDeclaredSize) {
    const u64 size = 100u << 20;  // zeros, which deflate to about a thousandth
    auto honest = openArchive(buildArchive({{"z", std::vector<u8>(size)}}));
    ASSERT_NE(honest, nullptr);
    InflateReadStream s(EntryData::of(*static_cast<ZipEntry*>(honest->getEntry("z"))));
    ASSERT_TRUE(s.openForRead());
    // Filled with ones, so that the comparison with zeros shows that the read really wrote to it.
    std::vector<u8> buf(100, 1);
    ASSERT_EQ(s.seek(-100, 2), size - 100);
    EXPECT_EQ(s.read(buf.data(), 200), 100u);
    EXPECT_EQ(buf, std::vector<u8>(100));
    ASSERT_EQ(s.seek(7, 0), 7u);
    EXPECT_EQ(s.read(buf.data(), 100), 100u);
    EXPECT_FALSE(s.failed());
    // The budget is 32 MiB plus 8 times the compressed size. For these zeros that is about 33 MiB,
    // a third of what the entry inflates to.
    EXPECT_LE(s.bytesKept(), (32u << 20) + 8 * honest->getEntry("z")->getCompressedSize());

    // The same kind of data under a header that claims 1000 bytes: inflation stops there and fails.
    std::vector<u8> crafted = buildArchive({{"z", std::vector<u8>(4u << 20)}});
    // The directory's offset stands 6 bytes before the end, in the last 22. Three of its four
    // bytes are enough for an archive below 16 MiB.
    const u64 dir = crafted[crafted.size() - 6] | crafted[crafted.size() - 5] << 8 | crafted[crafted.size() - 4] << 16;
    // 1000 is 0x03E8, so E8 and 03 go in and the upper two bytes become 0. The size stands at 22
    // in the local header and at 24 in the central one, and both must agree for the archive to
    // open.
    crafted[22] = crafted[dir + 24] = 1000 & 0xFF, crafted[23] = crafted[dir + 25] = 1000 >> 8;
    crafted[24] = crafted[dir + 26] = crafted[25] = crafted[dir + 27] = 0;
    auto lying = openArchive(crafted);
    ASSERT_NE(lying, nullptr);
    InflateReadStream t(EntryData::of(*static_cast<ZipEntry*>(lying->getEntry("z"))));
    ASSERT_TRUE(t.openForRead());
    // Everything within the declared 1000 bytes is still readable; the failure comes only when the
    // data goes on past them.
    ASSERT_EQ(t.seek(500, 0), 500u);
    EXPECT_EQ(t.read(buf.data(), 100), 100u);
    ASSERT_EQ(t.seek(0, 2), 1000u);
    ASSERT_EQ(t.seek(-10, 1), 990u);
    // Only 10 declared bytes are left, so this read reaches the declared end. Its count is not
    // checked, just the failure that must follow.
    t.read(buf.data(), 100);
    EXPECT_TRUE(t.failed());
    EXPECT_LE(t.bytesKept(), 1000u);
}

// An entry that inflates to more than it may keep keeps restart points past that, so a read far from the
// last one inflates a short way, not from the entry's start.
TEST(EntryStream, DeflatedEntryPastItsBudgetReadsFromRestartPoints) {
    // 96 MiB that deflate to about 1 MiB, so the budget is near 32 + 8 = 40 MiB and more than half
    // of the data lies past it.
    const std::vector<u8> data = runs(96u << 20);
    auto* counting = new CountingReadStream(buildArchive({{"r", data}}));
    std::unique_ptr<IZipArchive> archive(createZipArchive(counting, true));
    ASSERT_TRUE(archive->open(ZipOpenRead));
    const u64 stored = archive->getEntry("r")->getCompressedSize();
    InflateReadStream s(EntryData::of(*static_cast<ZipEntry*>(archive->getEntry("r"))));
    ASSERT_TRUE(s.openForRead());
    const u64 budget = (32u << 20) + 8 * stored;
    // Without this the stream could keep everything, and the test would pass without using a
    // restart point.
    ASSERT_LT(budget, data.size()) << "the data must inflate past the budget";
    const u64 afterOpen = counting->bytesRead;
    // The end first, as a reader of a trailer does; then across the budget's edge, then anywhere.
    std::vector<u64> starts = {data.size() - 100, 0, s.keepLimit() - 50, data.size() / 2};
    // The fixed seed gives the same 40 positions in every run, so a failure can be repeated.
    std::mt19937_64 random(11);
    for (int i = 0; i < 40; ++i) starts.push_back(random() % data.size());
    std::vector<u8> buf(4096);
    for (const u64 at : starts) {
        ASSERT_EQ(s.seek(static_cast<i64>(at), 0), at);
        // Near the end fewer bytes are left than the buffer holds: the first start gives 100.
        const u64 n = std::min<u64>(buf.size(), data.size() - at);
        ASSERT_EQ(s.read(buf.data(), buf.size()), n) << at;
        EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + static_cast<long>(n), data.begin() + static_cast<long>(at)))
            << at;
    }
    EXPECT_FALSE(s.failed());
    EXPECT_LE(s.bytesKept(), budget);
    // The number of points has a limit of its own, so a longer entry cannot make their memory grow
    // without end.
    EXPECT_LE(s.restartPoints(), 256u);
    // Each read past the budget inflates at most 2 MiB's worth of stored bytes, plus an input buffer or two.
    const u64 perRead = stored * (2u << 20) / data.size() + 2 * 16384;
    // With 1 MiB stored, one read may cost 21845 + 32768 = 54613 bytes. Inflating from the start
    // each time would cost about half of the stored data on average, and the 44 reads would go far
    // past the limit.
    EXPECT_LE(counting->bytesRead - afterOpen, 2 * stored + starts.size() * perRead);
}

TEST(EntryStream, SmallReadsAndShortStepsBackReadEachByteOnce) {
    const std::vector<u8> data = prose(200000);
    for (u32 method : {ZipStored, ZipDeflated}) {
        const std::vector<u8> bytes = buildArchive({{"e", data, method}});
        auto* counting = new CountingReadStream(bytes);
        std::unique_ptr<IZipArchive> archive(createZipArchive(counting, true));
        ASSERT_TRUE(archive->open(ZipOpenRead));
        const u64 stored = archive->getEntry("e")->getCompressedSize();
        IDataReadStream* s = archive->openEntryForRead("e");
        ASSERT_TRUE(s->openForRead());
        const u64 afterOpen = counting->bytesRead;
        std::vector<u8> got;
        // The step back brings the loop to the same index again. Remembering it lets the loop pass
        // the second time instead of stepping back forever.
        u64 lastStep = 0;
        for (u64 i = 0; i < data.size(); ++i) {
            u8 b = 0;
            ASSERT_EQ(s->read(&b, 1), 1u) << i;
            got.push_back(b);
            // Now and then a step back, as a parser that peeks does.
            if (i % 1000 == 999 && i != lastStep) {
                lastStep = i;
                // At i = 999 the position is 1000, so two back is 998, which is i - 1.
                ASSERT_EQ(s->seek(-2, 1), i - 1);
                got.erase(got.end() - 2, got.end());
                // The loop adds 1 again, so 999 continues at 998, the first of the two bytes just
                // removed from got.
                i -= 2;
            }
        }
        EXPECT_EQ(got, data) << method;
        EXPECT_EQ(s->read(got.data(), 1), 0u);
        EXPECT_FALSE(s->failed()) << method;
        // The slack is one buffer of 16384 bytes. The 200000 reads of one byte and the steps back
        // must be served from memory, for the stored entry as well as for the deflated one.
        EXPECT_LE(counting->bytesRead - afterOpen, stored + 16384) << method;
        archive->closeReadStream(s);
    }
}

TEST(EntryStream, WritesRecordCrcAndSizes) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(archive->addEntry("e", ZipDeflated, 0, false));
    IDataWriteStream* s = archive->openEntryForWrite("e", nullptr, 0, 8, 0, 2, 0, 0);
    const std::vector<u8> data = noise(101, 8);
    EXPECT_EQ(s->write(data.data(), 1), 1u);
    // The data comes in two writes, so the CRC and the size must carry on from one to the next.
    EXPECT_EQ(s->write(data.data() + 1, 100), 100u);
    EXPECT_TRUE(archive->closeWriteStream(s));
    // The values are read after the stream is closed, but before the archive is.
    const IZipEntry* e = archive->getEntry("e");
    core::ChecksumCRC32 crc;
    crc.update(data.data(), data.size());
    EXPECT_EQ(e->getCrc32(), static_cast<u32>(crc.getChecksum()));
    EXPECT_EQ(e->getUncompressedSize(), 101u);
    EXPECT_EQ(e->getCompressionMethod(), ZipDeflated);
    // Nothing written: sizes 0 and stored.
    ASSERT_TRUE(archive->addEntry("none", ZipDeflated, 0, false));
    // The entry was added as deflated, but closing it without a write turns it into a stored one.
    // Its data is then really 0 bytes long, which a deflate stream never is.
    EXPECT_TRUE(archive->closeWriteStream(archive->openEntryForWrite("none", nullptr, 0, 8, 0, 2, 0, 0)));
    EXPECT_EQ(archive->getEntry("none")->getCompressedSize(), 0u);
    EXPECT_EQ(archive->getEntry("none")->getCompressionMethod(), ZipStored);
    ASSERT_TRUE(archive->close());
    auto back = openArchive(out.bytes());
    EXPECT_EQ(readEntry(*back, "e"), data);
}

TEST(EntryStream, SizeHintIsTheExactByteCount) {
    struct Case {
        u64 hint;
        u64 written;
        bool closes;
    };
    // The same promise of 100 bytes is kept, missed by one and passed by one; just the first may
    // close with success.
    const Case cases[] = {{100, 100, true}, {100, 99, false}, {100, 101, false}};
    for (const Case& c : cases) {
        SparseStream file;
        // The same stream serves for reading and for writing.
        std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
        ASSERT_TRUE(archive->open(ZipOpenCreate));
        ASSERT_TRUE(archive->addEntry("e", ZipDeflated, 0, false));
        IDataWriteStream* s = archive->openEntryForWrite("e", nullptr, c.hint, 8, 0, ZipPlaceByHint, 0, 0);
        ASSERT_NE(s, nullptr);
        const std::vector<u8> data = noise(c.written, 2);
        s->write(data.data(), data.size());
        // A wrong count shows in this result, so a caller who ignores it does not learn that the
        // entry differs from what was promised.
        EXPECT_EQ(archive->closeWriteStream(s), c.closes) << c.written;
        if (c.closes) {
            EXPECT_EQ(archive->getEntry("e")->getUncompressedSize(), 100u);
        }
        // The failed entry spoils neither the directory nor itself: it reads back as sound, even
        // though its length is not the promised one.
        EXPECT_TRUE(archive->close()) << "the archive itself stays sound: " << c.written;
        auto back = openArchive(file.bytes(0, file.size()));
        ASSERT_NE(back, nullptr);
        bool sound = false;
        readEntry(*back, "e", &sound);
        EXPECT_TRUE(sound) << c.written;
    }
}

// Patches bytes of an archive written here.
std::vector<u8> patched(std::vector<u8> bytes, u64 offset, std::vector<u8> with) {
    // Overwrites in place, so no offset moves; offset plus the new bytes must stay inside the
    // archive. The archive comes in by value, which leaves the caller's copy whole for the next
    // case.
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<long>(offset));
    return bytes;
}

TEST(EntryStream, ReaderTellsDataThatDoesNotMatchItsHeader) {
    const std::vector<u8> stored = buildArchive({{"s", noise(1000, 4), ZipStored}});
    const std::vector<u8> deflated = buildArchive({{"d", prose(20000)}});
    // The data starts behind 30 bytes of local header and a name of one letter.
    const u64 data = 30 + 1;
    struct Case {
        const char* what;
        std::vector<u8> bytes;
        const char* name;
    };
    const Case cases[] = {
        {"stored byte flipped", patched(stored, data + 500, {0x55}), "s"},
        {"deflated byte flipped", patched(deflated, data + 40, {0x00, 0xFF}), "d"},
        {"deflated data cut short", patched(deflated, data + 10, {0x02, 0x00, 0xFF, 0x7F}), "d"},
    };
    for (const Case& c : cases) {
        auto archive = openArchive(c.bytes);
        // The headers are untouched, so opening must succeed and the damage may show only in
        // reading.
        ASSERT_NE(archive, nullptr) << c.what;
        bool sound = true;
        readEntry(*archive, c.name, &sound);
        EXPECT_FALSE(sound) << c.what;
    }
    // The undamaged archive must read as sound, or the cases above would prove nothing. The
    // temporary archive lives until the end of the full expression, which covers the read.
    bool sound = false;
    readEntry(*openArchive(deflated), "d", &sound);
    EXPECT_TRUE(sound);
}

TEST(EntryStream, EncryptedAndUnknownMethodsFailToOpen) {
    const std::vector<u8> bytes = buildArchive({{"s", noise(10, 1), ZipStored}});
    // The central header follows the local header of 30 bytes, the name of 1 and the data of 10,
    // so it starts at 41.
    const u64 central = 30 + 1 + 10;
    struct Case {
        const char* what;
        std::vector<u8> bytes;
    };
    // Each value is patched in both headers, the flags at 6 and 8 and the method at 8 and 10. The
    // headers then agree and the archive opens, so that the refusal comes from the stream.
    const Case cases[] = {
        {"encrypted", patched(patched(bytes, 6, {0x01, 0x08}), central + 8, {0x01, 0x08})},
        {"method 12", patched(patched(bytes, 8, {12, 0}), central + 10, {12, 0})},
        {"deflate64", patched(patched(bytes, 8, {9, 0}), central + 10, {9, 0})},
    };
    for (const Case& c : cases) {
        auto archive = openArchive(c.bytes);
        ASSERT_NE(archive, nullptr) << c.what;
        // A stream is handed out even for data it cannot read; only openForRead tells. It still
        // has to be given back afterwards.
        IDataReadStream* s = archive->openEntryForRead("s");
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->openForRead()) << c.what;
        archive->closeReadStream(s);
    }
    // Nor is an encrypted entry written over: its flags would make the new bytes unreadable.
    SparseStream file;
    file.write(cases[0].bytes.data(), cases[0].bytes.size());
    std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
    ASSERT_TRUE(archive->open(ZipOpenRead));
    EXPECT_EQ(archive->openEntryForWrite("s", nullptr, 0, 8, 0, 2, 0, 0), nullptr);
}

TEST(EntryStream, IndexModeRecordsRestartPointsAndSeeksByThem) {
    SparseStream file;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&file, &file, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(archive->addEntry("i", ZipDeflated, 0, false));
    const std::vector<u8> data = prose(200000);
    // The last argument, 1 here and 0 in the other tests, asks for the restart index.
    IDataWriteStream* s = archive->openEntryForWrite("i", nullptr, 0, 8, 0, 2, 0, 1);
    // Writes of 1000 bytes do not line up with pieces of 65536, so the writer has to split them
    // itself.
    for (u64 at = 0; at < data.size(); at += 1000) s->write(data.data() + at, std::min<u64>(1000, data.size() - at));
    ASSERT_TRUE(archive->closeWriteStream(s));
    ASSERT_TRUE(archive->close());
    archive.reset();

    auto back = openArchive(file.bytes(0, file.size()));
    ASSERT_NE(back, nullptr);
    // The index is not reached through the archive interface, so the test goes down to the central
    // header.
    auto& manager = static_cast<ZipArchive&>(*back).manager();
    std::vector<u32> index;
    manager.centralDir().findHeader("i")->getRestartIndex(index);
    // Pieces of 65536 bytes: three whole ones and the rest handed on at close, then the chunk size.
    ASSERT_EQ(index.size(), 5u);
    // The last value is no offset but the piece size. 200000 bytes make three pieces of 65536 and
    // a rest of 3392, which gives four values before it.
    EXPECT_EQ(index.back(), 65536u);
    EXPECT_LT(index[0], index[1]);
    EXPECT_EQ(readEntry(*back, "i"), data) << "a plain reader reads it too";

    // Built straight from the entry, so that the test can ask whether the index is in use.
    InflateProxyReadStream proxy(*static_cast<ZipEntry*>(back->getEntry("i")));
    EXPECT_TRUE(proxy.usesIndex());
    ASSERT_TRUE(proxy.openForRead());
    std::vector<u8> buf(3000);
    // The order jumps back and forth around the piece borders: 65535 is the last byte of the first
    // piece, so the read runs on into the second. 131072 is exactly where the third begins, and
    // 196000 runs over into the short last one.
    for (u64 at : {150000u, 70000u, 0u, 65535u, 196000u, 131072u}) {
        ASSERT_EQ(proxy.seek(static_cast<i64>(at), 0), at);
        const u64 n = proxy.read(buf.data(), buf.size());
        ASSERT_EQ(n, std::min<u64>(3000, data.size() - at));
        EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + static_cast<long>(n), data.begin() + static_cast<long>(at)))
            << at;
    }
    EXPECT_FALSE(proxy.failed());
    proxy.closeForRead();
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
