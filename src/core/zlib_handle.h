#pragma once

#include <zlib.h>

namespace quellmar::stratolattice::core {

/// The one owner of a zlib stream; `end` (or the destructor) releases whatever `init*` set up.
class ZlibHandle {
public:
    ZlibHandle() = default;
    ~ZlibHandle() { end(); }
    ZlibHandle(const ZlibHandle&) = delete;
    ZlibHandle& operator=(const ZlibHandle&) = delete;

    /// Starts a gzip member at `level`.
    bool initDeflateGzip(int level) {
        end();
        stream_ = {};
        active_ = deflateInit2(&stream_, level, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) == Z_OK ? Deflating : None;
        return active_ == Deflating;
    }
    /// Starts reading gzip data.
    bool initInflateGzip() {
        end();
        stream_ = {};
        active_ = inflateInit2(&stream_, 15 + 16) == Z_OK ? Inflating : None;
        return active_ == Inflating;
    }
    void end() {
        if (active_ == Deflating) deflateEnd(&stream_);
        if (active_ == Inflating) inflateEnd(&stream_);
        active_ = None;
    }
    bool active() const { return active_ != None; }
    z_stream* get() { return &stream_; }

private:
    enum Kind { None, Deflating, Inflating };
    z_stream stream_{};
    Kind active_ = None;
};

}  // namespace quellmar::stratolattice::core
