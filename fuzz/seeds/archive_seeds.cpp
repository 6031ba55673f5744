// Archives of stored and deflated entries, in both forms, with an entry written for seeking.

#include "seed_files.h"
#include "zip/zip_archive.h"

#include <stratolattice/core/memory_stream.h>

#include <memory>
#include <string>

namespace quellmar::stratolattice::fuzz {

namespace {

// Builds small zip archives in memory and adds each one twice as a seed, first in the plain form
// and then as zip64. The table in addArchiveSeeds describes the entries, archiveOf writes them in
// order, and any step that fails gives empty bytes.
struct Entry {
    const char* name;
    Bytes data;
    u32 method;
    u32 indexMode;
};

Bytes prose(size_t count) {
    static const char kWords[] = "every entry of the archive is read back whole or refused ";
    Bytes out(count);
    // Steps through the 57 characters by 7 and shifts by one every 53 bytes, so the text does not
    // simply repeat. For i = 60 the index is (420 + 1) % 57 = 22.
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(kWords[(i * 7 + i / 53) % (sizeof kWords - 1)]);
    return out;
}

Bytes archiveOf(const std::vector<Entry>& entries, bool zip64) {
    core::MemDataWriteStream sink;
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(&sink, false));
    if (!archive->open(zip64 ? zip64::ZipOpenCreateZip64 : zip64::ZipOpenCreate)) return {};
    for (const Entry& e : entries) {
        // An entry is added first and then opened by name for its data, with the same method in
        // both calls.
        if (!archive->addEntry(e.name, e.method, 0, false)) return {};
        core::IDataWriteStream* stream = archive->openEntryForWrite(e.name, nullptr, 0, e.method, 0, 2, 0, e.indexMode);
        if (stream == nullptr) return {};
        stream->write(e.data.data(), e.data.size());
        if (!archive->closeWriteStream(stream)) return {};
    }
    if (!archive->close()) return {};
    // The archive writes to the sink, so it is destroyed before the bytes are taken.
    archive.reset();
    return sink.bytes();
}

}  // namespace

void addArchiveSeeds(SeedFiles& out) {
    const std::vector<std::vector<Entry>> archives = {
        {},
        {{"a.txt", prose(300), 8, 0}},
        {{"stored.bin", noise(200, 1), 0, 0}, {"deflated.txt", prose(900), 8, 0}, {"empty", {}, 8, 0}},
        {{"indexed.bin", prose(70000), 8, 1}},
        {{"dir/", {}, 0, 0}, {"dir/\xc3\xa9t\xc3\xa9.json", prose(40), 8, 0}, {"noise", noise(600, 2), 8, 0}},
    };
    for (const auto& entries : archives) {
        out.add("archive", archiveOf(entries, false));
        out.add("archive", archiveOf(entries, true));
    }
}

}  // namespace quellmar::stratolattice::fuzz
