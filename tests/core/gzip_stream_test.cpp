#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/memory_stream.h>

#include "core/inflate_budget.h"
#include "support/failing_stream.h"
#include "support/peak_memory.h"
#include "support/temp_dir.h"
#include "support/tool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace quellmar::stratolattice::core {
namespace {

using test::FailingReadStream;
using test::FailingWriteStream;
using test::TempDir;

// Compressible but not trivial: a repeating record with a counter.
std::vector<u8> sample(u64 n) {
    std::vector<u8> bytes(n);
    u32 state = 12345;
    for (u64 i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<u8>((i % 64 < 40) ? (i % 13) : (state >> 24));
    }
    return bytes;
}

std::vector<u8> compress(const std::vector<u8>& data, u64 piece = 1000) {
    auto* target = new MemDataWriteStream;
    GZipDataWriteStream gz(target, 16384, false);
    EXPECT_TRUE(gz.openForWrite());
    for (u64 at = 0; at < data.size(); at += piece) gz.write(data.data() + at, std::min(piece, data.size() - at));
    EXPECT_TRUE(gz.closeForWrite());
    EXPECT_EQ(gz.estimateCompressedSize(), target->bytes().size());
    EXPECT_EQ(gz.bytesWritten(), data.size());
    std::vector<u8> out = target->release();
    delete target;
    return out;
}

std::vector<u8> readAll(IDataReadStream& in, u64 piece) {
    std::vector<u8> out;
    std::vector<u8> buf(piece);
    while (u64 n = in.read(buf.data(), piece)) out.insert(out.end(), buf.begin(), buf.begin() + n);
    return out;
}

// Hands out at most `most` bytes a read, as a pipe or a slow device may, so that the reader's input breaks
// at every place of a member: inside its header, its deflate data and its trailer.
class TrickleReadStream final : public IDataReadStream {
public:
    TrickleReadStream(const std::vector<u8>& bytes, u64 most) : inner_(bytes), most_(most) {}
    bool openForRead() override { return inner_.openForRead(); }
    bool closeForRead() override { return inner_.closeForRead(); }
    bool canRead() const override { return inner_.canRead(); }
    u64 read(void* buffer, u64 count) override {
        const u64 n = inner_.read(buffer, std::min(count, most_));
        handedOut_ += n;
        return n;
    }
    u64 seek(i64 offset, u32 origin) override { return inner_.seek(offset, origin); }
    u64 position() const override { return inner_.position(); }
    /// The bytes that reads handed out so far.
    u64 handedOut() const { return handedOut_; }

private:
    MemDataReadStream inner_;
    u64 most_;
    u64 handedOut_ = 0;
};

TEST(GZipStream, RoundTripsThroughFilesAndTheGzipTool) {
    TempDir dir;
    const auto data = sample(300000);
    {
        GZipDataWriteStream gz(new FileDataWriteStream(dir.file("a.gz")));
        ASSERT_TRUE(gz.openForWrite());
        ASSERT_TRUE(gz.openForWrite());  // already open: nothing changes
        ASSERT_EQ(gz.write(data.data(), data.size()), data.size());
        ASSERT_TRUE(gz.closeForWrite());
        EXPECT_EQ(gz.estimateCompressedSize(), dir.read("a.gz").size());
        EXPECT_LT(gz.estimateCompressedSize(), data.size() / 2);
    }
    // The header names no file and no time, and Unix as the system.
    EXPECT_EQ(dir.read("a.gz").substr(0, 10), std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10));
    ASSERT_EQ(test::runTool("gzip -t " + dir.file("a.gz")), 0);
    ASSERT_EQ(test::runTool("gzip -dc " + dir.file("a.gz") + " > " + dir.file("a")), 0);
    const std::string plain = dir.read("a");
    EXPECT_EQ(std::vector<u8>(plain.begin(), plain.end()), data);

