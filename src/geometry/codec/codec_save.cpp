#include "geometry/codec/codec_context.h"
#include "geometry/codec/lossless_methods.h"
#include "geometry/codec/map_records.h"
#include "geometry/codec/mg2_method.h"
#include "geometry/codec/packed_block.h"

#include <stratolattice/core/file_stream.h>

#include <new>

namespace quellmar::stratolattice::codec {

namespace {

u32 headerFlags(const CodecContext& context) {
    return context.normals != nullptr ? kFlagNormals : 0;
}

void writeHeader(CodecWriter& out, const CodecContext& context, const Tag& method) {
    out.tag(kMagic);
    out.u32le(kFormatVersion);
    out.tag(method);
    out.u32le(context.vertexCount);
    out.u32le(context.triangleCount);
    out.u32le(static_cast<u32>(context.uvMaps.size()));
    out.u32le(static_cast<u32>(context.attribMaps.size()));
    out.u32le(headerFlags(context));
    out.string(context.comment);
}

bool meshValid(const CodecContext& context) {
    return context.vertices != nullptr && context.indices != nullptr && context.vertexCount > 0 &&
           context.triangleCount > 0 &&
           indicesBelow(context.indices, 3 * u64{context.triangleCount}, context.vertexCount);
}

void save(CodecContext& context, CTMwritefn write, void* userData, u32* vertexOrder) {
    if (context.method != CTM_METHOD_RAW && context.method != CTM_METHOD_MG1 && context.method != CTM_METHOD_MG2) {
        return context.fail(CTM_INTERNAL_ERROR);
    }
    if (!meshValid(context)) return context.fail(CTM_INVALID_MESH);
    context.writeFunction = write;
    context.userData = userData;
    CodecWriter out(write, userData);
    u32 error = CTM_NONE;
    if (context.method == CTM_METHOD_RAW) {
        writeHeader(out, context, kMethodRaw);
        writeRawBody(out, context, error);
    } else if (context.method == CTM_METHOD_MG1) {
        writeHeader(out, context, kMethodMg1);
        writeMg1Body(out, context, error);
    } else {
        const Mg2Encoding encoding = encodeMg2(context);
        if (!encoding.faithful) return context.fail(CTM_MG2_UNSUITABLE);
        writeHeader(out, context, kMethodMg2);
        if (writeMg2Body(out, context, encoding, error) && vertexOrder != nullptr) {
            std::copy(encoding.sortedPosition.begin(), encoding.sortedPosition.end(), vertexOrder);
        }
    }
    if (error == CTM_NONE && !out.flush()) error = CTM_FILE_ERROR;
    if (error != CTM_NONE) context.fail(error);
}

void savePoints(CodecContext& context, CTMwritefn write, void* userData) {
    const u64 vertexCount = context.vertexCount;
    CodecWriter out(write, userData);
    out.tag(kMagic);
    out.u32le(kFormatVersion);
    out.u32le(context.vertexCount);
    out.u32le(static_cast<u32>(context.uvMaps.size()));
    out.u32le(static_cast<u32>(context.attribMaps.size()));
    out.u32le(headerFlags(context));
    out.string(context.comment);
    out.tag(kTagVertices);
    u32 error = CTM_NONE;
    writePackedBlock(out, context.vertices, 3 * vertexCount, 1, error);
    if (context.normals != nullptr && error == CTM_NONE) {
        out.tag(kTagNormals);
        writePackedBlock(out, context.normals, vertexCount, 3, error);
    }
    if (error == CTM_NONE &&
        writeMapRecords(out, context.uvMaps, true, vertexCount, MapValues::Packed, nullptr, error)) {
        writeMapRecords(out, context.attribMaps, false, vertexCount, MapValues::Packed, nullptr, error);
    }
    if (error == CTM_NONE && !out.flush()) error = CTM_FILE_ERROR;
    if (error != CTM_NONE) context.fail(error);
}

u32 writeToFile(const void* buffer, u32 byteCount, void* userData) {
    return static_cast<u32>(static_cast<core::IDataWriteStream*>(userData)->write(buffer, byteCount));
}

}  // namespace

void ctmSaveCustom(CTMcontext context, CTMwritefn write, void* userData, u32* vertexOrder) {
    if (context == nullptr) return;
    if (context->mode == CTM_IMPORT) return context->fail(CTM_INVALID_OPERATION);
    if (write == nullptr) return context->fail(CTM_INVALID_ARGUMENT);
    try {
        save(*context, write, userData, vertexOrder);
    } catch (const std::bad_alloc&) {
        context->fail(CTM_OUT_OF_MEMORY);
    }
}

void ctmSave(CTMcontext context, const char* fileName) {
    if (context == nullptr) return;
    if (context->mode == CTM_IMPORT) return context->fail(CTM_INVALID_OPERATION);
    core::FileDataWriteStream file(fileName != nullptr ? fileName : "");
    if (fileName == nullptr || !file.openForWrite()) return context->fail(CTM_FILE_ERROR);
    ctmSaveCustom(context, writeToFile, static_cast<core::IDataWriteStream*>(&file), nullptr);
    if (!file.closeForWrite() && context->error == CTM_NONE) context->fail(CTM_FILE_ERROR);
}

void ctmSavePoints(CTMcontext context, CTMwritefn write, void* userData) {
    if (context == nullptr) return;
    if (context->mode == CTM_IMPORT) return context->fail(CTM_INVALID_OPERATION);
    if (write == nullptr) return context->fail(CTM_INVALID_ARGUMENT);
    try {
        savePoints(*context, write, userData);
    } catch (const std::bad_alloc&) {
        context->fail(CTM_OUT_OF_MEMORY);
    }
}

}  // namespace quellmar::stratolattice::codec
