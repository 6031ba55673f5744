#pragma once

#include <stratolattice/geometry/topology_writer_stream.h>

#include "core/destructor_step.h"
#include "geometry/topology/topology_document.h"
#include "package/container/direct_archive_writer.h"

#include <memory>

namespace quellmar::stratolattice::package {

/// The document being built and the file it goes to, always a side file when the geometry writer opens it.
class TopologyWriterStream::TopologyWriterStreamImpl : public DirectArchiveWriter {
public:
    explicit TopologyWriterStreamImpl(PackageImpl* package) : DirectArchiveWriter("Topology", package) {}
    ~TopologyWriterStreamImpl() override {
        core::destructorStep([this] { closeDocument(); });
    }

    bool openDocument(bool embedInArchive);
    bool closeDocument();

    bool embedDocument = false;
    /// Made by a successful `openDocument`, destroyed by `closeDocument`; null in between.
    std::unique_ptr<TopologyDocument> document;
    /// Set when the file could not be made: every later open is refused, and the next close reports it.
    bool unopened = false;
};

}  // namespace quellmar::stratolattice::package
