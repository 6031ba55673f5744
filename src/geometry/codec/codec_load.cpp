#include "geometry/codec/codec_context.h"
#include "geometry/codec/lossless_methods.h"
#include "geometry/codec/mg2_method.h"

#include <stratolattice/core/file_stream.h>

#include <cstring>
#include <new>

namespace quellmar::stratolattice::codec {

namespace {

u32 methodOf(const char* tag) {
    if (std::memcmp(tag, kMethodRaw, 4) == 0) return CTM_METHOD_RAW;
    if (std::memcmp(tag, kMethodMg1, 4) == 0) return CTM_METHOD_MG1;
    if (std::memcmp(tag, kMethodMg2, 4) == 0) return CTM_METHOD_MG2;
    return 0;
}

/// Reads the header up to the body; false with the error code.
bool readHeader(CodecReader& in, CodecContext& context, StreamHeader& header, u32& error) {
    if (!in.tag(kMagic)) return failWith(error, CTM_BAD_FORMAT);
    const u32 version = in.u32le();
    if (in.failed()) return failWith(error, CTM_BAD_FORMAT);
    if (version != kFormatVersion) return failWith(error, CTM_UNSUPPORTED_FORMAT_VERSION);
    char method[4] = {};
    in.bytes(method, 4);
    header.method = methodOf(method);
    header.vertexCount = in.u32le();
    header.triangleCount = in.u32le();
    header.uvMapCount = in.u32le();
    header.attribMapCount = in.u32le();
    header.hasNormals = (in.u32le() & kFlagNormals) != 0;
    context.comment = in.string();
    if (in.failed() || header.method == 0 || header.vertexCount == 0 || header.triangleCount == 0) {
        return failWith(error, CTM_BAD_FORMAT);
    }
    // A map beyond the 256 of its kind would have no id, or the id of a map of the other kind.
    if (header.uvMapCount > kMaxMaps || header.attribMapCount > kMaxMaps) return failWith(error, CTM_BAD_FORMAT);
    return true;
}

void load(CodecContext& context, CTMreadfn read, void* userData) {
    context.readFunction = read;
    context.userData = userData;
    context.clearMesh();
    context.comment.clear();
    CodecReader in(read, userData);
    StreamHeader header;
    u32 error = CTM_NONE;
    if (!readHeader(in, context, header, error)) return context.fail(error);
    context.method = header.method;
    bool decoded = false;
    if (header.method == CTM_METHOD_RAW) {
        decoded = readRawBody(in, context, header, error);
    } else if (header.method == CTM_METHOD_MG1) {
        decoded = readMg1Body(in, context, header, error);
    } else {
        decoded = readMg2Body(in, context, header, error);
    }
    if (!decoded) context.fail(error);
}

u32 readFromFile(void* buffer, u32 byteCount, void* userData) {
    return static_cast<u32>(static_cast<core::IDataReadStream*>(userData)->read(buffer, byteCount));
}

}  // namespace

void ctmLoadCustom(CTMcontext context, CTMreadfn read, void* userData) {
    if (context == nullptr) return;
    if (context->mode == CTM_EXPORT) return context->fail(CTM_INVALID_OPERATION);
    if (read == nullptr) return context->fail(CTM_INVALID_ARGUMENT);
    try {
        load(*context, read, userData);
    } catch (const std::bad_alloc&) {
        context->fail(CTM_OUT_OF_MEMORY);
    }
}

void ctmLoad(CTMcontext context, const char* fileName) {
    if (context == nullptr) return;
    if (context->mode == CTM_EXPORT) return context->fail(CTM_INVALID_OPERATION);
    core::FileDataReadStream file(fileName != nullptr ? fileName : "");
    if (fileName == nullptr || !file.openForRead()) return context->fail(CTM_FILE_ERROR);
    ctmLoadCustom(context, readFromFile, static_cast<core::IDataReadStream*>(&file));
    file.closeForRead();
}

}  // namespace quellmar::stratolattice::codec
