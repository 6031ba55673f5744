#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/export.h>
#include <stratolattice/core/utf8_string.h>

namespace quellmar::stratolattice::package {

/// Opens the files that lie beside a package (side files of the streams, geometry pack files, material
/// documents) by their name relative to the package's folder. A host may pass its own map to the package.
class STRATO_API IReadFileMap {
public:
    virtual ~IReadFileMap() = default;
    /// A stream already open for reading, which stays the map's and goes back through `close`; null when the
    /// file cannot be opened or the name would lead outside the package's folder.
    virtual core::IDataReadStream* open(const core::UTF8String& name) = 0;
    /// Releases a stream of `open`; false for a stream that this map did not hand out.
    virtual bool close(core::IDataReadStream* stream) = 0;
};

}  // namespace quellmar::stratolattice::package
