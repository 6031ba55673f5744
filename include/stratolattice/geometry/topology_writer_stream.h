#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/vector.h>

#include <memory>
#include <unordered_set>

namespace quellmar::stratolattice::package {

class Package;
namespace geometry {
template <typename T>
class Mesh;
}

/// Builds the package's topology document: one body per mesh, made of named faces (triangles), named edges
/// (vertex chains) and the body's own vertices, each face and edge with an optional analytic geometry. The
/// document is written as one JSON file beside the package when the package closes. Calls follow the
/// nesting body > list > face or edge; a call made outside it changes nothing.
class STRATO_API TopologyWriterStream {
public:
    class TopologyWriterStreamImpl;

    /// The package's writer; the package opens nothing until the geometry writer first needs a body.
    explicit TopologyWriterStream(Package* package);
    /// Does what `close` does when still open.
    ~TopologyWriterStream();
    TopologyWriterStream(const TopologyWriterStream&) = delete;
    TopologyWriterStream& operator=(const TopologyWriterStream&) = delete;

    /// Starts an empty document and opens its file ("Topology.json" in the archive when `embed`, else the
    /// side file "Topology.json.gz"). True at once when already open; false, with a warning that names the
    /// file, when the file cannot be made: the writer then stays closed, builds nothing (`beginBody` gives
    /// -1) and refuses every open until its close.
    bool open(bool embed);
    /// Writes the document (nothing when no body was begun), records the asset and closes the file. True
    /// when every byte is in its file, and true when the writer was not open; false after a failed open.
    bool close();

    /// Appends an empty body, makes it current and returns its index (0, 1, 2, ...; never reused).
    int beginBody();
    bool endBody();
    bool beginFaceList();
    bool endFaceList();
    bool beginEdgeList();
    bool endEdgeList();
    bool beginVertexList();
    bool endVertexList();
    bool beginFace(const char* id);
    bool endFace();
    bool beginEdge(const char* id);
    bool endEdge();
    bool writeTriangle(u32 a, u32 b, u32 c);
    bool writeEdgeIndex(u32 index);
    bool writeVertex(float x, float y, float z);
    bool writeFacePlaneGeometry(const core::math::Point3<double>& point, const core::math::Vector3<double>& normal);
    bool writeFaceCylinderGeometry(double radius, const core::math::Point3<double>& center,
                                   core::math::Vector3<double>& axis);
    bool writeEdgeLineGeometry(const core::math::Point3<double>& point, const core::math::Vector3<double>& direction);
    bool writeEdgeCircleGeometry(double radius, const core::math::Point3<double>& center,
                                 const core::math::Vector3<double>& normal);

    /// Cuts out of body `body` the share of one mesh part: the faces' triangles whose three vertices are in
    /// `usedVertices` (numbered through `remap`), and with `firstPart` the body's vertices and all its edges,
    /// an edge vertex outside the part being found by position or appended to `part` with default attributes.
    /// Points of the geometry lose the part's offset. With `replace` the new body takes the place and index
    /// of `body`, else it is appended. `sourcePositions` holds x, y, z for every source vertex that an edge
    /// names. Returns the new body's index, or -1 when `body` does not exist.
    int splitTopologyData(int body, std::unordered_set<u32>& usedVertices, u32* const remap, bool firstPart,
                          bool replace, geometry::Mesh<float>* part, const float* sourcePositions);
    /// Leaves a null in the place of body `body`; no other index changes.
    void removeTopologyData(int body);

    TopologyWriterStreamImpl* getImpl() const { return impl_.get(); }

private:
    std::unique_ptr<TopologyWriterStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
