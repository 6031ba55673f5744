// The context's interface: arguments it refuses, modes, queries, errors, files.

#include "codec_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace quellmar::stratolattice::codec::test {
namespace {

// A right triangle with sides 3, 4 and 5, so its mean edge is exactly 4 and results derived from
// it can be compared without a tolerance.
const float kTriangle[] = {0, 0, 0, 3, 0, 0, 0, 4, 0};
const u32 kIndices[] = {0, 1, 2};

Context triangleContext() {
    Context context(ctmNewContext(CTM_EXPORT));
    ctmDefineMesh(context.get(), kTriangle, 3, kIndices, 1, nullptr);
    return context;
}

TEST(CodecContext, NewContextHasItsDefaults) {
    const Context context(ctmNewContext(CTM_EXPORT));
    EXPECT_EQ(ctmGetInteger(context.get(), CTM_COMPRESSION_METHOD), CTM_METHOD_MG1);
    EXPECT_EQ(ctmGetFloat(context.get(), CTM_VERTEX_PRECISION), 1.0f / 1024);
    EXPECT_EQ(ctmGetFloat(context.get(), CTM_NORMAL_PRECISION), 1.0f / 256);
    EXPECT_EQ(ctmGetInteger(context.get(), CTM_VERTEX_COUNT), 0u);
    // No mesh is defined here: maps can be added while the vertex count is still 0. Ids count up
    // from the first id of their own kind, so the UV map does not shift the attribute ids.
    const float uv[6] = {};
    EXPECT_EQ(ctmAddUVMap(context.get(), uv, "a", nullptr), CTM_UV_MAP_1);
    EXPECT_EQ(ctmAddAttribMap(context.get(), uv, nullptr), CTM_ATTRIB_MAP_1);
    EXPECT_EQ(ctmAddAttribMap(context.get(), uv, "b"), CTM_ATTRIB_MAP_1 + 1);
    EXPECT_EQ(ctmGetUVMapFloat(context.get(), CTM_UV_MAP_1, CTM_PRECISION), 1.0f / 4096);
    EXPECT_EQ(ctmGetAttribMapFloat(context.get(), CTM_ATTRIB_MAP_1, CTM_PRECISION), 1.0f / 256);
    EXPECT_EQ(ctmGetAttribMapString(context.get(), CTM_ATTRIB_MAP_1, CTM_NAME), nullptr);
    EXPECT_EQ(ctmGetError(context.get()), CTM_NONE);
}

TEST(CodecContext, ErrorIsKeptUntilReadThenCleared) {
    EXPECT_EQ(ctmGetError(nullptr), CTM_INVALID_CONTEXT);
    const Context context = triangleContext();
    ctmCompressionMethod(context.get(), 0x204);
    ctmGetInteger(context.get(), CTM_VERTEX_COUNT);  // a success leaves the error
    // The first read returns the stored code and resets it, which is why the second read gives
    // CTM_NONE. Code that needs the error twice has to keep it.
    EXPECT_EQ(ctmGetError(context.get()), CTM_INVALID_ARGUMENT);
    EXPECT_EQ(ctmGetError(context.get()), CTM_NONE);
}

/// A call on a context and the error it records.
struct Refusal {
    const char* what;
    // The mode the context is created with; it lets a row show that an operation is refused in the
    // wrong mode.
    u32 mode;
    // A plain function pointer, so the lambdas in the table cannot capture and work from their
    // argument and the constants above.
    void (*call)(CodecContext*);
    u32 error;
};

// Rows run without a mesh, which is what makes a valid relative precision fail with
// CTM_INVALID_MESH instead of CTM_INVALID_ARGUMENT. The NaN row matters because NaN compares false
// with every number, so a plain "<= 0" test would let it through. Rows that pass writeToSink or
// readFromSource with a null user pointer need the refusal to come before the callback runs, as
// both functions dereference that pointer.
const Refusal kRefusals[] = {
    {"method outside the three", CTM_EXPORT, [](CodecContext* c) { ctmCompressionMethod(c, 0x200); },
     CTM_INVALID_ARGUMENT},
    {"vertex precision 0", CTM_EXPORT, [](CodecContext* c) { ctmVertexPrecision(c, 0.0f); }, CTM_INVALID_ARGUMENT},
    {"normal precision NaN", CTM_EXPORT, [](CodecContext* c) { ctmNormalPrecision(c, NAN); }, CTM_INVALID_ARGUMENT},
    {"relative precision negative", CTM_EXPORT, [](CodecContext* c) { ctmVertexPrecisionRel(c, -1.0f); },
     CTM_INVALID_ARGUMENT},
    {"relative precision without triangles", CTM_EXPORT, [](CodecContext* c) { ctmVertexPrecisionRel(c, 1.0f); },
     CTM_INVALID_MESH},
    {"UV precision of a missing map", CTM_EXPORT, [](CodecContext* c) { ctmUVCoordPrecision(c, CTM_UV_MAP_1, 1); },
     CTM_INVALID_ARGUMENT},
    {"attribute precision of a UV id", CTM_EXPORT, [](CodecContext* c) { ctmAttribPrecision(c, CTM_UV_MAP_1, 1.0f); },
     CTM_INVALID_ARGUMENT},
    {"mesh without indices", CTM_EXPORT, [](CodecContext* c) { ctmDefineMesh(c, kTriangle, 3, nullptr, 1, nullptr); },
     CTM_INVALID_ARGUMENT},
    {"define on an import context", CTM_IMPORT,
     [](CodecContext* c) { ctmDefineMesh(c, kTriangle, 3, kIndices, 1, nullptr); }, CTM_INVALID_OPERATION},
    {"save on an import context", CTM_IMPORT, [](CodecContext* c) { ctmSaveCustom(c, writeToSink, nullptr, nullptr); },
     CTM_INVALID_OPERATION},
    {"load on an export context", CTM_EXPORT, [](CodecContext* c) { ctmLoadCustom(c, readFromSource, nullptr); },
     CTM_INVALID_OPERATION},
    {"save without a write function", CTM_EXPORT, [](CodecContext* c) { ctmSaveCustom(c, nullptr, nullptr, nullptr); },
     CTM_INVALID_ARGUMENT},
    {"load without a read function", CTM_IMPORT, [](CodecContext* c) { ctmLoadCustom(c, nullptr, nullptr); },
     CTM_INVALID_ARGUMENT},
    {"unknown integer", CTM_EXPORT, [](CodecContext* c) { ctmGetInteger(c, 0x30A); }, CTM_INVALID_ARGUMENT},
    {"unknown float", CTM_EXPORT, [](CodecContext* c) { ctmGetFloat(c, 0x308); }, CTM_INVALID_ARGUMENT},
    {"UV array of a missing map", CTM_EXPORT, [](CodecContext* c) { ctmGetFloatArray(c, CTM_UV_MAP_1); },
     CTM_INVALID_ARGUMENT},
    {"float array 0", CTM_EXPORT, [](CodecContext* c) { ctmGetFloatArray(c, 0); }, CTM_INVALID_ARGUMENT},
    {"integer array of vertices", CTM_EXPORT, [](CodecContext* c) { ctmGetIntegerArray(c, CTM_VERTICES); },
     CTM_INVALID_ARGUMENT},
    {"string of a missing map", CTM_EXPORT, [](CodecContext* c) { ctmGetUVMapString(c, CTM_UV_MAP_1, CTM_NAME); },
     CTM_INVALID_ARGUMENT},
    {"unknown string", CTM_EXPORT, [](CodecContext* c) { ctmGetString(c, 0x301); }, CTM_INVALID_ARGUMENT},
};

TEST(CodecContext, RefusedCallsRecordTheirError) {
    for (const Refusal& row : kRefusals) {
        // A fresh context per row keeps an error or setting of one row from reaching the next.
        const Context context(ctmNewContext(row.mode));
        row.call(context.get());
        EXPECT_EQ(ctmGetError(context.get()), row.error) << row.what;
    }
}

TEST(CodecContext, NullContextIsIgnoredEverywhere) {
    ctmDefineMesh(nullptr, kTriangle, 3, kIndices, 1, nullptr);
    ctmSaveCustom(nullptr, writeToSink, nullptr, nullptr);
    ctmLoadCustom(nullptr, readFromSource, nullptr);
    // With no context to hold an error, queries fall back to zero or null, and 0 is also what a
    // failed map lookup returns.
    EXPECT_EQ(ctmGetInteger(nullptr, CTM_VERTEX_COUNT), 0u);
    EXPECT_EQ(ctmGetFloatArray(nullptr, CTM_VERTICES), nullptr);
    EXPECT_EQ(ctmAddUVMap(nullptr, kTriangle, "a", "b"), 0u);
    ctmFreeContext(nullptr);
}

TEST(CodecContext, ZeroTriangleCountKeepsThePreviousMeshAndMaps) {
    const Context context = triangleContext();
    const float uv[6] = {};
    ctmAddUVMap(context.get(), uv, "uv", nullptr);
    // The refused definition must leave the old state whole: one triangle and the map "uv" are
    // still there. The accepted definition further down then replaces the mesh and removes the
    // map.
    ctmDefineMesh(context.get(), kTriangle, 3, kIndices, 0, nullptr);
    EXPECT_EQ(ctmGetError(context.get()), CTM_INVALID_ARGUMENT);
    EXPECT_EQ(ctmGetInteger(context.get(), CTM_TRIANGLE_COUNT), 1u);
    EXPECT_EQ(ctmGetNamedUVMap(context.get(), "uv"), CTM_UV_MAP_1);
    ctmDefineMesh(context.get(), kTriangle, 3, kIndices, 1, nullptr);
    EXPECT_EQ(ctmGetInteger(context.get(), CTM_UV_MAP_COUNT), 0u) << "a new mesh drops the maps";
}

TEST(CodecContext, NamedMapLookupMatchesExactNamesOnly) {
    const Context context = triangleContext();
    const float values[12] = {};
    ctmAddAttribMap(context.get(), values, nullptr);
    ctmAddAttribMap(context.get(), values, "Color");
    ctmAddAttribMap(context.get(), values, "Color");
    // Of the two maps named "Color" the first one wins. It is the second map added, hence the id
    // one past CTM_ATTRIB_MAP_1; the unnamed map before it still takes up an id.
    EXPECT_EQ(ctmGetNamedAttribMap(context.get(), "Color"), CTM_ATTRIB_MAP_1 + 1);
    EXPECT_EQ(ctmGetNamedAttribMap(context.get(), "color"), 0u);
    EXPECT_EQ(ctmGetNamedAttribMap(context.get(), ""), 0u);
    // UV and attribute maps are searched separately, and a name that is not found gives 0 without
    // recording an error, as the last check shows.
    EXPECT_EQ(ctmGetNamedUVMap(context.get(), "Color"), 0u);
    EXPECT_EQ(ctmGetError(context.get()), CTM_NONE);
}

TEST(CodecContext, RelativePrecisionIsAFactorOfTheMeanEdge) {
    const Context context = triangleContext();  // edges 4, 3 and 5
    // The mean edge is (4 + 3 + 5) / 3 = 4, and 0.5 x 4 = 2.
    ctmVertexPrecisionRel(context.get(), 0.5f);
    EXPECT_EQ(ctmGetFloat(context.get(), CTM_VERTEX_PRECISION), 2.0f);
}

TEST(CodecContext, MeshWithAnIndexBeyondItsVerticesIsNotSaved) {
    // Three vertices allow the indices 0 to 2, so 3 is the first value out of range.
    const u32 bad[] = {0, 1, 3};
    for (const u32 method : {CTM_METHOD_RAW, CTM_METHOD_MG1, CTM_METHOD_MG2}) {
        Context context(ctmNewContext(CTM_EXPORT));
        ctmDefineMesh(context.get(), kTriangle, 3, bad, 1, nullptr);
        ctmCompressionMethod(context.get(), method);
        Sink sink;
        ctmSaveCustom(context.get(), writeToSink, &sink, nullptr);
        EXPECT_EQ(ctmGetError(context.get()), CTM_INVALID_MESH);
        // The indices have to be checked before the first byte goes out, so a refused mesh leaves
        // no partial stream behind.
        EXPECT_TRUE(sink.bytes.empty());
        // Measuring edges would follow the bad index as well, so this call must refuse it too. The
        // read above cleared the save's error, so the code checked next comes from this call.
        ctmVertexPrecisionRel(context.get(), 1.0f);
        EXPECT_EQ(ctmGetError(context.get()), CTM_INVALID_MESH);
    }
}

TEST(CodecContext, WriteFunctionThatTakesLessFailsTheSave) {
    const TestMesh mesh = fullMesh();
    for (const u32 method : {CTM_METHOD_RAW, CTM_METHOD_MG1, CTM_METHOD_MG2}) {
        // The three sizes stop the save at different points: at the first byte, inside the 36-byte
        // stream header, and after that header.
        for (const std::size_t capacity : {0, 10, 60}) {
            Context context = exportContext(mesh, method);
            Sink sink;
            sink.capacity = capacity;
            ctmSaveCustom(context.get(), writeToSink, &sink, nullptr);
            EXPECT_EQ(ctmGetError(context.get()), CTM_FILE_ERROR) << method << " " << capacity;
        }
    }
}

TEST(CodecContext, PresetGridDoublesTheDivisionsOfItsBox) {
    TestMesh mesh = terrain(4);
    Context context = exportContext(mesh, CTM_METHOD_MG2);
    // The box holds the whole terrain: x and y run from 0 to 100, and heights stay within 10 of
    // zero. The last argument equals the 5 x 5 vertices of the grid.
    ctmPresetGrid(context.get(), 0, 0, -10, 100, 100, 10, 25);
    Sink sink;
    ctmSaveCustom(context.get(), writeToSink, &sink, nullptr);
    // The fixed offsets below are valid only for a complete stream, so a failed save has to end
    // the test here.
    ASSERT_EQ(ctmGetError(context.get()), CTM_NONE);
    // (100 / 220) x 13.57 = 6.2 gives 10 divisions, doubled; the MG2 header follows the 36-byte stream header.
    u32 divisions[3] = {};
    std::memcpy(divisions, sink.bytes.data() + 72, 12);
    EXPECT_EQ(divisions[0], 20u);
    // The box is just 20 high, and (20 / 220) x 13.57 = 1.2 still ends at 10 divisions before
    // doubling, the same as the wider axes.
    EXPECT_EQ(divisions[2], 20u);
    float min[3] = {};
    std::memcpy(min, sink.bytes.data() + 48, 12);
    // The lowest vertex of this terrain is near -9.88, so exactly -10 shows that the preset box
    // was written and not the mesh's own bounds.
    EXPECT_EQ(min[2], -10.0f);
    u32 error = 0;
    const Context loaded = load(sink.bytes, &error);
    EXPECT_EQ(error, CTM_NONE);
}

TEST(CodecContext, SavesToAndLoadsFromAFile) {
    const std::string path = ::testing::TempDir() + "codec_context_test.bin";
    const TestMesh mesh = fullMesh();
    Context out = exportContext(mesh, CTM_METHOD_MG1);
    ctmFileComment(out.get(), "file");
    ctmSave(out.get(), path.c_str());
    ASSERT_EQ(ctmGetError(out.get()), CTM_NONE);
    Context in(ctmNewContext(CTM_IMPORT));
    ctmLoad(in.get(), path.c_str());
    ASSERT_EQ(ctmGetError(in.get()), CTM_NONE);
    EXPECT_STREQ(ctmGetString(in.get(), CTM_FILE_COMMENT), "file");
    // The comparison is bit for bit and in the original vertex order, so it holds only while MG1
    // neither rounds nor reorders vertices.
    EXPECT_EQ(std::memcmp(ctmGetFloatArray(in.get(), CTM_VERTICES), mesh.vertices.data(), mesh.vertices.size() * 4), 0);
    std::remove(path.c_str());
    // The file is gone by now, so the same context that loaded it a moment ago must report a file
    // error.
    ctmLoad(in.get(), path.c_str());
    EXPECT_EQ(ctmGetError(in.get()), CTM_FILE_ERROR);
}

}  // namespace
}  // namespace quellmar::stratolattice::codec::test
