// Opens an archive from any bytes, lists it and reads every entry to its end, then reads each again after
// seeks, so that the entry streams' seeks run over damaged data too. Then opens the same bytes for update,
// replaces the first entry and reads the result back.

#include "memory_file.h"
#include "zip/zip_archive.h"

#include <stratolattice/core/memory_stream.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace quellmar::stratolattice;

namespace {

// A damaged entry may claim any size; reading stops well after the point any input here can honestly reach.
constexpr u64 kReadLimit = 64u << 20;

u64 readToEnd(core::IDataReadStream& stream) {
    std::vector<u8> chunk(4096);
    u64 total = 0;
    for (u64 n; total < kReadLimit && (n = stream.read(chunk.data(), chunk.size())) != 0;) total += n;
    return total;
}

void readEntry(zip64::IZipArchive& archive, const char* name, i64 seekTo) {
    core::IDataReadStream* stream = archive.openEntryForRead(name);
    if (stream == nullptr) return;
    if (stream->openForRead()) {
        const u64 length = readToEnd(*stream);
        if (seekTo > 0) {
            stream->seek(seekTo, 0), readToEnd(*stream);
            stream->seek(-seekTo, 2), readToEnd(*stream);
            stream->seek(static_cast<i64>(length / 2), 0), readToEnd(*stream);
        }
        (void)stream->failed(), (void)stream->position();
    }
    archive.closeReadStream(stream);
}

void readAll(zip64::IZipArchive& archive, i64 seekTo) {
    const u64 count = archive.getEntryCount();
    for (u64 i = 0; i < count; ++i) {
        const char* name = archive.getEntryName(i);
        if (name == nullptr) continue;
        if (zip64::IZipEntry* entry = archive.getEntry(name)) {
            (void)entry->getDataOffset(), (void)entry->getDataSize(), (void)entry->getCompressionOption();
            (void)entry->getCompressionMethod(), (void)entry->getCompressedSize(), (void)entry->getUncompressedSize();
            (void)entry->getCrc32();
        }
        readEntry(archive, name, 0);
        readEntry(archive, name, seekTo);
    }
    (void)archive.getEntryName(count);
}

/// Rewrites the first entry in place through the update mode; a close that succeeds leaves an archive
/// that opens again with the new content.
void update(const uint8_t* data, size_t size) {
    fuzz::MemoryFile file(std::vector<u8>(data, data + size));
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(&file, &file, false));
    if (!archive->open(zip64::ZipOpenRead) || archive->getEntryCount() == 0) return;
    const std::string name = archive->getEntryName(0);
    static const char kText[] = "replaced content";
    core::IDataWriteStream* out =
        archive->openEntryForWrite(name.c_str(), nullptr, 0, zip64::ZipDeflated, 0, zip64::ZipPlaceByHint, 0, 0);
    if (out == nullptr) return;
    out->write(kText, sizeof kText);
    if (!archive->closeWriteStream(out) || !archive->close()) return;
    archive.reset();
    core::MemDataReadStream again(file.bytes().data(), file.bytes().size());
    std::unique_ptr<zip64::IZipArchive> reread(zip64::createZipArchive(&again, false));
    if (!reread->open(zip64::ZipOpenRead)) __builtin_trap();  // a complete close left no archive behind
    core::IDataReadStream* in = reread->openEntryForRead(name.c_str());
    if (in == nullptr || !in->openForRead()) __builtin_trap();
    char back[sizeof kText] = {};
    if (in->read(back, sizeof back) != sizeof kText || std::memcmp(back, kText, sizeof kText) != 0) __builtin_trap();
    reread->closeReadStream(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::MemDataReadStream input(data, size);
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(&input, false));
    if (!archive->open(zip64::ZipOpenRead)) return 0;
    readAll(*archive, static_cast<i64>(size % 997) * 13);
    archive.reset();
    update(data, size);
    return 0;
}
