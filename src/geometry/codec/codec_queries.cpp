#include "geometry/codec/codec_context.h"

#include <cstring>

namespace quellmar::stratolattice::codec {

namespace {

const char* textOrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

u32 namedMap(const std::vector<CodecMap>& maps, u32 firstId, const char* name) {
    if (name == nullptr) return 0;
    for (u64 i = 0; i < maps.size(); ++i) {
        if (!maps[i].name.empty() && maps[i].name == name) return firstId + static_cast<u32>(i);
    }
    return 0;
}

/// The map of an id of the given kind, or null with CTM_INVALID_ARGUMENT.
CodecMap* mapOfKind(CTMcontext context, std::vector<CodecMap>& maps, u32 firstId, u32 map) {
    CodecMap* record = findMap(maps, firstId, map);
    if (record == nullptr) context->fail(CTM_INVALID_ARGUMENT);
    return record;
}

}  // namespace

u32 ctmGetInteger(CTMcontext context, u32 property) {
    if (context == nullptr) return 0;
    switch (property) {
        case CTM_VERTEX_COUNT:
            return context->vertexCount;
        case CTM_TRIANGLE_COUNT:
            return context->triangleCount;
        case CTM_HAS_NORMALS:
            return context->normals != nullptr ? 1 : 0;
        case CTM_UV_MAP_COUNT:
            return static_cast<u32>(context->uvMaps.size());
        case CTM_ATTRIB_MAP_COUNT:
            return static_cast<u32>(context->attribMaps.size());
        case CTM_COMPRESSION_METHOD:
            return context->method;
        default:
            context->fail(CTM_INVALID_ARGUMENT);
            return 0;
    }
}

float ctmGetFloat(CTMcontext context, u32 property) {
    if (context == nullptr) return 0.0f;
    if (property == CTM_VERTEX_PRECISION) return context->vertexPrecision;
    if (property == CTM_NORMAL_PRECISION) return context->normalPrecision;
    context->fail(CTM_INVALID_ARGUMENT);
    return 0.0f;
}

const u32* ctmGetIntegerArray(CTMcontext context, u32 property) {
    if (context == nullptr) return nullptr;
    if (property == CTM_INDICES) return context->indices;
    context->fail(CTM_INVALID_ARGUMENT);
    return nullptr;
}

const float* ctmGetFloatArray(CTMcontext context, u32 property) {
    if (context == nullptr) return nullptr;
    if (property == CTM_VERTICES) return context->vertices;
    if (property == CTM_NORMALS) return context->normals;
    if (const CodecMap* map = findMap(context->uvMaps, CTM_UV_MAP_1, property)) return map->values;
    if (const CodecMap* map = findMap(context->attribMaps, CTM_ATTRIB_MAP_1, property)) return map->values;
    context->fail(CTM_INVALID_ARGUMENT);
    return nullptr;
}

u32 ctmGetNamedUVMap(CTMcontext context, const char* name) {
    return context == nullptr ? 0 : namedMap(context->uvMaps, CTM_UV_MAP_1, name);
}

u32 ctmGetNamedAttribMap(CTMcontext context, const char* name) {
    return context == nullptr ? 0 : namedMap(context->attribMaps, CTM_ATTRIB_MAP_1, name);
}

const char* ctmGetUVMapString(CTMcontext context, u32 map, u32 property) {
    if (context == nullptr) return nullptr;
    const CodecMap* record = mapOfKind(context, context->uvMaps, CTM_UV_MAP_1, map);
    if (record == nullptr) return nullptr;
    if (property == CTM_NAME) return textOrNull(record->name);
    if (property == CTM_FILE_NAME) return textOrNull(record->fileName);
    context->fail(CTM_INVALID_ARGUMENT);
    return nullptr;
}

float ctmGetUVMapFloat(CTMcontext context, u32 map, u32 property) {
    if (context == nullptr) return 0.0f;
    const CodecMap* record = mapOfKind(context, context->uvMaps, CTM_UV_MAP_1, map);
    if (record == nullptr) return 0.0f;
    if (property == CTM_PRECISION) return record->precision;
    context->fail(CTM_INVALID_ARGUMENT);
    return 0.0f;
}

const char* ctmGetAttribMapString(CTMcontext context, u32 map, u32 property) {
    if (context == nullptr) return nullptr;
    const CodecMap* record = mapOfKind(context, context->attribMaps, CTM_ATTRIB_MAP_1, map);
    if (record == nullptr) return nullptr;
    if (property == CTM_NAME) return textOrNull(record->name);
    context->fail(CTM_INVALID_ARGUMENT);
    return nullptr;
}

float ctmGetAttribMapFloat(CTMcontext context, u32 map, u32 property) {
    if (context == nullptr) return 0.0f;
    const CodecMap* record = mapOfKind(context, context->attribMaps, CTM_ATTRIB_MAP_1, map);
    if (record == nullptr) return 0.0f;
    if (property == CTM_PRECISION) return record->precision;
    context->fail(CTM_INVALID_ARGUMENT);
    return 0.0f;
}

const char* ctmGetString(CTMcontext context, u32 property) {
    if (context == nullptr) return nullptr;
    if (property == CTM_FILE_COMMENT) return textOrNull(context->comment);
    context->fail(CTM_INVALID_ARGUMENT);
    return nullptr;
}

}  // namespace quellmar::stratolattice::codec
