#include <stratolattice/geometry/topology_writer_stream.h>

#include "geometry/codec/mesh_codec.h"
#include "geometry/model/geometry_entry_types.h"
#include "geometry/model/line_set.h"
#include "geometry/model/mesh.h"
#include "geometry/model/point_set.h"
#include "geometry/streams/geometry_entries.h"
#include "geometry/streams/geometry_writer_stream_impl.h"
#include "geometry/topology/topology_split.h"
#include "package/container/package_impl.h"

#include <new>

namespace quellmar::stratolattice::package {

using core::UTF8String;
using namespace geometry;
using Impl = GeometryWriterStream::GeometryWriterStreamImpl;

namespace {

const char* codecErrorText(u32 code) {
    static const char* const kTexts[] = {
        "No error has occurred, everything is OK",
        "The OpenCTM context was invalid (e.g. NULL).",
        "A function argument was invalid.",
        "The operation is not allowed.",
        "The mesh was invalid (e.g. no vertices).",
        "Not enough memory to proceed.",
        "File I/O error.",
        "File format error (e.g. unrecognized format or corrupted file).",
        "An error occurred within the LZMA library.",
        "An internal error occurred (indicates a bug).",
        "Unsupported file format version",
    };
    return code < std::size(kTexts) ? kTexts[code] : "Unknown error";
}

u32 codecMethod(GeometryWriterStream::CompressionLevel level) {
    switch (level) {
        case GeometryWriterStream::CompressionMG1:
            return codec::CTM_METHOD_MG1;
        case GeometryWriterStream::CompressionMG2:
            return codec::CTM_METHOD_MG2;
        default:
            return codec::CTM_METHOD_RAW;
    }
}

// The parts of one piece as they are stored; they reach the table only when every part was stored. Each
// entry takes its number once the pack has begun it, so that the numbers follow the pack even when a part is
// cut short.
struct PieceWrite {
    Impl& impl;
    std::vector<GeometryRecord> records;
    u32 firstBody = 0;  // the first topology body that the split may make for the parts; the rest follow it
    u32 entry = 0;      // the number of the entry begun last

