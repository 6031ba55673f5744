#pragma once

#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/types.h>

namespace quellmar::stratolattice::zip64 {

using core::IDataReadStream;
using core::IDataWriteStream;

/// Modes of `IZipArchive::open`.
enum ZipOpenMode : u32 {
    ZipOpenCreate = 0,       ///< a new, empty archive
    ZipOpenCreateZip64 = 1,  ///< a new archive in Zip64 form from the start
    ZipOpenRead = 2,         ///< an existing archive
    ZipOpenReadAlso = 3,     ///< the same as ZipOpenRead
};

/// Compression methods. Only stored and deflated entries are read and written.
enum ZipMethod : u32 { ZipStored = 0, ZipDeflated = 8, ZipDeflate64 = 9 };

/// Compression option codes: the values of general-purpose flag bits 1 and 2 of a deflated entry.
/// Any other code (the package passes 255) deflates at the normal level.
enum ZipOption : u32 { ZipOptionNormal = 0, ZipOptionMaximum = 2, ZipOptionFast = 4, ZipOptionSuperFast = 6 };

/// Where `openEntryForWrite` puts an entry's data. A size hint of 0 always appends.
enum ZipPlacement : u32 {
    ZipPlaceByHint = 0,          ///< in place, growing into the gap behind, in the roomiest gap, else at the end
    ZipPlaceByHintRequired = 1,  ///< the same, but a non-zero size hint is required
    ZipPlaceAppend = 2,          ///< behind everything else; the size hint must be 0
};

/// One entry of an archive. The archive owns it; every answer reads the entry's current header, so it follows
/// the entry while it is written.
class IZipEntry {
public:
    virtual ~IZipEntry() = default;

    /// The entry name as stored (UTF-8), valid as long as the archive.
    virtual const char* getName() const = 0;
    /// Absolute archive offset of the entry's first data byte (the end of its local header).
    virtual u64 getDataOffset() const = 0;
    /// Bytes of the entry's data region.
    virtual u64 getDataSize() const = 0;
    /// General-purpose flags AND 6: 0, 2, 4 or 6.
    virtual u32 getCompressionOption() const = 0;
    /// The stored method (0 stored, 8 deflate, others as found).
    virtual u32 getCompressionMethod() const = 0;
    virtual u64 getCompressedSize() const = 0;
    virtual u64 getUncompressedSize() const = 0;
    virtual u32 getCrc32() const = 0;
};

/// A ZIP archive with Zip64 records over one data stream. Failures are false or null results; nothing is
/// logged or thrown. One thread at a time.
class IZipArchive {
public:
    virtual ~IZipArchive() = default;

    /// Creates (modes 0, 1) or reads (modes 2, 3) the archive; any other mode does nothing and answers true.
    /// Reading fails on a damaged archive: signatures, offsets, sizes and counts are checked before use.
    virtual bool open(u32 mode) = 0;
    /// Registers a new, empty entry (name in UTF-8). False when the name exists already.
    virtual bool addEntry(const char* name, u32 method, u32 option, bool reserved) = 0;
    /// Writes the local headers, the central directory and the end records. True exactly when the archive
    /// is complete: every write succeeded, no entry write stream is still open, and the stream ends with the
    /// end record. The archive stays usable and a later close writes again, except that an owned stream that
    /// is written is closed by the first close that finds the archive complete (its failure shows in the
    /// result); nothing can be written after that.
    virtual bool close() = 0;

    /// Number of headers in the central directory.
    virtual u64 getEntryCount() const = 0;
    /// Name of the index-th header in directory order; null when index is not below the count.
    virtual const char* getEntryName(u64 index) const = 0;
    virtual bool hasEntry(const char* name) const = 0;
    /// The entry of that name, owned by the archive; null when absent.
    virtual IZipEntry* getEntry(const char* name) = 0;

    /// A new read stream over the entry, not yet opened (call its openForRead, which fails for an encrypted
    /// entry or a method other than 0 and 8); null when absent. Hand it back to closeReadStream. Its failed()
    /// tells when the data did not match the entry's CRC-32 or length once read to the end.
    virtual IDataReadStream* openEntryForRead(const char* name) = 0;
    /// A new write stream over an existing entry, already opened; its bytes replace the entry's data. When
    /// `previousContent` is given, the old content is first copied into it. A non-zero `sizeHint` is the exact
    /// number of bytes the caller writes (closing with another count fails). Null for an absent entry, a
    /// method other than 0 and 8, placement 2 with a size hint, placement 1 without one, any other placement
    /// with a size hint, an encrypted entry, or an entry that is being written already. `indexMode` 1 records restart
    /// points.
    virtual IDataWriteStream* openEntryForWrite(const char* name, IDataWriteStream* previousContent, u64 sizeHint,
                                                u32 method, u32 option, u32 placement, u64 reserved, u32 indexMode) = 0;
    /// Closes and destroys a stream of openEntryForRead; true when it had read soundly.
    virtual bool closeReadStream(IDataReadStream* stream) = 0;
    /// Closes (when still open) and destroys a stream of openEntryForWrite and updates the entry's header.
    /// True when every byte reached the archive and the count matched the size hint.
    virtual bool closeWriteStream(IDataWriteStream* stream) = 0;
};

/// An archive over a read stream (open with mode 2). With `ownsStream` the archive closes and deletes it.
/// The stream is opened at once. The caller deletes the archive.
IZipArchive* createZipArchive(IDataReadStream* stream, bool ownsStream);
/// An archive over a write stream (open with mode 0 or 1).
IZipArchive* createZipArchive(IDataWriteStream* stream, bool ownsStream);
/// An archive over one stream seen through both of its sides (the two pointers name the same object), for
/// updating an archive in place: open with mode 2 to read and then rewrite it, or 0 or 1 to create it. When
/// the write side is also an `IZipTruncatable`, a shorter archive cuts the stream at its end.
IZipArchive* createZipArchive(IDataReadStream* readSide, IDataWriteStream* writeSide, bool ownsStream);

/// A stream that can be cut short, for the read-write archive.
class IZipTruncatable {
public:
    virtual ~IZipTruncatable() = default;
    /// Makes the stream `size` bytes long; true on success.
    virtual bool truncate(u64 size) = 0;
};

}  // namespace quellmar::stratolattice::zip64
