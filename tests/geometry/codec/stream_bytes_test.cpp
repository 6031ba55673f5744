// Streams worked out by hand, one per method. A packed block is compared by its inflated bytes: the four
// byte planes, most significant first, component-major.

#include "codec_fixture.h"

#include <zlib.h>
#include <cstring>

namespace quellmar::stratolattice::codec::test {
namespace {

/// Literal bytes, or (packed) the bytes a packed block inflates to.
struct Segment {
    // A packed segment stands in the stream as a 4-byte size followed by that many zlib bytes; the
    // size is not written in the expected text.
    bool packed;
    std::string bytes;
};

// Walks the stream with one cursor, at, that each segment moves past its own bytes. The segments
// must therefore cover the stream from its first byte to its last, in order.
void expectSegments(const Bytes& stream, const std::vector<Segment>& segments) {
    std::size_t at = 0;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const Bytes expected = hex(segments[s].bytes);
        SCOPED_TRACE("segment " + std::to_string(s));
        if (!segments[s].packed) {
            // The length is asserted before the iterators are formed, so a short stream fails the
            // test instead of being read past its end.
            ASSERT_LE(at + expected.size(), stream.size());
            EXPECT_EQ(Bytes(stream.begin() + at, stream.begin() + at + expected.size()), expected);
            at += expected.size();
            continue;
        }
        u32 packedSize = 0;
        ASSERT_LE(at + 4, stream.size());
        // The size may lie at an unaligned offset, hence the copy instead of a cast.
        std::memcpy(&packedSize, stream.data() + at, 4);
        at += 4;
        ASSERT_LE(at + packedSize, stream.size());
        // The 16 spare bytes let a block that is slightly too long inflate completely, so it fails
        // as a readable difference in the comparison and not as a zlib buffer error.
        Bytes inflated(expected.size() + 16);
        // Holds the room in the buffer on the way in and the inflated size on the way out; the
        // resize below relies on the second.
        uLongf length = inflated.size();
        // The bytes are compared after inflation because the packed form may differ between zlib
        // versions and levels while the content is the same.
        ASSERT_EQ(uncompress(inflated.data(), &length, stream.data() + at, packedSize), Z_OK);
        inflated.resize(length);
        EXPECT_EQ(inflated, expected);
        at += packedSize;
    }
    EXPECT_EQ(at, stream.size()) << "nothing follows the body";
}

TEST(CodecStreamBytes, RawStoresEveryArrayAsItIs) {
    const float vertices[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float uv[] = {0, 0, 1, 0, 0, 1};
    const float color[] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};
    const u32 indices[] = {0, 1, 2};
    Context context(ctmNewContext(CTM_EXPORT));
    ctmDefineMesh(context.get(), vertices, 3, indices, 1, normals);
    ctmAddUVMap(context.get(), uv, "uv", "tex.png");
    ctmAddAttribMap(context.get(), color, "Color");
    ctmFileComment(context.get(), "hi");
    ctmCompressionMethod(context.get(), CTM_METHOD_RAW);
    Sink sink;
    ctmSaveCustom(context.get(), writeToSink, &sink, nullptr);
    ASSERT_EQ(ctmGetError(context.get()), CTM_NONE);

    // Numbers are little-endian: 1.0f is 0x3F800000 and appears as 00 00 80 3F. Names and the
    // comment are a 4-byte length and then the characters, with no terminating zero. Since RAW
    // packs nothing, the whole stream can be compared at once.
    const Bytes expected =
        hex("4F 43 54 4D  05 00 00 00  52 41 57 00"                             // magic, version 5, "RAW"
            " 03 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00"  // counts, flags: normals
            " 02 00 00 00 68 69"                                                // comment "hi"
            " 49 4E 44 58  00 00 00 00 01 00 00 00 02 00 00 00"                 // INDX
            " 56 45 52 54  00 00 00 00 00 00 00 00 00 00 00 00  00 00 80 3F 00 00 00 00 00 00 00 00"
            "              00 00 00 00 00 00 80 3F 00 00 00 00"  // VERT
            " 4E 4F 52 4D  00 00 00 00 00 00 00 00 00 00 80 3F  00 00 00 00 00 00 00 00 00 00 80 3F"
            "              00 00 00 00 00 00 00 00 00 00 80 3F"                  // NORM
            " 54 45 58 43  02 00 00 00 75 76  07 00 00 00 74 65 78 2E 70 6E 67"  // TEXC "uv" "tex.png"
            "              00 00 00 00 00 00 00 00 00 00 80 3F 00 00 00 00 00 00 00 00 00 00 80 3F"
            " 41 54 54 52  05 00 00 00 43 6F 6C 6F 72"  // ATTR "Color"
            "              00 00 80 3F 00 00 00 00 00 00 00 00 00 00 80 3F"
            "              00 00 00 00 00 00 80 3F 00 00 00 00 00 00 80 3F"
            "              00 00 00 00 00 00 00 00 00 00 80 3F 00 00 80 3F");
    EXPECT_EQ(sink.bytes, expected);

    u32 error = 0;
    const Context loaded = load(sink.bytes, &error);
    ASSERT_EQ(error, CTM_NONE);
    EXPECT_EQ(std::memcmp(ctmGetFloatArray(loaded.get(), CTM_UV_MAP_1), uv, sizeof uv), 0);
    EXPECT_STREQ(ctmGetUVMapString(loaded.get(), CTM_UV_MAP_1, CTM_FILE_NAME), "tex.png");
    EXPECT_STREQ(ctmGetString(loaded.get(), CTM_FILE_COMMENT), "hi");
}

// No method is chosen here, so the test also fixes MG1, whose tag the header must show, as the
// default of a new export context.
TEST(CodecStreamBytes, Mg1SortsAndDeltaCodesTrianglesAndPacksFloats) {
    const float vertices[] = {0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 2, 0.5f};
    const float uv[] = {0, 0, 1, 0, 1, 1, 0, 1};
    const u32 indices[] = {2, 3, 1, 3, 0, 1};  // rotate to (1, 2, 3) and (0, 1, 3)
    Context context(ctmNewContext(CTM_EXPORT));
    ctmDefineMesh(context.get(), vertices, 4, indices, 2, nullptr);
    ctmAddUVMap(context.get(), uv, "uv", nullptr);
    Sink sink;
    ctmSaveCustom(context.get(), writeToSink, &sink, nullptr);
    ASSERT_EQ(ctmGetError(context.get()), CTM_NONE);

    // A first index is stored as the difference from the previous triangle's first, and the other
    // two here as differences from their own first: (1, 2, 3) after (0, 1, 3) gives 1 - 0, 2 - 1,
    // 3 - 1. The index block lists all first indices, then all second, then all third: 0 1, 1 1, 3
    // 2. Vertices stay interleaved as x y z, while the UV block holds all u and then all v. The
    // top bytes 3F, 40 and 3F belong to 1, 2 and 0.5.
    expectSegments(sink.bytes, {{false,
                                 "4F 43 54 4D 05 00 00 00 4D 47 31 00 04 00 00 00 02 00 00 00"
                                 " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
                                // (0, 1, 3), (1, 2, 3) coded as (0, 1, 3), (1, 1, 2); only the low plane is not zero.
                                {false, "49 4E 44 58"},
                                {true, "00 00 00 00 00 00  00 00 00 00 00 00  00 00 00 00 00 00  00 01 01 01 03 02"},
                                {false, "56 45 52 54"},
                                {true,
                                 "00 00 00 3F 00 00 3F 40 00 00 40 3F  00 00 00 80 00 00 80 00 00 00 00 00"
                                 " 00 00 00 00 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00"},
                                {false, "54 45 58 43 02 00 00 00 75 76 00 00 00 00"},
                                {true,
                                 "00 3F 3F 00 00 00 3F 3F  00 80 80 00 00 00 80 80"
                                 " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"}});

    u32 error = 0;
    const Context loaded = load(sink.bytes, &error);
    ASSERT_EQ(error, CTM_NONE);
    const u32* decoded = ctmGetIntegerArray(loaded.get(), CTM_INDICES);
    // The triangles come back in sorted and rotated form, not as they were passed in.
    EXPECT_EQ(std::vector<u32>(decoded, decoded + 6), (std::vector<u32>{0, 1, 3, 1, 2, 3}));
    EXPECT_EQ(std::memcmp(ctmGetFloatArray(loaded.get(), CTM_VERTICES), vertices, sizeof vertices), 0);
}

TEST(CodecStreamBytes, Mg2QuantisesOnTheGridInSortedOrder) {
    // Cells of size 1 on a 10 x 10 x 10 grid, flat in z; the input lists the vertices in cells 90, 9, 0.
    const float vertices[] = {0, 10, 0, 10, 0, 0, 0, 0, 0};
    // The triangle runs clockwise seen from +z, so its face normal points along -z.
    const float normals[] = {0, 0, -1, 0, 0, -1, 0, 0, -1};  // the smooth normal itself
    const float uv[] = {0, 1, 1, 0, 0, 0};
    const float attrib[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    const u32 indices[] = {0, 1, 2};
    Context context(ctmNewContext(CTM_EXPORT));
    ctmDefineMesh(context.get(), vertices, 3, indices, 1, normals);
    ctmAddUVMap(context.get(), uv, "uv", nullptr);
    ctmAddAttribMap(context.get(), attrib, "W");
    ctmCompressionMethod(context.get(), CTM_METHOD_MG2);
    ctmVertexPrecision(context.get(), 0.25f);
    Sink sink;
    u32 order[3] = {};
    ctmSaveCustom(context.get(), writeToSink, &sink, order);
    ASSERT_EQ(ctmGetError(context.get()), CTM_NONE);
    // The cells sort as 0, 9, 90, so input vertex 0 in cell 90 is stored last, as number 2. A
    // coordinate of 10 lies on the upper edge of the box and counts to the last cell, 9, not to a
    // cell 10.
    EXPECT_EQ(std::vector<u32>(order, order + 3), (std::vector<u32>{2, 1, 0}));

    // One byte plane of nine values, three components for each of three vertices. In the index
    // block, which has only three values, the same nine bytes are its three upper planes.
    const std::string zeros9 = "00 00 00 00 00 00 00 00 00 ";
    // With precision 0.25 the vertex at x = 10 is (10 - 9) / 0.25 = 4 steps from the origin of its
    // cell. The maps are coded as differences along the stored vertex order, with the sign folded
    // into the low bit: n becomes 2n and -n becomes 2n - 1. So +4096 is 8192 (0x2000) and -4096 is
    // 8191 (0x1FFF); for the attributes +256 is 0x0200 and -256 is 0x01FF. A normal of length 1 in
    // steps of 1/256 has magnitude 256, which puts 01 in the third plane.
    expectSegments(sink.bytes,
                   {{false,
                     "4F 43 54 4D 05 00 00 00 4D 47 32 00 03 00 00 00 01 00 00 00"
                     " 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"},
                    {false,
                     "4D 47 32 48  00 00 80 3E  00 00 80 3B  00 00 00 00 00 00 00 00 00 00 00 00"
                     " 00 00 20 41 00 00 20 41 00 00 00 00  0A 00 00 00 0A 00 00 00 0A 00 00 00"},
                    // Steps (0, 0, 0), (4, 0, 0) from cell origin (9, 0, 0), (0, 4, 0) from (0, 9, 0).
                    {false, "56 45 52 54"},
                    {true, zeros9 + zeros9 + zeros9 + "00 04 00 00 00 04 00 00 00"},
                    // Cells 0, 9, 90 as 0, +9, +81.
                    {false, "47 49 44 58"},
                    {true, "00 00 00 00 00 00 00 00 00 00 09 51"},
                    // (2, 1, 0) in stored numbers, rotated to (0, 2, 1).
                    {false, "49 4E 44 58"},
                    {true, zeros9 + "00 02 01"},
                    // Magnitude 256, both angles 0.
                    {false, "4E 4F 52 4D"},
                    {true, zeros9 + zeros9 + "01 01 01 00 00 00 00 00 00 " + zeros9},
                    // Steps of 1/4096: u 0, +4096, -4096 and v 0, 0, +4096, stored as 0, 8192, 8191 and 0, 0, 8192.
                    {false, "54 45 58 43 02 00 00 00 75 76 00 00 00 00 00 00 80 39"},
                    {true, "00 00 00 00 00 00  00 00 00 00 00 00  00 20 1F 00 00 20  00 00 FF 00 00 00"},
                    // Steps of 1/256 per component: 0 0 +256, 0 +256 -256, +256 -256 0, 0 0 0.
                    {false, "41 54 54 52 01 00 00 00 57 00 00 80 3B"},
                    {true,
                     "00 00 00 00 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00"
                     " 00 00 02 00 02 01 02 01 00 00 00 00  00 00 00 00 00 FF 00 FF 00 00 00 00"}});

    u32 error = 0;
    const Context loaded = load(sink.bytes, &error);
    ASSERT_EQ(error, CTM_NONE);
    const float* decoded = ctmGetFloatArray(loaded.get(), CTM_VERTICES);
    // The vertices come back in stored order, the reverse of the input. They are exact because 9 +
    // 4 * 0.25 is 10 without rounding.
    EXPECT_EQ(std::vector<float>(decoded, decoded + 9), (std::vector<float>{0, 0, 0, 10, 0, 0, 0, 10, 0}));
    const float* decodedNormals = ctmGetFloatArray(loaded.get(), CTM_NORMALS);
    // The three normals are equal, so comparing them by position holds despite the reordering.
    // They are rebuilt from a magnitude and angles, so a small tolerance is allowed.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(decodedNormals[i], normals[i], 1e-6f);
    // The precision travels in the MG2 header, so the loaded context reports the value used for
    // saving and not its default.
    EXPECT_FLOAT_EQ(ctmGetFloat(loaded.get(), CTM_VERTEX_PRECISION), 0.25f);
}

}  // namespace
}  // namespace quellmar::stratolattice::codec::test
