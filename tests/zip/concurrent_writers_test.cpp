// Several entries written at once: every entry's bytes arrive whole, in one contiguous data region.
#include "zip/zip_test_support.h"

#include "support/discarding_stream.h"
#include "support/peak_memory.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::zip64::test {
namespace {

// Filled by position with name, data and method only; stream and written keep their defaults until
// writeInterleaved sets them. written counts the bytes already handed on, and so is also the
// offset of the next piece in data.
struct Writer {
    std::string name;
    std::vector<u8> data;
    u32 method;
    IDataWriteStream* stream = nullptr;
    u64 written = 0;
};

// Writes the entries in interleaved pieces, adding new entries and closing some early on the way.
std::vector<u8> writeInterleaved(std::vector<Writer>& writers, const std::vector<size_t>& closeOrder) {
    // Declared before the archive that writes into it, so it is also destroyed after it.
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    EXPECT_TRUE(archive->open(ZipOpenCreate));
    // These two get no stream here. With the six writers and late.txt they make the 9 entries that
    // the test counts, and manifest.json gets its bytes only after every writer is closed.
    for (const char* fixed : {"scene/", "manifest.json"}) EXPECT_TRUE(archive->addEntry(fixed, 8, 2, false));
    for (auto& w : writers) {
        EXPECT_TRUE(archive->addEntry(w.name.c_str(), w.method, 0, false));
        w.stream = archive->openEntryForWrite(w.name.c_str(), nullptr, 0, w.method, 0, ZipPlaceAppend, 0, 0);
        EXPECT_NE(w.stream, nullptr);
    }
    // 200 rounds of 777 bytes give each writer room for 155400, so even the longest entry, 90000
    // bytes, is finished, in its 116th round.
    for (u64 round = 0, piece = 777; round < 200; ++round) {
        for (auto& w : writers) {
            // written never passes the size, so the subtraction cannot wrap. An empty entry gets 0
            // in every round and its stream is closed without a single write.
            const u64 n = std::min(piece, w.data.size() - w.written);
            if (n != 0) {
                EXPECT_EQ(w.stream->write(w.data.data() + w.written, n), n);
            }
            w.written += n;
        }
        // The entry list grows here while all six streams are open; the bytes of late.txt follow
        // in the closing loop.
        if (round == 3) {
            EXPECT_TRUE(archive->addEntry("late.txt", 8, 0, false));
        }
    }
    // closeOrder must name each writer once, as each stream is closed here and nowhere else.
    for (size_t i : closeOrder) {
        // A whole entry is written while others are still open: in the order 5, 4, 3, 2, 1, 0 this
        // happens with writers 1 and 0 left.
        if (i == 1) {
            EXPECT_TRUE(writeEntry(*archive, "late.txt", prose(5000)));
        }
        EXPECT_TRUE(writers[i].stream->closeForWrite());
        EXPECT_TRUE(archive->closeWriteStream(writers[i].stream));
    }
    EXPECT_TRUE(writeEntry(*archive, "manifest.json", bytesOf("{\"assets\":[]}")));
    EXPECT_TRUE(archive->close());
    archive.reset();
    return out.bytes();
}

TEST(ConcurrentWriters, EveryEntryArrivesWhole) {
    const std::vector<std::vector<size_t>> orders = {{0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {2, 0, 5, 1, 4, 3}};
    for (const auto& order : orders) {
        // Built anew for each order, because writeInterleaved changes stream and written.
        std::vector<Writer> writers = {{"scene/InstanceTree.bin", noise(30000, 1), 8},
                                       {"scene/Set.bin", prose(60000), 8},
                                       {"scene/OverrideSets.bin", noise(5000, 2), 0},
                                       {"scene/Viewpoints.bin", prose(100), 8},
                                       {"scene/ViewpointTree.bin", {}, 8},
                                       {"material/Materials.json", prose(90000), 8}};
        const std::vector<u8> bytes = writeInterleaved(writers, order);
        auto archive = openArchive(bytes);
        ASSERT_NE(archive, nullptr);
        EXPECT_EQ(archive->getEntryCount(), 9u);
        for (const auto& w : writers) {
            // Starts as false, so the check below holds only if readEntry reports the entry as
            // sound.
            bool sound = false;
            EXPECT_EQ(readEntry(*archive, w.name, &sound), w.data) << w.name;
            EXPECT_TRUE(sound) << w.name;
        }
        EXPECT_EQ(readEntry(*archive, "late.txt"), prose(5000));
        stratolattice::test::TempDir dir;
        ASSERT_TRUE(saveFile(dir.file("c.zip"), bytes));
        // Two readers that share no code with this library judge the file as well. Both programs
        // must be installed, or the test fails.
        EXPECT_EQ(run("unzip -tq " + dir.file("c.zip")), 0);
        EXPECT_EQ(run("python3 -c \"import zipfile,sys; assert zipfile.ZipFile(sys.argv[1]).testzip() is None\" " +
                      dir.file("c.zip")),
                  0);
    }
}

TEST(ConcurrentWriters, ArchiveIsIncompleteWhileAWriterIsOpen) {
    core::MemDataWriteStream out;
    std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
    ASSERT_TRUE(archive->open(ZipOpenCreate));
    ASSERT_TRUE(archive->addEntry("a", 8, 0, false));
    ASSERT_TRUE(archive->addEntry("b", 8, 0, false));
    IDataWriteStream* a = archive->openEntryForWrite("a", nullptr, 0, 8, 0, 2, 0, 0);
    IDataWriteStream* b = archive->openEntryForWrite("b", nullptr, 0, 8, 0, 2, 0, 0);
    const std::vector<u8> data = noise(50000, 3);
    // Writing to a first gives it the end of the archive, so the order of these two writes
    // matters.
    a->write(data.data(), 20000);
    b->write(data.data(), 50000);  // waits for the end of the archive, which a holds
    EXPECT_TRUE(archive->closeWriteStream(b));
    // The refused close must leave the archive usable: a still takes its last 30000 bytes, and the
    // second close succeeds.
    EXPECT_FALSE(archive->close()) << "a is open and b is not placed yet";
    a->write(data.data() + 20000, 30000);
    EXPECT_TRUE(archive->closeWriteStream(a));
    EXPECT_TRUE(archive->close());
    auto back = openArchive(out.bytes());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(readEntry(*back, "a"), data);
    EXPECT_EQ(readEntry(*back, "b"), data);
}

// An entry that waits for the end of the archive is held in memory, and takes little more than its own bytes,
// also just past a power of two, where a buffer that doubled would hold the old copy and the new at once.
TEST(ConcurrentWriters, WaitingEntryTakesLittleMoreThanItsBytes) {
    // 513 MiB is one MiB past 2 to the 29th. A buffer that doubled there would hold 512 MiB and
    // 1024 MiB at the same time.
    constexpr u64 kWaiting = 513u << 20;
    const u64 peak = stratolattice::test::peakResidentBytesOf([] {
        stratolattice::test::DiscardingStream out;
        std::unique_ptr<IZipArchive> archive(createZipArchive(&out, false));
        bool ok =
            archive->open(ZipOpenCreate) && archive->addEntry("a", 8, 0, false) && archive->addEntry("b", 0, 0, false);
        IDataWriteStream* a = archive->openEntryForWrite("a", nullptr, 0, 8, 0, ZipPlaceAppend, 0, 0);
        // Method 0 stores the bytes as they are, so what has to wait is as large as what is
        // written.
        IDataWriteStream* b = archive->openEntryForWrite("b", nullptr, 0, 0, 0, ZipPlaceAppend, 0, 0);
        const std::vector<u8> piece = noise(1u << 20, 4);
        ok = ok && a->write(piece.data(), piece.size()) == piece.size();  // a holds the end of the archive
        for (u64 written = 0; ok && written < kWaiting; written += piece.size()) {
            ok = b->write(piece.data(), piece.size()) == piece.size();
        }
        // The call stands before ok, so that both streams are closed even after a write has
        // failed.
        ok = archive->closeWriteStream(b) && ok;
        ok = archive->closeWriteStream(a) && ok;
        // The size shows that the waiting bytes did reach the output and were not just dropped.
        return archive->close() && ok && out.size() > kWaiting;
    });
    ASSERT_NE(peak, 0u) << "the writers failed";
    if (stratolattice::test::kPeaksAreMeasured) {
        // The limit is 513 + 64 = 577 MiB, which leaves no room for a second copy of the entry.
        EXPECT_LT(peak, kWaiting + (64u << 20)) << peak / (1 << 20) << " MiB";
    }
}

}  // namespace
}  // namespace quellmar::stratolattice::zip64::test
