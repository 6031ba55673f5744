#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/utf8_string.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;
class SimpleMaterial;

/// Gathers a package's materials while it is written and stores them as the material documents when the
/// package closes it: every material asset of a known schema converted to SimplePhong JSON, the materials
/// as the host gave them, and the standard materials. Texture files are copied beside the package at once.
/// Owned by the package, which opens it with the package and closes it before every other writer. Every
/// write call is refused (false, with a warning in the package's log) while the writer is closed.
class STRATO_API MaterialWriterStream {
public:
    class MaterialWriterStreamImpl;

    /// A closed writer for `package`, which publishes its transparency map and material ids to the package.
    explicit MaterialWriterStream(Package* package);
    /// Stores the documents first when the writer is still open.
    ~MaterialWriterStream();
    MaterialWriterStream(const MaterialWriterStream&) = delete;
    MaterialWriterStream& operator=(const MaterialWriterStream&) = delete;

    /// Keeps a material's JSON text under `materialId`; an id may repeat. False, and nothing kept, when the
    /// text is not JSON.
    bool writeSingleMaterial(const core::UTF8String& materialJson, const core::UTF8String& materialId);
    /// Keeps `material` as SimplePhong JSON under `materialId` and, unless the id has one already, the
    /// standard-material text beside it. False, and nothing kept, when `standardJson` is not JSON.
    bool writeStandardMaterial(const core::UTF8String& standardJson, SimpleMaterial& material,
                               const core::UTF8String& materialId);
    /// Adds a decal to the material `materialId` (which need not be written yet); false when the text is not
    /// JSON.
    bool addDecal(const core::UTF8String& materialId, const core::UTF8String& decalJson);
    /// Copies the texture file `sourcePath` into the package's folder at the relative place that `uri`
    /// names (drive colons dropped) and lists it as an image asset whose id is `uri`. True when it was
    /// copied, or when this source was copied before; false when the URI leads outside the folder or the
    /// copy failed, and a later call tries again.
    bool addTexture(const core::UTF8String& sourcePath, const core::UTF8String& uri);

    /// Opens the Materials document: the archive entry "material/Materials.json" when `embed`, else the side
    /// file "Materials.json.gz". True at once when open already.
    bool open(bool embed);
    /// Converts and writes the documents and lists them in the manifest. True when every document arrived,
    /// and at once when the writer is closed.
    bool close();

    MaterialWriterStreamImpl* getImpl() const { return impl_.get(); }

private:
    std::unique_ptr<MaterialWriterStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
