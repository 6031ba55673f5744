// Loads any bytes as a codec stream (RAW, MG1 or MG2 alike: the stream names its method) and touches every
// array that a load reports, so that a length that disagrees with the counts shows under the sanitizers.
// A kind holds at most 256 maps, and the first id past a kind's maps names nothing.

#include "geometry/codec/mesh_codec.h"

#include <cstdint>
#include <cstring>

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::codec;

namespace {

struct Source {
    const uint8_t* data;
    size_t size;
    size_t position;
};

u32 readSource(void* buffer, u32 count, void* user) {
    auto* source = static_cast<Source*>(user);
    const size_t n = count < source->size - source->position ? count : source->size - source->position;
    std::memcpy(buffer, source->data + source->position, n);
    source->position += n;
    return static_cast<u32>(n);
}

float sum(const float* values, u64 count) {
    float total = 0;
    for (u64 i = 0; values != nullptr && i < count; ++i) total += values[i];
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CTMcontext context = ctmNewContext(CTM_IMPORT);
    Source source{data, size, 0};
    ctmLoadCustom(context, readSource, &source);
    const u32 error = ctmGetError(context);
    const u64 vertices = ctmGetInteger(context, CTM_VERTEX_COUNT);
    const u64 triangles = ctmGetInteger(context, CTM_TRIANGLE_COUNT);
    volatile float sink = sum(ctmGetFloatArray(context, CTM_VERTICES), 3 * vertices);
    if (ctmGetInteger(context, CTM_HAS_NORMALS) != 0) sink = sum(ctmGetFloatArray(context, CTM_NORMALS), 3 * vertices);
    if (const u32* indices = ctmGetIntegerArray(context, CTM_INDICES)) {
        for (u64 i = 0; i < 3 * triangles; ++i) {
            // A load that succeeded never hands out an index outside the vertices.
            if (error == CTM_NONE && indices[i] >= vertices) __builtin_trap();
        }
    }
    const u32 uvMaps = ctmGetInteger(context, CTM_UV_MAP_COUNT);
    for (u32 m = 0; m < uvMaps; ++m) {
        sink = sum(ctmGetFloatArray(context, CTM_UV_MAP_1 + m), 2 * vertices);
        const char* name = ctmGetUVMapString(context, CTM_UV_MAP_1 + m, CTM_NAME);
        const char* file = ctmGetUVMapString(context, CTM_UV_MAP_1 + m, CTM_FILE_NAME);
        sink = static_cast<float>((name ? std::strlen(name) : 0) + (file ? std::strlen(file) : 0));
        sink = ctmGetUVMapFloat(context, CTM_UV_MAP_1 + m, CTM_PRECISION);
    }
    const u32 attribMaps = ctmGetInteger(context, CTM_ATTRIB_MAP_COUNT);
    for (u32 m = 0; m < attribMaps; ++m) {
        sink = sum(ctmGetFloatArray(context, CTM_ATTRIB_MAP_1 + m), 4 * vertices);
        const char* name = ctmGetAttribMapString(context, CTM_ATTRIB_MAP_1 + m, CTM_NAME);
        sink = static_cast<float>(name ? std::strlen(name) : 0);
    }
    if (uvMaps > 256 || attribMaps > 256) __builtin_trap();
    if (uvMaps < 256 && ctmGetFloatArray(context, CTM_UV_MAP_1 + uvMaps) != nullptr) __builtin_trap();
    if (attribMaps < 256 && ctmGetFloatArray(context, CTM_ATTRIB_MAP_1 + attribMaps) != nullptr) __builtin_trap();
    if (const char* comment = ctmGetString(context, CTM_FILE_COMMENT)) sink = static_cast<float>(std::strlen(comment));
    (void)sink;
    ctmFreeContext(context);
    return 0;
}
