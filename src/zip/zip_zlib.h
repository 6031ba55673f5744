#pragma once

#include <stratolattice/core/types.h>

#include <zlib.h>

namespace quellmar::stratolattice::zip64 {

/// The most that one zlib call is given or asked for: its counts are 32-bit.
constexpr u64 kMaxZlibChunk = 1u << 30;

/// The one owner of a raw (headerless) deflate or inflate state; the destructor releases it.
class RawZlibStream {
public:
    RawZlibStream() = default;
    ~RawZlibStream() { end(); }
    RawZlibStream(const RawZlibStream&) = delete;
    RawZlibStream& operator=(const RawZlibStream&) = delete;

    /// Raw deflate with window bits -15, memory level 9 and the default strategy.
    bool initDeflate(int level) {
        end();
        stream_ = {};
        kind_ = deflateInit2(&stream_, level, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) == Z_OK ? Deflating : None;
        return kind_ == Deflating;
    }
    bool initInflate() {
        end();
        stream_ = {};
        kind_ = inflateInit2(&stream_, -15) == Z_OK ? Inflating : None;
        return kind_ == Inflating;
    }
    /// Starts inflating anew, keeping the state's memory.
    bool resetInflate() { return kind_ == Inflating && inflateReset(&stream_) == Z_OK; }
    /// Becomes a copy of another inflate state, its window included (about 40 KiB).
    bool copyInflate(RawZlibStream& source) {
        end();
        stream_ = {};
        kind_ = source.kind_ == Inflating && inflateCopy(&stream_, &source.stream_) == Z_OK ? Inflating : None;
        return kind_ == Inflating;
    }
    void end() {
        if (kind_ == Deflating) deflateEnd(&stream_);
        if (kind_ == Inflating) inflateEnd(&stream_);
        kind_ = None;
    }
    bool active() const { return kind_ != None; }
    z_stream* get() { return &stream_; }

private:
    enum Kind { None, Deflating, Inflating };
    z_stream stream_{};
    Kind kind_ = None;
};

}  // namespace quellmar::stratolattice::zip64
