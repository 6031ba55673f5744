#pragma once

#include "geometry/codec/codec_context.h"
#include "geometry/codec/stream_format.h"

#include <vector>

namespace quellmar::stratolattice::codec {

// A map record of a body: "TEXC" or "ATTR", the map's name, a UV map's file name, then its values (2 a
// vertex for a UV map, 4 for an attribute map), which each method stores in its own way.
enum class MapValues {
    Raw,     // RAW: the floats as they are
    Packed,  // MG1 and the vertices-only stream: a packed float block
    Steps,   // MG2: the map's precision, then a signed block of delta-coded steps of that precision
};

/// Writes one record per map of `maps` (UV maps when `uv`). `steps` holds MG2's steps, one array per map,
/// and is null for the other codings. False with the error code.
bool writeMapRecords(CodecWriter& out, const std::vector<CodecMap>& maps, bool uv, u64 vertexCount, MapValues coding,
                     const std::vector<std::vector<i32>>* steps, u32& error);
/// Reads `count` records into `maps`, whose values the context then owns. False with the error code.
bool readMapRecords(CodecReader& in, std::vector<CodecMap>& maps, bool uv, u32 count, u64 vertexCount, MapValues coding,
                    u32& error);

}  // namespace quellmar::stratolattice::codec
