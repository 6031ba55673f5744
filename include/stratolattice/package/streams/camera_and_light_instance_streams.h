#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/package/model/instance.h>
#include <stratolattice/package/streams/scene_list_stream.h>

namespace quellmar::stratolattice::package {

class Package;

/// Writes the camera or the light instances of the instance tree, one entry each. It keeps a registry from
/// node path to entry index, which the package publishes for the instance-tree and metadata writers.
class STRATO_API CameraAndLightInstanceWriterStream final : public SceneListWriterStream {
public:
    /// `registryIndex` receives the registry's position in the package's list of instance registries.
    CameraAndLightInstanceWriterStream(Package* package, const core::UTF8String& entryName,
                                       const core::UTF8String& externalName, const core::WideString& tempName,
                                       u32& registryIndex);
    /// Writes one instance and registers its path; false, with an error, when the writer is not open.
    bool writeInstance(const Instance& instance);
};

/// Reads camera or light instances back by entry index.
class STRATO_API CameraAndLightInstanceReaderStream final : public SceneListReaderStream {
public:
    CameraAndLightInstanceReaderStream(Package* package, const core::UTF8String& entryName,
                                       const core::UTF8String& externalName);
    unsigned getInstanceCount() const { return count(); }
    /// A new instance that the caller deletes; null when the entry is missing, damaged or too new, or the
    /// reader is not initialized.
    Instance* readInstance(unsigned index);
};

}  // namespace quellmar::stratolattice::package
