/*
 * Gathers the vertex data of one part out of a larger geometry. A VertexCollector walks the part's
 * indices and lists each source vertex once; the copy functions then follow that list, so all
 * attribute arrays of the part share one vertex order. The list lasts until the next collect
 * empties it, so a part's copies must be made before then.
 */
#include "geometry/model/part_builder.h"

namespace quellmar::stratolattice::package::geometry {

using core::math::Vector3;

void VertexCollector::collect(const u32* indices, u64 first, u64 last) {
    // A new mark makes all earlier stamps stale at once, so starting a part costs nothing per
    // source vertex.
    ++mark_;
    if (mark_ == 0) {  // after 2^32 - 1 parts the stamps wrap: start them afresh
        std::fill(stamp_.begin(), stamp_.end(), 0);
        // Not 0, because the cleared stamps hold 0 and every vertex would pass as already taken.
        mark_ = 1;
    }
    newToOld_.clear();
    // A part has no more vertices than the source has, nor more than it has indices.
    newToOld_.reserve(std::min<u64>(stamp_.size(), last - first));
    add(indices, first, last);
}

void VertexCollector::add(const u32* indices, u64 first, u64 last) {
    for (u64 i = first; i < last; ++i) {
        const u32 v = indices[i];
        // Indices 7, 2, 7, 5 give the list 7, 2, 5 and the part numbers 0, 1, 2; the second 7 is
        // skipped. Every index must be below the source vertex count, as the tables are read
        // unchecked.
        if (stamp_[v] == mark_) continue;
        stamp_[v] = mark_;
        remap_[v] = static_cast<u32>(newToOld_.size());
        newToOld_.push_back(v);
    }
}

Vector3<double> partOffset(const double* positions, const std::vector<u32>& newToOld, double start) {
    double lo[3] = {start, start, start};
    double hi[3] = {-start, -start, -start};
    for (const u32 v : newToOld) {
        for (int a = 0; a < 3; ++a) {
            const double c = positions[u64{v} * 3 + a];
            if (lo[a] > c) lo[a] = c;
            if (c > hi[a]) hi[a] = c;
        }
    }
    const Vector3<double> min{lo[0], lo[1], lo[2]};
    const Vector3<double> max{hi[0], hi[1], hi[2]};
    // A box from (100, 0, 0) to (102, 0, 0) gives the offset (101, 0, 0), leaving coordinates from
    // -1 to 1. An empty list keeps the opposite starting corners, whose middle is zero.
    if (max.length() < 1.0 && min.length() < 1.0) return {0.0, 0.0, 0.0};
    return (min + max) * 0.5;
}

void PartBuilder::copyPositions(const float* positions, const std::vector<u32>& newToOld, std::vector<float>& out) {
    out.resize(newToOld.size() * 3);
    float* o = out.data();
    for (const u32 v : newToOld) {
        const float* p = positions + u64{v} * 3;
        *o++ = p[0];
        *o++ = p[1];
        *o++ = p[2];
    }
}

void PartBuilder::copyPositions(const double* positions, const std::vector<u32>& newToOld,
                                const Vector3<double>& offset, std::vector<float>& out) {
    out.resize(newToOld.size() * 3);
    float* o = out.data();
    for (const u32 v : newToOld) {
        // Subtracts in double and narrows afterwards, so a part far from the origin keeps its fine
        // detail.
        const double* p = positions + u64{v} * 3;
        *o++ = narrowToFloat(p[0] - offset.x);
        *o++ = narrowToFloat(p[1] - offset.y);
        *o++ = narrowToFloat(p[2] - offset.z);
    }
}

namespace {

// Copies `width` floats per listed vertex; an empty source gives `width` zeros per vertex.
void gather(const std::vector<float>& source, u64 width, const std::vector<u32>& newToOld, std::vector<float>& out) {
    out.assign(newToOld.size() * width, 0.0f);
    if (source.empty()) return;
    float* o = out.data();
    for (const u32 v : newToOld) {
        // A source that is not empty must hold `width` floats for each listed vertex.
        const float* s = source.data() + u64{v} * width;
        for (u64 i = 0; i < width; ++i) o[i] = s[i];
        o += width;
    }
}

// Copies the first three of each vertex's four floats and stores them again with a zero fourth.
void gatherFourWithZero(const std::vector<float>& source, u64 kept, const std::vector<u32>& newToOld,
                        std::vector<float>& out) {
    out.assign(newToOld.size() * 4, 0.0f);
    if (source.empty()) return;
    float* o = out.data();
    for (const u32 v : newToOld) {
        const float* s = source.data() + u64{v} * 4;
        // `kept` sets how many leading floats survive: 1 for W leaves three zeros, 3 for UVW
        // leaves one.
        for (u64 i = 0; i < kept; ++i) o[i] = s[i];
        o += 4;
    }
}

// The number of channels up to and including the last one that holds anything.
u64 filledChannelCount(const std::vector<std::vector<float>>& channels) {
    // Channels filled, empty, filled, empty count as 3: the gap stays, so the third keeps its
    // number.
    u64 n = channels.size();
    while (n > 0 && channels[n - 1].empty()) --n;
    return n;
}

}  // namespace

void PartBuilder::copyColors(const Geometry& source, const std::vector<u32>& newToOld, Geometry& part) {
    if (!source.colors_.empty()) gather(source.colors_, 4, newToOld, part.colors_);
}

void PartBuilder::copyMeshAttributes(const Geometry& source, const std::vector<u32>& newToOld, Geometry& part) {
    // Missing normals stay missing in the part; only gaps between channels are filled with zeros.
    if (!source.normals_.empty()) gather(source.normals_, 3, newToOld, part.normals_);
    part.uvChannels_.resize(filledChannelCount(source.uvChannels_));
    for (u64 c = 0; c < part.uvChannels_.size(); ++c) gather(source.uvChannels_[c], 2, newToOld, part.uvChannels_[c]);
    copyColors(source, newToOld, part);
    if (!source.w_.empty()) gatherFourWithZero(source.w_, 1, newToOld, part.w_);
    part.uvwChannels_.resize(filledChannelCount(source.uvwChannels_));
    for (u64 c = 0; c < part.uvwChannels_.size(); ++c) {
        gatherFourWithZero(source.uvwChannels_[c], 3, newToOld, part.uvwChannels_[c]);
    }
}

}  // namespace quellmar::stratolattice::package::geometry
