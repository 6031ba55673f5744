#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/package/model/camera_definition.h>
#include <stratolattice/package/streams/scene_list_stream.h>

namespace quellmar::stratolattice::package {

class Package;

/// Writes the package's camera definitions, one entry each, into "scene/CameraDefinitions.bin" (or the side
/// file "CameraDefinitions.bin"); they gather in a temporary file until the package closes.
class STRATO_API CameraDefinitionWriterStream final : public SceneListWriterStream {
public:
    explicit CameraDefinitionWriterStream(Package* package);
    /// Writes one definition and gives its entry index (0 for the first); false, with a warning, when the
    /// writer is not open.
    bool writeCameraDefinition(const CameraDefinition& camera, unsigned& index);
};

/// Reads the camera definitions back by entry index.
class STRATO_API CameraDefinitionReaderStream final : public SceneListReaderStream {
public:
    explicit CameraDefinitionReaderStream(Package* package);
    unsigned getCameraDefinitionCount() const { return count(); }
    /// A new definition that the caller deletes; null when the entry is missing, damaged or too new, or the
    /// reader is not initialized.
    CameraDefinition* readCameraDefinition(unsigned index);
};

}  // namespace quellmar::stratolattice::package
