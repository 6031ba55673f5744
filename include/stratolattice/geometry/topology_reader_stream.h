#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>

#include <memory>

namespace quellmar::stratolattice::package {

class Package;

/// Reads the package's topology document back, one JSON text per body. States: closed -> `open` -> open ->
/// `initialize` -> initialized; the document is read and parsed once, at the first query.
class STRATO_API TopologyReaderStream {
public:
    class TopologyReaderStreamImpl;

    explicit TopologyReaderStream(Package* package);
    ~TopologyReaderStream();
    TopologyReaderStream(const TopologyReaderStream&) = delete;
    TopologyReaderStream& operator=(const TopologyReaderStream&) = delete;

    /// Finds "Topology.json" in the archive or the side file "Topology.json.gz"; true when already open,
    /// false with a warning when there is neither.
    bool open();
    /// False unless open and the data can be read.
    bool initialize();
    /// Buffering hints over the document's bytes; false with a warning while closed.
    bool prepare();
    bool isReady();
    bool lockBuffers();
    bool unlockBuffers();
    /// False when already closed. The bodies parsed so far stay.
    bool close();

    /// The number of bodies (removed ones included); 0 unless initialized.
    u32 getTopologyCount();
    /// Body `index` as indented JSON ("null" for a removed body); "" when not initialized or out of range.
    core::UTF8String getTopologyJSON(u32 index);

private:
    std::unique_ptr<TopologyReaderStreamImpl> impl_;
};

}  // namespace quellmar::stratolattice::package
