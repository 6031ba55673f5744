#pragma once

#include "geometry/codec/mesh_codec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quellmar::stratolattice::codec::test {

using Bytes = std::vector<unsigned char>;

struct ContextDeleter {
    void operator()(CodecContext* context) const { ctmFreeContext(context); }
};
using Context = std::unique_ptr<CodecContext, ContextDeleter>;

/// Bytes from text such as "4F 43 54 4D"; whitespace is ignored.
Bytes hex(const std::string& text);

/// A write function's sink; it takes at most `capacity` bytes in all.
struct Sink {
    Bytes bytes;
    std::size_t capacity = static_cast<std::size_t>(-1);
};
u32 writeToSink(const void* buffer, u32 byteCount, void* sink);

/// A read function's source over bytes; it gives what is left at the end.
struct Source {
    const Bytes* bytes;
    std::size_t position = 0;
};
u32 readFromSource(void* buffer, u32 byteCount, void* source);

/// A mesh with its maps, as a caller holds it.
struct TestMesh {
    std::vector<float> vertices;
    std::vector<u32> indices;
    std::vector<float> normals;
    std::vector<std::vector<float>> uvMaps;
    std::vector<std::vector<float>> attribMaps;

    u32 vertexCount() const { return static_cast<u32>(vertices.size() / 3); }
    u32 triangleCount() const { return static_cast<u32>(indices.size() / 3); }
};

/// An export context that describes the mesh (maps named "uv0", "uv1", ... and "attr0", ...).
Context exportContext(const TestMesh& mesh, u32 method);
/// The stream of the mesh; `error` receives the save's error code.
Bytes save(const TestMesh& mesh, u32 method, u32* error = nullptr, u32* vertexOrder = nullptr);
/// An import context loaded from the bytes; `error` receives the load's error code.
Context load(const Bytes& bytes, u32* error);

/// A grid of (n + 1)^2 vertices over a gentle height field, with its normals, one UV map and a colour map.
TestMesh terrain(u32 n, float offset = 0.0f);
/// A mesh with every attribute kind: normals, two UV maps, two attribute maps.
TestMesh fullMesh();

}  // namespace quellmar::stratolattice::codec::test
