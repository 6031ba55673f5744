#pragma once

#include <stratolattice/core/types.h>
#include <stratolattice/geometry/topology_writer_stream.h>

#include "geometry/model/mesh.h"
#include "geometry/model/part_builder.h"

namespace quellmar::stratolattice::package {

/// `TopologyWriterStream::splitTopologyData` for the mesh split: the part's vertices come from `vertices`,
/// and a double-precision source also passes `sourceDoubles`, from which edge vertices outside the part are
/// taken (less the part's offset) in place of the single-precision copy. Edge vertex numbers at or beyond
/// `sourceVertexCount` are left out.
int splitTopologyBody(TopologyWriterStream& writer, int body, const geometry::VertexCollector& vertices, bool firstPart,
                      bool replace, geometry::Mesh<float>& part, const float* sourcePositions,
                      const double* sourceDoubles, u64 sourceVertexCount);

}  // namespace quellmar::stratolattice::package

namespace quellmar::stratolattice::package {

/// The index that the next body of the document of `writer` takes (0 when there is no document).
u32 nextTopologyBody(TopologyWriterStream& writer);
/// True when every edge of body `body` names a vertex below `vertexCount` (also when there is no body).
bool topologyEdgesWithin(TopologyWriterStream& writer, int body, u64 vertexCount);
/// Renumbers the faces and edges of body `body` after its part's vertices were reordered: vertex v becomes
/// `order[v]`.
void renumberTopologyBody(TopologyWriterStream& writer, int body, const std::vector<u32>& order);

}  // namespace quellmar::stratolattice::package
