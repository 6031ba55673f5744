#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;

/// Gives back the materials of a package that is read. The Materials document is required; the Quorlin
/// document (the materials as the host wrote them) and the Standard document are optional, and the
/// Materials document stands in for a missing Quorlin document. Materials are asked for by index, their
/// position in the Materials document. Calling order: `open`, `initialize`, queries, `close`. A query on a
/// reader that is not initialized answers "", false or 0; the first query reads and parses the documents
/// whole, once per opening. Owned by the package.
class STRATO_API MaterialReaderStream {
public:
    class MaterialReaderStreamImpl;

    explicit MaterialReaderStream(Package* package);
    ~MaterialReaderStream();
    MaterialReaderStream(const MaterialReaderStream&) = delete;
    MaterialReaderStream& operator=(const MaterialReaderStream&) = delete;

    /// Finds the documents in the archive or beside the package; false, with an error, without a Materials
    /// document. True at once when open already. A new opening starts with no materials.
    bool open();
    /// Gets the documents ready to read; false when the reader is not open or the Materials document
    /// cannot be read. An optional document that cannot be read is left out.
    bool initialize();
    /// False when closed already.
    bool close();
    /// Buffering hints passed to every document's data; false, with a warning, while closed.
    bool prepare();
    bool isReady();
    /// Do nothing; false.
    bool lockBuffers();
    bool unlockBuffers();

    u32 getMaterialCount();
    /// The material's id; "" for an index not below the count.
    core::UTF8String getSingleMaterialId(u32 index);
    /// Its SimplePhong JSON from the Materials document.
    core::UTF8String getSingleSimpleMaterialJSON(u32 index);
    /// Its JSON as the host wrote it (from the Quorlin document), or the SimplePhong JSON without one.
    core::UTF8String getSingleMaterialJSON(u32 index);
    /// The standard-material JSON of its id; "" when it has none.
    core::UTF8String getSingleStandardMaterialJSON(u32 index);
    bool isStandardMaterial(u32 index);
    /// True when its JSON in the Quorlin document is a material asset rather than SimplePhong JSON.
    bool isQuorlinMaterial(u32 index);
    /// The whole text of the Quorlin document, or of the Materials document without one, as stored.
    core::UTF8String readMaterialJSON();

    MaterialReaderStreamImpl* getImpl() const { return impl_.get(); }

private:
    std::unique_ptr<MaterialReaderStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
