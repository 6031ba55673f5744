#pragma once

#include "geometry/codec/codec_context.h"
#include "geometry/codec/stream_format.h"

namespace quellmar::stratolattice::codec {

// The RAW body: "INDX" and the indices, "VERT" and the positions, "NORM" and the normals when there are
// any, then per UV map "TEXC", its name, file name and values, per attribute map "ATTR", its name and values;
// every number as it is in memory, little-endian.

bool writeRawBody(CodecWriter& out, const CodecContext& context, u32& error);
bool readRawBody(CodecReader& in, CodecContext& context, const StreamHeader& header, u32& error);

// The MG1 body: the same blocks, with the triangles rotated, sorted and delta-coded and every array packed.

bool writeMg1Body(CodecWriter& out, const CodecContext& context, u32& error);
bool readMg1Body(CodecReader& in, CodecContext& context, const StreamHeader& header, u32& error);

}  // namespace quellmar::stratolattice::codec
