/*
 * Each overload wraps the caller's stream or streams in an adapter and returns a new ZipArchive as
 * a raw pointer; adapter and archive are both told whether the stream is owned.
 */
#include "zip/zip_archive_impl.h"

namespace quellmar::stratolattice::zip64 {

IZipArchive* createZipArchive(IDataReadStream* stream, bool ownsStream) {
    return new ZipArchive(makeReadAdapter(stream, ownsStream), ownsStream);
}

IZipArchive* createZipArchive(IDataWriteStream* stream, bool ownsStream) {
    return new ZipArchive(makeWriteAdapter(stream, ownsStream), ownsStream);
}

IZipArchive* createZipArchive(IDataReadStream* readSide, IDataWriteStream* writeSide, bool ownsStream) {
    return new ZipArchive(makeReadWriteAdapter(readSide, writeSide, ownsStream), ownsStream);
}

}  // namespace quellmar::stratolattice::zip64