    // And a file the tool made, two members each with the file's name, reads back here in pieces of every size.
    ASSERT_EQ(test::runTool("gzip -1 -c " + dir.file("a") + " > " + dir.file("b.gz")), 0);
    ASSERT_EQ(test::runTool("gzip -9 -c " + dir.file("a") + " >> " + dir.file("b.gz")), 0);
    auto twice = data;
    twice.insert(twice.end(), data.begin(), data.end());
    for (u64 piece : {1u, 1000u, 4096u, 100000u}) {
        FileDataReadStream file(dir.file("b.gz"));
        ASSERT_TRUE(file.openForRead());
        EXPECT_TRUE(file.hasGzipHeader());
        GZipDataReadStream in(&file);
        ASSERT_TRUE(in.openForRead());
        EXPECT_EQ(readAll(in, piece), twice) << piece;
        EXPECT_FALSE(in.failed());
        EXPECT_FALSE(in.canRead());
    }
}

// The gzip data of `data` written at `level` in pieces of `piece` bytes, with the estimate after each piece.
struct Written {
    std::vector<u8> bytes;
    std::vector<u64> estimates;
};
Written compressAt(const std::vector<u8>& data, int level, u64 piece) {
    MemDataWriteStream target;
    GZipDataWriteStream gz(&target, 1024, false, level);
    Written out;
    EXPECT_TRUE(gz.openForWrite()) << level;
    for (u64 at = 0; at < data.size(); at += piece) {
        EXPECT_EQ(gz.write(data.data() + at, std::min(piece, data.size() - at)), std::min(piece, data.size() - at));
        out.estimates.push_back(gz.estimateCompressedSize());
    }
    EXPECT_TRUE(gz.closeForWrite()) << level;
    EXPECT_EQ(gz.estimateCompressedSize(), target.bytes().size()) << level;
    out.bytes = target.release();
    return out;
}

// Floats from a generator, as their bytes: data that hardly compresses.
std::vector<u8> randomFloats(u64 count) {
    std::mt19937 generator(2026);
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
    std::vector<u8> bytes(count * sizeof(float));
    for (u64 i = 0; i < count; ++i) {
        const float f = value(generator);
        std::memcpy(bytes.data() + i * sizeof f, &f, sizeof f);
    }
    return bytes;
}

// The size of `size` bytes in stored blocks: the header, five bytes a block of at most 65,535, the trailer.
u64 storedSize(u64 size) {
    return 10 + 5 * std::max<u64>(1, (size + 65534) / 65535) + size + 8;
}

TEST(GZipDataWriteStream, TakesZlibsLevelsAndRefusesOthers) {
    TempDir dir;
    const auto data = sample(70000);
    const auto floats = randomFloats(200000);
    const struct {
        const char* what;
        std::vector<u8> bytes;
    } inputs[] = {{"empty", {}}, {"one byte", {data[0]}}, {"sample", data}, {"floats", floats}};
    for (int level = -1; level <= 9; ++level) {
        for (const auto& input : inputs) {
            const auto packed = compressAt(input.bytes, level, 30000).bytes;
            MemDataReadStream source(packed.data(), packed.size());
            GZipDataReadStream in(&source, 1024, 1024);
            ASSERT_TRUE(in.openForRead());
            EXPECT_EQ(readAll(in, 777), input.bytes) << level << " " << input.what;
            EXPECT_FALSE(in.failed()) << level << " " << input.what;
            // No level makes data larger than stored blocks do, by more than a few bytes a block of 16 KiB.
            const u64 size = input.bytes.size();
            EXPECT_LE(packed.size(), storedSize(size) + 8 * (size / 16384 + 1)) << level << " " << input.what;
            const std::string name = std::to_string(level) + "-" + input.what + ".gz";
            ASSERT_TRUE(dir.write(name, std::string(packed.begin(), packed.end())));
            EXPECT_EQ(std::system(("gzip -t '" + dir.file(name) + "'").c_str()), 0) << name;
        }
    }
    // Level 0 stores: a header, blocks of at most 65,535 bytes with five bytes each, and the trailer.
    EXPECT_EQ(compressAt(data, 0, 1000).bytes.size(), 10 + 5 + 65535 + 5 + (70000 - 65535) + 8);
    const std::vector<u8> hello{'h', 'e', 'l', 'l', 'o'};
    const std::vector<u8> storedHello{0x1f, 0x8b, 8,   0,   0,   0,   0,    0,    0,    3,    1, 5, 0, 0xfa,
                                      0xff, 'h',  'e', 'l', 'l', 'o', 0x86, 0xa6, 0x10, 0x36, 5, 0, 0, 0};
    EXPECT_EQ(compressAt(hello, 0, 1).bytes, storedHello);
    // The levels deflate: the smallest packs this sample to well under the fastest, and -1 is 6.
    EXPECT_LT(compressAt(data, 9, 1000).bytes.size(), compressAt(data, 1, 1000).bytes.size());
    EXPECT_LT(compressAt(data, 1, 1000).bytes.size(), data.size() * 3 / 4);
    EXPECT_EQ(compressAt(data, -1, 1000).bytes, compressAt(data, 6, 1000).bytes);

    // Another level fails to open, before the target is opened (no file is made).
    for (int level : {-2, 10, 100}) {
        GZipDataWriteStream gz(new FileDataWriteStream(dir.file("refused.gz")), 16384, true, level);
        EXPECT_FALSE(gz.openForWrite()) << level;
        EXPECT_FALSE(std::filesystem::exists(dir.file("refused.gz"))) << level;
    }
}

