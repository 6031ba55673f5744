/*
 * Recognises and writes the record that may follow an entry's data. The bytes need not tell which
 * of the four forms they use, so reading tries each form against values the caller already knows.
 * The size of the matching form is kept and later selects the layout for writing.
 */
#include "zip/zip_data_descriptor.h"

#include "zip/zip_constants.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

using namespace record;

namespace {

struct Form {
    u16 size;
    bool signature;
    bool wide;
};
// In the order they are tried: a shorter form wins when its values match.
constexpr Form kForms[] = {{12, false, false}, {16, true, false}, {20, false, true}, {24, true, true}};

}  // namespace

bool ZipLocalFileDataDescriptor::read(const u8* bytes, u64 available, u32 crc, u64 compressed, u64 uncompressed) {
    // Sizes of 5 and 5 stored in the 20-byte form look like 5 and 0 to the 12-byte form, which
    // therefore fails and lets the loop go on. Without a match the members keep their old values.
    for (const Form& form : kForms) {
        if (available < form.size) continue;
        ByteCursor in(bytes, form.size);
        if (form.signature && in.get32() != kDataDescriptorSignature) continue;
        const u32 c = in.get32();
        const u64 cs = form.wide ? in.get64() : in.get32();
        const u64 us = form.wide ? in.get64() : in.get32();
        const bool match = form.wide ? (cs == compressed && us == uncompressed)
                                     : (cs == (compressed & kSaturated32) && us == (uncompressed & kSaturated32));
        if (c == crc && match) {
            // A 32-bit field was compared with the low 32 bits only, so the caller's full sizes
            // are kept instead of the stored ones.
            crc32 = c;
            compressedSize = compressed;
            uncompressedSize = uncompressed;
            recordSize = form.size;
            return true;
        }
    }
    return false;
}

void ZipLocalFileDataDescriptor::write(ByteWriter& out) const {
    const bool wide = recordSize == 20 || recordSize == 24;
    if (recordSize == 16 || recordSize == 24) out.put32(kDataDescriptorSignature);
    out.put32(crc32);
    if (wide) {
        out.put64(compressedSize);
        out.put64(uncompressedSize);
    } else {
        out.put32(static_cast<u32>(std::min<u64>(compressedSize, kSaturated32)));
        out.put32(static_cast<u32>(std::min<u64>(uncompressedSize, kSaturated32)));
    }
}

}  // namespace quellmar::stratolattice::zip64
