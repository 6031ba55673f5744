// A damaged package that makes every read fail: its log holds a bounded number of lines of each kind and one
// line that counts the rest, whatever count of entries the file claims. A healthy package logs as it did.
#include "package/faults/fault_run.h"

#include <stratolattice/package/model/fragment.h>
#include <stratolattice/package/streams/fragment_reader_stream.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;

constexpr u32 kClaimedEntries = u32{1} << 24;
constexpr u32 kReadEntries = 1000000;

u32 u32At(const std::vector<u8>& bytes, u64 at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<u32>(bytes[at + 3]) << 24;
}

void appendU32(std::vector<u8>& bytes, u32 v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<u8>(v >> (8 * i)));
}

// The 32-bit pack with its entry table replaced by one of `kClaimedEntries` entries that all point at the
// pack's header, where no entry can begin.
std::vector<u8> withEntriesInTheHeader(const std::vector<u8>& pack) {
    const u64 n = pack.size();
    const u32 entryTable = u32At(pack, n - 8), typeTable = u32At(pack, n - 4);
    if (entryTable > n - 8 || typeTable > entryTable) return {};
    std::vector<u8> bytes(pack.begin(), pack.begin() + entryTable);
    for (u32 v = kClaimedEntries; v != 0 || bytes.size() == entryTable; v >>= 7) {
        bytes.push_back(static_cast<u8>((v & 0x7F) | (v >= 0x80 ? 0x80 : 0)));
    }
    bytes.resize(bytes.size() + u64{4} * kClaimedEntries, 0);
    appendU32(bytes, entryTable);
    appendU32(bytes, typeTable);
    return bytes;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LogFlood, AMillionFragmentsThatCannotBeSoughtLeaveAShortLog) {
    PackageFixture f;
    const std::vector<u8> scene = embeddedSceneBytes(f);
    ASSERT_FALSE(scene.empty()) << f.log();
    const std::vector<u8> damaged =
        rewrittenArchive(scene, "scene/FragmentList.bin", [](core::IDataWriteStream& out, const auto& data) {
            const std::vector<u8> changed = withEntriesInTheHeader(data);
            return !changed.empty() && out.writeExact(changed.data(), changed.size());
        });
    ASSERT_FALSE(damaged.empty());
    ASSERT_LT(damaged.size(), scene.size() + (1u << 20)) << "the table of zeros deflates to little";
    f.dir.write("model.qpk", std::string(damaged.begin(), damaged.end()));
    std::filesystem::remove(f.dir.file("qzr.log"));

    f.reopen();
    ASSERT_TRUE(f.package->openForRead(false));
    package::FragmentReaderStream& fragments = f.package->getFragmentReaderStream();
    ASSERT_TRUE(fragments.open());
    ASSERT_TRUE(fragments.initialize());
    ASSERT_EQ(fragments.getFragmentCount(), kClaimedEntries);
    u32 read = 0;
    for (u32 i = 0; i < kReadEntries; ++i) {
        package::Fragment fragment;
        read += fragments.readFragment(i, fragment) ? 1 : 0;
    }
    EXPECT_EQ(read, 0u);
    f.package->close();
    f.package.reset();

    const std::string log = f.dir.read("qzr.log");
    std::cout << "log of " << kReadEntries << " unreadable fragments: " << log.size() << " bytes\n";
    const std::vector<std::string> lines = linesOf(log);
    ASSERT_EQ(lines.size(), package::PackageImpl::kLinesOfOneKind + 1) << log.substr(0, 4096);
    const std::string failed = "WARNING package::ArchivePackFileReader: Failed to seek to entry ";
    for (u32 i = 0; i < package::PackageImpl::kLinesOfOneKind; ++i) {
        EXPECT_EQ(lines[i], failed + std::to_string(i) + ".");
    }
    EXPECT_EQ(lines.back(),
              failed + "100. This line and " + std::to_string(kReadEntries - 101) + " more like it were left out.");
    // The host's listener hears the same lines.
    ASSERT_GE(f.messages.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ("WARNING " + f.messages[f.messages.size() - lines.size() + i], lines[i]);
    }
}

// The lines that every package without topology, materials or a distance unit logs, each far below the bound.
TEST(LogFlood, AHealthyRoundTripLogsTheLinesItAlwaysDid) {
    PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(false, package::Package::CompressionDefault));
    ASSERT_TRUE(f.package->close());
    ASSERT_TRUE(f.package->openForRead(true));
    ASSERT_TRUE(f.package->close());
    f.package.reset();
    const std::string closed = "WARNING package::ArchiveReader: Could not initialize , this reader is closed.";
    const std::vector<std::string> expected = {
        "ERROR package::MaterialWriterStream: Invalid unit specified in metadata, defaulting to meter.",
        "WARNING package::TopologyReaderStream: Could not open topology file Topology.json.",
        closed,
        closed,
        closed,
    };
    EXPECT_EQ(linesOf(f.dir.read("qzr.log")), expected);
}

}  // namespace
