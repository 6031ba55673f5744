// Opens an archive from any bytes, lists it and reads every entry to its end, then reads each again from an
// offset the input chooses, so that the entry streams' seeks run over damaged data too.

#include "zip/zip_archive.h"

#include <stratolattice/core/memory_stream.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace quellmar::stratolattice;

namespace {

// A damaged entry may claim any size; reading stops well after the point any input here can honestly reach.
constexpr u64 kReadLimit = 64u << 20;

void readEntry(zip64::IZipArchive& archive, const char* name, i64 seekTo) {
    core::IDataReadStream* stream = archive.openEntryForRead(name);
    if (stream == nullptr) return;
    if (stream->openForRead()) {
        std::vector<u8> chunk(4096);
        if (seekTo > 0) stream->seek(seekTo, 0);
        u64 total = 0;
        for (u64 n; total < kReadLimit && (n = stream->read(chunk.data(), chunk.size())) != 0;) total += n;
        (void)stream->failed();
        (void)stream->position();
    }
    archive.closeReadStream(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::MemDataReadStream input(data, size);
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(&input, false));
    if (!archive->open(zip64::ZipOpenRead)) return 0;
    const u64 count = archive->getEntryCount();
    for (u64 i = 0; i < count; ++i) {
        const char* name = archive->getEntryName(i);
        if (name == nullptr) continue;
        if (zip64::IZipEntry* entry = archive->getEntry(name)) {
            (void)entry->getDataOffset(), (void)entry->getDataSize(), (void)entry->getCompressionOption();
            (void)entry->getCompressionMethod(), (void)entry->getCompressedSize(), (void)entry->getUncompressedSize();
            (void)entry->getCrc32();
        }
        readEntry(*archive, name, 0);
        readEntry(*archive, name, static_cast<i64>(size % 997) * 13);
    }
    (void)archive->getEntryName(count);
    return 0;
}
