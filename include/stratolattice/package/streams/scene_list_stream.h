#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>

#include <memory>

namespace quellmar::stratolattice::package {

class ListWriter;
class ListReader;

/// What every writer of a scene pack file shares: it opens on its archive entry or its side file, writes one
/// entry per call, and at its close lists the pack and its entry type in the manifest. A write on a writer
/// that is not open is refused with a message in the package's log.
class STRATO_API SceneListWriterStream {
public:
    virtual ~SceneListWriterStream();
    SceneListWriterStream(const SceneListWriterStream&) = delete;
    SceneListWriterStream& operator=(const SceneListWriterStream&) = delete;

    /// Called by the package: opens the pack inside the archive (`embed`) or as a side file; true at once
    /// when open.
    bool open(bool embed);
    /// Called by the package: finishes the pack; true when every byte arrived, and at once when not open.
    bool close();
    bool isOpen() const;

    /// Library-internal.
    ListWriter* getImpl() const { return writer_.get(); }

protected:
    explicit SceneListWriterStream(std::unique_ptr<ListWriter> writer);
    std::unique_ptr<ListWriter> writer_;
};

/// What every reader of a scene pack file shares: it finds its archive entry, or else its side file, and
/// reads its entries by index in any order. Reads before `initialize` give nothing.
class STRATO_API SceneListReaderStream {
public:
    virtual ~SceneListReaderStream();
    SceneListReaderStream(const SceneListReaderStream&) = delete;
    SceneListReaderStream& operator=(const SceneListReaderStream&) = delete;

    /// Finds the data: the archive entry, else the side file that the manifest lists.
    bool open();
    /// Reads the pack's tables.
    bool initialize();
    bool prepare();
    bool isReady();
    bool lockBuffers();
    bool unlockBuffers();
    bool close();

    /// Library-internal.
    ListReader* getImpl() const { return reader_.get(); }

protected:
    explicit SceneListReaderStream(std::unique_ptr<ListReader> reader);
    /// The number of entries; 0 until initialized.
    u32 count() const;
    std::unique_ptr<ListReader> reader_;
};

}  // namespace quellmar::stratolattice::package
