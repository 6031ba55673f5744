/*
 * Gives the read stream's base answers, and builds an all-or-nothing read from position, read and
 * seek.
 */
#include <stratolattice/core/data_stream.h>

namespace quellmar::stratolattice::core {

bool IDataReadStream::readExact(void* buffer, u64 count) {
    const u64 start = position();
    if (read(buffer, count) == count) return true;
    // A short read has moved the stream, so it goes back to where it began; the buffer may still
    // hold the bytes that came.
    seek(static_cast<i64>(start), SeekStart);
    return false;
}

bool IDataReadStream::prepare(u64, u64) {
    return true;
}
bool IDataReadStream::isReady(u64, u64) {
    return true;
}
bool IDataReadStream::lockBuffers(u64, u64) {
    return true;
}
bool IDataReadStream::unlockBuffers(u64, u64) {
    return true;
}
bool IDataReadStream::hasGzipHeader() {
    return false;
}
bool IDataReadStream::detachFromRead() {
    return false;
}
bool IDataReadStream::reattachToRead() {
    return false;
}

}  // namespace quellmar::stratolattice::core
