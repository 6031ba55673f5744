/*
 * Holds a header's extra field as an ordered list of records and converts it from and to bytes.
 * The sizes and the header offset live twice, as bytes in the Zip64 record and as decoded members,
 * and the setters change both. read appends to the list, so it expects an object that holds no
 * records yet.
 */
#include "zip/zip_extra_field.h"

#include <algorithm>

namespace quellmar::stratolattice::zip64 {

using namespace record;

void ZipExtraField::read(const u8* bytes, u16 length, const Zip64Presence& present) {
    ByteCursor in(bytes, length);
    while (in.remaining() >= kExtraHeaderSize) {
        ZipExtraData rec;
        rec.id = in.get16();
        const u16 size = in.get16();
        // A record that claims more than is left is dropped with everything after it; the records
        // before it stay.
        if (size > in.remaining()) break;
        rec.data.assign(in.here(), in.here() + size);
        in.skip(size);
        records_.push_back(std::move(rec));
    }
    takeZip64Values(present);
}

void ZipExtraField::takeZip64Values(const Zip64Presence& present) {
    const ZipExtraData* zip64 = find(kExtraZip64);
    if (zip64 == nullptr) return;
    ByteCursor values(zip64->data);
    // Each value is there only as far as the record reaches; a missing one reads as 0.
    auto take = [&values](bool wanted) { return wanted && values.remaining() >= 8 ? values.get64() : 0; };
    // Values are packed without gaps, so the order of these calls matters and an unwanted field
    // consumes nothing. If only the offset is wanted, it comes from the first 8 bytes.
    uncompressed_ = take(present.uncompressed);
    compressed_ = take(present.compressed);
    offset_ = take(present.offset);
}

void ZipExtraField::write(ByteWriter& out) const {
    for (const auto& rec : records_) {
        out.put16(rec.id);
        // The length field has 16 bits, so a record's data must not exceed 65535 bytes.
        out.put16(static_cast<u16>(rec.data.size()));
        out.bytes(rec.data.data(), rec.data.size());
    }
}

u32 ZipExtraField::getSize() const {
    u32 size = 0;
    for (const auto& rec : records_) size += kExtraHeaderSize + static_cast<u32>(rec.data.size());
    return size;
}

void ZipExtraField::setZip64Values(u64 uncompressed, u64 compressed, u64 localHeaderOffset) {
    auto it = std::find_if(records_.begin(), records_.end(), [](const auto& r) { return r.id == kExtraZip64; });
    if (it == records_.end()) it = records_.insert(records_.end(), ZipExtraData{kExtraZip64, {}});
    ByteWriter w;
    w.put64(uncompressed);
    w.put64(compressed);
    w.put64(localHeaderOffset);
    it->data = std::move(w.data());
    uncompressed_ = uncompressed;
    compressed_ = compressed;
    offset_ = localHeaderOffset;
}

void ZipExtraField::updateZip64Sizes(u64 uncompressed, u64 compressed) {
    auto it = std::find_if(records_.begin(), records_.end(), [](const auto& r) { return r.id == kExtraZip64; });
    if (it == records_.end()) return;
    const u64 values[2] = {uncompressed, compressed};
    // A record of 8 bytes takes only the uncompressed size; one of 24 takes both sizes and keeps
    // its last 8 bytes. The lowest byte goes first.
    for (u64 i = 0; i < 2 && (i + 1) * 8 <= it->data.size(); ++i) {
        for (int b = 0; b < 8; ++b) it->data[i * 8 + b] = static_cast<u8>(values[i] >> (8 * b));
    }
    uncompressed_ = uncompressed;
    compressed_ = compressed;
}

void ZipExtraField::setRestartIndex(const std::vector<u32>& values, u32 maxValues) {
    auto it = std::find_if(records_.begin(), records_.end(), [](const auto& r) { return r.id == kExtraRestartIndex; });
    if (it != records_.end()) records_.erase(it);
    if (values.empty() || maxValues < 2) return;
    ByteWriter w;
    // With values 10, 20, 30, 40 and maxValues 3, the loop writes 10 and 20, then the last value
    // 40 follows.
    const u64 kept = std::min<u64>(values.size(), maxValues);
    for (u64 i = 0; i + 1 < kept; ++i) w.put32(values[i]);
    w.put32(values.back());
    records_.push_back(ZipExtraData{kExtraRestartIndex, std::move(w.data())});
}

void ZipExtraField::getRestartIndex(std::vector<u32>& values) const {
    const ZipExtraData* rec = find(kExtraRestartIndex);
    if (rec == nullptr) return;
    ByteCursor in(rec->data);
    while (in.remaining() >= 4) values.push_back(in.get32());
}

// Returns the first match as a pointer into the list, which is good only until records are added
// or removed.
const ZipExtraData* ZipExtraField::find(u16 id) const {
    for (const auto& rec : records_) {
        if (rec.id == id) return &rec;
    }
    return nullptr;
}

}  // namespace quellmar::stratolattice::zip64
