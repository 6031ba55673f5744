#pragma once

#include <stratolattice/core/file_stream.h>
#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/package/model/fragment.h>
#include <stratolattice/package/packfile/pack_file_write_stream.h>

#include "geometry/model/geometry.h"
#include "geometry/streams/geometry_record.h"

#include <memory>
#include <vector>

namespace quellmar::stratolattice::package {

class PackageImpl;

class GeometryWriterStream::GeometryWriterStreamImpl {
public:
    enum State : u32 { Closed = 0, Open = 1, GeometryBegun = 2, PolylineBegun = 3 };

    explicit GeometryWriterStreamImpl(PackageImpl* package) : package(package) {}
    ~GeometryWriterStreamImpl();

    bool open();
    bool close();
    /// Begins a piece of `kind` (0 mesh, 1 lines, 2 points) made by `make`; `refusal` is logged when the
    /// stream is not open.
    template <typename Make>
    bool begin(u32 pieceKind, const char* name, const char* refusal, Make&& make);
    /// Ends the piece; `box` (may be null) receives its box first.
    bool end(u32 pieceKind, BoundingBox<float>* box, bool spatial);
    /// Opens a topology body for the current piece unless one is open.
    void ensureTopologyBody();

    /// Copies the parts that `fragments` use, in their order, into the numbered geometry packs and replaces
    /// the fragments by one per part; `sources` gets the place of the fragment that each one was made from.
    /// Called once, after the temporary pack is closed.
    void repackGeometry(std::vector<Fragment>& fragments, std::vector<u32>& sources);
    /// Lists a finished geometry pack in the manifest, with `typeSet` unless it is empty.
    bool registerPackFile(const core::UTF8String& name, const core::UTF8String& fileName, const TypeSet& typeSet,
                          u64 compressedSize, u64 size);

    void warn(const core::UTF8String& text) const;
    void error(const core::UTF8String& text) const;
    core::UTF8String tempPackPath() const;

    PackageImpl* package;
    std::unique_ptr<core::FileDataWriteStream> tempFile;
    std::unique_ptr<PackFileWriteStream> tempPack;
    std::unique_ptr<package::geometry::Geometry> geometry;
    GeometryRecordTable records;
    std::vector<core::UTF8String> geometryNames;
    u32 nextEntry = 0;
    std::vector<core::UTF8String> packNames;
    i32 topologyBody = -1;
    std::vector<u32> polyline;
    CompressionLevel meshCompression = CompressionRaw;
    u64 maxPackFileSize = 0x20000;
    u32 kind = 0;
    u16 maxLineSetIndex = 0xFFFE;
    u16 maxMeshIndex = 0xFFFF;
    u16 maxPointSetIndex = 0xFFFE;
    u32 state = Closed;
    TopologyWriterStream* topology = nullptr;
    /// False once the repacking ran into a failure; the fragment writer's flush reports it.
    bool repackSucceeded = true;
};

}  // namespace quellmar::stratolattice::package
