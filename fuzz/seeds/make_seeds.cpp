// make_seeds FOLDER DICTIONARIES: writes the first inputs of every fuzz target into FOLDER/<target>/, using
// the property names of the dictionaries in DICTIONARIES (fuzz/dict).

#include "seed_files.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace quellmar::stratolattice::fuzz {

// Writes the seed files. Each add creates the target's folder if needed and writes one file,
// numbered by a counter that all targets share, so changing the order of calls in main renames
// files. A failure is remembered: later adds still try to write but return false, and main then
// exits with 1.
bool SeedFiles::add(const std::string& target, const Bytes& bytes) {
    const std::filesystem::path folder = root_ / target;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    char name[32];
    std::snprintf(name, sizeof name, "seed-%04u", next_++);
    std::ofstream file(folder / name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ok_ = ok_ && !error && file.good();
    return ok_;
}

Bytes noise(size_t count, uint32_t seed) {
    Bytes out(count);
    // Xorshift generator, the same bytes for the same seed. A state of 0 would stay 0, hence the +
    // 1: seed 0 starts at 1 and gives 33 as its first byte.
    uint32_t x = seed * 2654435761u + 1;
    for (uint8_t& b : out) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return out;
}

}  // namespace quellmar::stratolattice::fuzz

int main(int argc, char** argv) {
    using namespace quellmar::stratolattice::fuzz;
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds FOLDER DICTIONARIES\n");
        return 2;
    }
    SeedFiles out(argv[1]);
    addArchiveSeeds(out);
    addCodecSeeds(out);
    addPackFileSeeds(out);
    addDocumentSeeds(out);
    addMaterialSeeds(out, std::string(argv[2]) + "/material_asset.dict");
    addPackageSeeds(out);
    addGzipSeeds(out);
    if (!out.ok()) std::fprintf(stderr, "make_seeds: cannot write the seeds into %s\n", argv[1]);
    return out.ok() ? 0 : 1;
}
