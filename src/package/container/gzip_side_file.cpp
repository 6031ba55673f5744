/*
 * Creates, fills and finishes gzip files for the writers and the asset import. A caller either
 * copies a whole source with writeGzipFile or gets a stream from createGzipFile, writes to it and
 * passes it to finishGzipFile. Failures are returned without a log message, which is left to the
 * caller.
 */
#include "package/container/gzip_side_file.h"

#include <stratolattice/core/file_stream.h>

#include "package/container/archive_writer.h"

namespace quellmar::stratolattice::package {

namespace {
constexpr u64 kCopyChunk = 16384;
}

std::unique_ptr<core::GZipDataWriteStream> createGzipFile(const core::UTF8String& path) {
    // An empty path is what makeExternalPath gives for a refused name, so callers can pass its
    // result on unchecked.
    if (path.isEmpty()) return nullptr;
    auto target = std::make_unique<core::FileDataWriteStream>(path, 4096);
    // The target passes to the stream only once the stream's memory is there.
    std::unique_ptr<core::GZipDataWriteStream> file(new core::GZipDataWriteStream(target.release(), 16384, true));
    // Returning null destroys the gzip stream and with it the file stream it owns.
    if (!file->openForWrite()) return nullptr;
    return file;
}

bool finishGzipFile(core::GZipDataWriteStream& file, u64& size, u64& uncompressedSize) {
    // An earlier write error is noted before closing, and the close still runs because it stands
    // on the left of &&.
    bool ok = !file.failed();
    ok = file.closeForWrite() && ok;
    // Both sizes are read after the close and are set even when the result is false.
    uncompressedSize = file.bytesWritten();
    size = file.estimateCompressedSize();
    return ok;
}

bool writeGzipFile(core::IDataReadStream& source, const core::UTF8String& path, u64& size, u64& uncompressedSize) {
    const std::unique_ptr<core::GZipDataWriteStream> file = createGzipFile(path);
    if (file == nullptr) return false;
    copyDataStream(&source, file.get(), kCopyChunk);
    // Finishing comes first, so the file is closed and the sizes are filled even if the source
    // failed.
    return finishGzipFile(*file, size, uncompressedSize) && !source.failed();
}

}  // namespace quellmar::stratolattice::package
