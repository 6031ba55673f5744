#pragma once

#include <stratolattice/core/types.h>

#include <isa-l/igzip_lib.h>

namespace quellmar::stratolattice::core {

/// The deflated size of bytes not yet compressed, told by the symbols that a quick pass over them finds.
/// The pass costs a small part of deflating, and its answer comes out a few per cent above the gzip
/// stream's.
class DeflateEstimate {
public:
    void reset() { histogram_ = {}; }
    void add(const void* data, u64 count);
    /// The bytes that the symbols counted so far take at least, each at its share of the count.
    u64 bytes() const;

private:
    isal_huff_histogram histogram_{};
};

}  // namespace quellmar::stratolattice::core
