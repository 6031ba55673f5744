#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/utf8_string.h>

#include <memory>

namespace quellmar::stratolattice::package {

/// A new gzip file at `path`, a gzip stream over the file stream that it owns, opened for writing; null when
/// the file cannot be made.
std::unique_ptr<core::GZipDataWriteStream> createGzipFile(const core::UTF8String& path);

/// Finishes a gzip file: true when every byte arrived. `size` receives the compressed size and
/// `uncompressedSize` the bytes that were given to it.
bool finishGzipFile(core::GZipDataWriteStream& file, u64& size, u64& uncompressedSize);

/// Copies what `source` still holds into a new gzip file at `path`; true when the file was made and every
/// byte was read and arrived.
bool writeGzipFile(core::IDataReadStream& source, const core::UTF8String& path, u64& size, u64& uncompressedSize);

}  // namespace quellmar::stratolattice::package
