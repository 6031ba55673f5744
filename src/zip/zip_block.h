#pragma once

#include <stratolattice/core/types.h>

namespace quellmar::stratolattice::zip64 {

/// One contiguous byte range of the archive with its own record format. A block is dirty when its bytes in
/// the archive do not match it: a block made in memory starts dirty, one read from the archive is clean, and
/// only dirty blocks are written.
class IZipBlock {
public:
    virtual ~IZipBlock() = default;

    /// Shifts the block's offset by a signed amount.
    virtual void moveBy(i64 delta) = 0;
    /// Writes the block's bytes at its offset when it is dirty, then marks it clean; false when a write failed.
    virtual bool write() = 0;
    /// Reads the block from the archive; false when it is missing or damaged.
    virtual bool read() = 0;
    /// Recomputes the block's fields from the rest of the archive before writing.
    virtual void prepare() = 0;
    virtual u64 getOffset() const = 0;
    virtual u64 getSize() const = 0;
    virtual bool isDirty() const = 0;
    virtual void setDirty() = 0;
    /// The block's record signature.
    virtual u32 getSignature() const = 0;
};

}  // namespace quellmar::stratolattice::zip64
