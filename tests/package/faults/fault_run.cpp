/*
 * Runs the full test scene through a fixture's package and condenses the result into plain values
 * that a test can compare. A write begins with a reopened fixture, puts the scene into the
 * package, closes or destroys it, and only then looks at the log and the folder. The archive
 * helpers work in memory: one yields the bytes of an embedded package, the other copies such bytes
 * while a callback rewrites one entry.
 */
#include "package/faults/fault_run.h"

#include "package/faults/full_scene.h"
#include "zip/zip_archive.h"

#include <stratolattice/core/memory_stream.h>

#include <filesystem>

namespace quellmar::stratolattice::test {

// A folder that cannot be opened gives an empty text, because the error code overload returns the
// end iterator instead of throwing.
std::string temporaryFiles(const std::string& folder) {
    std::string found;
    std::error_code ec;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder, ec)) {
        const std::string ext = file.path().extension().string();
        if (ext == ".tmp" || ext == ".spool") found += file.path().filename().string() + "\n";
    }
    return found;
}

WriteOutcome writeScene(PackageFixture& f, core::IDataWriteStream* host, bool external, const std::string& texture,
                        package::Package::CompressionLevel level, bool destroy) {
    WriteOutcome outcome;
    f.reopen();
    // Taken after the reopen, so that messages logged before the open do not count towards
    // failureLogged.
    const std::size_t before = f.messages.size();
    if (f.package->openForWrite(host, external, level)) {
        outcome.refused = !writeFullScene(*f.package, texture) || destroy;
        if (destroy) f.package.reset();
        // The test of destroy comes first because the package pointer is null after the reset
        // above.
        outcome.closed = !destroy && f.package->close();
    } else {
        outcome.refused = true;
        f.package.reset();
    }
    for (std::size_t i = before; i < f.messages.size(); ++i) {
        outcome.failureLogged = outcome.failureLogged || f.severities[i] >= core::LogSeverity::Warning;
    }
    outcome.leftovers = temporaryFiles(f.dir.path());
    return outcome;
}

std::vector<u8> embeddedSceneBytes(PackageFixture& f) {
    TempDir source;
    source.write("wood.png", "texels of wood");
    core::MemDataWriteStream host;
    if (!writeScene(f, &host, false, source.file("wood.png")).closed) return {};
    return host.release();
}

std::vector<u8> rewrittenArchive(const std::vector<u8>& bytes, const std::string& name, const EntryWriter& write) {
    std::unique_ptr<zip64::IZipArchive> in(
        zip64::createZipArchive(new core::MemDataReadStream(bytes.data(), bytes.size()), true));
    core::MemDataWriteStream out;
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(&out, false));
    if (!in->open(zip64::ZipOpenRead) || !archive->open(zip64::ZipOpenCreate)) return {};
    for (u64 i = 0; i < in->getEntryCount(); ++i) {
        const char* entry = in->getEntryName(i);
        std::vector<u8> data(in->getEntry(entry)->getUncompressedSize());
        core::IDataReadStream* source = in->openEntryForRead(entry);
        const bool read = source->openForRead() && source->readExact(data.data(), data.size());
        in->closeReadStream(source);
        const u32 option = zip64::ZipOptionMaximum;
        archive->addEntry(entry, zip64::ZipDeflated, option, false);
        core::IDataWriteStream* s =
            archive->openEntryForWrite(entry, nullptr, 0, zip64::ZipDeflated, option, zip64::ZipPlaceAppend, 0, 0);
        const bool written = entry == name ? write(*s, data) : s->writeExact(data.data(), data.size());
        // The stream is closed before the read and write results are looked at, so a failed entry
        // does not leave it open.
        if (!archive->closeWriteStream(s) || !read || !written) return {};
    }
    archive->close();
    // The archive was given a pointer to out, so it goes before the bytes are taken.
    archive.reset();
    return out.release();
}

std::string readScene(PackageFixture& f) {
    f.reopen();
    if (!f.package->openForRead(true)) return "not opened";
    std::string scene = readFullScene(*f.package);
    f.package->close();
    return scene;
}

}  // namespace quellmar::stratolattice::test
