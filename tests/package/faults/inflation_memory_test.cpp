// Reading a package one of whose scene entries inflates a thousandfold: the scene comes back whole, and the
// process that reads it holds what the entry's budget allows (a fixed allowance and eight times its stored
// bytes), not what the entry inflates to. The fragment list is sought in; the instance tree is loaded whole.
#include "package/faults/fault_run.h"
#include "support/peak_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;

constexpr u64 kZeros = u64{1} << 30;

u32 u32At(const std::vector<u8>& bytes, u64 at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<u32>(bytes[at + 3]) << 24;
}

// The pack again with a gibibyte of zeros between its entries and its tables, and the two table offsets of
// its trailer moved past them: the same fragments, inflating to a thousand times more.
bool writePadded(core::IDataWriteStream& out, const std::vector<u8>& pack) {
    const u64 n = pack.size();
    const u64 entryTable = u32At(pack, n - 8), typeTable = u32At(pack, n - 4);
    if (typeTable > n - 8) return false;
    const std::vector<u8> zeros(1u << 20);
    bool ok = out.writeExact(pack.data(), typeTable);
    for (u64 k = 0; ok && k < kZeros / zeros.size(); ++k) ok = out.writeExact(zeros.data(), zeros.size());
    ok = ok && out.writeExact(pack.data() + typeTable, n - 8 - typeTable);
    u8 trailer[8];
    for (int i = 0; i < 4; ++i) {
        trailer[i] = static_cast<u8>((entryTable + kZeros) >> (8 * i));
        trailer[4 + i] = static_cast<u8>((typeTable + kZeros) >> (8 * i));
    }
    return ok && out.writeExact(trailer, sizeof trailer);
}

class InflationMemory : public testing::TestWithParam<const char*> {};

TEST_P(InflationMemory, EntryThatInflatesAThousandFoldReadsBackWithinItsBudget) {
    PackageFixture f;
    const std::vector<u8> bytes = embeddedSceneBytes(f);
    ASSERT_FALSE(bytes.empty()) << f.log();
    f.dir.write("model.qpk", std::string(bytes.begin(), bytes.end()));
    const std::string scene = readScene(f);

    const std::vector<u8> padded = rewrittenArchive(bytes, GetParam(), &writePadded);
    ASSERT_GT(padded.size(), 0u);
    ASSERT_LT(padded.size(), bytes.size() + (2u << 20)) << "the zeros deflate to a thousandth";
    f.dir.write("model.qpk", std::string(padded.begin(), padded.end()));
    const u64 peak = peakResidentBytesOf([&] { return readScene(f) == scene; });
    ASSERT_NE(peak, 0u) << "the scene did not read back whole";
    if (kPeaksAreMeasured) {
        EXPECT_LT(peak, u64{128} << 20) << peak / (1 << 20) << " MiB";
    }
}

INSTANTIATE_TEST_SUITE_P(SceneEntries, InflationMemory,
                         testing::Values("scene/FragmentList.bin", "scene/InstanceTree.bin"));

}  // namespace
