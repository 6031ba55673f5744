#include "package/streams/fragment_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    if (transform.type() == TransformType::UniformScaleRotationTranslation) {
        return std::fabs(
            static_cast<const core::math::UniformScaleRotationTranslationTransform&>(transform).getScale());
    }
    if (transform.type() != TransformType::AffineMatrix) return 1.0f;
    const auto& matrix = static_cast<const core::math::AffineMatrixTransform&>(transform).getMatrix();
    core::math::Quaternion<float> left, right;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    core::math::Vector3<float> s{nan, nan, nan};
    matrix.Factor(left, s, right);
    return (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
}

struct SortKey {
    float weight;
    u32 index;
    bool transparent;
};

bool isTransparent(const Fragment& fragment, const TransparencyMap* transparency) {
    if (transparency == nullptr) return false;
    const auto found = transparency->find(fragment.getMaterialID());
    return found != transparency->end() && found->second;
}

// Moves every fragment to its place in `order` (order[k] is the fragment that goes to k), in place.
void permute(std::vector<Fragment>& fragments, std::vector<u32>& order) {
    for (u32 start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        Fragment held = std::move(fragments[start]);
        u32 at = start;
        for (;;) {
            const u32 from = order[at];
            order[at] = at;
            if (from == start) break;
            fragments[at] = std::move(fragments[from]);
            at = from;
        }
        fragments[at] = std::move(held);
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
    if (found == records->end()) return 0.0f;
    float sum = 0.0f;
    for (const GeometryRecord& r : found->second) sum += r.weight;
    const IAffineTransform* transform = fragment.getTransform();
    return transform != nullptr ? scaleFactor(*transform) * sum : sum;
}

std::vector<u32> sortFragments(std::vector<Fragment>& fragments, const GeometryRecordTable* records,
                               const TransparencyMap* transparency) {
    std::vector<SortKey> keys;
    keys.reserve(fragments.size());
    for (u32 i = 0; i < fragments.size(); ++i) {
        keys.push_back({fragmentWeight(fragments[i], records), i, isTransparent(fragments[i], transparency)});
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
