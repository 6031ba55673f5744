#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/package/model/fragment.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;

/// Reads a package's fragment list, with the geometry metadata of each fragment. States: closed -> `open`
/// -> open -> `initialize` -> initialized -> `close` -> closed.
class STRATO_API FragmentReaderStream {
public:
    class FragmentReaderStreamImpl;

    explicit FragmentReaderStream(Package* package);
    /// Closes first (logging, at severity info, that it was closed already when it was).
    ~FragmentReaderStream();
    FragmentReaderStream(const FragmentReaderStream&) = delete;
    FragmentReaderStream& operator=(const FragmentReaderStream&) = delete;

    /// Finds the list; false, with a warning, when the package has none, and false at once when not closed.
    bool open();
    /// False unless open and not yet initialized; false, with a warning, when the list is no pack file.
    bool initialize();
    bool prepare();
    bool isReady();
    bool lockBuffers();
    bool unlockBuffers();
    /// True; a reader that was closed already logs so at severity info.
    bool close();

    /// The number of entries; 0 until initialized.
    u32 getFragmentCount();
    /// Fills `fragment` from entry `index`: its material id comes from the package's material reader ("" when
    /// that has none), its geometry metadata from the package's geometry-metadata list. The geometry id is
    /// not stored and stays as the caller's fragment held it. False, leaving the fragment as it was, when the
    /// entry is missing, newer than version 5 or damaged, or its geometry metadata cannot be read.
    bool readFragment(u32 index, Fragment& fragment);

    FragmentReaderStreamImpl* getImpl() const { return impl_.get(); }

private:
    std::unique_ptr<FragmentReaderStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
