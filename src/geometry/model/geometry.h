#pragma once

#include <stratolattice/core/types.h>
#include <stratolattice/core/vector.h>
#include <stratolattice/package/model/bounding_box.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace quellmar::stratolattice::package {
class TopologyWriterStream;
}

namespace quellmar::stratolattice::package::geometry {

/// One piece of geometry while it is written: indices, per-vertex attributes and, after a split, the parts
/// that are encoded one by one. Every attribute array is either empty or holds one entry per vertex; each
/// UV and UVW channel likewise (`findInconsistency` tells whether a piece keeps these rules).
class Geometry {
public:
    /// The most texture channels of one kind that a piece may carry.
    static constexpr u32 kMaxChannels = 256;
    /// The most entries that a count given to a constructor reserves. A count is the host's estimate and a
    /// piece grows past it as it is written, so a careless count costs no more than this.
    static constexpr u64 kMaxReserved = u64{1} << 22;
    /// `count` held to `kMaxReserved`.
    static u64 reservable(u32 count) { return std::min<u64>(count, kMaxReserved); }
    /// The most floats that the UV and UVW channels of a piece reserve in advance, all together: as much as
    /// UV channel 0 reserves for the largest count. A new channel reserves the capacity of channel 0 while
    /// this lasts and grows as it is written once it is spent, so that a careless count spread over every
    /// channel costs no more than one channel.
    static constexpr u64 kMaxChannelReserve = kMaxReserved * 2;

    Geometry() = default;
    /// Reserves room only: `indexCount` indices, and per vertex the normals, colours and UV channel 0 asked for,
    /// each count held to `kMaxReserved` (UV channel 0 takes its room from `kMaxChannelReserve`).
    Geometry(u32 vertexCount, u32 indexCount, bool hasNormals, bool hasUVs, bool hasColors);
    virtual ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    /// Append a position. A piece takes the form of its own precision and ignores the other.
    virtual void addPosition(const core::math::Vector3<double>&) {}
    virtual void addPosition(double, double, double) {}
    virtual void addPosition(const core::math::Vector3<float>&) {}
    virtual void addPosition(float, float, float) {}

    virtual u64 getVertexCount() const = 0;
    /// x, y, z per vertex in single precision, or null where a double-precision set keeps none.
    virtual const float* getPositions() = 0;
    u64 getPartCount() const { return parts_.size(); }
    /// Part `i` (below the part count), owned by this geometry until its next split or destruction.
    Geometry* getPart(u32 i) const { return parts_[i].get(); }
    virtual float computeWeight() const = 0;
    /// The box of all positions in the geometry's own coordinates (its offset is not applied).
    virtual BoundingBox<float> computeBoundingBox() const = 0;
    /// Replace the parts by pieces of at most `maxIndexCount` indices; a maximum too small to work counts as
    /// the least that does. `topology` (may be null) cuts a mesh's topology body to match. False, with no
    /// parts, for a piece that breaks its rules (`findInconsistency`).
    virtual bool split(u32 maxIndexCount, TopologyWriterStream* topology) = 0;
    virtual bool splitSpatially(u32 maxIndexCount, TopologyWriterStream* topology) = 0;

    /// `splitSpatially` when `spatial`, else `split`.
    bool splitForWriting(u32 maxIndexCount, TopologyWriterStream* topology, bool spatial);

    /// Null when every index is below the vertex count and every attribute array and channel is empty or
    /// holds one entry per vertex; otherwise a short text naming the first fault found.
    virtual const char* findInconsistency() const;

    void addIndex(u32 index) { indices_.push_back(index); }
    void addTriangle(u32 a, u32 b, u32 c) { indices_.insert(indices_.end(), {a, b, c}); }
    void addNormal(const core::math::Vector3<float>& n) { addNormal(n.x, n.y, n.z); }
    void addNormal(float x, float y, float z) { normals_.insert(normals_.end(), {x, y, z}); }
    /// Appends to UV channel `channel`, first growing the channel list to reach it. False, with nothing
    /// added, for a channel at or above `kMaxChannels`. Memory that runs out leaves the channel list as it was.
    bool addUV(float u, float v, u32 channel);
    bool addUV(const core::math::Vector2<float>& uv, u32 channel) { return addUV(uv.x, uv.y, channel); }
    /// Appends u, v, w, 0 to UVW channel `channel`, growing the list as `addUV` does.
    bool addUVW(float u, float v, float w, u32 channel);
    /// Appends w, 0, 0, 0.
    void addW(float w);
    void addColor(float r, float g, float b, float a);
    void addColor(const float (&rgba)[4]) { addColor(rgba[0], rgba[1], rgba[2], rgba[3]); }
    /// Overwrite an existing entry; the caller keeps the position in range.
    void setColor(u32 vertex, const float (&rgba)[4]);
    void setIndex(u32 i, u32 value) { indices_[i] = value; }

    const u32* getIndices() const { return indices_.data(); }
    u64 getIndexCount() const { return indices_.size(); }
    /// Three floats a vertex, or null.
    const float* getNormals() const { return orNull(normals_); }
    /// Four floats a vertex (r, g, b, a), or null.
    const float* getColors() const { return orNull(colors_); }
    u32 getUVChannelCount() const { return static_cast<u32>(uvChannels_.size()); }
    /// The channel's (u, v) pairs; null only when the channel does not exist (an empty channel that exists
    /// gives a pointer to nothing, valid to compare but not to read).
    const float* getUV(u32 channel) const;
    u64 getUVCount(u32 channel) const { return channel < uvChannels_.size() ? uvChannels_[channel].size() / 2 : 0; }
    u32 getUVWChannelCount() const { return static_cast<u32>(uvwChannels_.size()); }
    /// The channel's floats, four a vertex (u, v, w, 0); null only when the channel does not exist.
    const float* getUVW(u32 channel) const;
    u64 getUVWCount(u32 channel) const { return channel < uvwChannels_.size() ? uvwChannels_[channel].size() / 4 : 0; }
    /// Four floats a vertex (w, 0, 0, 0), or null.
    const float* getW() const { return orNull(w_); }
    u64 getNormalCount() const { return normals_.size() / 3; }
    u64 getColorCount() const { return colors_.size() / 4; }
    u64 getWCount() const { return w_.size() / 4; }
    /// The translation to which the positions are relative: zero unless a split re-centred the piece.
    const core::math::Vector3<double>& getOffset() const { return offset_; }
    void setOffset(const core::math::Vector3<double>& offset) { offset_ = offset; }

protected:
    static const float* orNull(const std::vector<float>& v) { return v.empty() ? nullptr : v.data(); }
    /// Appends `values` to channel `number` of `channels`, which grows to reach it; a new channel reserves the
    /// capacity of channel 0, held to what is left of `channelReserve_`. Memory that runs out leaves the list,
    /// its channels and the budget as they were.
    void appendToChannel(std::vector<std::vector<float>>& channels, u32 number, std::initializer_list<float> values);

    std::vector<u32> indices_;
    std::vector<float> normals_;
    std::vector<std::vector<float>> uvChannels_;
    std::vector<float> w_;
    std::vector<std::vector<float>> uvwChannels_;
    std::vector<float> colors_;
    core::math::Vector3<double> offset_{0.0, 0.0, 0.0};
    std::vector<std::unique_ptr<Geometry>> parts_;
    u64 channelReserve_ = kMaxChannelReserve;  // floats that channels may still reserve in advance

    friend struct PartBuilder;
};

}  // namespace quellmar::stratolattice::package::geometry