// While the deflater holds tokens for a block that is not out yet, the estimate counts them: at each point
// it stays close to the size of the data written so far once closed.
TEST(GZipDataWriteStream, EstimatesTheInputNotYetCompressed) {
    const auto data = sample(600000);
    const u64 piece = 20000;
    for (int level : {0, 1, 3, 5, 9}) {
        const auto written = compressAt(data, level, piece);
        for (u64 k = 5; k < written.estimates.size(); k += 4) {
            const std::vector<u8> prefix(data.begin(), data.begin() + static_cast<long>((k + 1) * piece));
            const double closed = static_cast<double>(compressAt(prefix, level, piece).bytes.size());
            EXPECT_NEAR(static_cast<double>(written.estimates[k]), closed, closed * 0.03) << level << " " << k;
        }
    }
}

TEST(GZipDataReadStream, SeeksForwardsBackwardsAndFromTheEnd) {
    const auto data = sample(200000);
    const auto packed = compress(data);
    MemDataReadStream source(packed.data(), packed.size());
    GZipDataReadStream in(&source, 1024, 4096);
    ASSERT_TRUE(in.openForRead());
    u8 buf[64];
    // Read past the first window, so that a backward seek must inflate from the start.
    std::vector<u8> skip(50000);
    ASSERT_EQ(in.read(skip.data(), skip.size()), skip.size());
    ASSERT_EQ(in.seek(0, SeekCurrent), 50000u);  // asking the position moves nothing
    ASSERT_EQ(in.read(buf, 1), 1u);
    EXPECT_EQ(buf[0], data[50000]);
    const struct {
        i64 offset;
        u32 origin;
        u64 expected;
    } seeks[] = {{100, SeekStart, 100},         {150000, SeekStart, 150000}, {-64, SeekEnd, 199936},
                 {-50000, SeekCurrent, 149936}, {0, SeekStart, 0},           {0, SeekEnd, 200000}};
    for (const auto& s : seeks) {
        ASSERT_EQ(in.seek(s.offset, s.origin), s.expected) << s.offset;
        const u64 n = in.read(buf, sizeof buf);
        ASSERT_EQ(n, std::min<u64>(sizeof buf, data.size() - s.expected));
        EXPECT_TRUE(std::equal(buf, buf + n, data.begin() + static_cast<long>(s.expected))) << s.offset;
        in.seek(s.expected, SeekStart);
    }
    EXPECT_EQ(in.seek(1, SeekEnd), 0u);  // beyond the data: refused
    EXPECT_EQ(in.position(), 200000u);
    EXPECT_FALSE(in.failed());
}

TEST(GZipDataReadStream, ClosesAndOpensAgainFromTheStart) {
    const auto data = sample(20000);
    const auto packed = compress(data);
    GZipDataReadStream in(new MemDataReadStream(packed.data(), packed.size()), 16384, 4096, true);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(in.openForRead());
        std::vector<u8> head(10);
        ASSERT_EQ(in.read(head.data(), head.size()), head.size());
        EXPECT_TRUE(std::equal(head.begin(), head.end(), data.begin()));
        if (round == 0) in.seek(0, SeekEnd);
        EXPECT_TRUE(in.closeForRead());
    }
}

