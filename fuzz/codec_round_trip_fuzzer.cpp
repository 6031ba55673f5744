// Builds a mesh from the input, saves it under the method the input picks and loads it back. A save that
// succeeds must load: RAW and MG1 give every array back bit for bit, MG2 within its precisions, in the
// vertex order its save reported. A mesh that MG2 refuses must save with MG1.

#include "fuzz_input.h"
#include "geometry/codec/mesh_codec.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::codec;
using quellmar::stratolattice::fuzz::FuzzInput;

namespace {

// One mesh in flat arrays: 3 floats a vertex for positions and normals, 2 for a UV map, 4 for an
// attribute map. Empty normals mean that the mesh has none. A precision of 0 means that save
// doesn't set it, and each precision list runs parallel to its list of maps.
struct Mesh {
    std::vector<float> vertices, normals;
    std::vector<u32> indices;
    std::vector<std::vector<float>> uvMaps, attribMaps;
    std::vector<float> uvPrecisions, attribPrecisions;
    float vertexPrecision = 0, normalPrecision = 0, relativePrecision = 0;
    bool presetGrid = false;
    // Turns false once any index reaches the vertex count; the save is then expected to refuse the
    // mesh.
    bool validIndices = true;
    u32 vertexCount() const { return static_cast<u32>(vertices.size() / 3); }
    u32 triangleCount() const { return static_cast<u32>(indices.size() / 3); }
};

// The most maps of one kind that a context takes.
constexpr u32 kMaxMaps = 256;

// A trap ends the process, so the fuzzer records the input as a crash.
void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Half of the byte values leave the precision unset. The others give a power of two from 2^-16 to
// 2^7: 128 % 24 is 8, so byte 128 gives 2^-8.
float precision(FuzzInput& in) {
    const u8 choice = in.byte();
    return choice < 128 ? 0.0f : std::ldexp(1.0f, static_cast<int>(choice % 24) - 16);
}

std::vector<float> values(FuzzInput& in, u64 count) {
    std::vector<float> out(count);
    for (float& v : out) v = in.number();
    return out;
}

/// Up to two maps of a kind, or now and then about as many as a kind holds, or a few more.
u32 mapCount(FuzzInput& in) {
    // The rare case gives 252 to 263 maps, which falls on both sides of the limit of 256.
    return in.byte() == 0xFF ? kMaxMaps - 4 + in.below(12) : in.below(3);
}

// The order of the reads defines which input gives which mesh, so moving one changes the meaning
// of every stored input.
Mesh meshOf(FuzzInput& in) {
    Mesh mesh;
    const u32 vertexCount = 1 + in.below(48), triangleCount = 1 + in.below(64);
    mesh.vertices = values(in, 3 * u64{vertexCount});
    for (u32 i = 0; i < 3 * triangleCount; ++i) {
        // Four of the 256 byte values (0, 64, 128 and 192) take a raw index. It may still be in
        // range by chance, so validity is judged by the index itself on the line after next.
        const bool wild = (in.byte() & 63) == 0;
        mesh.indices.push_back(wild ? in.take<u32>() : in.below(vertexCount));
        mesh.validIndices = mesh.validIndices && mesh.indices.back() < vertexCount;
    }
    if (in.flag()) mesh.normals = values(in, 3 * u64{vertexCount});
    for (u32 m = mapCount(in); m > 0; --m) mesh.uvMaps.push_back(values(in, 2 * u64{vertexCount}));
    for (u32 m = mapCount(in); m > 0; --m) mesh.attribMaps.push_back(values(in, 4 * u64{vertexCount}));
    mesh.vertexPrecision = precision(in);
    // The relative precision is drawn only when the absolute one is unset, so save never applies
    // both.
    if (mesh.vertexPrecision == 0 && in.flag()) mesh.relativePrecision = precision(in);
    mesh.presetGrid = in.flag();
    mesh.normalPrecision = precision(in);
    for (size_t m = 0; m < mesh.uvMaps.size(); ++m) mesh.uvPrecisions.push_back(precision(in));
    for (size_t m = 0; m < mesh.attribMaps.size(); ++m) mesh.attribPrecisions.push_back(precision(in));
    return mesh;
}

// Returning the full count tells the codec that everything was written.
u32 writeSink(const void* buffer, u32 count, void* user) {
    auto* sink = static_cast<std::vector<u8>*>(user);
    sink->insert(sink->end(), static_cast<const u8*>(buffer), static_cast<const u8*>(buffer) + count);
    return count;
}

struct Source {
    const std::vector<u8>* bytes;
    size_t position;
};

// Near the end it hands out fewer bytes than asked for, and then 0. The position never passes the
// size, so the subtraction can't wrap.
u32 readSource(void* buffer, u32 count, void* user) {
    auto* source = static_cast<Source*>(user);
    const size_t n = std::min<size_t>(count, source->bytes->size() - source->position);
    std::memcpy(buffer, source->bytes->data() + source->position, n);
    source->position += n;
    return static_cast<u32>(n);
}

/// Saves the mesh; the error code of the save.
u32 save(const Mesh& mesh, u32 method, std::vector<u8>& bytes, std::vector<u32>& order) {
    CTMcontext context = ctmNewContext(CTM_EXPORT);
    ctmDefineMesh(context, mesh.vertices.data(), mesh.vertexCount(), mesh.indices.data(), mesh.triangleCount(),
                  mesh.normals.empty() ? nullptr : mesh.normals.data());
    ctmCompressionMethod(context, method);
    if (mesh.vertexPrecision > 0) ctmVertexPrecision(context, mesh.vertexPrecision);
    if (mesh.relativePrecision > 0) ctmVertexPrecisionRel(context, mesh.relativePrecision);
    if (mesh.presetGrid) {
        // A grid on a box a little larger than the mesh, for a vertex count of twice the mesh's.
        float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
        for (u32 i = 0; i < mesh.vertexCount(); ++i) {
            for (int a = 0; a < 3; ++a) {
                // The bounds start at 0, so the box always takes in the origin: x values from 5 to
                // 7 give 0 to 7, and -1 to 8 after the margin below. fmin and fmax pass over a NaN
                // coordinate.
                lo[a] = std::fmin(lo[a], mesh.vertices[3 * u64{i} + a]),
                hi[a] = std::fmax(hi[a], mesh.vertices[3 * u64{i} + a]);
            }
        }
        ctmPresetGrid(context, lo[0] - 1, lo[1] - 1, lo[2] - 1, hi[0] + 1, hi[1] + 1, hi[2] + 1,
                      2 * mesh.vertexCount());
    }
    if (mesh.normalPrecision > 0) ctmNormalPrecision(context, mesh.normalPrecision);
    // A map beyond the 256 of its kind is refused and takes no id.
    for (u32 m = 0; m < mesh.uvMaps.size(); ++m) {
        const u32 id = ctmAddUVMap(context, mesh.uvMaps[m].data(), m == 0 ? "uv" : nullptr, "map.png");
        // The ids run on from the first: m = 255 still gets CTM_UV_MAP_1 + 255, and m = 256 gets
        // 0.
        check(id == (m < kMaxMaps ? CTM_UV_MAP_1 + m : 0));
        if (mesh.uvPrecisions[m] > 0) ctmUVCoordPrecision(context, id, mesh.uvPrecisions[m]);
    }
    for (u32 m = 0; m < mesh.attribMaps.size(); ++m) {
        const u32 id = ctmAddAttribMap(context, mesh.attribMaps[m].data(), "attr");
        check(id == (m < kMaxMaps ? CTM_ATTRIB_MAP_1 + m : 0));
        if (mesh.attribPrecisions[m] > 0) ctmAttribPrecision(context, id, mesh.attribPrecisions[m]);
    }
    ctmFileComment(context, "fuzz");
    ctmGetError(context);  // a refused setting leaves its code; the save's own code is what counts
    // An entry that the save leaves unset keeps a value far above any vertex number, and the
    // permutation test in checkMg2 then fails.
    order.assign(mesh.vertexCount(), 0xFFFFFFFFu);
    // After the save, order[i] is the place in the file of the mesh's vertex i.
    ctmSaveCustom(context, writeSink, &bytes, order.data());
    const u32 error = ctmGetError(context);
    ctmFreeContext(context);
    return error;
}

/// How many of the maps the context kept.
u32 kept(const std::vector<std::vector<float>>& maps) {
    return std::min<u32>(static_cast<u32>(maps.size()), kMaxMaps);
}

// Comparing bytes lets a NaN match itself and tells -0 from 0, which == would not do. It reads as
// many floats as the source has, so loadBack checks the counts first.
bool sameBits(const float* loaded, const std::vector<float>& source) {
    return loaded != nullptr && std::memcmp(loaded, source.data(), source.size() * sizeof(float)) == 0;
}

// Gathers the triangles so that their order doesn't matter but repeats still count. With an order
// given, the indices are first turned into the file's numbering; they have to be valid for that
// lookup.
std::multiset<std::array<u32, 3>> triangles(const u32* indices, u32 count, const std::vector<u32>* order) {
    std::multiset<std::array<u32, 3>> out;
    for (u32 t = 0; t < count; ++t) {
        std::array<u32, 3> tri{indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
        if (order != nullptr)
            for (u32& i : tri) i = (*order)[i];
        // Rotating the smallest index to the front keeps the winding: 5, 2, 9 becomes 2, 9, 5,
        // while the reversed 5, 9, 2 becomes 2, 5, 9 and doesn't match.
        std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
        out.insert(tri);
    }
    return out;
}

// Rounding to a grid is off by at most half a step. The bound adds 1% to that and a few float
// roundings at the given magnitude: a step of 0.25 at magnitude 1000 allows about 0.1272. A NaN on
// either side makes the comparison false.
bool withinHalfStep(float decoded, float source, float step, float magnitude) {
    return std::fabs(decoded - source) <= 0.505f * step + 8.0f * FLT_EPSILON * magnitude;
}

float largestMagnitude(const std::vector<float>& values) {
    float m = 0;
    for (const float v : values) m = std::max(m, std::fabs(v));
    return m;
}

void checkMg2(CTMcontext c, const Mesh& mesh, const std::vector<u32>& order) {
    std::vector<u32> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // The order has to be a permutation of 0 to n - 1. This comes first because the rest of the
    // function uses its entries as indices into the loaded arrays.
    for (u32 i = 0; i < sorted.size(); ++i) check(sorted[i] == i);
    // The tolerance is the precision that the loaded stream reports, so it also fits a save with a
    // relative precision, a preset grid or no setting.
    const float step = ctmGetFloat(c, CTM_VERTEX_PRECISION);
    // Positions are held to the largest coordinate of the whole mesh, not to each value's own size
    // as the maps are below.
    const float magnitude = largestMagnitude(mesh.vertices);
    const float* vertices = ctmGetFloatArray(c, CTM_VERTICES);
    std::vector<bool> used(mesh.vertexCount(), false);
    for (const u32 i : mesh.indices) used[i] = true;
    for (u32 i = 0; i < mesh.vertexCount(); ++i) {
        for (int a = 0; a < 3; ++a) {
            check(withinHalfStep(vertices[3 * u64{order[i]} + a], mesh.vertices[3 * u64{i} + a], step, magnitude));
        }
    }
    if (!mesh.normals.empty()) {
        const float* normals = ctmGetFloatArray(c, CTM_NORMALS);
        const float np = ctmGetFloat(c, CTM_NORMAL_PRECISION);
        for (u32 i = 0; i < mesh.vertexCount(); ++i) {
            // The normal of a vertex that no triangle uses is not compared; its position was
            // checked above all the same.
            if (!used[i]) continue;
            const float* n = &mesh.normals[3 * u64{i}];
            const float* d = normals + 3 * u64{order[i]};
            const float length = std::sqrt((n[0] * n[0] + n[1] * n[1]) + n[2] * n[2]);
            const float e[3] = {d[0] - n[0], d[1] - n[1], d[2] - n[2]};
            const float distance = std::sqrt((e[0] * e[0] + e[1] * e[1]) + e[2] * e[2]);
            // The bound is on the distance between the two vectors and grows with the source
            // normal's length. A precision of 1/256 and length 1 allow 1.01 * 9/256, about 0.0355,
            // plus a little for rounding.
            check(distance <= 1.01f * (np * (1.0f + 8.0f * length) + 16.0f * FLT_EPSILON * length));
        }
    }
    const auto checkMap = [&](u32 id, const std::vector<float>& source, u32 components) {
        const float* loaded = ctmGetFloatArray(c, id);
        // The id alone picks the getter, which relies on the attribute ids lying above all the UV
        // ids.
        const float p = id >= CTM_ATTRIB_MAP_1 ? ctmGetAttribMapFloat(c, id, CTM_PRECISION)
                                               : ctmGetUVMapFloat(c, id, CTM_PRECISION);
        for (u32 i = 0; i < mesh.vertexCount(); ++i) {
            for (u32 k = 0; k < components; ++k) {
                const float s = source[u64{i} * components + k];
                // The loaded side is looked up through the order, the source side directly. The
                // magnitude is that of the single value.
                check(withinHalfStep(loaded[u64{order[i]} * components + k], s, p, std::fabs(s)));
            }
        }
    };
    for (u32 m = 0; m < kept(mesh.uvMaps); ++m) checkMap(CTM_UV_MAP_1 + m, mesh.uvMaps[m], 2);
    for (u32 m = 0; m < kept(mesh.attribMaps); ++m) checkMap(CTM_ATTRIB_MAP_1 + m, mesh.attribMaps[m], 4);
    // The loaded triangles are already in the file's numbering, so only the source's go through
    // the order.
    check(triangles(ctmGetIntegerArray(c, CTM_INDICES), mesh.triangleCount(), nullptr) ==
          triangles(mesh.indices.data(), mesh.triangleCount(), &order));
}

// Vertices and maps have to keep their places here, so no order is applied; only the triangles may
// come back in another sequence or rotated.
void checkLossless(CTMcontext c, const Mesh& mesh) {
    check(sameBits(ctmGetFloatArray(c, CTM_VERTICES), mesh.vertices));
    if (!mesh.normals.empty()) check(sameBits(ctmGetFloatArray(c, CTM_NORMALS), mesh.normals));
    for (u32 m = 0; m < kept(mesh.uvMaps); ++m) check(sameBits(ctmGetFloatArray(c, CTM_UV_MAP_1 + m), mesh.uvMaps[m]));
    for (u32 m = 0; m < kept(mesh.attribMaps); ++m) {
        check(sameBits(ctmGetFloatArray(c, CTM_ATTRIB_MAP_1 + m), mesh.attribMaps[m]));
    }
    check(triangles(ctmGetIntegerArray(c, CTM_INDICES), mesh.triangleCount(), nullptr) ==
          triangles(mesh.indices.data(), mesh.triangleCount(), nullptr));
}

void loadBack(const Mesh& mesh, u32 method, const std::vector<u8>& bytes, const std::vector<u32>& order) {
    CTMcontext c = ctmNewContext(CTM_IMPORT);
    Source source{&bytes, 0};
    ctmLoadCustom(c, readSource, &source);
    check(ctmGetError(c) == CTM_NONE);
    // The counts are settled before any array is compared, because the comparisons below read as
    // many values as the source mesh has.
    check(ctmGetInteger(c, CTM_VERTEX_COUNT) == mesh.vertexCount());
    check(ctmGetInteger(c, CTM_TRIANGLE_COUNT) == mesh.triangleCount());
    check(ctmGetInteger(c, CTM_COMPRESSION_METHOD) == method);
    check(ctmGetInteger(c, CTM_HAS_NORMALS) == (mesh.normals.empty() ? 0u : 1u));
    check(ctmGetInteger(c, CTM_UV_MAP_COUNT) == kept(mesh.uvMaps));
    check(ctmGetInteger(c, CTM_ATTRIB_MAP_COUNT) == kept(mesh.attribMaps));
    const char* comment = ctmGetString(c, CTM_FILE_COMMENT);
    check(comment != nullptr && std::strcmp(comment, "fuzz") == 0);
    // Only MG2 may move vertices, so only its check needs the order.
    if (method == CTM_METHOD_MG2) {
        checkMg2(c, mesh, order);
    } else {
        checkLossless(c, mesh);
    }
    ctmFreeContext(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    static constexpr u32 kMethods[] = {CTM_METHOD_RAW, CTM_METHOD_MG1, CTM_METHOD_MG2};
    const u32 method = kMethods[in.below(3)];
    const Mesh mesh = meshOf(in);
    std::vector<u8> bytes;
    std::vector<u32> order;
    const u32 error = save(mesh, method, bytes, order);
    // A bad index has to be refused under each method before a single byte reaches the sink.
    if (!mesh.validIndices) {
        check(error == CTM_INVALID_MESH && bytes.empty());
        return 0;
    }
    // MG2 may refuse a valid mesh, but again without writing anything. The second save refills the
    // order and uses a buffer of its own, and its stream has to load as MG1.
    if (method == CTM_METHOD_MG2 && error == CTM_MG2_UNSUITABLE) {
        check(bytes.empty());
        std::vector<u8> lossless;
        check(save(mesh, CTM_METHOD_MG1, lossless, order) == CTM_NONE);
        loadBack(mesh, CTM_METHOD_MG1, lossless, order);
        return 0;
    }
    check(error == CTM_NONE);
    loadBack(mesh, method, bytes, order);
    return 0;
}
