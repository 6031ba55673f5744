#pragma once

// The mesh codec: one triangle mesh (float positions, u32 triangle indices, optional normals, UV maps and
// attribute maps) as one self-contained byte stream of format version 5, stored RAW, MG1 (lossless, packed
// zlib blocks) or MG2 (quantised on a grid). It talks to its caller through a context handle, read and
// write callbacks with a user-data pointer, and numeric error codes; it never aborts and never throws.
//
// Every function does nothing (and returns 0, 0.0 or null) for a null context, except `ctmGetError`.
// A failing function records its code in the context (replacing an earlier one); successful calls leave it.

#include <stratolattice/core/types.h>

namespace quellmar::stratolattice::codec {

struct CodecContext;
using CTMcontext = CodecContext*;

/// Reads up to `byteCount` bytes into `buffer`; returns how many it read (fewer only at the end or on failure).
using CTMreadfn = u32 (*)(void* buffer, u32 byteCount, void* userData);
/// Writes `byteCount` bytes; returns how many it took (fewer means a failure).
using CTMwritefn = u32 (*)(const void* buffer, u32 byteCount, void* userData);

// Context modes.
inline constexpr u32 CTM_IMPORT = 0x101;
inline constexpr u32 CTM_EXPORT = 0x102;

// Methods.
inline constexpr u32 CTM_METHOD_RAW = 0x201;
inline constexpr u32 CTM_METHOD_MG1 = 0x202;
inline constexpr u32 CTM_METHOD_MG2 = 0x203;

// Properties of `ctmGetInteger`, `ctmGetFloat`, `ctmGetString` and the arrays.
inline constexpr u32 CTM_VERTEX_COUNT = 0x301;
inline constexpr u32 CTM_TRIANGLE_COUNT = 0x302;
inline constexpr u32 CTM_HAS_NORMALS = 0x303;
inline constexpr u32 CTM_UV_MAP_COUNT = 0x304;
inline constexpr u32 CTM_ATTRIB_MAP_COUNT = 0x305;
inline constexpr u32 CTM_VERTEX_PRECISION = 0x306;
inline constexpr u32 CTM_NORMAL_PRECISION = 0x307;
inline constexpr u32 CTM_COMPRESSION_METHOD = 0x308;
inline constexpr u32 CTM_FILE_COMMENT = 0x309;
inline constexpr u32 CTM_NAME = 0x501;
inline constexpr u32 CTM_FILE_NAME = 0x502;
inline constexpr u32 CTM_PRECISION = 0x503;
inline constexpr u32 CTM_INDICES = 0x601;
inline constexpr u32 CTM_VERTICES = 0x602;
inline constexpr u32 CTM_NORMALS = 0x603;
/// Map ids: the i-th UV map is CTM_UV_MAP_1 + i, the i-th attribute map CTM_ATTRIB_MAP_1 + i; 0 is no map.
inline constexpr u32 CTM_UV_MAP_1 = 0x700;
inline constexpr u32 CTM_ATTRIB_MAP_1 = 0x800;

// Error codes.
inline constexpr u32 CTM_NONE = 0;
inline constexpr u32 CTM_INVALID_CONTEXT = 1;
inline constexpr u32 CTM_INVALID_ARGUMENT = 2;
inline constexpr u32 CTM_INVALID_OPERATION = 3;
/// Saving a mesh whose index is not below the vertex count; loading such indices under any method.
inline constexpr u32 CTM_INVALID_MESH = 4;
inline constexpr u32 CTM_OUT_OF_MEMORY = 5;
/// A file that cannot be opened, or a write function that takes fewer bytes than it was given.
inline constexpr u32 CTM_FILE_ERROR = 6;
/// Damaged or truncated data outside the packed blocks.
inline constexpr u32 CTM_BAD_FORMAT = 7;
/// A packed block that cannot be compressed, read or inflated to exactly its size.
inline constexpr u32 CTM_LZMA_ERROR = 8;
inline constexpr u32 CTM_INTERNAL_ERROR = 9;
inline constexpr u32 CTM_UNSUPPORTED_FORMAT_VERSION = 10;
/// An MG2 save of a mesh that MG2 would not give back within its precisions (values that overflow its
/// integers or are not finite, normals of used vertices whose reference frame collapses). Nothing is
/// written; the same mesh saves with MG1.
inline constexpr u32 CTM_MG2_UNSUITABLE = 11;

// Creation and errors.

/// A new context of the given mode (CTM_IMPORT or CTM_EXPORT), method MG1, default precisions; null when out
/// of memory. The caller frees it with `ctmFreeContext`.
CTMcontext ctmNewContext(u32 mode);
/// Frees the context with every array and map it owns.
void ctmFreeContext(CTMcontext context);
/// The last error code, which is reset to 0; CTM_INVALID_CONTEXT for a null context.
u32 ctmGetError(CTMcontext context);

// Export side: CTM_INVALID_OPERATION on an import context, except the map adders and `ctmPresetGrid`.

/// Borrows the arrays (3 floats per vertex, 3 indices per triangle, normals optional) until the save returns,
/// after dropping the previous mesh and its maps. CTM_INVALID_ARGUMENT for null arrays or zero counts.
void ctmDefineMesh(CTMcontext context, const float* vertices, u32 vertexCount, const u32* indices, u32 triangleCount,
                   const float* normals);
/// Appends a UV map of 2 borrowed floats per vertex; returns its id, or 0 on failure.
u32 ctmAddUVMap(CTMcontext context, const float* coords, const char* name, const char* fileName);
/// Appends an attribute map of 4 borrowed floats per vertex; returns its id, or 0 on failure.
u32 ctmAddAttribMap(CTMcontext context, const float* values, const char* name);
void ctmCompressionMethod(CTMcontext context, u32 method);
/// MG2 steps; each must be greater than 0.
void ctmVertexPrecision(CTMcontext context, float precision);
/// Sets the vertex precision to `relative` times the mean edge length of the triangles; CTM_INVALID_ARGUMENT,
/// the precision unchanged, when that product is not a positive finite number.
void ctmVertexPrecisionRel(CTMcontext context, float relative);
void ctmNormalPrecision(CTMcontext context, float precision);
void ctmUVCoordPrecision(CTMcontext context, u32 map, float precision);
void ctmAttribPrecision(CTMcontext context, u32 map, float precision);
/// Replaces the comment by a copy; null or empty removes it.
void ctmFileComment(CTMcontext context, const char* comment);
/// Makes MG2 build its grid on this box and vertex count instead of the mesh's own.
void ctmPresetGrid(CTMcontext context, float minX, float minY, float minZ, float maxX, float maxY, float maxZ,
                   u32 vertexCount);
/// Writes the mesh as one stream through `write`. `vertexOrder`, when not null, holds one u32 per vertex;
/// an MG2 save fills entry i with the position of input vertex i in the stored (and loaded) vertex order,
/// RAW and MG1 keep the order and leave it untouched. A mesh that fails its check, or that MG2 would not
/// give back within its precisions (CTM_MG2_UNSUITABLE), writes nothing. Other failures leave what was
/// written so far.
void ctmSaveCustom(CTMcontext context, CTMwritefn write, void* userData, u32* vertexOrder);
/// Saves into a file, created or truncated.
void ctmSave(CTMcontext context, const char* fileName);
/// Writes the vertices and their maps alone, as a stream that `ctmLoadCustom` does not read.
void ctmSavePoints(CTMcontext context, CTMwritefn write, void* userData);

// Import side: CTM_INVALID_OPERATION on an export context.

/// Replaces the context's mesh by the one read through `read`. Damaged or truncated input fails with an
/// error code and never reads or allocates beyond what its bytes can hold (an inflated block at most
/// about a thousand times its packed size); indices at or beyond the vertex count are refused under every
/// method. After a failure, what was decoded so far stays readable until the next load.
void ctmLoadCustom(CTMcontext context, CTMreadfn read, void* userData);
/// Loads from a file.
void ctmLoad(CTMcontext context, const char* fileName);

// Queries, in either mode. Arrays and texts belong to the context and live until the next define, load or
// free.

u32 ctmGetInteger(CTMcontext context, u32 property);
float ctmGetFloat(CTMcontext context, u32 property);
const u32* ctmGetIntegerArray(CTMcontext context, u32 property);
const float* ctmGetFloatArray(CTMcontext context, u32 property);
/// The id of the first map with exactly this name; 0 when none (not an error).
u32 ctmGetNamedUVMap(CTMcontext context, const char* name);
u32 ctmGetNamedAttribMap(CTMcontext context, const char* name);
const char* ctmGetUVMapString(CTMcontext context, u32 map, u32 property);
float ctmGetUVMapFloat(CTMcontext context, u32 map, u32 property);
const char* ctmGetAttribMapString(CTMcontext context, u32 map, u32 property);
float ctmGetAttribMapFloat(CTMcontext context, u32 map, u32 property);
const char* ctmGetString(CTMcontext context, u32 property);

}  // namespace quellmar::stratolattice::codec