TEST(GZipDataReadStream, DamagedDataFails) {
    const auto data = sample(100000);
    const auto good = compress(data);
    enum Change { Flip, Cut, Append, AppendMember };
    const struct {
        const char* what;
        u64 at;  // from the end of the data; for AppendMember, the bytes of a second member kept
        Change change;
    } cases[] = {{"crc", 8, Flip},
                 {"length", 4, Flip},
                 {"deflate data", good.size() / 2, Flip},
                 {"truncated", 3, Cut},
                 {"only the header", good.size() - 10, Cut},
                 {"trailing bytes", 2, Append},
                 {"a second member cut in its header", 5, AppendMember},
                 {"a second member cut in its trailer", good.size() - 3, AppendMember}};
    for (const auto& c : cases) {
        auto bad = good;
        if (c.change == Cut)
            bad.resize(bad.size() - c.at);
        else if (c.change == Append)
            bad.insert(bad.end(), c.at, 0);  // not another member
        else if (c.change == AppendMember)
            bad.insert(bad.end(), good.begin(), good.begin() + static_cast<long>(c.at));
        else
            bad[bad.size() - c.at] ^= 0x55;
        for (const u64 most : {1u, 16384u}) {
            TrickleReadStream source(bad, most);
            GZipDataReadStream in(&source);
            ASSERT_TRUE(in.openForRead());
            readAll(in, 8192);
            EXPECT_TRUE(in.failed()) << c.what << " " << most;
            EXPECT_FALSE(in.canRead()) << c.what << " " << most;
            in.seek(0, SeekStart);  // going back does not make the data sound
            EXPECT_TRUE(in.failed()) << c.what << " " << most;
        }
    }
    // A source that fails part way makes the stream fail too.
    FailingReadStream flaky(good, 2);
    GZipDataReadStream in(&flaky, 1024);
    ASSERT_TRUE(in.openForRead());
    readAll(in, 8192);
    EXPECT_TRUE(in.failed());
}

TEST(GZipDataReadStream, ReadsConcatenatedMembers) {
    const auto a = sample(5000), b = sample(7000);
    auto packed = compress(a);
    const auto second = compress(b);
    packed.insert(packed.end(), second.begin(), second.end());
    MemDataReadStream source(packed.data(), packed.size());
    GZipDataReadStream in(&source);
    ASSERT_TRUE(in.openForRead());
    auto expected = a;
    expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(readAll(in, 3000), expected);
    EXPECT_FALSE(in.failed());
}

TEST(GZipDataWriteStream, EveryTargetFailureReachesTheClose) {
    const auto data = sample(200000);
    const auto run = [&](u64 failAt, u64* operations) {
        auto* target = new FailingWriteStream(failAt);
        GZipDataWriteStream gz(target, 4096, true);
        EXPECT_TRUE(gz.openForWrite());
        for (u64 at = 0; at < data.size(); at += 5000) gz.write(data.data() + at, 5000);
        const bool closed = gz.closeForWrite();
        if (operations != nullptr) *operations = target->operations();
        return closed && !gz.failed();
    };
    u64 count = 0;
    ASSERT_TRUE(run(0, &count));
    ASSERT_GT(count, 4u);
    // The first block, one in the middle, and the target's close.
    for (u64 failAt : {u64(1), count / 2, count}) EXPECT_FALSE(run(failAt, nullptr)) << failAt << " of " << count;

    auto* healthy = new FailingWriteStream(0);
    GZipDataWriteStream gz(healthy, 4096, true);
    ASSERT_TRUE(gz.openForWrite());
    gz.write(data.data(), data.size());
    EXPECT_EQ(gz.seek(0, SeekCurrent), data.size());
    EXPECT_FALSE(gz.failed());
    EXPECT_EQ(gz.seek(0, SeekStart), data.size());  // cannot go back
    EXPECT_TRUE(gz.failed());
    EXPECT_FALSE(gz.closeForWrite());
}

