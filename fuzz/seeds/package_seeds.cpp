// Packages of the seed scene, written embedded and external, taken apart into the file records of the
// whole-package target: every archive entry and every side file with its uncompressed content.

#include "package_files.h"
#include "seed_files.h"
#include "seed_scene.h"
#include "zip/zip_archive.h"

#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/memory_stream.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace quellmar::stratolattice::fuzz {

namespace {

namespace fs = std::filesystem;

// Stops at the first read that returns 0. A stream that fails midway ends the loop the same way,
// and the caller gets the bytes read up to there.
Bytes readAll(core::IDataReadStream& in) {
    Bytes bytes;
    uint8_t block[4096];
    for (u64 n; (n = in.read(block, sizeof block)) > 0;) bytes.insert(bytes.end(), block, block + n);
    return bytes;
}

// Appends one record for each archive entry, and leaves `files` as it was when the archive does
// not open. `stream` is declared before the archive that reads from it, so it is destroyed after
// it.
void addEntries(const Bytes& archiveBytes, std::vector<PackageFile>& files) {
    core::MemDataReadStream stream(archiveBytes.data(), archiveBytes.size());
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(&stream, false));
    if (!archive->open(zip64::ZipOpenRead)) return;
    for (u64 i = 0; i < archive->getEntryCount(); ++i) {
        PackageFile file;
        file.name = archive->getEntryName(i);
        file.kind = archive->getEntry(file.name.c_str())->getCompressionMethod() == zip64::ZipStored
                        ? PackageFile::StoredEntry
                        : PackageFile::DeflatedEntry;
        core::IDataReadStream* in = archive->openEntryForRead(file.name.c_str());
        // An entry that cannot be opened is still recorded, with empty content. The stream goes
        // back to the archive whenever one was handed out, even if opening it failed.
        if (in != nullptr && in->openForRead()) file.content = readAll(*in);
        if (in != nullptr) archive->closeReadStream(in);
        files.push_back(std::move(file));
    }
}

// The package file is skipped because its entries come from `addEntries`. Names are relative to
// `folder` and use forward slashes.
void addSideFiles(const fs::path& folder, const fs::path& packageFile, std::vector<PackageFile>& files) {
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file() || item.path() == packageFile || item.path().filename() == "qzr.log") continue;
        PackageFile file;
        file.name = fs::relative(item.path(), folder).generic_string();
        core::FileDataReadStream raw(core::UTF8String(item.path().string().c_str()));
        if (!raw.openForRead()) continue;
        // The data decides the kind, not the file name. Gzip content is stored unpacked, and the
        // kind records that it was compressed; if the gzip stream does not open, the record keeps
        // that kind with empty content.
        if (raw.hasGzipHeader()) {
            core::GZipDataReadStream gzip(&raw);
            if (gzip.openForRead()) file.content = readAll(gzip);
            file.kind = PackageFile::GzipSideFile;
        } else {
            file.content = readAll(raw);
            file.kind = PackageFile::SideFile;
        }
        files.push_back(std::move(file));
    }
}

/// The records of a full-scene package; empty when it could not be written.
std::vector<PackageFile> packageFiles(const fs::path& folder, bool external, package::Package::CompressionLevel level) {
    // The calls share one folder, so side files left by the previous package would otherwise be
    // collected again.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path packageFile = folder / "scene.qzr";
    // Declared outside the block because its bytes are read after the package object is gone.
    core::MemDataWriteStream host;
    {
        package::Package p(core::UTF8String(packageFile.string().c_str()));
        if (!p.openForWrite(&host, external, level)) return {};
        const bool wrote = writeSeedScene(p);
        // `close` stands first so that it runs even when the scene failed to write.
        if (!p.close() || !wrote) {
            std::fprintf(stderr, "make_seeds: the seed scene did not write (%s)\n", external ? "external" : "embedded");
        }
    }
    std::vector<PackageFile> files;
    addEntries(host.bytes(), files);
    addSideFiles(folder, packageFile, files);
    return files;
}

}  // namespace

void addPackageSeeds(SeedFiles& out) {
    // The process id in the name keeps generators that run at the same time out of each other's
    // folder.
    const fs::path folder = fs::temp_directory_path() / ("strato-seeds-" + std::to_string(::getpid()));
    for (const bool external : {false, true}) {
        for (const auto level : {package::Package::CompressionNone, package::Package::CompressionDefault}) {
            // Each of the four packages is built once and its records serve two inputs, one for
            // each `loadAll` value, which makes eight inputs.
            const Bytes records = serializePackageFiles(packageFiles(folder, external, level));
            for (const uint8_t loadAll : {0, 1}) {
                // The braces make a vector holding the one byte `loadAll`; parentheses would take
                // the value as a length.
                Bytes input{loadAll};
                input.insert(input.end(), records.begin(), records.end());
                out.add("package_read", input);
            }
        }
    }
    fs::remove_all(folder);
}

}  // namespace quellmar::stratolattice::fuzz
