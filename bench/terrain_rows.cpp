// raw-write ... mg2-read: the terrain under each mesh method against zlib alone on the host's arrays.
#include "rows.h"

#include "terrain.h"
#include "zlib_floor.h"

#include <cstring>

namespace bench {

namespace {

struct Floor {
    Best deflate;
    Best inflate;
};

// zlib at the gzip streams' level, deflating the host's arrays into one stream and inflating it again.
void measureFloor(const TerrainArrays& t, Floor& floor, Failure& failure) {
    const std::vector<std::span<const unsigned char>> parts{bytesOf(t.positions), bytesOf(t.normals), bytesOf(t.uvs),
                                                            bytesOf(t.indices)};
    Bytes packed;
    Bytes back(t.bytes());
    const double deflated = deflateSeconds(parts, kGzipLevel, kGzipWindow, packed);
    const double inflated = inflateSeconds(packed, kGzipWindow, back);
    failure.check(deflated >= 0 && inflated >= 0, "zlib failed");
    std::size_t at = 0;
    for (const auto& part : parts) {
        failure.check(std::memcmp(back.data() + at, part.data(), part.size()) == 0, "zlib gave back other bytes");
        at += part.size();
    }
    floor.deflate.offer(deflated);
    floor.inflate.offer(inflated);
}

struct Row {
    const char* name;
    Method method;
    double writeTarget;
    double readTarget;
    Best write;
    Best read;
    Failure failure;
};

}  // namespace

// Each run measures the floor and then every method, so that a change in the machine's load reaches both
// sides of the ratios alike.
bool terrainRows() {
    const TerrainArrays terrain(HeightField{1000, 500, 7});
    ScratchFolder folder("terrain");
    Row rows[] = {{"raw", Method::CompressionRaw, 1.25, 1.5, {}, {}, {}},
                  {"mg1", Method::CompressionMG1, 1.5, 2.0, {}, {}, {}},
                  {"mg2", Method::CompressionMG2, 1.25, 2.0, {}, {}, {}}};
    Floor floor;
    Failure failure;
    for (int run = 0; run < kRuns && !failure.failed(); ++run) {
        measureFloor(terrain, floor, failure);
        for (Row& row : rows) {
            const std::string file = folder.file(std::string(row.name) + ".qpk");
            Stopwatch writing, reading;
            writeTerrain(terrain, file, {row.method, 0}, writing, row.failure);
            readTerrain(terrain, file, {row.method, 0}, reading, row.failure);
            row.write.offer(writing.seconds());
            row.read.offer(reading.seconds());
        }
    }
    bool ok = true;
    for (const Row& row : rows) {
        const std::string name = row.name;
        const Failure& first = failure.failed() ? failure : row.failure;
        ok = printRow(name + "-write", row.write.seconds() / floor.deflate.seconds(), row.writeTarget, first) && ok;
        ok = printRow(name + "-read", row.read.seconds() / floor.inflate.seconds(), row.readTarget, first) && ok;
    }
    return ok;
}

}  // namespace bench
