#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/vector.h>
#include <stratolattice/package/model/bounding_box.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;

/// The host's writer of geometry: triangle meshes, line sets and point sets in single or double precision,
/// one piece at a time under a name that fragments refer to. Each piece is split into index-limited parts
/// when it ends; every part goes to disk at once as one entry of a temporary pack beside the package, and
/// the fragment writer's flush later copies the parts that fragments use into the numbered geometry packs.
/// A piece is written as: one begin call; per-vertex values, each attribute for every vertex or for none;
/// triangles (mesh) or polylines (line set); optionally a mesh's topology; one end call of the same kind.
/// Every refusal answers false, and all but a few are logged: a vertex, triangle or end call while the
/// writer is open with no piece begun, a triangle for a line or point set and a topology call with no body
/// open are refused silently. Memory that runs out reaches the host as `std::bad_alloc`; the writer stays
/// usable, and the package can still be closed (see the begin calls for what each call leaves behind). A
/// double-precision piece is stored in single precision, each part re-centred on the middle of its box
/// unless that box lies within 1 of the origin; the part's fragment carries the offset in its transform, and
/// the stored positions mean something only through it.
class STRATO_API GeometryWriterStream {
public:
    class GeometryWriterStreamImpl;
    /// The codec method of mesh entries: 0 RAW, 1 MG1, 2 MG2 (a part that MG2 would not give back within
    /// its precision is stored with MG1); any other value writes RAW. RAW and MG1 keep every value. MG2 keeps
    /// positions to 1/1024, UV maps to 1/4096 and colour, W and UVW values to 1/256, in the host's own units
    /// whatever the part's size: a point may move by half a step, so a model in metres a millimetre across
    /// loses its detail under MG2. A normal keeps its length and its two angles about the smooth normal to
    /// steps of 1/256 (of a right angle, for the angles); near the smooth normal the turn around it is coarse,
    /// so a unit normal may come back up to 0.021 away.
    enum CompressionLevel : u32 { CompressionRaw = 0, CompressionMG1 = 1, CompressionMG2 = 2 };

    explicit GeometryWriterStream(Package* package);
    /// Closes the temporary pack as `close` does.
    ~GeometryWriterStream();
    GeometryWriterStream(const GeometryWriterStream&) = delete;
    GeometryWriterStream& operator=(const GeometryWriterStream&) = delete;

    /// Starts the temporary pack "geometry.pack.tmp" in the package's folder, replacing an earlier one.
    bool open();
    /// Finishes the temporary pack; false when it could not be completed (the state is then unchanged).
    bool close();
    GeometryWriterStreamImpl* getImpl() const { return impl_.get(); }

    /// Begin a piece; false when the stream is closed or a piece is already begun. The counts only reserve
    /// room, and at most for about four million entries each, whatever they say; the UV and UVW channels of
    /// a piece reserve no more together than UV channel 0 may alone. When memory runs out, the call throws
    /// `std::bad_alloc`: a begin, vertex, triangle or polyline call leaves the stream as it stood, and an end
    /// call drops the piece as it drops one that breaks its rules.
    bool beginMesh(const char* name, u32 vertexCount, u32 indexCount, bool hasNormals, bool hasUVs, bool hasColors);
    bool beginMeshDouble(const char* name, u32 vertexCount, u32 indexCount, bool hasNormals, bool hasUVs,
                         bool hasColors);
    bool beginLines(const char* name, u32 vertexCount, u32 indexCount, bool hasColors, float lineWidth);
    bool beginLinesDouble(const char* name, u32 vertexCount, u32 indexCount, bool hasColors, float lineWidth);
    bool beginPoints(const char* name, u32 vertexCount, u32 indexCount, bool hasColors, float pointSize);
    bool beginPointsDouble(const char* name, u32 vertexCount, u32 indexCount, bool hasColors, float pointSize);

