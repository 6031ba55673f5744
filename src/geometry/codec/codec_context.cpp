#include "geometry/codec/codec_context.h"

#include <cmath>
#include <new>

namespace quellmar::stratolattice::codec {

void CodecContext::clearMesh() {
    vertices = nullptr;
    indices = nullptr;
    normals = nullptr;
    vertexCount = 0;
    triangleCount = 0;
    uvMaps.clear();
    attribMaps.clear();
    ownedVertices = {};
    ownedIndices = {};
    ownedNormals = {};
}

bool indicesBelow(const u32* indices, u64 count, u32 vertexCount) {
    u32 largest = 0;
    for (u64 i = 0; i < count; ++i) largest = indices[i] > largest ? indices[i] : largest;
    return count == 0 || largest < vertexCount;
}

CodecMap* findMap(std::vector<CodecMap>& maps, u32 firstId, u32 map) {
    const u32 i = map - firstId;  // an id below the range wraps far above it
    return i < kMaxMaps && i < maps.size() ? &maps[i] : nullptr;
}

namespace {

bool exporting(CTMcontext context) {
    if (context->mode != CTM_IMPORT) return true;
    context->fail(CTM_INVALID_OPERATION);
    return false;
}

u32 addMap(CTMcontext context, std::vector<CodecMap>& maps, u32 firstId, const float* values, const char* name,
           const char* fileName, float precision) {
    if (maps.size() >= kMaxMaps) {  // a further map would have no id of its kind
        context->fail(CTM_INVALID_ARGUMENT);
        return 0;
    }
    try {
        CodecMap map;
        if (name != nullptr) map.name = name;
        if (fileName != nullptr) map.fileName = fileName;
        map.precision = precision;
        map.values = values;
        maps.push_back(std::move(map));
    } catch (const std::bad_alloc&) {
        context->fail(CTM_OUT_OF_MEMORY);
        return 0;
    }
    return firstId + static_cast<u32>(maps.size() - 1);
}

void setMapPrecision(CTMcontext context, std::vector<CodecMap>& maps, u32 firstId, u32 map, float precision) {
    CodecMap* record = findMap(maps, firstId, map);
    if (record == nullptr || !(precision > 0.0f)) {
        context->fail(CTM_INVALID_ARGUMENT);
        return;
    }
    record->precision = precision;
}

}  // namespace

CTMcontext ctmNewContext(u32 mode) {
    CTMcontext context = new (std::nothrow) CodecContext;
    if (context != nullptr) context->mode = mode;
    return context;
}

void ctmFreeContext(CTMcontext context) {
    delete context;
}

u32 ctmGetError(CTMcontext context) {
    if (context == nullptr) return CTM_INVALID_CONTEXT;
    const u32 error = context->error;
    context->error = CTM_NONE;
    return error;
}

void ctmDefineMesh(CTMcontext context, const float* vertices, u32 vertexCount, const u32* indices, u32 triangleCount,
                   const float* normals) {
    if (context == nullptr || !exporting(context)) return;
    if (vertices == nullptr || indices == nullptr || vertexCount == 0 || triangleCount == 0) {
        context->fail(CTM_INVALID_ARGUMENT);
        return;
    }
    context->clearMesh();
    context->vertices = vertices;
    context->vertexCount = vertexCount;
    context->indices = indices;
    context->triangleCount = triangleCount;
    context->normals = normals;
}

u32 ctmAddUVMap(CTMcontext context, const float* coords, const char* name, const char* fileName) {
    if (context == nullptr) return 0;
    return addMap(context, context->uvMaps, CTM_UV_MAP_1, coords, name, fileName, kDefaultUVPrecision);
}

u32 ctmAddAttribMap(CTMcontext context, const float* values, const char* name) {
    if (context == nullptr) return 0;
    return addMap(context, context->attribMaps, CTM_ATTRIB_MAP_1, values, name, nullptr, kDefaultAttribPrecision);
}

void ctmCompressionMethod(CTMcontext context, u32 method) {
    if (context == nullptr || !exporting(context)) return;
    if (method != CTM_METHOD_RAW && method != CTM_METHOD_MG1 && method != CTM_METHOD_MG2) {
        context->fail(CTM_INVALID_ARGUMENT);
        return;
    }
    context->method = method;
}

void ctmVertexPrecision(CTMcontext context, float precision) {
    if (context == nullptr || !exporting(context)) return;
    if (!(precision > 0.0f)) return context->fail(CTM_INVALID_ARGUMENT);
    context->vertexPrecision = precision;
}

void ctmVertexPrecisionRel(CTMcontext context, float relative) {
    if (context == nullptr || !exporting(context)) return;
    if (!(relative > 0.0f)) return context->fail(CTM_INVALID_ARGUMENT);
    const float* v = context->vertices;
    const u32* index = context->indices;
    if (!indicesBelow(index, 3 * static_cast<u64>(context->triangleCount), context->vertexCount)) {
        return context->fail(CTM_INVALID_MESH);
    }
    float sum = 0.0f;
    u32 edges = 0;
    for (u32 t = 0; t < context->triangleCount; ++t) {
        const u32 corner[3] = {index[t * 3 + 2], index[t * 3], index[t * 3 + 1]};
        for (u32 e = 0; e < 3; ++e) {
            const float* a = v + 3 * static_cast<u64>(corner[e]);
            const float* b = v + 3 * static_cast<u64>(index[t * 3 + e]);
            const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
            sum += std::sqrt((dx * dx + dy * dy) + dz * dz);
            ++edges;
        }
    }
    if (edges == 0) return context->fail(CTM_INVALID_MESH);
    // Edges without length, or so long that the sum overflows, give no step that MG2 could store.
    const float precision = relative * (sum / static_cast<float>(edges));
    if (!(precision > 0.0f) || !std::isfinite(precision)) return context->fail(CTM_INVALID_ARGUMENT);
    context->vertexPrecision = precision;
}

void ctmNormalPrecision(CTMcontext context, float precision) {
    if (context == nullptr || !exporting(context)) return;
    if (!(precision > 0.0f)) return context->fail(CTM_INVALID_ARGUMENT);
    context->normalPrecision = precision;
}

void ctmUVCoordPrecision(CTMcontext context, u32 map, float precision) {
    if (context == nullptr || !exporting(context)) return;
    setMapPrecision(context, context->uvMaps, CTM_UV_MAP_1, map, precision);
}

void ctmAttribPrecision(CTMcontext context, u32 map, float precision) {
    if (context == nullptr || !exporting(context)) return;
    setMapPrecision(context, context->attribMaps, CTM_ATTRIB_MAP_1, map, precision);
}

void ctmFileComment(CTMcontext context, const char* comment) {
    if (context == nullptr || !exporting(context)) return;
    try {
        context->comment = comment != nullptr ? comment : "";
    } catch (const std::bad_alloc&) {
        context->fail(CTM_OUT_OF_MEMORY);
    }
}

void ctmPresetGrid(CTMcontext context, float minX, float minY, float minZ, float maxX, float maxY, float maxZ,
                   u32 vertexCount) {
    if (context == nullptr) return;
    const float box[6] = {minX, minY, minZ, maxX, maxY, maxZ};
    for (int i = 0; i < 6; ++i) context->presetBox[i] = box[i];
    context->presetVertexCount = vertexCount;
    context->gridPreset = true;
}

}  // namespace quellmar::stratolattice::codec
