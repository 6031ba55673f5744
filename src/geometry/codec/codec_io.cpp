#include "geometry/codec/codec_io.h"

#include <algorithm>
#include <cstring>

namespace quellmar::stratolattice::codec {

namespace {

// One call of a read or write function moves at most this much, as its count is 32 bits wide.
constexpr u64 kMaxCall = u64{1} << 30;

}  // namespace

void CodecWriter::u32le(u32 value) {
    unsigned char bytes[4];
    std::memcpy(bytes, &value, 4);
    staged_.insert(staged_.end(), bytes, bytes + 4);
}

void CodecWriter::tag(const Tag& tag) {
    staged_.insert(staged_.end(), tag, tag + 4);
}

void CodecWriter::string(const std::string& text) {
    u32le(static_cast<u32>(text.size()));
    staged_.insert(staged_.end(), text.begin(), text.end());
}

void CodecWriter::bytes(const void* data, u64 count) {
    if (!flush()) return;
    send(data, count);
}

bool CodecWriter::flush() {
    if (!staged_.empty()) send(staged_.data(), staged_.size());
    staged_.clear();
    return !failed_;
}

void CodecWriter::send(const void* data, u64 count) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (!failed_ && count > 0) {
        const u32 part = static_cast<u32>(std::min(count, kMaxCall));
        if (write_(bytes, part, userData_) != part) failed_ = true;
        bytes += part;
        count -= part;
    }
}

u32 CodecReader::u32le() {
    u32 value = 0;
    return bytes(&value, 4) ? value : 0;
}

bool CodecReader::tag(const Tag& tag) {
    char found[4] = {};
    return bytes(found, 4) && std::memcmp(found, tag, 4) == 0;
}

std::string CodecReader::string() {
    const u32 length = u32le();
    std::vector<char> raw;
    if (!array(raw, length)) return {};
    return std::string(raw.begin(), raw.end());
}

bool CodecReader::bytes(void* buffer, u64 count) {
    auto* out = static_cast<unsigned char*>(buffer);
    while (!failed_ && count > 0) {
        const u32 part = static_cast<u32>(std::min(count, kMaxCall));
        const u32 got = read_(out, part, userData_);
        if (got != part) failed_ = true;
        out += part;
        count -= part;
    }
    if (failed_) std::memset(buffer, 0, static_cast<std::size_t>(out - static_cast<unsigned char*>(buffer)));
    return !failed_;
}

}  // namespace quellmar::stratolattice::codec
