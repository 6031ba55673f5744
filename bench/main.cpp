// Measures the library against zlib alone and against itself at a tenth of the size, and prints one row for
// each target: NAME MEASURED TARGET ok|MISS. Ratios compare times taken in this run, each the best of three.
// Arguments name the groups to run (terrain, crowd, topology, materials, memory, side); none runs them all.
#include "rows.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--measure") == 0) return bench::measureWorkload(argv[2]);
    struct Group {
        const char* name;
        bool (*run)();
    };
    const Group groups[] = {{"terrain", bench::terrainRows},   {"crowd", bench::crowdRows},
                            {"topology", bench::topologyRows}, {"materials", bench::materialsRows},
                            {"memory", bench::memoryRows},     {"side", bench::sideRows}};
    bool ok = true;
    for (const Group& group : groups) {
        bool chosen = argc == 1;
        for (int k = 1; k < argc; ++k) chosen = chosen || std::string(argv[k]) == group.name;
        if (chosen) ok = group.run() && ok;
    }
    return ok ? 0 : 1;
}
