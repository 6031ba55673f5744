/*
 * Builds test meshes and carries them through the codec's custom write and read callbacks, so that
 * tests can work on streams in memory. A mesh goes into an export context, is saved into a sink's
 * byte vector, and can be loaded from those bytes into an import context. Failures travel as the
 * context's error code, which is read right after the save or load.
 */
#include "codec_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace quellmar::stratolattice::codec::test {

// Whitespace separates the bytes: "4F 43" gives two, while "4F43" is one number cut to its low
// byte 0x43. A word that does not start as a hex number makes std::stoul throw.
Bytes hex(const std::string& text) {
    Bytes out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) out.push_back(static_cast<unsigned char>(std::stoul(word, nullptr, 16)));
    return out;
}

u32 writeToSink(const void* buffer, u32 byteCount, void* sink) {
    auto& s = *static_cast<Sink*>(sink);
    // The capacity must not be below the bytes already held, or the unsigned difference wraps.
    // With capacity 10 and 8 bytes held, an offer of 4 takes 2, and the short count tells the
    // codec.
    const std::size_t taken = std::min<std::size_t>(byteCount, s.capacity - s.bytes.size());
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    s.bytes.insert(s.bytes.end(), bytes, bytes + taken);
    return static_cast<u32>(taken);
}

u32 readFromSource(void* buffer, u32 byteCount, void* source) {
    auto& s = *static_cast<Source*>(source);
    const std::size_t given = std::min<std::size_t>(byteCount, s.bytes->size() - s.position);
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (given > 0) std::memcpy(buffer, s.bytes->data() + s.position, given);
    s.position += given;
    return static_cast<u32>(given);
}

Context exportContext(const TestMesh& mesh, u32 method) {
    Context context(ctmNewContext(CTM_EXPORT));
    // The mesh must come before its maps, since defining a mesh drops the maps a context holds.
    ctmDefineMesh(context.get(), mesh.vertices.data(), mesh.vertexCount(), mesh.indices.data(), mesh.triangleCount(),
                  mesh.normals.empty() ? nullptr : mesh.normals.data());
    for (std::size_t i = 0; i < mesh.uvMaps.size(); ++i) {
        ctmAddUVMap(context.get(), mesh.uvMaps[i].data(), ("uv" + std::to_string(i)).c_str(), nullptr);
    }
    for (std::size_t i = 0; i < mesh.attribMaps.size(); ++i) {
        ctmAddAttribMap(context.get(), mesh.attribMaps[i].data(), ("attr" + std::to_string(i)).c_str());
    }
    ctmCompressionMethod(context.get(), method);
    return context;
}

Bytes save(const TestMesh& mesh, u32 method, u32* error, u32* vertexOrder) {
    Context context = exportContext(mesh, method);
    Sink sink;
    ctmSaveCustom(context.get(), writeToSink, &sink, vertexOrder);
    // Reading the error also clears it, so the code is fetched once and kept; after a failed save
    // the returned bytes are what the sink had accepted.
    const u32 code = ctmGetError(context.get());
    if (error != nullptr) *error = code;
    return sink.bytes;
}

Context load(const Bytes& bytes, u32* error) {
    Context context(ctmNewContext(CTM_IMPORT));
    Source source{&bytes};
    ctmLoadCustom(context.get(), readFromSource, &source);
    *error = ctmGetError(context.get());
    return context;
}

TestMesh terrain(u32 n, float offset) {
    TestMesh mesh;
    mesh.uvMaps.resize(1);
    mesh.attribMaps.resize(1);
    const float step = 1.0f / static_cast<float>(n);
    for (u32 j = 0; j <= n; ++j) {
        for (u32 i = 0; i <= n; ++i) {
            const float x = static_cast<float>(i) * step, y = static_cast<float>(j) * step;
            const float h = 0.1f * std::sin(6.0f * x) * std::cos(4.0f * y);
            mesh.vertices.insert(mesh.vertices.end(), {offset + x * 100.0f, offset + y * 100.0f, h * 100.0f});
            // These are the slopes of h along x and y, so (-dx, -dy, 1) is normal to the surface;
            // scaling all three axes by 100 leaves it unchanged.
            const float dx = 0.6f * std::cos(6.0f * x) * std::cos(4.0f * y);
            const float dy = -0.4f * std::sin(6.0f * x) * std::sin(4.0f * y);
            const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
            mesh.normals.insert(mesh.normals.end(), {-dx / length, -dy / length, 1.0f / length});
            mesh.uvMaps[0].insert(mesh.uvMaps[0].end(), {x, y});
            mesh.attribMaps[0].insert(mesh.attribMaps[0].end(), {x, y, h + 0.5f, 1.0f});
        }
    }
    for (u32 j = 0; j < n; ++j) {
        for (u32 i = 0; i < n; ++i) {
            // For n = 3 and i = j = 1 the corners are 5, 6, 9 and 10, giving triangles 5 6 10 and
            // 5 10 9, both counter-clockwise seen from above.
            const u32 a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
        }
    }
    return mesh;
}

TestMesh fullMesh() {
    TestMesh mesh = terrain(3);
    // The second map is built apart and added after the loop, because growing uvMaps inside it
    // could invalidate the reference being iterated.
    std::vector<float> second;
    for (float v : mesh.uvMaps[0]) second.push_back(1.0f - v);
    mesh.uvMaps.push_back(second);
    std::vector<float> weights;
    for (u32 i = 0; i < mesh.vertexCount(); ++i) weights.insert(weights.end(), {0.25f, -0.5f, 2.0f, float(i)});
    mesh.attribMaps.push_back(weights);
    return mesh;
}

}  // namespace quellmar::stratolattice::codec::test
