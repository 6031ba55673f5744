#pragma once

#include <stratolattice/core/transform.h>
#include <stratolattice/geometry/geometry_reader_stream.h>
#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/geometry/topology_reader_stream.h>
#include <stratolattice/geometry/topology_writer_stream.h>
#include <stratolattice/package/model/fragment.h>

#include "geometry/streams/geometry_record.h"
#include "geometry/streams/geometry_writer_stream_impl.h"
#include "package/container/package_fixture.h"

#include <array>
#include <vector>

namespace quellmar::stratolattice::test {

/// A package written with the geometry and topology writers, repacked for a list of fragments, and read
/// back with the geometry and topology readers.
class GeometryScene {
public:
    explicit GeometryScene(bool external = true) {
        files.package->openForWrite(external, package::Package::CompressionDefault);
        package::PackageImpl& impl = files.impl();
        if (!impl.topologyWriter)
            impl.topologyWriter = package::ownStream(new package::TopologyWriterStream(files.package.get()));
        if (!impl.geometryWriter)
            impl.geometryWriter = package::ownStream(new package::GeometryWriterStream(files.package.get()));
        impl.geometryWriter->open();
    }

    /// The package goes first, while its log still has somewhere to go.
    ~GeometryScene() {
        reader.reset();
        topologyReader.reset();
        files.package.reset();
    }

    package::GeometryWriterStream& writer() { return *files.impl().geometryWriter; }
    const package::GeometryRecordTable& records() { return writer().getImpl()->records; }

    /// A fragment of geometry `name` placed by `transform` (identity when null), with an empty world box.
    static package::Fragment fragment(const char* name, const core::math::IAffineTransform* transform = nullptr) {
        const core::math::IdentityTransform identity;
        return package::Fragment("", transform != nullptr ? transform : &identity, package::InstanceTreeNode::PathID(),
                                 name, package::BoundingBox<double>(), 0);
    }

    /// Closes the writers, repacks for `fragments` (which become the placed fragments) and closes the package.
    bool finish(std::vector<package::Fragment>& fragments) {
        package::PackageImpl& impl = files.impl();
        bool ok = impl.geometryWriter->close();
        ok = impl.finalizeGeometry(fragments) && ok;
        ok = impl.topologyWriter->close() && ok;
        return files.package->close() && ok;
    }

    /// Opens the package for reading and makes the readers.
    bool read() {
        files.reopen();
        if (!files.package->openForRead(false)) return false;
        reader = std::make_unique<package::GeometryReaderStream>(files.package.get());
        topologyReader = std::make_unique<package::TopologyReaderStream>(files.package.get());
        return true;
    }

    PackageFixture files{"scene.qpk"};
    std::unique_ptr<package::GeometryReaderStream> reader;
    std::unique_ptr<package::TopologyReaderStream> topologyReader;
};

using WorldTriangle = std::array<std::array<double, 3>, 3>;

/// The triangle with its vertices turned (order kept) so that the least comes first.
inline WorldTriangle canonical(WorldTriangle t) {
    int first = 0;
    for (int k = 1; k < 3; ++k) {
        if (t[k] < t[first]) first = k;
    }
    return {t[first], t[(first + 1) % 3], t[(first + 2) % 3]};
}

/// True when both lists hold the same triangles (once each when `distinct`), each vertex within `tolerance`
/// on every axis. Coordinates are sorted on a raster of 1/64, which the test geometry keeps to.
inline bool sameTriangles(std::vector<WorldTriangle> a, std::vector<WorldTriangle> b, double tolerance,
                          bool distinct = false) {
    for (auto* list : {&a, &b}) {
        for (auto& t : *list) {
            for (auto& v : t) {
                for (double& c : v) c = std::round(c * 64) / 64;
            }
            t = canonical(t);
        }
        std::sort(list->begin(), list->end());
        if (distinct) list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    if (a.size() != b.size()) return false;
    for (u64 i = 0; i < a.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            for (int c = 0; c < 3; ++c) {
                if (std::fabs(a[i][k][c] - b[i][k][c]) > tolerance) return false;
            }
        }
    }
    return true;
}

}  // namespace quellmar::stratolattice::test
