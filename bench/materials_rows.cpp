// materials-growth: material assets and as many override sets that give their materials to database ids,
// written and read back, against a tenth of them.
#include "rows.h"

#include "harness.h"

#include <stratolattice/materials/material_reader_stream.h>
#include <stratolattice/materials/material_writer_stream.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/override_set_streams.h>

#include <algorithm>
#include <set>
#include <utility>

namespace bench {

namespace {

namespace pkg = quellmar::stratolattice::package;

// This id ties the parts together: assets are stored under it, overrides name it, and the reader
// compares against it.
std::string assetId(std::uint32_t k) {
    return "asset" + std::to_string(k);
}

// A material asset of the Generic schema with a colour of its own; every tenth is see-through.
std::string genericAsset(std::uint32_t k) {
    // 97 shades repeat in turn, written with six decimals: asset 100 has 3 / 97, "0.030928".
    const std::string shade = std::to_string((k % 97) / 97.0);
    const std::string transparency = k % 10 == 9 ? "0.5" : "0";
    // The id also goes into the asset as its tag, and `read` looks for it in the converted JSON.
    return R"({"materials": {"0": {"tag": ")" + assetId(k) +
           R"(", "definition": "Generic", "properties": {"group": {)"
           R"("generic_diffuse": {"values": [{"r": )" +
           shade +
           R"(, "g": 0.5, "b": 0.75, "a": 1}]},)"
           R"("generic_transparency": {"values": [)" +
           transparency + "]}}}}}}";
}

// Set s gives material s to id 3s + 1 and material s + 1 to id 3s + 2, and flags to id 3s + 3.
std::set<std::pair<std::uint64_t, std::uint32_t>> setMaterials(std::uint32_t s, std::uint32_t count) {
    // The remainder wraps the last set round to material 0: with 2,000 assets, set 1999 gives
    // material 1999 to id 5998 and material 0 to id 5999. The factor 3 keeps the ids of different
    // sets apart, and `3ull` makes the arithmetic 64 bits wide.
    return {{3ull * s + 1, s}, {3ull * s + 2, (s + 1) % count}};
}

void write(std::uint32_t count, const std::string& file, Failure& failure) {
    pkg::Package package(file.c_str());
    failure.check(package.openForWrite(false, pkg::Package::CompressionDefault), "materials: open for write");
    pkg::MaterialWriterStream& materials = package.getMaterialWriterStream();
    // Assets are written in the order of their numbers, and `read` expects to find asset k at
    // index k.
    for (std::uint32_t k = 0; k < count; ++k) {
        failure.check(materials.writeSingleMaterial(genericAsset(k), assetId(k)), "writeSingleMaterial");
    }
    pkg::OverrideSetWriterStream& sets = package.getOverrideSetWriterStream();
    // Each set is a strict nesting of calls: the material overrides are begun and ended, then the
    // flag overrides, all between `beginSet` and `endSet`.
    for (std::uint32_t s = 0; s < count; ++s) {
        sets.beginSet();
        sets.beginMaterialOverrides();
        for (const auto& [id, material] : setMaterials(s, count)) sets.addMaterialOverride(id, assetId(material));
        sets.endMaterialOverrides();
        sets.beginFlagOverrides();
        // Flag values cycle through 1, 2, 3 and 4, so neighbouring sets differ and a set read in
        // place of its neighbour shows up.
        sets.addFlagOverride(3ull * s + 3, 1 + s % 4);
        sets.endFlagOverrides();
        std::uint32_t index = 0;
        // The index handed back must be the set's own number, because `read` opens the sets by
        // that number.
        failure.check(sets.endSet(index) && index == s, "endSet");
    }
    failure.check(package.close(), "materials: close after write");
}

// Expects `watch` to be running on entry and leaves it running on return; `run` starts and stops
// it around the whole.
void read(std::uint32_t count, const std::string& file, Stopwatch& watch, Failure& failure) {
    pkg::Package package(file.c_str());
    failure.check(package.openForRead(true), "materials: open for read");
    pkg::MaterialReaderStream& materials = package.getMaterialReaderStream();
    failure.check(materials.getMaterialCount() == count, "material count");
    for (std::uint32_t k = 0; k < count && !failure.failed(); ++k) {
        const std::string id = materials.getSingleMaterialId(k).string();
        const std::string simple = materials.getSingleSimpleMaterialJSON(k).string();
        // The strings are copied out while the clock runs; it pauses only for comparing them.
        watch.stop();
        failure.check(id == assetId(k), "material id " + id + " at " + std::to_string(k));
        // The closing quote belongs to the search: without it "asset1" would also be found inside
        // "asset10".
        failure.check(
            simple.find("\"SimplePhong\"") != std::string::npos && simple.find(assetId(k) + "\"") != std::string::npos,
            "material " + id + " converted");
        watch.start();
    }
    pkg::OverrideSetReaderStream& sets = package.getOverrideSetReaderStream();
    failure.check(sets.getSetCount() == count, "override set count");
    for (std::uint32_t s = 0; s < count && !failure.failed(); ++s) {
        // The counts are asked for only once `beginSet` has succeeded.
        failure.check(sets.beginSet(s) && sets.getMaterialOverrideCount() == 2 && sets.getFlagOverrideCount() == 1,
                      "beginSet");
        // Collected into a set, so the order in which the overrides come back does not matter. If
        // one cannot be read the loop ends, `found` stays short and the comparison fails.
        std::set<std::pair<std::uint64_t, std::uint32_t>> found;
        std::uint64_t id = 0;
        std::uint32_t value = 0;
        for (std::uint32_t k = 0; k < 2 && sets.getMaterialOverride(k, id, value); ++k) found.emplace(id, value);
        failure.check(found == setMaterials(s, count), "material overrides of set " + std::to_string(s));
        failure.check(sets.getFlagOverride(0, id, value) && id == 3ull * s + 3 && value == 1 + s % 4, "flag override");
        sets.endSet();
    }
}

// Seconds to write and read `count` assets and sets, the reader's checks left out.
double run(std::uint32_t count, const ScratchFolder& folder, Failure& failure) {
    // The count is part of the name, so the two sizes use separate files in the shared folder.
    const std::string file = folder.file("materials" + std::to_string(count) + ".qpk");
    Stopwatch watch;
    watch.start();
    write(count, file, failure);
    read(count, file, watch, failure);
    watch.stop();
    return watch.seconds();
}

}  // namespace

bool materialsRows() {
    ScratchFolder folder("materials");
    Failure failure;
    Best full, tenth;
    // After a failure no further run starts, and `printRow` then reports the failure whatever the
    // ratio is.
    for (int k = 0; k < kRuns && !failure.failed(); ++k) {
        full.offer(run(20000, folder, failure));
        tenth.offer(run(2000, folder, failure));
    }
    // The full run has ten times the data, so a cost in proportion gives about 10; the target of
    // 15 leaves room above that.
    return printRow("materials-growth", full.seconds() / tenth.seconds(), 15.0, failure);
}

}  // namespace bench
