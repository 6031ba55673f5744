#pragma once

#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/geometry/geometry_reader_stream.h>
#include <stratolattice/package/packfile/pack_file_read_stream.h>

#include "geometry/codec/mesh_codec.h"
#include "geometry/streams/geometry_entries.h"

#include <map>
#include <memory>
#include <vector>

namespace quellmar::stratolattice::package {

class PackageImpl;

/// One geometry pack file opened beside the package.
struct PackCacheEntry {
    core::UTF8String uri;
    core::IDataReadStream* file = nullptr;  // the file map's, handed back when the entry closes
    std::unique_ptr<core::GZipDataReadStream> data;
    std::unique_ptr<PackFileReadStream> pack;
    bool open = false;
};

class GeometryReaderStream::GeometryReaderStreamImpl {
public:
    explicit GeometryReaderStreamImpl(PackageImpl* package) : package(package) {}
    ~GeometryReaderStreamImpl();

    /// Makes the pack file of `packId` current, opening it when needed.
    bool openPackFile(const core::UTF8String& packId);
    /// Closes and releases the streams of a cache entry; false when a close failed.
    bool closeEntry(PackCacheEntry& entry);
    bool closeAll();
    /// Decodes entry `index` of pack `packId`, which must be of `expected` kind.
    bool begin(const core::UTF8String& packId, u32 index, u32 expected);
    bool decodeMesh();
    bool decodeSet(bool lines, int version);
    void release();
    void warn(const core::UTF8String& text) const;
    void error(const core::UTF8String& text) const;

    PackageImpl* package;
    PackCacheEntry* current = nullptr;
    const float* positions = nullptr;
    const float* normals = nullptr;
    std::vector<const float*> uvChannels;
    const float* w = nullptr;
    std::vector<std::vector<float>> uvwChannels;
    const float* colors = nullptr;
    u32 vertexCount = 0;
    u32 indexCount = 0;
    u32 startCount = 0;
    float lineWidth = 1.0f;
    const u32* indices = nullptr;
    codec::CTMcontext codecContext = nullptr;
    u32 geometryType = 0;
    CacheLevel cacheLevel = CacheCurrent;
    bool closeInactive = false;
    /// The arrays of the last line or point set.
    entries::DecodedSet set;
    float pointSize = 0.0f;
    std::map<core::UTF8String, std::unique_ptr<PackCacheEntry>> cache;
};

}  // namespace quellmar::stratolattice::package
