// Codec streams of small meshes under every method, with and without normals and maps, and with as many maps
// of a kind as a stream holds (and one more, which a load refuses); and raw material for the round-trip
// target, which builds its meshes from any bytes, including inputs that ask it for more maps than it takes.

#include "geometry/codec/mesh_codec.h"
#include "seed_files.h"

#include <cmath>

namespace quellmar::stratolattice::fuzz {

namespace {

using namespace codec;

struct Grid {
    std::vector<float> vertices, normals, uv, colours;
    std::vector<u32> indices;
};

/// (n + 1)^2 vertices over a gentle height field.
Grid grid(u32 n) {
    Grid g;
    for (u32 y = 0; y <= n; ++y) {
        for (u32 x = 0; x <= n; ++x) {
            const float h = 0.25f * std::sin(0.7f * static_cast<float>(x)) * std::cos(0.5f * static_cast<float>(y));
            g.vertices.insert(g.vertices.end(), {static_cast<float>(x), static_cast<float>(y), h});
            g.normals.insert(g.normals.end(), {0.0f, 0.0f, 1.0f});
            g.uv.insert(g.uv.end(),
                        {static_cast<float>(x) / static_cast<float>(n), static_cast<float>(y) / static_cast<float>(n)});
            g.colours.insert(g.colours.end(), {0.5f, h, 1.0f, 1.0f});
        }
    }
    for (u32 y = 0; y < n; ++y) {
        for (u32 x = 0; x < n; ++x) {
            const u32 a = y * (n + 1) + x;
            g.indices.insert(g.indices.end(), {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1});
        }
    }
    return g;
}

u32 append(const void* buffer, u32 count, void* user) {
    auto* bytes = static_cast<Bytes*>(user);
    bytes->insert(bytes->end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + count);
    return count;
}

Bytes save(const Grid& g, u32 method, bool maps) {
    CTMcontext context = ctmNewContext(CTM_EXPORT);
    ctmDefineMesh(context, g.vertices.data(), static_cast<u32>(g.vertices.size() / 3), g.indices.data(),
                  static_cast<u32>(g.indices.size() / 3), maps ? g.normals.data() : nullptr);
    ctmCompressionMethod(context, method);
    if (maps) {
        ctmAddUVMap(context, g.uv.data(), "uv", "texture.png");
        ctmAddAttribMap(context, g.colours.data(), "colour");
        ctmFileComment(context, "seed");
    }
    Bytes bytes;
    ctmSaveCustom(context, append, &bytes, nullptr);
    ctmFreeContext(context);
    return bytes;
}

/// A stream of the grid with 256 UV maps and two attribute maps, the most ids of a kind that there are.
Bytes saveWithFullMaps(const Grid& g, u32 method) {
    CTMcontext context = ctmNewContext(CTM_EXPORT);
    ctmDefineMesh(context, g.vertices.data(), static_cast<u32>(g.vertices.size() / 3), g.indices.data(),
                  static_cast<u32>(g.indices.size() / 3), nullptr);
    ctmCompressionMethod(context, method);
    for (int m = 0; m < 256; ++m) ctmAddUVMap(context, g.uv.data(), nullptr, nullptr);
    ctmAddAttribMap(context, g.colours.data(), "Color");
    ctmAddAttribMap(context, g.colours.data(), "W");
    Bytes bytes;
    ctmSaveCustom(context, append, &bytes, nullptr);
    ctmFreeContext(context);
    return bytes;
}

void putU32(Bytes& b, uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

/// A RAW stream of one triangle with 257 unnamed UV maps and a colour map, which no load accepts.
Bytes rawWithTooManyMaps() {
    Bytes b{'O', 'C', 'T', 'M', 5, 0, 0, 0, 'R', 'A', 'W', 0};
    for (const uint32_t field : {3u, 1u, 257u, 1u, 0u, 0u}) putU32(b, field);  // ..., flags, comment
    b.insert(b.end(), {'I', 'N', 'D', 'X'});
    for (const uint32_t index : {0u, 1u, 2u}) putU32(b, index);
    b.insert(b.end(), {'V', 'E', 'R', 'T'});
    b.resize(b.size() + 9 * 4, 0);
    for (int m = 0; m < 257; ++m) {
        b.insert(b.end(), {'T', 'E', 'X', 'C'});
        b.resize(b.size() + 8 + 6 * 4, 0);  // two empty names, three (u, v)
    }
    b.insert(b.end(), {'A', 'T', 'T', 'R', 5, 0, 0, 0, 'C', 'o', 'l', 'o', 'r'});
    b.resize(b.size() + 12 * 4, 0);
    return b;
}

/// Round-trip input for one triangle over (0, 0, 0), (1, 0, 0), (0, 1, 0) under `method` (0 RAW, 1 MG1,
/// 2 MG2) that asks for 252 + `uvExtra` UV maps, or, when `uvExtra` is negative, for none and for
/// 252 + `attribExtra` attribute maps. The bytes follow the order in which the target draws its values;
/// the maps' values and the settings after them are drawn from the exhausted input, as zeros.
Bytes roundTripWithManyMaps(uint32_t method, int uvExtra, uint32_t attribExtra) {
    Bytes b;
    putU32(b, method);
    putU32(b, 2);  // three vertices
    putU32(b, 0);  // one triangle
    for (const int16_t c : {0, 0, 0, 1, 0, 0, 0, 1, 0}) {
        b.push_back(1);  // a small number: the value as it is
        b.push_back(static_cast<uint8_t>(c));
        b.push_back(static_cast<uint8_t>(c >> 8));
    }
    for (const uint32_t index : {0u, 1u, 2u}) {
        b.push_back(1);  // not a wild index
        putU32(b, index);
    }
    b.push_back(0);  // no normals
    if (uvExtra >= 0) {
        b.push_back(0xFF);
        putU32(b, static_cast<uint32_t>(uvExtra));
    } else {
        b.push_back(0);
        putU32(b, 0);
        b.push_back(0xFF);
        putU32(b, attribExtra);
    }
    return b;
}

}  // namespace

void addCodecSeeds(SeedFiles& out) {
    for (const u32 n : {1u, 3u, 8u}) {
        const Grid g = grid(n);
        for (const u32 method : {CTM_METHOD_RAW, CTM_METHOD_MG1, CTM_METHOD_MG2}) {
            out.add("codec_load", save(g, method, true));
            out.add("codec_load", save(g, method, false));
        }
    }
    for (const u32 method : {CTM_METHOD_RAW, CTM_METHOD_MG1, CTM_METHOD_MG2}) {
        out.add("codec_load", saveWithFullMaps(grid(1), method));
    }
    out.add("codec_load", rawWithTooManyMaps());
    for (const size_t size : {16u, 200u, 1000u, 3000u})
        out.add("codec_round_trip", noise(size, static_cast<uint32_t>(size)));
    out.add("codec_round_trip", roundTripWithManyMaps(0, 4, 0));   // 256 UV maps, RAW
    out.add("codec_round_trip", roundTripWithManyMaps(1, 8, 0));   // 260 UV maps, MG1
    out.add("codec_round_trip", roundTripWithManyMaps(2, -1, 5));  // 257 attribute maps, MG2
    // The writer-sequence target makes a call sequence of any bytes.
    for (const size_t size : {64u, 512u, 2048u}) out.add("package_write", noise(size, static_cast<uint32_t>(size) + 7));
}

}  // namespace quellmar::stratolattice::fuzz
