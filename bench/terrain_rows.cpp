// raw-write ... mg2-read: the terrain under each mesh method against zlib alone on the host's arrays;
// isal-write and isal-read: ISA-L alone on the same arrays; gzip-size: the gzip side files against zlib's.
#include "rows.h"

#include "terrain.h"
#include "zlib_floor.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace bench {

namespace {

struct Floor {
    Best deflate;
    Best inflate;
    Best isalDeflate;
    Best isalInflate;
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

    Bytes isalPacked;
    Bytes isalBack(t.bytes());
    const double isalDeflated = isalDeflateSeconds(parts, isalPacked);
    const double isalInflated = isalInflateSeconds(isalPacked, isalBack);
    failure.check(isalDeflated >= 0 && isalInflated >= 0, "ISA-L failed");
    failure.check(isalBack == back, "ISA-L gave back other bytes");
    floor.isalDeflate.offer(isalDeflated);
    floor.isalInflate.offer(isalInflated);
}

// The bytes of the gzip side files in `folder` as written, and zlib's at the gzip level on their content.
struct SideFileBytes {
    std::uint64_t stored = 0;
    std::uint64_t zlib = 0;
};

void addSideFiles(const ScratchFolder& folder, SideFileBytes& sizes, Failure& failure) {
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        const std::string extension = file.path().extension().string();
        if (!file.is_regular_file() || (extension != ".pf" && extension != ".gz")) continue;
        const Bytes content = gunzipFile(file.path().c_str());
        Bytes packed;
        failure.check(deflateSeconds({std::span<const unsigned char>(content)}, kGzipLevel, kGzipWindow, packed) >= 0,
                      "zlib failed on " + file.path().filename().string());
        sizes.stored += file.file_size();
        sizes.zlib += packed.size();
    }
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
    Row rows[] = {{"raw", Method::CompressionRaw, 0.5, 1.05, {}, {}, {}},
                  {"mg1", Method::CompressionMG1, 1.5, 2.0, {}, {}, {}},
                  {"mg2", Method::CompressionMG2, 1.25, 2.0, {}, {}, {}}};
    Floor floor;
    SideFileBytes sideFiles;
    Failure failure;
    for (int run = 0; run < kRuns && !failure.failed(); ++run) {
        measureFloor(terrain, floor, failure);
        for (Row& row : rows) {
            const std::string file = folder.file(std::string(row.name) + ".qpk");
            Stopwatch writing, reading;
            writeTerrain(terrain, file, {row.method, 0}, writing, row.failure);
            if (run == 0) addSideFiles(folder, sideFiles, row.failure);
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
    ok = printRow("isal-write", floor.isalDeflate.seconds() / floor.deflate.seconds(), 0.5, failure) && ok;
    ok = printRow("isal-read", floor.isalInflate.seconds() / floor.inflate.seconds(), 1.05, failure) && ok;
    const double growth =
        static_cast<double>(sideFiles.stored) / static_cast<double>(std::max<std::uint64_t>(1, sideFiles.zlib));
    ok = printRow("gzip-size", growth, 1.07, failure.failed() ? failure : rows[0].failure) && ok;
    return ok;
}

}  // namespace bench
