/*
 * Keeps the indices and vertex attributes of a piece of geometry and appends to them, leaving
 * positions and the splitting itself to derived classes. Appending never compares one array with
 * another, so lengths may disagree while a piece is being built, and findInconsistency tests them
 * afterwards. The constructor and appendToChannel draw advance room for texture channels from one
 * shared budget, channelReserve_.
 */
#include "geometry/model/geometry.h"

namespace quellmar::stratolattice::package::geometry {

namespace {
// What an existing but empty channel lends: a valid pointer to nothing.
const float kNothing[1] = {0.0f};

// Zero entries means that the attribute is absent, which is valid for any vertex count.
bool holdsPerVertex(u64 entries, u64 vertexCount) {
    return entries == 0 || entries == vertexCount;
}
}  // namespace

Geometry::Geometry(u32 vertexCount, u32 indexCount, bool hasNormals, bool hasUVs, bool hasColors) {
    const u64 vertices = reservable(vertexCount);
    indices_.reserve(reservable(indexCount));
    if (hasColors) colors_.reserve(vertices * 4);
    if (hasNormals) normals_.reserve(vertices * 3);
    if (hasUVs) {
        uvChannels_.emplace_back().reserve(std::min(vertices * 2, channelReserve_));
        // A vector may reserve more than it was asked for, so the charge is held to what is left;
        // otherwise the unsigned budget could wrap round to a huge value.
        channelReserve_ -= std::min(uvChannels_[0].capacity(), channelReserve_);
    }
}

Geometry::~Geometry() = default;

bool Geometry::splitForWriting(u32 maxIndexCount, TopologyWriterStream* topology, bool spatial) {
    return spatial ? splitSpatially(maxIndexCount, topology) : split(maxIndexCount, topology);
}

void Geometry::appendToChannel(std::vector<std::vector<float>>& channels, u32 number,
                               std::initializer_list<float> values) {
    if (number < channels.size()) {
        channels[number].insert(channels[number].end(), values);
        return;
    }
    // A new channel is made whole before the list grows to take it.
    std::vector<float> fresh;
    // The model is channel 0 of the list passed in, so UVW channels follow UVW channel 0. The
    // first channel of an empty list reserves nothing.
    fresh.reserve(std::min(channels.empty() ? 0 : channels[0].capacity(), channelReserve_));
    // Measured before the values go in, so growth caused by the insert is not charged to the
    // budget.
    const u64 reserved = std::min<u64>(fresh.capacity(), channelReserve_);
    fresh.insert(fresh.end(), values);
    // Skipped numbers become empty channels: adding to channel 3 when only channel 0 exists also
    // creates 1 and 2. These count as existing from then on, so they grow without any advance
    // room.
    channels.resize(u64{number} + 1);
    channels[number] = std::move(fresh);
    // Charged last, after every step that can run out of memory, so a failed append leaves the
    // budget untouched.
    channelReserve_ -= reserved;
}

void Geometry::addW(float w) {
    w_.insert(w_.end(), {w, 0.0f, 0.0f, 0.0f});
}
void Geometry::addColor(float r, float g, float b, float a) {
    colors_.insert(colors_.end(), {r, g, b, a});
}

bool Geometry::addUV(float u, float v, u32 channel) {
    // Tested before anything grows, because the channel list is resized to reach whatever number
    // is passed.
    if (channel >= kMaxChannels) return false;
    appendToChannel(uvChannels_, channel, {u, v});
    return true;
}

bool Geometry::addUVW(float u, float v, float w, u32 channel) {
    if (channel >= kMaxChannels) return false;
    appendToChannel(uvwChannels_, channel, {u, v, w, 0.0f});
    return true;
}

void Geometry::setColor(u32 vertex, const float (&rgba)[4]) {
    // The index is computed in 64 bits, since vertex * 4 would wrap in 32 bits from vertex 2^30
    // on.
    for (u64 i = 0; i < 4; ++i) colors_[u64{vertex} * 4 + i] = rgba[i];
}

const float* Geometry::getUV(u32 channel) const {
    if (channel >= uvChannels_.size()) return nullptr;
    // data() of an empty vector may be null, which callers would take for a missing channel, so an
    // empty one lends kNothing instead.
    return uvChannels_[channel].empty() ? kNothing : uvChannels_[channel].data();
}

const float* Geometry::getUVW(u32 channel) const {
    if (channel >= uvwChannels_.size()) return nullptr;
    return uvwChannels_[channel].empty() ? kNothing : uvwChannels_[channel].data();
}

const char* Geometry::findInconsistency() const {
    const u64 n = getVertexCount();
    // With no vertices, any index at all is a fault.
    for (const u32 index : indices_) {
        if (index >= n) return "an index is at or beyond the vertex count";
    }
    // Sizes are in floats, so each is divided by its floats per entry. For 4 vertices, 12 normal
    // floats or none pass, while 9 make 3 entries and fail.
    if (!holdsPerVertex(normals_.size() / 3, n)) return "normals are not one per vertex";
    if (!holdsPerVertex(colors_.size() / 4, n)) return "colours are not one per vertex";
    if (!holdsPerVertex(w_.size() / 4, n)) return "W values are not one per vertex";
    for (const auto& c : uvChannels_) {
        if (!holdsPerVertex(c.size() / 2, n)) return "a UV channel is not one per vertex";
    }
    for (const auto& c : uvwChannels_) {
        if (!holdsPerVertex(c.size() / 4, n)) return "a UVW channel is not one per vertex";
    }
    return nullptr;
}

}  // namespace quellmar::stratolattice::package::geometry
