#pragma once

#include <stratolattice/geometry/topology_writer_stream.h>

#include "geometry/topology/topology_document.h"

#include <memory>

namespace quellmar::stratolattice::package {

class TopologyWriterStream::TopologyWriterStreamImpl {
public:
    explicit TopologyWriterStreamImpl(Package* package) : package(package) {}

    bool open(bool embedInArchive);
    bool close();

    Package* package;
    bool embed = false;
    bool isOpen = false;
    /// Made by `open`, destroyed by `close`; null in between.
    std::unique_ptr<TopologyDocument> document;
};

}  // namespace quellmar::stratolattice::package
