// Codec streams of small meshes under every method, with and without normals and maps, and raw material
// for the round-trip target, which builds its meshes from any bytes.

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

}  // namespace

void addCodecSeeds(SeedFiles& out) {
    for (const u32 n : {1u, 3u, 8u}) {
        const Grid g = grid(n);
        for (const u32 method : {CTM_METHOD_RAW, CTM_METHOD_MG1, CTM_METHOD_MG2}) {
            out.add("codec_load", save(g, method, true));
            out.add("codec_load", save(g, method, false));
        }
    }
    for (const size_t size : {16u, 200u, 1000u, 3000u})
        out.add("codec_round_trip", noise(size, static_cast<uint32_t>(size)));
    // The writer-sequence target makes a call sequence of any bytes.
    for (const size_t size : {64u, 512u, 2048u}) out.add("package_write", noise(size, static_cast<uint32_t>(size) + 7));
}

}  // namespace quellmar::stratolattice::fuzz
