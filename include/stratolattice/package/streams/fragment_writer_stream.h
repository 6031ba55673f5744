#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/package/model/fragment.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;

/// Collects the fragments of a package being written and stores them, with the metadata of the geometry
/// pieces that they place, when the package closes. Fragments are stored opaque first, heavier first; the
/// instance-tree writer hands over every fragment of the tree, and a host may add more.
class STRATO_API FragmentWriterStream {
public:
    class FragmentWriterStreamImpl;

    explicit FragmentWriterStream(Package* package);
    /// Stores the fragments first when the list is still open.
    ~FragmentWriterStream();
    FragmentWriterStream(const FragmentWriterStream&) = delete;
    FragmentWriterStream& operator=(const FragmentWriterStream&) = delete;

    /// Keeps a copy of the fragment until the list is stored; a closed writer keeps nothing and logs a warning.
    void writeFragment(const Fragment& fragment);

    // Library-internal: called by the package and the instance-tree writer.

    /// Opens the list: the entry "scene/FragmentList.bin" when `embed`, else the side file "FragmentList.pack".
    bool open(bool embed);
    /// Sorts the fragments, has the geometry repacked in their order, and stores the geometry-metadata list
    /// and the fragment list. True when both arrived whole; true at once when the list is closed already,
    /// unless an earlier flush failed, which every later one reports again.
    bool flushFragments();
    /// The fragments held until the flush.
    u32 getFragmentCount() const;

    FragmentWriterStreamImpl* getImpl() const { return impl_.get(); }

private:
    std::unique_ptr<FragmentWriterStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
