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
    Failure failure;
};

// zlib at the gzip streams' level, deflating the host's arrays into one stream and inflating it again.
Floor measureFloor(const TerrainArrays& t) {
    Floor floor;
    const std::vector<std::span<const unsigned char>> parts{bytesOf(t.positions), bytesOf(t.normals), bytesOf(t.uvs),
                                                            bytesOf(t.indices)};
    for (int run = 0; run < kRuns; ++run) {
        Bytes packed;
        Bytes back(t.bytes());
        const double deflated = deflateSeconds(parts, kGzipLevel, kGzipWindow, packed);
        const double inflated = inflateSeconds(packed, kGzipWindow, back);
        floor.failure.check(deflated >= 0 && inflated >= 0, "zlib failed");
        std::size_t at = 0;
        for (const auto& part : parts) {
            floor.failure.check(std::memcmp(back.data() + at, part.data(), part.size()) == 0, "zlib gave back other bytes");
            at += part.size();
        }
        floor.deflate.offer(deflated);
        floor.inflate.offer(inflated);
    }
    return floor;
}

}  // namespace

bool terrainRows() {
    const TerrainArrays terrain(HeightField{1000, 500, 7});
    const Floor floor = measureFloor(terrain);
    ScratchFolder folder("terrain");
    struct Row {
        const char* name;
        Method method;
        double writeTarget;
        double readTarget;
    };
    const Row rows[] = {{"raw", Method::CompressionRaw, 1.25, 1.5},
                        {"mg1", Method::CompressionMG1, 1.5, 2.0},
                        {"mg2", Method::CompressionMG2, 1.25, 2.0}};
    bool ok = true;
    for (const Row& row : rows) {
        Best write, read;
        Failure failure = floor.failure;
        const std::string file = folder.file(std::string(row.name) + ".qpk");
        for (int run = 0; run < kRuns && !failure.failed(); ++run) {
            Stopwatch writing, reading;
            writeTerrain(terrain, file, {row.method, 0}, writing, failure);
            readTerrain(terrain, file, {row.method, 0}, reading, failure);
            write.offer(writing.seconds());
            read.offer(reading.seconds());
        }
        ok = printRow(std::string(row.name) + "-write", write.seconds() / floor.deflate.seconds(), row.writeTarget, failure) && ok;
        ok = printRow(std::string(row.name) + "-read", read.seconds() / floor.inflate.seconds(), row.readTarget, failure) && ok;
    }
    return ok;
}

}  // namespace bench
