/*
 * Writes and reads the tagged records that carry a mesh's UV maps or attribute maps, the two
 * directions mirroring each other field by field. One flag picks the tag, the number of values per
 * vertex and whether a file name follows the name. The value coding is not stored in the record,
 * so the reader has to be given the coding the writer used. A failure puts its code in `error` and
 * ends the loop.
 */
#include "geometry/codec/map_records.h"

#include "geometry/codec/mg2_method.h"
#include "geometry/codec/packed_block.h"

namespace quellmar::stratolattice::codec {

namespace {

u32 componentsOf(bool uv) {
    return uv ? 2 : 4;
}

bool writeValues(CodecWriter& out, const CodecMap& map, u32 components, u64 vertexCount, MapValues coding,
                 const std::vector<i32>* steps, u32& error) {
    switch (coding) {
        case MapValues::Raw:
            out.bytes(map.values, vertexCount * components * sizeof(float));
            return !out.failed() || failWith(error, CTM_FILE_ERROR);
        case MapValues::Packed:
            return writePackedBlock(out, map.values, vertexCount, components, error);
        // Needs a non-null `steps`. The precision goes first because the reader scales the steps
        // by it.
        case MapValues::Steps:
            out.f32le(map.precision);
            return writePackedBlock(out, steps->data(), vertexCount, components, error);
    }
    return failWith(error, CTM_INTERNAL_ERROR);
}

bool readValues(CodecReader& in, CodecMap& map, u32 components, u64 vertexCount, MapValues coding, u32& error) {
    switch (coding) {
        case MapValues::Raw:
            return in.array(map.owned, vertexCount * components) || failWith(error, CTM_BAD_FORMAT);
        case MapValues::Packed:
            return readPackedBlock(in, map.owned, vertexCount, components, error);
        case MapValues::Steps: {
            map.precision = in.f32le();
            // Written as a negation so that a NaN precision is refused along with zero and
            // negative ones.
            if (in.failed() || !(map.precision > 0.0f)) return failWith(error, CTM_BAD_FORMAT);
            std::vector<i32> steps;
            if (!readPackedBlock(in, steps, vertexCount, components, error)) return false;
            map.owned.resize(vertexCount * components);
            restoreMapValues(steps.data(), vertexCount, components, map.precision, map.owned.data());
            return true;
        }
    }
    return failWith(error, CTM_INTERNAL_ERROR);
}

}  // namespace

bool writeMapRecords(CodecWriter& out, const std::vector<CodecMap>& maps, bool uv, u64 vertexCount, MapValues coding,
                     const std::vector<std::vector<i32>>* steps, u32& error) {
    for (u64 i = 0; i < maps.size(); ++i) {
        out.tag(uv ? kTagUVMap : kTagAttribMap);
        out.string(maps[i].name);
        if (uv) out.string(maps[i].fileName);
        // Array i belongs to map i, so `steps` must follow the order of `maps` and have an entry
        // for each of them.
        const std::vector<i32>* mapSteps = steps != nullptr ? &(*steps)[i] : nullptr;
        if (!writeValues(out, maps[i], componentsOf(uv), vertexCount, coding, mapSteps, error)) return false;
    }
    return true;
}

bool readMapRecords(CodecReader& in, std::vector<CodecMap>& maps, bool uv, u32 count, u64 vertexCount, MapValues coding,
                    u32& error) {
    // The list grows record by record and is not sized from `count`, so a count beyond what the
    // stream holds fails at the first missing tag.
    for (u32 i = 0; i < count; ++i) {
        if (!in.tag(uv ? kTagUVMap : kTagAttribMap)) return failWith(error, CTM_BAD_FORMAT);
        CodecMap& map = maps.emplace_back();
        map.name = in.string();
        if (uv) map.fileName = in.string();
        if (in.failed()) return failWith(error, CTM_BAD_FORMAT);
        if (!readValues(in, map, componentsOf(uv), vertexCount, coding, error)) return false;
        // Set only now, because filling `owned` may move its storage.
        map.values = map.owned.data();
    }
    return true;
}

}  // namespace quellmar::stratolattice::codec
