// side-shuffled and side-memory: fragments read at random from a scene whose fragment list, as a gzip side
// file, inflates far past what its reader keeps, against the same scene embedded; and the peak memory of
// those reads.
#include "rows.h"

#include "harness.h"

#include <stratolattice/core/transform.h>
#include <stratolattice/geometry/geometry_writer_stream.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/fragment_reader_stream.h>
#include <stratolattice/package/streams/fragment_writer_stream.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace bench {

namespace {

namespace pkg = quellmar::stratolattice::package;
namespace math = quellmar::stratolattice::core::math;

// Four million fragments of one mesh on a grid, each turned and scaled alike: a regular list that deflates
// 12.6 to one, to 32 MB, and inflates to 402 MB, well past the 32 MiB and eight times its stored size that
// the reader of a side file keeps.
constexpr std::uint32_t kGridFragments = 4000000;
constexpr std::uint32_t kGridSide = 2000;
constexpr std::uint32_t kShuffledReads = 20000;
constexpr math::Matrix3<float> kGridTurn(0.5f, -0.5f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f);

math::Vector3<double> gridTranslation(std::uint32_t f) {
    return {(f % kGridSide) * 2.0, (f / kGridSide) * 2.0, 0.0};
}

void writeGrid(const std::string& file, bool external, Failure& failure) {
    pkg::Package package(file.c_str());
    failure.check(package.openForWrite(external, pkg::Package::CompressionDefault), "grid: open for write");
    pkg::GeometryWriterStream& g = package.getGeometryWriterStream();
    failure.check(g.beginMesh("tile", 3, 3, false, false, false), "grid: beginMesh");
    g.writeVertexPosition(0.0f, 0.0f, 0.0f);
    g.writeVertexPosition(1.0f, 0.0f, 0.0f);
    g.writeVertexPosition(0.0f, 1.0f, 0.0f);
    g.writeTriangle(0, 1, 2);
    failure.check(g.endMesh(false), "grid: endMesh");
    pkg::FragmentWriterStream& fragments = package.getFragmentWriterStream();
    for (std::uint32_t f = 0; f < kGridFragments; ++f) {
        const math::AffineMatrixTransform placement(kGridTurn, gridTranslation(f));
        fragments.writeFragment(pkg::Fragment("", &placement, {}, "tile", {}, f + 1));
    }
    failure.check(package.close(), "grid: close after write");
}

// The fragments at the indices of `order`, each checked against its database id; the seconds of the reads.
double readGrid(const std::string& file, const std::vector<std::uint32_t>& order, Failure& failure) {
    pkg::Package package(file.c_str());
    failure.check(package.openForRead(true), "grid: open for read");
    pkg::FragmentReaderStream& reader = package.getFragmentReaderStream();
    failure.check(reader.getFragmentCount() == kGridFragments, "grid: fragment count");
    return timeFragmentReads(reader, order, "grid", failure, [&](const pkg::Fragment& fragment) {
        const std::uint64_t id = fragment.getDatabaseID();
        math::Vector3<double> t;
        math::Matrix3<double> turn;
        failure.check(id >= 1 && id <= kGridFragments && fragment.getTransform() != nullptr &&
                          fragment.getTransform()->makeTranslation(t) && fragment.getTransform()->makeMatrix(turn) &&
                          t == gridTranslation(static_cast<std::uint32_t>(id - 1)) &&
                          turn == math::Matrix3<double>(kGridTurn),
                      "grid: fragment read back");
    });
}

std::vector<std::uint32_t> shuffledIndices() {
    std::mt19937 generator(2028);
    std::uniform_int_distribution<std::uint32_t> index(0, kGridFragments - 1);
    std::vector<std::uint32_t> order(kShuffledReads);
    for (std::uint32_t& k : order) k = index(generator);
    return order;
}

}  // namespace

int measureSideReads(const std::string& file) {
    Failure failure;
    readGrid(file, shuffledIndices(), failure);
    if (failure.failed()) {
        std::fprintf(stderr, "%s\n", failure.message().c_str());
        return 1;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(peakResidentBytes()));
    return 0;
}

bool sideRows() {
    ScratchFolder folder("side");
    const std::string external = folder.path() + "/external/grid.qpk";
    const std::string embedded = folder.path() + "/embedded/grid.qpk";
    Failure failure;
    std::error_code ignored;
    for (const std::string& file : {external, embedded}) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
        writeGrid(file, file == external, failure);
    }
    const std::vector<std::uint32_t> order = shuffledIndices();
    Best side, inside;
    for (int run = 0; run < kRuns && !failure.failed(); ++run) {
        side.offer(readGrid(external, order, failure));
        inside.offer(readGrid(embedded, order, failure));
    }
    bool ok = printRow("side-shuffled", side.seconds() / inside.seconds(), 3.0, failure);
    Failure memoryFailure;
    std::uint64_t peak = 0;
    std::string error;
    if (!measureInChild("side-reads:" + external, peak, error)) memoryFailure.check(false, error);
    // The reader of the fragment list keeps about 290 MB of it and 11 MiB of restart points.
    return printRow("side-memory", double(peak) / 1e6, 400, memoryFailure) && ok;
}

}  // namespace bench