// Reading: members, headers and what a sought stream keeps.

// What the shell command prints, as bytes.
std::vector<u8> shell(const std::string& command) {
    std::vector<u8> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    u8 buf[4096];
    while (const std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.insert(out.end(), buf, buf + n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

std::vector<u8> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Fifty small members from the gzip tool with an empty member among them and one at the end.
struct ToolMembers {
    ToolMembers() {
        std::string plain;
        std::string script = "{ ";
        for (int i = 1; i <= 50; ++i) {
            const std::string piece = "member " + std::to_string(i) + (i % 7 == 0 ? std::string(3000, 'x') : "") + ";";
            plain += piece;
            script += "printf '" + piece + "' | gzip -c; ";
            if (i == 25) script += "printf '' | gzip -c; ";
        }
        packed = shell(script + "printf '' | gzip -c; }");
        expected = bytesOf(plain);
    }
    std::vector<u8> packed;
    std::vector<u8> expected;
};

TEST(GZipDataReadStream, ReadsEveryMemberWhereverTheInputBreaks) {
    const ToolMembers members;
    TempDir dir;
    ASSERT_TRUE(dir.write("many.gz", std::string(members.packed.begin(), members.packed.end())));
    ASSERT_EQ(test::runTool("gzip -t " + dir.file("many.gz")), 0);
    ASSERT_EQ(shell("zcat " + dir.file("many.gz")), members.expected);
    for (const u64 most : {1u, 7u, 100u, 16384u}) {
        for (const u64 piece : {3u, 1000u, 100000u}) {
            TrickleReadStream source(members.packed, most);
            GZipDataReadStream in(&source);
            ASSERT_TRUE(in.openForRead());
            EXPECT_EQ(readAll(in, piece), members.expected) << most << " " << piece;
            EXPECT_FALSE(in.failed()) << most << " " << piece;
            EXPECT_FALSE(in.canRead()) << most << " " << piece;
        }
    }
    // Sought back and forth, the members read the same.
    TrickleReadStream source(members.packed, 7);
    GZipDataReadStream in(&source);
    ASSERT_TRUE(in.openForRead());
    ASSERT_EQ(in.seek(-5, SeekEnd), members.expected.size() - 5);
    ASSERT_EQ(in.seek(0, SeekStart), 0u);
    EXPECT_EQ(readAll(in, 4096), members.expected);
    EXPECT_FALSE(in.failed());
}

TEST(GZipDataReadStream, RefusesReservedHeaderFlagsInAnyMember) {
    const auto a = sample(3000), b = sample(5000);
    for (const u8 flag : {0x20, 0x40, 0x80}) {
        for (const bool later : {false, true}) {
            auto packed = compress(a);
            const u64 second = packed.size();
            const auto more = compress(b);
            packed.insert(packed.end(), more.begin(), more.end());
            packed[(later ? second : 0) + 3] |= flag;
            MemDataReadStream source(packed.data(), packed.size());
            GZipDataReadStream in(&source);
            ASSERT_TRUE(in.openForRead());
            // Nothing of the flagged member comes out.
            EXPECT_EQ(readAll(in, 1000), later ? a : std::vector<u8>{}) << int(flag) << " " << later;
            EXPECT_TRUE(in.failed()) << int(flag) << " " << later;
        }
    }
}

// Each block of 4096 bytes starts with its number (u32, little-endian) and is zero after it.
u8 markedByte(u64 at) {
    const u64 offset = at % 4096;
    return offset < 4 ? static_cast<u8>((at / 4096) >> (8 * offset)) : 0;
}

TEST(GZipDataReadStream, SeeksAnywhereInDataFarLargerThanItKeeps) {
    // 200 MiB that compress to a few MiB: more than a sought stream keeps of data this small.
    constexpr u64 size = u64(200) << 20;
    MemDataWriteStream target;
    {
        GZipDataWriteStream gz(&target, 16384, false, 1);
        ASSERT_TRUE(gz.openForWrite());
        std::vector<u8> chunk(u64(1) << 20);
        for (u64 at = 0; at < size; at += chunk.size()) {
            for (u64 i = 0; i < chunk.size(); i += 4096) {
                for (u64 k = 0; k < 4; ++k) chunk[i + k] = markedByte(at + i + k);
            }
            ASSERT_TRUE(gz.writeExact(chunk.data(), chunk.size()));
        }
        ASSERT_TRUE(gz.closeForWrite());
    }
    ASSERT_LT(target.bytes().size(), u64(4) << 20);
    MemDataReadStream source(target.bytes().data(), target.bytes().size());
    GZipDataReadStream in(&source);
    ASSERT_TRUE(in.openForRead());
    const auto expectAt = [&](u64 at) {
        u8 buf[16];
        ASSERT_EQ(in.read(buf, sizeof buf), std::min<u64>(sizeof buf, size - at)) << at;
        for (u64 i = 0; i < sizeof buf && at + i < size; ++i) ASSERT_EQ(buf[i], markedByte(at + i)) << at + i;
    };
    const struct {
        i64 offset;
        u32 origin;
        u64 expected;
    } seeks[] = {{-3 * 4096 - 2, SeekEnd, size - 3 * 4096 - 2},
                 {4094, SeekStart, 4094},  // long gone: inflates from the start
                 {i64(150) << 20, SeekCurrent, (u64(150) << 20) + 4110},
                 {-(i64(190) << 20), SeekEnd, u64(10) << 20},
                 {i64(5) << 20, SeekCurrent, (u64(15) << 20) + 16},  // still kept
                 {-10, SeekEnd, size - 10}};
    for (const auto& s : seeks) {
        ASSERT_EQ(in.seek(s.offset, s.origin), s.expected) << s.offset;
        expectAt(s.expected);
    }
    // A refused seek inflates to the end and lets go of the bytes at the position, which still reads on.
    ASSERT_EQ(in.seek(4096 + 1, SeekStart), 4097u);
    EXPECT_EQ(in.seek(1, SeekEnd), 0u);
    EXPECT_EQ(in.position(), 4097u);
    expectAt(4097);
    EXPECT_FALSE(in.failed());
}

TEST(GZipDataReadStream, ClosingLetsGoOfWhatItKept) {
    if (!test::kPeaksAreMeasured) GTEST_SKIP() << "peaks are not measured under the address sanitizer";
    // 48 MiB of zeros, of which a sought stream keeps about 32 MiB.
    MemDataWriteStream target;
    {
        GZipDataWriteStream gz(&target, 16384, false, 1);
        ASSERT_TRUE(gz.openForWrite());
        const std::vector<u8> zeros(u64(1) << 20);
        for (int k = 0; k < 48; ++k) ASSERT_TRUE(gz.writeExact(zeros.data(), zeros.size()));
        ASSERT_TRUE(gz.closeForWrite());
    }
    const std::vector<u8>& packed = target.bytes();
    const auto seekAndClose = [&](GZipDataReadStream& in) {
        return in.openForRead() && in.seek(0, SeekEnd) == u64(48) << 20 && !in.failed() && in.closeForRead();
    };
    const auto peakOf = [&](int streams) {
        return test::peakResidentBytesOf([&] {
            std::vector<std::unique_ptr<GZipDataReadStream>> closed;
            for (int k = 0; k < streams; ++k) {
                closed.push_back(std::make_unique<GZipDataReadStream>(
                    new MemDataReadStream(packed.data(), packed.size()), 16384, 4096, true));
                if (!seekAndClose(*closed.back())) return false;
            }
            return true;
        });
    };
    // A closed stream holds nothing of what it kept, however long it lives: the allocator's reuse makes the
    // second stream's peak a little above the first's, but the third and the fourth add nothing.
    const u64 two = peakOf(2), four = peakOf(4);
    ASSERT_GT(two, 0u);
    EXPECT_LT(four, two + (u64(16) << 20));
}

// Noise that repeats every 20,011 bytes, a little changed each MiB: its matches reach far back into the
// history, which a stream that goes on from the middle of a member must have whole.
std::vector<u8> farMatches(u64 size) {
    std::vector<u8> noise(20011);
    u32 state = 99;
    for (u8& b : noise) {
        state = state * 1103515245u + 12345u;
        b = static_cast<u8>(state >> 24);
    }
    std::vector<u8> bytes(size);
    for (u64 i = 0; i < size; ++i) bytes[i] = noise[i % noise.size()] ^ static_cast<u8>(i >> 20);
    return bytes;
}

TEST(GZipDataReadStream, SeeksAtRandomFarPastWhatItKeeps) {
    // 72 MiB in members of the gzip tool, empty ones among them, that pack to a few MiB: past the budget by
    // tens of MiB.
    const u64 cuts[] = {0,
                        5 * (u64(1) << 20) + 3,
                        5 * (u64(1) << 20) + 3,
                        30 * (u64(1) << 20),
                        30 * (u64(1) << 20) + 1,
                        55 * (u64(1) << 20) - 7,
                        72 * (u64(1) << 20)};
    const auto data = farMatches(cuts[std::size(cuts) - 1]);
    TempDir dir;
    std::string script = "{ ";
    for (u64 k = 0; k + 1 < std::size(cuts); ++k) {
        const std::string piece = dir.file("piece" + std::to_string(k));
        ASSERT_TRUE(dir.write("piece" + std::to_string(k), std::string(data.begin() + static_cast<long>(cuts[k]),
                                                                       data.begin() + static_cast<long>(cuts[k + 1]))));
        script += "gzip -c " + piece + "; ";
    }
    const auto packed = shell(script + "printf '' | gzip -c; }");
    ASSERT_GT(data.size(), inflateBudget(packed.size()) + (u64(20) << 20));

    std::mt19937_64 generator(7);
    const struct {
        u64 most;  // bytes that the source hands out a read
        u64 inputBuffer;
        u64 outputBuffer;
        u64 readFirst;  // bytes read forwards before the first seek, which the kept bytes start after
    } sources[] = {{7, 1024, 1024, 0},
                   {1000, 16384, 4096, (u64(3) << 20) + 5},
                   {u64(1) << 30, u64(1) << 20, 100000, u64(40) << 20}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.most);
        TrickleReadStream trickle(packed, source.most);
        GZipDataReadStream in(&trickle, source.inputBuffer, source.outputBuffer);
        ASSERT_TRUE(in.openForRead());
        std::vector<u8> first(source.readFirst);
        ASSERT_EQ(in.read(first.data(), first.size()), first.size());
        EXPECT_TRUE(std::equal(first.begin(), first.end(), data.begin()));
        ASSERT_EQ(in.seek(0, SeekEnd), data.size());
        // Going back before the kept bytes keeps from the start on; then the end is inflated up to once more.
        ASSERT_EQ(in.seek(0, SeekStart), 0u);
        ASSERT_EQ(in.seek(0, SeekEnd), data.size());
        // Each seek afterwards reads a little of the source: what lies between the point before it and it,
        // and what fills the input buffer.
        std::vector<u64> offsets = {0, data.size() - 1, data.size() - 20000};
        for (const u64 cut : cuts) {
            for (const u64 near : {cut, cut + 1, cut - 1}) {
                if (near < data.size()) offsets.push_back(near);
            }
        }
        while (offsets.size() < 120) offsets.push_back(generator() % data.size());
        std::shuffle(offsets.begin(), offsets.end(), generator);
        std::vector<u8> buf(200000);
        for (const u64 at : offsets) {
            const u64 before = trickle.handedOut();
            ASSERT_EQ(in.seek(static_cast<i64>(at), SeekStart), at);
            const u64 count = std::min<u64>(buf.size(), data.size() - at);
            ASSERT_EQ(in.read(buf.data(), buf.size()), count) << at;
            ASSERT_TRUE(
                std::equal(buf.begin(), buf.begin() + static_cast<long>(count), data.begin() + static_cast<long>(at)))
                << at;
            EXPECT_LT(trickle.handedOut() - before, packed.size() / 16 + 2 * source.inputBuffer) << at;
        }
        EXPECT_FALSE(in.failed());
        EXPECT_EQ(in.seek(1, SeekEnd), 0u);
    }
}

}  // namespace
}  // namespace quellmar::stratolattice::core
