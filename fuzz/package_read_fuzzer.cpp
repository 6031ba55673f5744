// Reads a whole package through every reader. The input is the uncompressed contents of the package's
// files (see package_files.h); the target builds a sound archive and sound gzip side files around them, so
// the mutations reach the manifest, the pack files, the geometry and the material documents themselves.

#include "package_host.h"
#include "package_walk.h"

#include <stratolattice/stratolattice.h>

#include <cstdint>
#include <vector>

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::package;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool loadAll = (data[0] & 1) != 0;
    const std::vector<fuzz::PackageFile> files = fuzz::parsePackageFiles(data + 1, size - 1);
    const std::vector<uint8_t> archive = fuzz::archiveOf(files);
    fuzz::MemoryFileMap sideFiles(files);
    {
        // A folder that does not exist: the package keeps no log and touches no file.
        Package package(core::UTF8String("missing-folder/package.qzr"), &sideFiles);
        core::MemDataReadStream stream(archive.data(), archive.size());
        if (!package.openForRead(&stream, loadAll)) return 0;
        fuzz::walkPackage(package);
        package.close();
    }
    return 0;
}
