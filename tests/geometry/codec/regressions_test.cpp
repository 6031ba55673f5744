// Cases that fuzzing found, kept as they were found.

#include "codec_fixture.h"

namespace quellmar::stratolattice::codec::test {
namespace {

// A mesh whose triangles have no length made the relative precision 0: MG2 then wrote a stream that no load
// accepts. The precision now stays as it was, and the save reads back.
TEST(CodecRegressions, RelativePrecisionOfMeshWithoutEdgeLengthIsRefused) {
    TestMesh point;
    point.vertices = {0.0f, 0.0f, 0.0f};
    point.indices = {0, 0, 0};
    for (const float relative : {0.5f, 1e38f}) {
        SCOPED_TRACE(relative);
        const Context context = exportContext(point, CTM_METHOD_MG2);
        const float before = ctmGetFloat(context.get(), CTM_VERTEX_PRECISION);
        ctmVertexPrecisionRel(context.get(), relative);
        EXPECT_EQ(ctmGetError(context.get()), CTM_INVALID_ARGUMENT);
        EXPECT_EQ(ctmGetFloat(context.get(), CTM_VERTEX_PRECISION), before);
        Sink sink;
        ctmSaveCustom(context.get(), writeToSink, &sink, nullptr);
        ASSERT_EQ(ctmGetError(context.get()), CTM_NONE);
        u32 error = 0;
        const Context loaded = load(sink.bytes, &error);
        EXPECT_EQ(error, CTM_NONE);
        EXPECT_EQ(ctmGetInteger(loaded.get(), CTM_VERTEX_COUNT), 1u);
    }
}

// Edges so long that the relative precision overflows give no step either.
TEST(CodecRegressions, RelativePrecisionThatOverflowsIsRefused) {
    TestMesh wide;
    wide.vertices = {-3e38f, 0.0f, 0.0f, 3e38f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    wide.indices = {0, 1, 2};
    const Context context = exportContext(wide, CTM_METHOD_MG2);
    ctmVertexPrecisionRel(context.get(), 4.0f);
    EXPECT_EQ(ctmGetError(context.get()), CTM_INVALID_ARGUMENT);
}

}  // namespace
}  // namespace quellmar::stratolattice::codec::test
