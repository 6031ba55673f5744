// Damaged and truncated streams fail with an error code: no crash, no read of unread memory, no
// allocation out of proportion to the bytes, no index beyond the vertex count.

#include "codec_fixture.h"
#include "support/allocation/allocation_probe.h"

#include <zlib.h>
#include <cmath>
#include <cstring>

namespace quellmar::stratolattice::codec::test {
namespace {

using stratolattice::test::largestAllocation;
using stratolattice::test::resetLargestAllocation;

// A stream of a few hundred bytes may make the codec allocate about a thousand times a block's packed
// size, and a first read chunk of 1 MiB; nothing more.
constexpr std::size_t kAllocationLimit = std::size_t{8} << 20;

const u32 kMethods[] = {CTM_METHOD_RAW, CTM_METHOD_MG1, CTM_METHOD_MG2};

Bytes smallStream(u32 method) {
    u32 error = 0;
    const Bytes bytes = save(fullMesh(), method, &error);
    EXPECT_EQ(error, CTM_NONE);
    return bytes;
}

void putU32(Bytes& bytes, std::size_t at, u32 value) {
    std::memcpy(bytes.data() + at, &value, 4);
}
void putF32(Bytes& bytes, std::size_t at, float value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

/// A loaded mesh that the caller may use: every index below the vertex count, every array present.
void expectUsable(CodecContext* c) {
    const u32 vertexCount = ctmGetInteger(c, CTM_VERTEX_COUNT);
    const u32 triangleCount = ctmGetInteger(c, CTM_TRIANGLE_COUNT);
    const u32* indices = ctmGetIntegerArray(c, CTM_INDICES);
    ASSERT_NE(indices, nullptr);
    ASSERT_NE(ctmGetFloatArray(c, CTM_VERTICES), nullptr);
    for (u32 i = 0; i < 3 * triangleCount; ++i) ASSERT_LT(indices[i], vertexCount);
}

TEST(CodecDamage, EveryTruncationFailsCleanly) {
    for (const u32 method : kMethods) {
        const Bytes full = smallStream(method);
        for (std::size_t length = 0; length < full.size(); ++length) {
            resetLargestAllocation();
            u32 error = 0;
            load(Bytes(full.begin(), full.begin() + length), &error);
            EXPECT_NE(error, CTM_NONE) << "method " << method << ", length " << length;
            EXPECT_LE(largestAllocation(), kAllocationLimit);
        }
    }
}

TEST(CodecDamage, EveryFlippedByteFailsOrGivesAUsableMesh) {
    for (const u32 method : kMethods) {
        const Bytes full = smallStream(method);
        for (std::size_t at = 0; at < full.size(); ++at) {
            for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
                Bytes damaged = full;
                damaged[at] ^= flip;
                resetLargestAllocation();
                u32 error = 0;
                const Context loaded = load(damaged, &error);
                EXPECT_LE(largestAllocation(), kAllocationLimit) << "method " << method << ", byte " << at;
                if (error == CTM_NONE) expectUsable(loaded.get());
            }
        }
    }
}

/// One defect and the error it must give.
struct Damage {
    const char* what;
    u32 method;
    void (*spoil)(Bytes&);
    u32 error;
};

// Header fields sit at fixed offsets: 0 magic, 4 version, 8 method, 12 vertex count, 16 triangle count,
// 20 UV and 24 attribute map counts, 28 flags, 32 comment length; the body starts at 36 (no comment).
// An MG2 body starts with its tag, vertex and normal precisions at 40 and 44, min at 48, max at 60 and
// divisions at 72.
const Damage kDamages[] = {
    {"magic", CTM_METHOD_MG1, [](Bytes& b) { b[0] = 'X'; }, CTM_BAD_FORMAT},
    {"version 4", CTM_METHOD_MG1, [](Bytes& b) { putU32(b, 4, 4); }, CTM_UNSUPPORTED_FORMAT_VERSION},
    {"version 6", CTM_METHOD_RAW, [](Bytes& b) { putU32(b, 4, 6); }, CTM_UNSUPPORTED_FORMAT_VERSION},
    {"method tag", CTM_METHOD_MG1, [](Bytes& b) { b[10] = '3'; }, CTM_BAD_FORMAT},
    {"no vertices", CTM_METHOD_RAW, [](Bytes& b) { putU32(b, 12, 0); }, CTM_BAD_FORMAT},
    {"no triangles", CTM_METHOD_MG2, [](Bytes& b) { putU32(b, 16, 0); }, CTM_BAD_FORMAT},
    {"comment longer than the stream", CTM_METHOD_RAW, [](Bytes& b) { putU32(b, 32, 0xFFFFFFF0u); }, CTM_BAD_FORMAT},
    {"RAW vertex count beyond the data", CTM_METHOD_RAW, [](Bytes& b) { putU32(b, 12, 0xFFFFFFFFu); }, CTM_BAD_FORMAT},
    {"RAW triangle count beyond the data", CTM_METHOD_RAW, [](Bytes& b) { putU32(b, 16, 0x7FFFFFFFu); },
     CTM_BAD_FORMAT},
    {"RAW map count beyond the data", CTM_METHOD_RAW, [](Bytes& b) { putU32(b, 20, 0xFFFFFFFFu); }, CTM_BAD_FORMAT},
    {"MG1 vertex count beyond the data", CTM_METHOD_MG1, [](Bytes& b) { putU32(b, 12, 0xFFFFFFFFu); }, CTM_LZMA_ERROR},
    {"MG2 vertex count beyond the data", CTM_METHOD_MG2, [](Bytes& b) { putU32(b, 12, 0xFFFFFFFFu); }, CTM_LZMA_ERROR},
    {"normals flagged but absent", CTM_METHOD_RAW,
     [](Bytes& b) {
         b.erase(b.end() - 4, b.end());
         putU32(b, 28, 0);
     },
     CTM_BAD_FORMAT},
    {"RAW index beyond the vertex count", CTM_METHOD_RAW, [](Bytes& b) { putU32(b, 12, 3); }, CTM_INVALID_MESH},
    {"MG1 index beyond the vertex count", CTM_METHOD_MG1, [](Bytes& b) { putU32(b, 12, 3); }, CTM_INVALID_MESH},
    {"MG1 packed size beyond the data", CTM_METHOD_MG1, [](Bytes& b) { putU32(b, 40, 0x00FFFFFFu); }, CTM_LZMA_ERROR},
    {"MG1 packed bytes damaged", CTM_METHOD_MG1, [](Bytes& b) { b[48] ^= 0x55; }, CTM_LZMA_ERROR},
    {"MG2 divisions 0", CTM_METHOD_MG2, [](Bytes& b) { putU32(b, 72, 0); }, CTM_BAD_FORMAT},
    {"MG2 max x below min x", CTM_METHOD_MG2, [](Bytes& b) { putF32(b, 60, -1e30f); }, CTM_BAD_FORMAT},
    {"MG2 vertex precision 0", CTM_METHOD_MG2, [](Bytes& b) { putF32(b, 40, 0.0f); }, CTM_BAD_FORMAT},
    {"MG2 normal precision NaN", CTM_METHOD_MG2, [](Bytes& b) { putF32(b, 44, NAN); }, CTM_BAD_FORMAT},
    {"MG2 header tag", CTM_METHOD_MG2, [](Bytes& b) { b[39] = 'X'; }, CTM_BAD_FORMAT},
};

TEST(CodecDamage, EachDefectGivesItsError) {
    for (const Damage& row : kDamages) {
        Bytes bytes = smallStream(row.method);
        row.spoil(bytes);
        resetLargestAllocation();
        u32 error = 0;
        load(bytes, &error);
        EXPECT_EQ(error, row.error) << row.what;
        EXPECT_LE(largestAllocation(), kAllocationLimit) << row.what;
    }
}

/// The MG1 stream of `fullMesh` with its index block replaced by one that inflates to `delta` more bytes.
Bytes withIndexBlockOfSize(long delta) {
    Bytes bytes = smallStream(CTM_METHOD_MG1);
    u32 packedSize = 0;
    std::memcpy(&packedSize, bytes.data() + 40, 4);
    const Bytes raw(fullMesh().indices.size() * 4 + delta, 0);
    Bytes packed(compressBound(raw.size()));
    uLongf length = packed.size();
    EXPECT_EQ(compress(packed.data(), &length, raw.data(), raw.size()), Z_OK);
    packed.resize(length);
    Bytes out(bytes.begin(), bytes.begin() + 40);
    out.resize(44);
    putU32(out, 40, static_cast<u32>(length));
    out.insert(out.end(), packed.begin(), packed.end());
    out.insert(out.end(), bytes.begin() + 44 + packedSize, bytes.end());
    return out;
}

TEST(CodecDamage, BlockThatInflatesToAnotherSizeFails) {
    for (const long delta : {-4L, 4L}) {
        u32 error = 0;
        load(withIndexBlockOfSize(delta), &error);
        EXPECT_EQ(error, CTM_LZMA_ERROR) << delta;
    }
    u32 error = 0;
    load(withIndexBlockOfSize(0), &error);
    EXPECT_EQ(error, CTM_NONE) << "the rebuilt stream itself is sound";
}

TEST(CodecDamage, FailedLoadKeepsWhatWasDecodedAndTheNextLoadReplacesIt) {
    const Bytes full = smallStream(CTM_METHOD_RAW);
    Context context(ctmNewContext(CTM_IMPORT));
    const Bytes cut(full.begin(), full.end() - 8);
    Source source{&cut};
    ctmLoadCustom(context.get(), readFromSource, &source);
    EXPECT_EQ(ctmGetError(context.get()), CTM_BAD_FORMAT);
    EXPECT_NE(ctmGetFloatArray(context.get(), CTM_VERTICES), nullptr);
    Source again{&full};
    ctmLoadCustom(context.get(), readFromSource, &again);
    EXPECT_EQ(ctmGetError(context.get()), CTM_NONE);
    expectUsable(context.get());
    EXPECT_EQ(ctmGetInteger(context.get(), CTM_ATTRIB_MAP_COUNT), 2u);
}

}  // namespace
}  // namespace quellmar::stratolattice::codec::test
