#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;

/// The host's reader of stored geometry, one entry at a time. A fragment's geometry reference (pack id and
/// entry index) names the entry; the pack files beside the package are opened on demand and kept as the
/// cache level says. Read a piece as: a begin call, the getters (for a line set `beginPolyline` for each
/// polyline after the first), one end call. The arrays stay valid until the next begin or end call or
/// `close`. A failed begin is logged and leaves nothing begun.
class STRATO_API GeometryReaderStream {
public:
    class GeometryReaderStreamImpl;
    /// 0 keeps only the pack file of the last request open; any other value keeps every pack file opened.
    enum CacheLevel : u32 { CacheCurrent = 0, CacheAll = 1 };

    explicit GeometryReaderStream(Package* package);
    ~GeometryReaderStream();
    GeometryReaderStream(const GeometryReaderStream&) = delete;
    GeometryReaderStream& operator=(const GeometryReaderStream&) = delete;

    /// Nothing to do: pack files open on demand. True.
    bool open();
    /// Closes every cached pack file. True.
    bool close();

    /// Decode entry `entry` of pack `packId` as a mesh, line set or point set; false when the pack or entry
    /// is missing, of another kind, newer than this library reads, or damaged.
    bool beginMesh(const core::UTF8String& packId, u32 entry);
    bool beginLines(const core::UTF8String& packId, u32 entry);
    bool beginPoints(const core::UTF8String& packId, u32 entry);
    /// Release the decoded piece (all three do the same).
    void endMesh();
    void endLines();
    void endPoints();
    /// Makes polyline `polyline` of the last line set current; false when there is no such polyline.
    bool beginPolyline(u32 polyline);

    u32 readVertexCount() const;
    /// For a line set, the current polyline's index count.
    u32 readIndexCount() const;
    /// Three floats a vertex.
    const float* readVertexPositions() const;
    /// Three floats a vertex, or null.
    const float* readVertexNormals() const;
    /// Four floats a vertex (r, g, b, a), or null.
    const float* readVertexColors() const;
    /// Four floats a vertex (w, 0, 0, 0), or null.
    const float* readVertexW() const;
    /// For a line set, the current polyline's indices.
    const u32* readIndices() const;
    u32 readVertexUVSetCount() const;
    u32 readVertexUVWSetCount() const;
    /// Two floats a vertex; null for a channel at or above the count.
    const float* readVertexUVs(u32 channel) const;
    /// Three floats a vertex (u, v, w); null for a channel at or above the count.
    const float* readVertexUVWs(u32 channel) const;
    float readLineWidth() const;
    float readPointSize() const;

    /// The pack reader's buffering hints for one entry; false when the pack file cannot be opened.
    bool prepareGeometry(const core::UTF8String& packId, u32 entry);
    bool isGeometryReady(const core::UTF8String& packId, u32 entry);
    bool lockGeometry(const core::UTF8String& packId, u32 entry);
    bool unlockGeometry(const core::UTF8String& packId, u32 entry);

    /// With `closeInactive`, a cached pack file that stops being current is closed and reopened when needed.
    void setPackFileCacheLevel(CacheLevel level, bool closeInactive);
    CacheLevel getPackFileCacheLevel(bool& closeInactive) const;

private:
    std::unique_ptr<GeometryReaderStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