    /// Per-vertex values of the begun piece. A single-precision piece takes the float position and ignores
    /// the double one (and the reverse), answering true either way. UV and UVW channels are numbered from 0
    /// to 255; a mesh whose colours, W values and UVW channels make more than 256 attribute maps together is
    /// not stored.
    bool writeVertexPosition(float x, float y, float z);
    bool writeVertexPosition(double x, double y, double z);
    bool writeVertexNormal(float x, float y, float z);
    bool writeVertexColor(float r, float g, float b, float a);
    bool writeVertexUV(float u, float v, u32 channel);
    bool writeVertexUVW(float u, float v, float w, u32 channel);
    bool writeVertexW(float w);
    /// Appends a triangle to a mesh; false for a line or point set.
    bool writeTriangle(u32 a, u32 b, u32 c);

    /// Polylines of a line set: begin, its indices, end. A polyline needs at least two indices to end.
    bool beginPolyline();
    bool writePolylineIndex(u32 index);
    bool endPolyline();

    /// End the piece: split it (spatially for a mesh when asked), store its parts and record them under the
    /// piece's name. A mesh part holds at most 65,535 indices by default and stores every vertex that its
    /// triangles use, so a vertex shared across a cut is stored once for each part. Cut in writing order, a
    /// mesh whose triangles are written far from one another stores several times its vertices (a grid of
    /// 44,521 vertices and 88,200 triangles in random order stores 147,449); the spatial split cuts by place
    /// and stays near the count written (45,103).
    /// False, with nothing stored and the writer ready for the next piece, when the piece breaks its rules
    /// (an index beyond the vertices, an attribute not one per vertex, a topology edge naming a vertex beyond
    /// the mesh) or when a part cannot be written. The forms with a box first set it to the piece's box.
    bool endMesh(bool spatial);
    bool endMesh(BoundingBox<float>& box, bool spatial);
    bool endLines();
    bool endLines(BoundingBox<float>& box);
    bool endPoints();
    bool endPoints(BoundingBox<float>& box);

    void setMeshCompressionLevel(CompressionLevel level);
    CompressionLevel getMeshCompressionLevel() const;
    /// The size at which the repacking starts the next geometry pack.
    void setMaxPackFileSize(u64 size);
    u64 getMaxPackFileSize() const;
    /// The most indices of one part of each kind; values too small to work count as the least that does.
    void setMaxMeshIndex(u16 maximum);
    void setMaxLineSetIndex(u16 maximum);
    void setMaxPointSetIndex(u16 maximum);

    /// A mesh's topology: faces of triangles, edges of vertex chains and the body's vertices, with the
    /// analytic geometry of faces and edges. The first face, edge or vertex of a mesh begins its body. False
    /// when no body is open, as when the topology file cannot be made: the mesh then names no topology and
    /// the package's close is false. False and logged while the writer is closed (before the package is
    /// opened for writing, after it closed, and in a package opened for reading): the topology file is then
    /// neither made nor changed.
    bool beginTopologyFace(const char* id);
    bool endTopologyFace();
    bool beginTopologyEdge(const char* id);
    bool endTopologyEdge();
    bool writeTopologyVertex(float x, float y, float z);
    bool writeTopologyTriangle(u32 a, u32 b, u32 c);
    bool writeTopologyEdgeIndex(u32 index);
    bool writeTopologyFacePlaneGeometry(const core::math::Point3<double>& point,
                                        const core::math::Vector3<double>& normal);
    bool writeTopologyFaceCylinderGeometry(double radius, const core::math::Point3<double>& center,
                                           const core::math::Vector3<double>& axis);
    bool writeTopologyEdgeLineGeometry(const core::math::Point3<double>& point,
                                       const core::math::Vector3<double>& direction);
    bool writeTopologyEdgeCircleGeometry(double radius, const core::math::Point3<double>& center,
                                         const core::math::Vector3<double>& normal);

private:
    std::unique_ptr<GeometryWriterStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
