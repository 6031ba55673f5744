#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/package/model/viewpoint_definition.h>
#include <stratolattice/package/streams/scene_list_stream.h>

namespace quellmar::stratolattice::package {

class Package;

/// Writes viewpoints into "scene/Viewpoints.bin" (or the side file "Viewpoints.bin"), one entry each.
class STRATO_API ViewpointWriterStream final : public SceneListWriterStream {
public:
    explicit ViewpointWriterStream(Package* package);
    /// Writes the parts of `viewpoint` that its mask names and gives the entry's index. False, with an error
    /// and nothing written, on a closed writer and for a clip part of more than 255 planes.
    bool writeViewpoint(const ViewpointDefinition& viewpoint, unsigned& index);
};

/// Reads viewpoints back by entry index.
class STRATO_API ViewpointReaderStream final : public SceneListReaderStream {
public:
    explicit ViewpointReaderStream(Package* package);
    unsigned getCount() const { return count(); }
    /// Replaces `viewpoint` by entry `index`; false, leaving it untouched, when the entry is missing, damaged
    /// or too new, or the reader is not initialized (with a warning).
    bool readViewpoint(unsigned index, ViewpointDefinition& viewpoint);
};

}  // namespace quellmar::stratolattice::package
