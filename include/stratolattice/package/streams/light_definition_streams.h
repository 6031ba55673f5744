#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/package/model/light_definition.h>
#include <stratolattice/package/streams/scene_list_stream.h>

namespace quellmar::stratolattice::package {

class Package;

/// Writes the package's light definitions, one entry each, into "scene/LightDefinitions.bin" (or the side
/// file "LightDefinitions.bin"); they gather in a temporary file until the package closes.
class STRATO_API LightDefinitionWriterStream final : public SceneListWriterStream {
public:
    explicit LightDefinitionWriterStream(Package* package);
    /// Writes one definition and gives its entry index; false, with an error, when the writer is not open.
    bool writeLightDefinition(const LightDefinition& light, unsigned& index);
};

/// Reads the light definitions back by entry index.
class STRATO_API LightDefinitionReaderStream final : public SceneListReaderStream {
public:
    explicit LightDefinitionReaderStream(Package* package);
    unsigned getLightDefinitionCount() const { return count(); }
    /// A new definition that the caller deletes (its colour clamped); null when the entry is missing,
    /// damaged or too new, or the reader is not initialized.
    LightDefinition* readLightDefinition(unsigned index);
};

}  // namespace quellmar::stratolattice::package
