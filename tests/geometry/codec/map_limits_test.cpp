// A kind of map holds at most 256 maps, whose ids span 0x700-0x7FF (UV) and 0x800-0x8FF (attributes): an
// id never names a map of the other kind, and a stream or a caller that asks for more is refused.

#include "codec_fixture.h"

#include <cstring>

namespace quellmar::stratolattice::codec::test {
namespace {

void putU32(Bytes& b, u32 v) {
    const unsigned char bytes[4] = {u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)};
    b.insert(b.end(), bytes, bytes + 4);
}
void putTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}
void putFloats(Bytes& b, std::initializer_list<float> values) {
    for (const float f : values) {
        u32 v;
        std::memcpy(&v, &f, 4);
        putU32(b, v);
    }
}

/// A RAW stream of one triangle over three vertices with `uvMaps` UV maps (each vertex at u = 1, v = 2) and
/// `attribMaps` attribute maps (each vertex at 3, 4, 5, 6), written by hand so that any count can be made.
Bytes rawStream(u32 uvMaps, u32 attribMaps) {
    Bytes b;
    putTag(b, "OCTM");
    putU32(b, 5);
    putTag(b, "RAW\0");
    for (const u32 field : {3u, 1u, uvMaps, attribMaps, 0u, 0u}) putU32(b, field);  // ... flags, comment
    putTag(b, "INDX");
    for (const u32 index : {0u, 1u, 2u}) putU32(b, index);
    putTag(b, "VERT");
    putFloats(b, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    for (u32 i = 0; i < uvMaps; ++i) {
        putTag(b, "TEXC");
        putU32(b, 0);  // name
        putU32(b, 0);  // file name
        putFloats(b, {1, 2, 1, 2, 1, 2});
    }
    for (u32 i = 0; i < attribMaps; ++i) {
        putTag(b, "ATTR");
        putU32(b, 0);
        putFloats(b, {3, 4, 5, 6, 3, 4, 5, 6, 3, 4, 5, 6});
    }
    return b;
}

TEST(CodecMapLimits, StreamWithMoreThan256MapsOfAKindIsRefused) {
    struct Case {
        u32 uvMaps, attribMaps, error;
    };
    const Case cases[] = {{257, 1, CTM_BAD_FORMAT}, {1, 257, CTM_BAD_FORMAT}, {256, 256, CTM_NONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uvMaps << " UV maps, " << c.attribMaps << " attribute maps");
        u32 error = 0;
        const Context loaded = load(rawStream(c.uvMaps, c.attribMaps), &error);
        EXPECT_EQ(error, c.error);
        if (error != CTM_NONE) continue;
        const float* lastUV = ctmGetFloatArray(loaded.get(), CTM_UV_MAP_1 + 255);
        const float* firstAttrib = ctmGetFloatArray(loaded.get(), CTM_ATTRIB_MAP_1);
        ASSERT_NE(lastUV, nullptr);
        ASSERT_NE(firstAttrib, nullptr);
        EXPECT_EQ(lastUV[5], 2.0f);
        EXPECT_EQ(firstAttrib[11], 6.0f);
    }
}

TEST(CodecMapLimits, Adding257thMapOfAKindIsRefusedAndIdsStayInTheirKind) {
    const TestMesh mesh = terrain(3);
    const TestMesh bare{mesh.vertices, mesh.indices, {}, {}, {}};  // the context borrows its arrays
    const Context context = exportContext(bare, CTM_METHOD_MG1);
    const std::vector<float> uv(2 * mesh.vertexCount(), 0.5f);
    const std::vector<float> attrib(4 * mesh.vertexCount(), 0.25f);
    for (u32 i = 0; i < 256; ++i) {
        ASSERT_EQ(ctmAddUVMap(context.get(), uv.data(), nullptr, nullptr), CTM_UV_MAP_1 + i);
        ASSERT_EQ(ctmAddAttribMap(context.get(), attrib.data(), nullptr), CTM_ATTRIB_MAP_1 + i);
    }
    EXPECT_EQ(ctmAddUVMap(context.get(), uv.data(), "one too many", nullptr), 0u);
    EXPECT_EQ(ctmGetError(context.get()), CTM_INVALID_ARGUMENT);
    EXPECT_EQ(ctmAddAttribMap(context.get(), attrib.data(), "one too many"), 0u);
    EXPECT_EQ(ctmGetError(context.get()), CTM_INVALID_ARGUMENT);
    EXPECT_EQ(ctmGetInteger(context.get(), CTM_UV_MAP_COUNT), 256u);
    EXPECT_EQ(ctmGetInteger(context.get(), CTM_ATTRIB_MAP_COUNT), 256u);
    EXPECT_EQ(ctmGetFloatArray(context.get(), CTM_ATTRIB_MAP_1), attrib.data());
    EXPECT_EQ(ctmGetFloatArray(context.get(), CTM_ATTRIB_MAP_1 + 0x100), nullptr);
    EXPECT_EQ(ctmGetError(context.get()), CTM_INVALID_ARGUMENT);

    // Every map kind is full, and the stream that it makes reads back with all of them under every method.
    for (const u32 method : {CTM_METHOD_RAW, CTM_METHOD_MG1, CTM_METHOD_MG2}) {
        SCOPED_TRACE(method);
        ctmCompressionMethod(context.get(), method);
        Sink sink;
        ctmSaveCustom(context.get(), writeToSink, &sink, nullptr);
        ASSERT_EQ(ctmGetError(context.get()), CTM_NONE);
        u32 error = 0;
        const Context loaded = load(sink.bytes, &error);
        ASSERT_EQ(error, CTM_NONE);
        EXPECT_EQ(ctmGetInteger(loaded.get(), CTM_UV_MAP_COUNT), 256u);
        EXPECT_EQ(ctmGetInteger(loaded.get(), CTM_ATTRIB_MAP_COUNT), 256u);
        EXPECT_EQ(ctmGetFloatArray(loaded.get(), CTM_ATTRIB_MAP_1 + 255)[3], 0.25f);
    }
}

}  // namespace
}  // namespace quellmar::stratolattice::codec::test
