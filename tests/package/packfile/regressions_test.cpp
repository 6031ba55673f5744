// Packs that once made the reader misbehave, replayed as they were found.

#include "pack_bytes.h"

#include <gtest/gtest.h>

namespace quellmar::stratolattice::test {
namespace {

// A pack of no entries as the writer makes it: reading its empty entry table copied zero bytes into the
// buffer of an empty vector, which has none.
const std::vector<u8> kEmptyPack = {0x1f, 0x00, 0x00, 0x00, 0x51, 0x75, 0x65, 0x6c, 0x6c, 0x6d, 0x61, 0x72,
                                    0x2e, 0x53, 0x74, 0x72, 0x61, 0x74, 0x6f, 0x6c, 0x61, 0x74, 0x74, 0x69,
                                    0x63, 0x65, 0x2e, 0x50, 0x61, 0x63, 0x6b, 0x46, 0x69, 0x6c, 0x65, 0x02,
                                    0x00, 0x00, 0x00, 0x00, 0x27, 0x00, 0x00, 0x00, 0x27, 0x00, 0x00, 0x00};

TEST(PackFileRegressions, EmptyPackHasNoEntries) {
    core::MemDataReadStream bytes(kEmptyPack.data(), kEmptyPack.size());
    package::PackFileReadStream in(&bytes);
    ASSERT_TRUE(in.open());
    EXPECT_EQ(in.getEntryCounts(), 0u);
    EXPECT_FALSE(in.seekToEntry(0));
    EXPECT_TRUE(in.close());
}

}  // namespace
}  // namespace quellmar::stratolattice::test
