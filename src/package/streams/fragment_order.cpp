#include "package/streams/fragment_order.h"

#include "core/transform_parts.h"
#include "package/model/name_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace quellmar::stratolattice::package::fragmentorder {

using core::math::IAffineTransform;
using core::math::TransformType;

namespace {

// Greatest first, NaN after every number: a strict weak order on all floats.
bool heavier(float a, float b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a > b;
}

float scaleFactor(const IAffineTransform& transform) {
    const TransformType kind = transform.type();
    if (kind == TransformType::UniformScaleRotationTranslation) {
        return std::fabs(static_cast<float>(core::math::similarityOf(transform).scale));
    }
    if (kind != TransformType::AffineMatrix) return 1.0f;
    core::math::Quaternion<float> left, right;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    core::math::Vector3<float> s{nan, nan, nan};
    core::math::matrixOf(transform).Factor(left, s, right);
    return (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
}

float pieceWeight(const std::vector<GeometryRecord>& parts) {
    float sum = 0.0f;
    for (const GeometryRecord& r : parts) sum += r.weight;
    return sum;
}

// A piece's weight as the fragment places it.
float scaledWeight(const Fragment& fragment, float weight) {
    const IAffineTransform* transform = fragment.getTransform();
    return transform != nullptr ? scaleFactor(*transform) * weight : weight;
}

struct SortKey {
    float weight;
    u32 index;
    bool transparent;
};

// Asks for the cache lines of `fragment` ahead of its use.
void prefetch(const Fragment& fragment) {
    const char* bytes = reinterpret_cast<const char*>(&fragment);
    for (std::size_t offset = 0; offset < sizeof(Fragment); offset += 64) __builtin_prefetch(bytes + offset);
}

// Moves every fragment to its place in `order` (order[k] is the fragment that goes to k), in place, one cycle
// after the other. Following a cycle is a chain of reads that each wait for the one before, so the cycles
// are first written out into a list, from `order` alone, which stays in the cache; the moves then take the
// list in turn and fetch the fragments far ahead.
void permute(std::vector<Fragment>& fragments, std::vector<u32>& order) {
    std::vector<u32> cycles;  // each cycle of more than one place, from its start, followed by its start again
    cycles.reserve(order.size() + order.size() / 2);
    for (u32 start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        u32 at = start;
        do {
            cycles.push_back(at);
            const u32 from = order[at];
            order[at] = at;
            at = from;
        } while (at != start);
        cycles.push_back(start);
    }
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < cycles.size();) {
        const u32 start = cycles[i];
        Fragment held = std::move(fragments[start]);
        u32 at = start;
        for (++i;; ++i) {
            if (i + kAhead < cycles.size()) prefetch(fragments[cycles[i + kAhead]]);
            const u32 from = cycles[i];
            if (from == start) break;
            fragments[at] = std::move(fragments[from]);
            at = from;
        }
        fragments[at] = std::move(held);
        ++i;
    }
}

}  // namespace

void rescaleLineAndPointWeights(GeometryRecordTable& records) {
    for (auto& [name, list] : records) {
        for (GeometryRecord& r : list) {
            if (r.type != 1 && r.type != 2) continue;
            const float ex = r.box.getMax().x - r.box.getMin().x;
            const float ey = r.box.getMax().y - r.box.getMin().y;
            const float ez = r.box.getMax().z - r.box.getMin().z;
            r.weight = (ex + ey + ez) * r.weight * 0.002f / 3.0f;
        }
    }
}

float fragmentWeight(const Fragment& fragment, const GeometryRecordTable* records) {
    if (records == nullptr) return 0.0f;
    const auto found = records->find(core::UTF8String(fragment.getGeometryID()));
    return found != records->end() ? scaledWeight(fragment, pieceWeight(found->second)) : 0.0f;
}

std::vector<u32> sortFragments(std::vector<Fragment>& fragments, const GeometryRecordTable* records,
                               const TransparencyMap* transparency) {
    // Each piece's weight and each material's transparency looked up once, by name, rather than per fragment.
    NameMap<std::string_view, float> weights;
    if (records != nullptr) {
        for (const auto& [name, list] : *records) {
            weights.emplace(name.string(), pieceWeight(list));
        }
    }
    NameMap<std::string_view, bool> transparent;
    if (transparency != nullptr) {
        for (const auto& [name, flag] : *transparency) {
            if (flag) transparent.emplace(name, flag);
        }
    }
    std::vector<SortKey> keys;
    keys.reserve(fragments.size());
    for (u32 i = 0; i < fragments.size(); ++i) {
        const Fragment& f = fragments[i];
        const auto weight = weights.find(std::string_view(f.getGeometryID()));
        const float w = weight != weights.end() ? scaledWeight(f, weight->second) : 0.0f;
        keys.push_back({w, i, transparent.count(std::string_view(f.getMaterialID())) != 0});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.transparent != b.transparent) return b.transparent;
        return heavier(a.weight, b.weight);
    });
    std::vector<u32> order(keys.size());
    for (u32 k = 0; k < keys.size(); ++k) order[k] = keys[k].index;
    keys = {};
    std::vector<u32> moves = order;
    permute(fragments, moves);
    return order;
}

void sortPieces(GeometryRecordTable& records) {
    for (auto& [name, list] : records) {
        std::stable_sort(list.begin(), list.end(),
                         [](const GeometryRecord& a, const GeometryRecord& b) { return heavier(a.weight, b.weight); });
    }
}

}  // namespace quellmar::stratolattice::package::fragmentorder