    bool writePart(Geometry& part);
    void beginEntry(const char* type, int version) {
        impl.tempPack->beginEntry(entries::kGeometryEntryClass, type, static_cast<u32>(version));
        entry = impl.nextEntry++;
    }
    GeometryRecord& record(Geometry& part, u32 type, u32 primitives) {
        GeometryRecord r;
        r.entryIndex = entry;
        r.primitiveCount = primitives;
        r.weight = part.computeWeight();
        r.offset = part.getOffset();
        r.type = type;
        r.box = part.computeBoundingBox();
        records.push_back(r);
        return records.back();
    }
};

bool PieceWrite::writePart(Geometry& part) {
    if (impl.kind == 0) {
        auto& mesh = static_cast<Mesh<float>&>(part);
        if (part.getIndexCount() == 0) return true;
        beginEntry(openCtmEntryType.value(), entries::kMeshVersion);
        const entries::MeshEntryResult result =
            entries::writeMeshEntry(*impl.tempPack, mesh, codecMethod(impl.meshCompression));
        impl.tempPack->endEntry();
        record(part, 0, static_cast<u32>(part.getIndexCount() / 3)).topologyIndex = mesh.getTopologyIndex();
        // The codec answers memory that ran out with a code; the host learns of it as of every other, and the
        // log keeps to the encoding failures.
        if (result.codecError == codec::CTM_OUT_OF_MEMORY) throw std::bad_alloc();
        if (result.codecError != 0) {
            impl.error(UTF8String(": CTM failed to serialize geometry with error code ") +
                       std::to_string(result.codecError) + " (" + codecErrorText(result.codecError) + ").");
            return false;
        }
        if (!result.vertexOrder.empty() && mesh.getTopologyIndex() != -1 && impl.topology != nullptr) {
            renumberTopologyBody(*impl.topology, mesh.getTopologyIndex(), result.vertexOrder);
        }
        return true;
    }
    if (impl.kind == 1) {
        auto& lines = static_cast<LineSetBase&>(part);
        if (part.getIndexCount() == 0) return true;  // an empty part has no box worth placing
        beginEntry(linesEntryType.value(),
                   lines.getLineWidth() == 1.0f ? entries::kLinesVersionUnitWidth : entries::kLinesVersionWithWidth);
        entries::writeLinesEntry(*impl.tempPack, lines);
        impl.tempPack->endEntry();
        record(part, 1, entries::lineSegmentCount(lines));
        return true;
    }
    beginEntry(pointsEntryType.value(), entries::kPointsVersion);
    entries::writePointsEntry(*impl.tempPack, static_cast<PointSetBase&>(part));
    impl.tempPack->endEntry();
    record(part, 2, static_cast<u32>(part.getIndexCount()));
    return true;
}

}  // namespace

namespace {

// Why the piece cannot be stored as it stands, or null.
const char* faultOf(const Impl& impl) {
    const char* fault = impl.geometry->findInconsistency();
    if (fault == nullptr && impl.topology != nullptr &&
        !topologyEdgesWithin(*impl.topology, impl.topologyBody, impl.geometry->getVertexCount())) {
        fault = "a topology edge names a vertex beyond the mesh";
    }
    return fault;
}

// Appends `parts` to the list of `name`, or leaves the table as it was.
void addRecords(GeometryRecordTable& table, const UTF8String& name, std::vector<GeometryRecord>& parts) {
    const auto found = table.find(name);
    if (found == table.end()) {
        table.emplace(name, std::move(parts));
    } else {
        found->second.insert(found->second.end(), parts.begin(), parts.end());
    }
}

// Splits the piece and writes its parts; false at the first part that cannot be written.
bool storeParts(Impl& impl, PieceWrite& write, bool spatial) {
    const u16 maximum = impl.kind == 0   ? impl.maxMeshIndex
                        : impl.kind == 1 ? impl.maxLineSetIndex
                                         : impl.maxPointSetIndex;
    if (impl.kind == 0) static_cast<MeshBase&>(*impl.geometry).setTopologyIndex(impl.topologyBody);
    if (!impl.geometry->splitForWriting(maximum, impl.topology, spatial)) return false;
    for (u32 i = 0; i < impl.geometry->getPartCount(); ++i) {
        if (!write.writePart(*impl.geometry->getPart(i))) return false;
    }
    if (!impl.tempPack->failed()) return true;
    impl.error(": Could not write geometry to the temporary pack file.");
    return false;
}

}  // namespace

bool Impl::end(u32 pieceKind, BoundingBox<float>* box, bool spatial) {
    if (state == Closed) {
        warn(": Could not endGeometry, stream is closed.");
        return false;
    }
    if (state != Open && pieceKind != kind) {
        warn(": Could not endGeometry, attempting to end a different format than begun.");
        return false;
    }
    if (state == Open) return false;
    if (box != nullptr) *box = geometry->computeBoundingBox();
    if (topology != nullptr) {
        topology->endVertexList();
        topology->endEdgeList();
        topology->endFaceList();
        topology->endBody();
    }
    PieceWrite write{*this, {}, topology != nullptr ? nextTopologyBody(*topology) : 0};
    // Whether it is stored, refused or cut short by memory that runs out, the piece is dropped and the stream
    // is ready for the next; nothing of a piece that is not stored stays behind in the topology document, not
    // even the bodies of parts that a split cut short had made.
    bool stored = false;
    const auto drop = [&] {
        if (!stored && topology != nullptr) {
            topology->removeTopologyData(topologyBody);
            const u32 end = nextTopologyBody(*topology);
            for (u32 body = write.firstBody; body < end; ++body) topology->removeTopologyData(static_cast<int>(body));
        }
        topology = nullptr;
        state = Open;
        geometry.reset();
        topologyBody = -1;
    };
    try {
        const char* fault = faultOf(*this);
        if (fault != nullptr) error(UTF8String(": Could not endGeometry, ") + fault + ".");
        // The records join the table last, so that a piece cut short names nothing in it.
        if (fault == nullptr && storeParts(*this, write, spatial)) {
            if (!write.records.empty()) addRecords(records, geometryNames.back(), write.records);
            stored = true;
        }
    } catch (...) {
        drop();
        throw;
    }
    drop();
    return stored;
}

}  // namespace quellmar::stratolattice::package
