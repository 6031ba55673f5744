/*
 * Checks the order in which fragments and geometry pieces are written. A fragment's weight comes
 * from the records of its geometry, scaled by its transform; sortFragments puts opaque fragments
 * before transparent ones and heavier before lighter within each group. The other tests cover the
 * steps on the geometry records themselves: rescaling the weights of lines and points, and sorting
 * the pieces of each geometry. Ties and NaN weights get their own cases, as they are what makes a
 * sort unstable or its comparison inconsistent.
 */
#include <stratolattice/core/transform.h>

#include "package/streams/fragment_order.h"
#include "support/host_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quellmar::stratolattice::test {
namespace {

using namespace package;
using namespace package::fragmentorder;
using namespace core::math;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

GeometryRecord record(float weight, u32 type = 0, BoundingBox<float> box = {}) {
    GeometryRecord r;
    r.weight = weight;
    r.type = type;
    r.box = box;
    return r;
}

// Geometry comes first here and material second, the reverse of the Fragment constructor. The ID
// serves as a label by which the tests recognise a fragment after sorting.
Fragment fragment(const char* geometry, const char* material, const IAffineTransform& transform, long long id) {
    return Fragment(material, &transform, {}, geometry, {}, id);
}

TEST(FragmentOrder, OpaqueFirstThenHeavierFirstWithScaledWeights) {
    GeometryRecordTable records;
    records["heavy"] = {record(4), record(6)};
    records["light"] = {record(1)};
    records["glass"] = {record(100)};
    records["nan"] = {record(kNaN)};
    // Materials not listed here, such as the empty name and "unknown" below, count as opaque.
    const TransparencyMap transparency{{"clear", true}, {"solid", false}};
    const IdentityTransform identity;
    // The negative scale checks that its size is what counts: a weight of 1 becomes 20, not -20.
    const UniformScaleRotationTranslationTransform scaled(-20, Quaternion<float>(), Vector3<double>{});
    // Axes of lengths 2, 3 and 4 must give a factor of 3, their mean.
    const AffineMatrixTransform stretched(Matrix3<float>(2, 0, 0, 0, 3, 0, 0, 0, 4), Vector3<double>{});
    std::vector<Fragment> fragments = {
        fragment("glass", "clear", identity, 1),    fragment("light", "solid", identity, 2),
        fragment("nan", "", identity, 3),           fragment("missing", "", identity, 4),
        fragment("heavy", "solid", identity, 5),    fragment("light", "", scaled, 6),
        fragment("light", "unknown", stretched, 7), fragment("light", "clear", scaled, 8),
    };
    // Weights are checked before sorting, while the positions still match the list above. Geometry
    // without a record weighs 0.
    EXPECT_FLOAT_EQ(fragmentWeight(fragments[5], &records), 20.0f);
    EXPECT_FLOAT_EQ(fragmentWeight(fragments[6], &records), 3.0f);
    EXPECT_EQ(fragmentWeight(fragments[3], &records), 0.0f);

    sortFragments(fragments, &records, &transparency);
    std::vector<unsigned long long> order;
    for (const Fragment& f : fragments) order.push_back(f.getDatabaseID());
    // Opaque fragments run from 6 with weight 20 down to 4 with 0, and 3 follows because its
    // weight is NaN. The transparent 1 and 8 come last, although 1 has the largest weight of all.
    EXPECT_EQ(order, (std::vector<unsigned long long>{6, 5, 7, 2, 4, 3, 1, 8}));
}

// A host's class that reports a built-in kind weighs, and so sorts, as the library's class of equal effect.
TEST(FragmentOrder, WeighsAHostClassAsTheLibrarysOfEqualEffect) {
    GeometryRecordTable records;
    records["g"] = {record(3)};
    // A unit quaternion (0.04 + 0.16 + 0.16 + 0.64 = 1), so the rotation adds no scale of its own.
    const Quaternion<float> turn(0.2f, -0.4f, 0.4f, 0.8f);
    const IdentityTransform identity;
    const TranslationTransform move({1, 2, 3});
    const RotationTranslationTransform rotated(turn, {4, 5, 6});
    const UniformScaleRotationTranslationTransform scaled(-2.5f, turn, {7, 8, 9});
    const AffineMatrixTransform stretched(Matrix3<float>(0, -3, 0, 2, 0, 0, 0, 0, 4), {1, 0, 0});
    const IAffineTransform* kinds[] = {&identity, &move, &rotated, &scaled, &stretched};
    std::vector<Fragment> hosted;
    for (const IAffineTransform* kind : kinds) {
        SCOPED_TRACE(static_cast<unsigned>(kind->type()));
        // Lives for one pass only, while the fragments are sorted after the loop, so the test also
        // relies on a fragment not needing the caller's transform any longer.
        const HostTransform host(*kind);
        hosted.push_back(fragment("g", "", host, static_cast<long long>(kind->type())));
        EXPECT_FLOAT_EQ(fragmentWeight(hosted.back(), &records), fragmentWeight(fragment("g", "", *kind, 0), &records));
    }
    sortFragments(hosted, &records, nullptr);
    std::vector<unsigned long long> order;
    for (const Fragment& f : hosted) order.push_back(f.getDatabaseID());
    // The IDs are the transform kinds. The matrix gives 3 * 3 = 9 and the scale 3 * 2.5 = 7.5;
    // identity, translation and rotation tie at 3 and keep the order in which they were added.
    EXPECT_EQ(order, (std::vector<unsigned long long>{3, 2, 4, 0, 1}));  // 9, 7.5, then 3 three times
}

TEST(FragmentOrder, EqualWeightsKeepWritingOrderAndNothingIsLost) {
    GeometryRecordTable records;
    records["g"] = {record(1)};
    const IdentityTransform identity;
    std::vector<Fragment> fragments;
    // Every third fragment has weight 1 and the others, without a record, weigh 0. A thousand
    // elements are used because a short list can keep its order by luck even under an unstable
    // sort.
    for (long long i = 0; i < 1000; ++i) fragments.push_back(fragment(i % 3 == 0 ? "g" : "none", "", identity, i));
    sortFragments(fragments, &records, nullptr);
    ASSERT_EQ(fragments.size(), 1000u);
    for (size_t i = 1; i < fragments.size(); ++i) {
        const bool sameClass = (fragments[i - 1].getDatabaseID() % 3 == 0) == (fragments[i].getDatabaseID() % 3 == 0);
        if (sameClass) {
            EXPECT_LT(fragments[i - 1].getDatabaseID(), fragments[i].getDatabaseID());
        }
    }
    // Of the numbers 0 to 999, 334 are multiples of 3. They fill positions 0 to 333, ending with
    // 999, and the first of the others, 1, comes right after.
    EXPECT_EQ(fragments[333].getDatabaseID(), 999u);
    EXPECT_EQ(fragments[334].getDatabaseID(), 1u);
}

TEST(FragmentOrder, LineAndPointWeightsScaleWithTheirExtent) {
    const BoundingBox<float> box({0, 0, 0}, {1, 2, 3});
    GeometryRecordTable records;
    records["g"] = {record(5, 0, box), record(5, 1, box), record(5, 2, box)};
    rescaleLineAndPointWeights(records);
    // The box sides 1, 2 and 3 add up to 6, so a weight of 5 becomes 6 * 5 * 0.002 / 3 = 0.02. The
    // comparison below is exact, so the order of these operations matters. Type 0 keeps its
    // weight.
    const float expected = 6.0f * 5.0f * 0.002f / 3.0f;
    EXPECT_EQ(records["g"][0].weight, 5.0f);
    EXPECT_EQ(records["g"][1].weight, expected);
    EXPECT_EQ(records["g"][2].weight, expected);
}

TEST(FragmentOrder, PiecesSortHeaviestFirstWithNaNLast) {
    GeometryRecordTable records;
    records["g"] = {record(1), record(kNaN), record(3), record(2), record(kNaN), record(3)};
    // Marks the two pieces of equal weight 3, so that their order after sorting can be told: 7
    // must stay ahead of 9.
    records["g"][2].entryIndex = 7;
    records["g"][5].entryIndex = 9;
    sortPieces(records);
    const auto& list = records["g"];
    EXPECT_EQ(list[0].entryIndex, 7u);
    EXPECT_EQ(list[1].entryIndex, 9u);
    EXPECT_EQ(list[2].weight, 2.0f);
    EXPECT_EQ(list[3].weight, 1.0f);
    EXPECT_TRUE(std::isnan(list[4].weight) && std::isnan(list[5].weight));
}

}  // namespace
}  // namespace quellmar::stratolattice::test
