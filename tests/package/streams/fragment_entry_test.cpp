/*
 * Pins down the byte layout of fragment and geometry metadata entries, for the current version and
 * for each older one. The writing tests run a field writer through fieldBytes and compare its
 * output with bytes built by hand. The reading tests hand such bytes to a field reader through
 * readPayload, together with the version that selects the layout. The version is not part of the
 * payload, so the same bytes can mean different things under different numbers.
 */
#include <stratolattice/core/transform.h>

#include "package/streams/fragment_format.h"
#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace quellmar::stratolattice::test {
namespace {

using namespace package;
using namespace package::fragmentformat;
using core::math::Point3;
using core::math::TranslationTransform;
using core::math::Vector3;

// The PathID takes a pointer and a count, so the steps are first copied into a vector that lives
// until the return value is built.
InstanceTreeNode::PathID path(std::initializer_list<unsigned> steps) {
    const std::vector<unsigned> v(steps);
    return {v.data(), static_cast<unsigned>(v.size())};
}

// The translation is subtracted from both corners: (1, 2, 3) becomes (0, 0, 0) and (2, 4, 6)
// becomes (1, 2, 3). Small numbers near the origin keep their precision when the box is stored as
// floats.
TEST(FragmentEntry, CurrentEntryStoresItsBoxRelativeToTheTranslation) {
    const TranslationTransform move(Vector3<double>{1, 2, 3});
    const Fragment fragment("m", &move, path({0, 2}), "g", BoundingBox<double>({1, 2, 3}, {2, 4, 6}), 300);
    // Visibility, material entry 1 and metadata index 2, the last two taken from the arguments and
    // not from the fragment.
    std::vector<u8> expected = {1, 1, 2};
    appendTranslation(expected, 1, 2, 3);
    appendPoint3f(expected, 0, 0, 0);
    appendPoint3f(expected, 1, 2, 3);
    // The database ID has a variable length, seven bits to a byte with the low bits first: 300
    // gives AC 02. The path follows as a count and its steps.
    append(expected, {0xAC, 0x02, 2, 0, 2});
    EXPECT_EQ(fieldBytes([&](IPackageWriteStream& out) { writeFragmentFields(out, fragment, 1, 2); }), expected);
}

TEST(FragmentEntry, FragmentWithoutTransformIsWrittenWithTheIdentity) {
    Fragment fragment;
    fragment.setBoundingBox(BoundingBox<double>({-1, 0, 0}, {1, 0, 0}));
    // After the three leading bytes comes transform kind 4, the identity, which has no data of its
    // own. With nothing to subtract, the box is stored unchanged.
    std::vector<u8> expected = {0, 0, 0, 4};
    appendPoint3f(expected, -1, 0, 0);
    appendPoint3f(expected, 1, 0, 0);
    append(expected, {0, 0});
    EXPECT_EQ(fieldBytes([&](IPackageWriteStream& out) { writeFragmentFields(out, fragment, 0, 0); }), expected);
}

// An empty box has its lower corner above its upper one. It must be stored as the largest finite
// floats, not as infinities, and the translation by 1 must not turn it into something else.
TEST(FragmentEntry, EmptyWorldBoxStaysAnEmptyFiniteBox) {
    const TranslationTransform move(Vector3<double>{1, 0, 0});
    const Fragment fragment("", &move, {}, "", BoundingBox<double>(), 0);
    std::vector<u8> expected = {1, 0, 0};
    appendTranslation(expected, 1, 0, 0);
    appendPoint3f(expected, FLT_MAX, FLT_MAX, FLT_MAX);
    appendPoint3f(expected, -FLT_MAX, -FLT_MAX, -FLT_MAX);
    append(expected, {0, 0});
    EXPECT_EQ(fieldBytes([&](IPackageWriteStream& out) { writeFragmentFields(out, fragment, 0, 0); }), expected);
}

// One row: a stored payload with its version, and the values the reader must deliver, including
// those a version lacks and the reader fills in.
struct OlderFragment {
    int version;
    std::vector<u8> payload;
    bool visible;
    u32 metadataIndex;
    PackFileReference reference;
    BoundingBox<double> box;
    u64 databaseID;
};

// Every stored version of one fragment: material entry 3 at node path 0:7, translated by (10, 0, 0).
std::vector<OlderFragment> olderFragments() {
    // Builds the entry field by field, each condition marking the version that changed the layout:
    // 2 added the database ID, 3 replaced the file reference by a metadata index, 5 added
    // visibility. The zero written for version 5 means hidden, so it differs from the visible
    // result expected of older entries.
    auto entry = [](int version) {
        std::vector<u8> bytes;
        if (version >= 5) bytes.push_back(0);
        bytes.push_back(3);
        if (version >= 3) {
            bytes.push_back(4);
        } else {
            append(bytes, {4, '0', '.', 'p', 'f', 9});
        }
        appendTranslation(bytes, 10, 0, 0);
        appendPoint3f(bytes, 1, 1, 1);
        appendPoint3f(bytes, 2, 2, 2);
        if (version >= 2) bytes.push_back(5);
        append(bytes, {2, 0, 7});
        return bytes;
    };
    // Versions 3 and 4 have identical bytes and differ only in meaning. From version 4 on the box
    // is relative to the translation, so (1, 1, 1) reads as (11, 1, 1); before that it is already
    // absolute and must not be moved.
    const BoundingBox<double> moved({11, 1, 1}, {12, 2, 2});
    const BoundingBox<double> absolute({1, 1, 1}, {2, 2, 2});
    return {
        {5, entry(5), false, 4, {}, moved, 5},
        {4, entry(4), true, 4, {}, moved, 5},
        {3, entry(3), true, 4, {}, absolute, 5},
        {2, entry(2), true, 0, {"0.pf", 9}, absolute, 5},
        {1, entry(1), true, 0, {"0.pf", 9}, absolute, 0},
    };
}

TEST(FragmentEntry, ReadsEveryStoredVersion) {
    for (const OlderFragment& row : olderFragments()) {
        SCOPED_TRACE(row.version);
        FragmentFields fields;
        // Starts as false, so the assertion also fails if the callback is never run.
        bool read = false;
        readPayload(row.payload, [&](IPackageReadStream& in) { read = readFragmentFields(in, row.version, fields); });
        ASSERT_TRUE(read);
        EXPECT_EQ(fields.visible, row.visible);
        EXPECT_EQ(fields.materialEntry, 3u);
        EXPECT_EQ(fields.metadataIndex, row.metadataIndex);
        EXPECT_EQ(fields.reference, row.reference);
        EXPECT_EQ(fields.box, row.box);
        EXPECT_EQ(fields.databaseID, row.databaseID);
        EXPECT_EQ(fields.path, path({0, 7}));
        ASSERT_NE(fields.transform, nullptr);
        EXPECT_EQ(fields.transform->type(), core::math::TransformType::Translation);
    }
}

TEST(FragmentEntry, EntryCutShortIsRefused) {
    // Copies the payload, as the vector it comes from is gone at the end of this statement.
    const std::vector<u8> whole = olderFragments().front().payload;
    // Cuts the entry at its very start, after the three leading bytes where the transform should
    // begin, and one byte before the end, inside the path.
    for (size_t size : {size_t{0}, size_t{3}, whole.size() - 1}) {
        SCOPED_TRACE(size);
        bool read = true;
        FragmentFields fields;
        readPayload({whole.begin(), whole.begin() + static_cast<long>(size)},
                    [&](IPackageReadStream& in) { read = readFragmentFields(in, 5, fields); });
        EXPECT_FALSE(read);
    }
}

GeometryMetadata lineMetadata() {
    GeometryMetadata m;
    m.geometryType = T_LineSet;
    m.objectBoundingBox = BoundingBox<float>({-1, 0, 0}, {1, 2, 0});
    m.primitiveCount = 0x0102;
    m.geometryReference = PackFileReference("1.pf", 5);
    m.topologyIndex = -2;
    return m;
}

// The part shared by all versions: the geometry kind, the box as two float corners and the
// primitive count in two bytes, low byte first, so 0x0102 gives 02 01.
std::vector<u8> metadataStart() {
    std::vector<u8> bytes = {1};
    appendPoint3f(bytes, -1, 0, 0);
    appendPoint3f(bytes, 1, 2, 0);
    append(bytes, {0x02, 0x01});
    return bytes;
}

TEST(GeometryMetadataEntry, CurrentEntryBytes) {
    std::vector<u8> expected = metadataStart();
    // The reference is a name length, the name and an entry number; the topology index is a signed
    // 32-bit value, so -2 becomes FE FF FF FF.
    append(expected, {4, '1', '.', 'p', 'f', 5, 0xFE, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(fieldBytes([](IPackageWriteStream& out) { writeGeometryMetadataFields(out, lineMetadata()); }), expected);
}

TEST(GeometryMetadataEntry, ReadsEveryStoredVersion) {
    const std::vector<u8> reference = {4, '1', '.', 'p', 'f', 5};
    const std::vector<u8> topology = {0xFE, 0xFF, 0xFF, 0xFF};
    struct Row {
        int version;
        std::vector<std::vector<u8>> tail;
        i32 topologyIndex;
    };
    // Version 2 stores the topology index before the reference and version 3 after it. Version 1
    // has none and must give -1.
    for (const Row& row :
         std::vector<Row>{{3, {reference, topology}, -2}, {2, {topology, reference}, -2}, {1, {reference}, -1}}) {
        SCOPED_TRACE(row.version);
        std::vector<u8> payload = metadataStart();
        for (const auto& part : row.tail) payload.insert(payload.end(), part.begin(), part.end());
        GeometryMetadata m;
        bool read = false;
        readPayload(payload, [&](IPackageReadStream& in) { read = readGeometryMetadataFields(in, row.version, m); });
        ASSERT_TRUE(read);
        EXPECT_EQ(m.geometryType, T_LineSet);
        EXPECT_EQ(m.objectBoundingBox, lineMetadata().objectBoundingBox);
        EXPECT_EQ(m.primitiveCount, 0x0102);
        EXPECT_EQ(m.geometryReference, PackFileReference("1.pf", 5));
        EXPECT_EQ(m.topologyIndex, row.topologyIndex);
    }
}

TEST(GeometryMetadataEntry, UnknownKindReadsAsUnknownAndShortEntryFails) {
    std::vector<u8> payload = metadataStart();
    // A kind the reader does not know is no error: the rest of the entry is still read and the
    // kind becomes T_Unknown.
    payload[0] = 7;
    append(payload, {4, '1', '.', 'p', 'f', 5, 0, 0, 0, 0});
    GeometryMetadata m;
    bool read = false;
    readPayload(payload, [&](IPackageReadStream& in) { read = readGeometryMetadataFields(in, 3, m); });
    EXPECT_TRUE(read);
    EXPECT_EQ(m.geometryType, T_Unknown);
    // Leaves only two of the topology index's four bytes. The flag is still true from the first
    // read, so the final check needs the second read to clear it.
    payload.resize(payload.size() - 2);
    readPayload(payload, [&](IPackageReadStream& in) { read = readGeometryMetadataFields(in, 3, m); });
    EXPECT_FALSE(read);
}

}  // namespace
}  // namespace quellmar::stratolattice::test
