// topology-growth: the terrain with a topology face for every hundred triangles, written and read back,
// against a tenth of it.
#include "rows.h"

#include "terrain.h"

namespace bench {

namespace {

double run(const TerrainArrays& terrain, std::uint32_t faces, const std::string& file, Failure& failure) {
    Stopwatch watch;
    writeTerrain(terrain, file, {Method::CompressionRaw, faces}, watch, failure);
    readTerrain(terrain, file, {Method::CompressionRaw, faces}, watch, failure);
    return watch.seconds();
}

}  // namespace

bool topologyRows() {
    const TerrainArrays full(HeightField{1000, 500, 11});
    const TerrainArrays tenth(HeightField{1000, 50, 11});
    ScratchFolder folder("topology");
    Failure failure;
    Best fullTime, tenthTime;
    for (int k = 0; k < kRuns && !failure.failed(); ++k) {
        fullTime.offer(run(full, 10000, folder.file("full.qpk"), failure));
        tenthTime.offer(run(tenth, 1000, folder.file("tenth.qpk"), failure));
    }
    return printRow("topology-growth", fullTime.seconds() / tenthTime.seconds(), 15.0, failure);
}

}  // namespace bench
