/*
 * Pins the stored form of the pack stream's field types and checks that reading gives back the
 * written value. Writes go through PackFileWriteStream into memory: fieldBytes() cuts out the bare
 * field bytes for comparison, and writePack() yields a whole pack that readBack() opens, seeks to
 * entry 0 and hands to a checker. Since readBack() also demands an unfailed stream with nothing
 * left, a codec whose read and write widths disagree is caught even when the value looks right.
 * Fields carry no tags, so a checker must read them in the order they were written.
 */
#include "package/packfile/pack_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;
using namespace core::math;
using package::IPackageReadStream;
using package::IPackageWriteStream;
using package::PackFileReadStream;

using Writer = std::function<void(IPackageWriteStream&)>;
using Checker = std::function<void(IPackageReadStream&)>;

/// Reads the one entry of `pack` with `check`, which must consume the whole payload.
void readBack(const std::vector<u8>& pack, const Checker& check) {
    // The asserts below return from readBack() alone: if the pack does not open or has no entry 0,
    // the checker is never run, but the calling test carries on with its next row.
    core::MemDataReadStream data(pack);
    PackFileReadStream in(&data);
    ASSERT_TRUE(in.open());
    ASSERT_TRUE(in.seekToEntry(0));
    check(in);
    EXPECT_FALSE(in.failed());
    // A checker that reads too little leaves bytes here; one that reads too much sets the failed
    // flag above.
    EXPECT_EQ(in.bytesLeft(), 0u);
}

// One codec case: `write` must produce exactly `bytes`, and `check` must read the same field back.
struct Row {
    const char* name;
    Writer write;
    std::vector<u8> bytes;
    Checker check;
};

TEST(FieldCodec, StoredBytesAndRoundTrips) {
    // Fixed-width numbers are little-endian. The V forms store seven bits per byte, lowest group
    // first, with the top bit set on all but the last: 300 = 2 * 128 + 44 gives 0xAC (44 | 0x80),
    // 0x02. Signed V forms are zigzag-mapped first, so -1 becomes 1, 1 becomes 2 and -2 becomes 3,
    // which keeps small negatives short. The extremes fix the longest forms: three bytes for 16
    // bits, five for 32 and ten for 64.
    const Row rows[] = {
        {"U8", [](auto& o) { o.writeU8(0xAB); }, {0xAB}, [](auto& i) { EXPECT_EQ(i.readU8(), 0xAB); }},
        {"U16", [](auto& o) { o.writeU16(0x1234); }, {0x34, 0x12}, [](auto& i) { EXPECT_EQ(i.readU16(), 0x1234); }},
        {"U32",
         [](auto& o) { o.writeU32(0x01020304); },
         {4, 3, 2, 1},
         [](auto& i) { EXPECT_EQ(i.readU32(), 0x01020304u); }},
        {"U64",
         [](auto& o) { o.writeU64(0x0102030405060708ull); },
         {8, 7, 6, 5, 4, 3, 2, 1},
         [](auto& i) { EXPECT_EQ(i.readU64(), 0x0102030405060708ull); }},
        {"S8", [](auto& o) { o.writeS8(-2); }, {0xFE}, [](auto& i) { EXPECT_EQ(i.readS8(), -2); }},
        {"S16", [](auto& o) { o.writeS16(-2); }, {0xFE, 0xFF}, [](auto& i) { EXPECT_EQ(i.readS16(), -2); }},
        {"S32", [](auto& o) { o.writeS32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}, [](auto& i) { EXPECT_EQ(i.readS32(), -2); }},
        {"S64",
         [](auto& o) { o.writeS64(std::numeric_limits<long long>::min()); },
         {0, 0, 0, 0, 0, 0, 0, 0x80},
         [](auto& i) { EXPECT_EQ(i.readS64(), std::numeric_limits<long long>::min()); }},
        {"F32", [](auto& o) { o.writeF32(1.0f); }, {0, 0, 0x80, 0x3F}, [](auto& i) { EXPECT_EQ(i.readF32(), 1.0f); }},
        {"F64",
         [](auto& o) { o.writeF64(-2.0); },
         {0, 0, 0, 0, 0, 0, 0, 0xC0},
         [](auto& i) { EXPECT_EQ(i.readF64(), -2.0); }},
        {"U16V max",
         [](auto& o) { o.writeU16V(65535); },
         {0xFF, 0xFF, 0x03},
         [](auto& i) { EXPECT_EQ(i.readU16V(), 65535); }},
        {"U32V 127", [](auto& o) { o.writeU32V(127); }, {0x7F}, [](auto& i) { EXPECT_EQ(i.readU32V(), 127u); }},
        {"U32V 128", [](auto& o) { o.writeU32V(128); }, {0x80, 0x01}, [](auto& i) { EXPECT_EQ(i.readU32V(), 128u); }},
        {"U32V 300", [](auto& o) { o.writeU32V(300); }, {0xAC, 0x02}, [](auto& i) { EXPECT_EQ(i.readU32V(), 300u); }},
        {"U32V max",
         [](auto& o) { o.writeU32V(4294967295u); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
         [](auto& i) { EXPECT_EQ(i.readU32V(), 4294967295u); }},
        {"U64V 0", [](auto& o) { o.writeU64V(0); }, {0}, [](auto& i) { EXPECT_EQ(i.readU64V(), 0u); }},
        {"U64V max",
         [](auto& o) { o.writeU64V(~0ull); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
         [](auto& i) { EXPECT_EQ(i.readU64V(), ~0ull); }},
        {"S32V -1", [](auto& o) { o.writeS32V(-1); }, {0x01}, [](auto& i) { EXPECT_EQ(i.readS32V(), -1); }},
        {"S32V 1", [](auto& o) { o.writeS32V(1); }, {0x02}, [](auto& i) { EXPECT_EQ(i.readS32V(), 1); }},
        {"S32V -2", [](auto& o) { o.writeS32V(-2); }, {0x03}, [](auto& i) { EXPECT_EQ(i.readS32V(), -2); }},
        {"S32V max",
         [](auto& o) { o.writeS32V(2147483647); },
         {0xFE, 0xFF, 0xFF, 0xFF, 0x0F},
         [](auto& i) { EXPECT_EQ(i.readS32V(), 2147483647); }},
        {"S32V min",
         [](auto& o) { o.writeS32V(-2147483647 - 1); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
         [](auto& i) { EXPECT_EQ(i.readS32V(), -2147483647 - 1); }},
        {"S16V min",
         [](auto& o) { o.writeS16V(-32768); },
         {0xFF, 0xFF, 0x03},
         [](auto& i) { EXPECT_EQ(i.readS16V(), -32768); }},
        {"S64V min",
         [](auto& o) { o.writeS64V(std::numeric_limits<long long>::min()); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
         [](auto& i) { EXPECT_EQ(i.readS64V(), std::numeric_limits<long long>::min()); }},
        {"String empty",
         [](auto& o) { o.writeUTF8String(""); },
         {0},
         [](auto& i) {
             // Starts non-empty so that a read which leaves the target untouched on length 0 would
             // be noticed.
             core::UTF8String s("x");
             EXPECT_TRUE(i.readUTF8String(s));
             EXPECT_EQ(s, "");
         }},
        {"String",
         [](auto& o) { o.writeUTF8String("h\xC3\xA9"); },
         {3, 'h', 0xC3, 0xA9},
         [](auto& i) {
             // The length prefix counts UTF-8 bytes, not characters: the two characters here take
             // 1 + 2 bytes, hence the 3.
             core::UTF8String s;
             EXPECT_TRUE(i.readUTF8String(s));
             EXPECT_EQ(s, "h\xC3\xA9");
         }},
        {"UUID",
         [](auto& o) {
             o.writeUUID(core::UUID({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
         },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         [](auto& i) {
             EXPECT_EQ(i.readUUID(), core::UUID({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
         }},
        {"Vector2f",
         [](auto& o) {
             o.writeVector2f({1.0f, -2.0f});
         },
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0},
         [](auto& i) { EXPECT_EQ(i.readVector2f(), Vector2<float>(1.0f, -2.0f)); }},
        {"Point3f",
         [](auto& o) {
             o.writePoint3f({1.0f, 0.0f, -2.0f});
         },
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0},
         [](auto& i) { EXPECT_EQ(i.readPoint3f(), Point3<float>(1.0f, 0.0f, -2.0f)); }},
        {"Quaternionf",
         [](auto& o) { o.writeQuaternionf({}); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F},
         [](auto& i) { EXPECT_EQ(i.readQuaternionf(), Quaternion<float>()); }},
        {"PathID",
         [](auto& o) {
             // A path is a varint count followed by one varint per step: 2, then 0, then 300 as
             // 0xAC 0x02.
             const unsigned steps[] = {0, 300};
             o.writePathID(package::InstanceTreeNode::PathID(steps, 2));
         },
         {2, 0, 0xAC, 0x02},
         [](auto& i) { EXPECT_EQ(i.readPathID().toString(), "0:300"); }},
        {"PathID empty",
         [](auto& o) { o.writePathID({}); },
         {0},
         [](auto& i) { EXPECT_EQ(i.readPathID().getCount(), 0u); }},
        {"PackFileReference",
         [](auto& o) {
             // Stored as a length-prefixed string followed by the number as a varint.
             o.writePackFileReference({"ab", 300});
         },
         {2, 'a', 'b', 0xAC, 0x02},
         [](auto& i) {
             package::PackFileReference r;
             EXPECT_TRUE(i.readPackFileReference(r));
             EXPECT_EQ(r, package::PackFileReference("ab", 300));
         }},
        {"Transform null",
         [](auto& o) { o.writeTransform(nullptr); },
         {4},
         [](auto& i) {
             // A null transform is written as the identity kind, 4, so null does not survive the
             // trip: the reader returns an identity object. The caller owns what readTransform()
             // returns.
             const std::unique_ptr<IAffineTransform> t{i.readTransform()};
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->type(), TransformType::Identity);
         }},
        {"Transform translation",
         [](auto& o) {
             // Kind byte 0, then three doubles. 1.0 ends in 0xF0 0x3F and -2.0 in 0xC0, so the
             // whole field takes 1 + 3 * 8 = 25 bytes.
             const TranslationTransform t({1, 0, -2});
             o.writeTransform(&t);
         },
         {0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0},
         [](auto& i) {
             const std::unique_ptr<IAffineTransform> t{i.readTransform()};
             // Guards the downcast below, which is valid only for this kind; on a mismatch the
             // assert leaves the lambda first.
             ASSERT_EQ(t->type(), TransformType::Translation);
             EXPECT_EQ(static_cast<TranslationTransform&>(*t).getTranslation(), Vector3<double>(1, 0, -2));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The stored bytes are compared apart from the round trip, because a writer and reader
        // that share the same mistake, such as swapped byte order, would still agree with each
        // other.
        EXPECT_EQ(fieldBytes(row.write), row.bytes);
        readBack(writePack([&](IPackageWriteStream& o) {
                     // readBack() seeks to entry 0, so the field has to be written inside an
                     // entry.
                     o.beginEntry("c", "t", 1);
                     row.write(o);
                 }),
                 row.check);
    }
}

TEST(FieldCodec, MatricesGoRowByRow) {
    const Matrix3<float> m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const auto bytes = fieldBytes([&](IPackageWriteStream& o) { o.writeMatrix3f(m); });
    ASSERT_EQ(bytes.size(), 36u);
    // The second float tells the two storage orders apart: row by row it is 2.0f, bytes 0, 0, 0,
    // 0x40, while column by column it would be 4.0f, bytes 0, 0, 0x80, 0x40.
    EXPECT_EQ(std::vector<u8>(bytes.begin() + 4, bytes.begin() + 8), (std::vector<u8>{0, 0, 0, 0x40}));  // m(0,1) = 2
    const Matrix3<double> md(1, 2, 3, 4, 5, 6, 7, 8, 9.5);
    readBack(writePack([&](IPackageWriteStream& o) {
                 o.beginEntry("c", "t", 1);
                 o.writeMatrix3f(m);
                 o.writeMatrix3d(md);
                 o.writeQuaterniond({0.5, -0.5, 0.25, 0.75});
                 // 1e300 overflows a float, so a codec that narrowed these doubles on the way
                 // would return infinity.
                 o.writeVector3d({1e300, -0.0, 3});
                 o.writePoint2d({4, 5});
             }),
             [&](IPackageReadStream& i) {
                 EXPECT_EQ(i.readMatrix3f(), m);
                 EXPECT_EQ(i.readMatrix3d(), md);
                 EXPECT_EQ(i.readQuaterniond(), Quaternion<double>(0.5, -0.5, 0.25, 0.75));
                 const Vector3<double> v = i.readVector3d();
                 EXPECT_EQ(v.x, 1e300);
                 // -0.0 == 0.0 holds, so only the sign bit shows whether the negative zero was
                 // kept.
                 EXPECT_TRUE(std::signbit(v.y));
                 EXPECT_EQ(i.readPoint2d(), Point2<double>(4, 5));
             });
}

TEST(FieldCodec, EveryTransformKindRoundTrips) {
    // A unit quaternion: 0.36 + 0.64 = 1.
    const Quaternion<float> q(0, 0, 0.6f, 0.8f);
    const Vector3<double> t(1.5, -2.25, 1e10);
    const TranslationTransform translation(t);
    const RotationTranslationTransform rotation(q, t);
    const UniformScaleRotationTranslationTransform scaled(2.5f, q, t);
    const AffineMatrixTransform affine(Matrix3<float>(1, 2, 3, 4, 5, 6, 7, 8, 9), t);
    const IdentityTransform identity;
    // The order matters: a transform's index here is also its stored kind byte, and `sizes` runs
    // in parallel.
    const IAffineTransform* all[] = {&translation, &rotation, &scaled, &affine, &identity};
    // Kind byte plus contents: translation 1 + 24; rotation adds a float quaternion, 1 + 16 + 24 =
    // 41; the uniform scale adds one float, 45; the affine kind holds nine floats, 1 + 36 + 24 =
    // 61; identity is the kind byte alone.
    const std::size_t sizes[] = {25, 41, 45, 61, 1};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const auto bytes = fieldBytes([&](IPackageWriteStream& o) { o.writeTransform(all[k]); });
        EXPECT_EQ(bytes.size(), sizes[k]);
        EXPECT_EQ(bytes[0], k == 4 ? 4 : k);
        readBack(writePack([&](IPackageWriteStream& o) {
                     o.beginEntry("c", "t", 1);
                     o.writeTransform(all[k]);
                 }),
                 [&](IPackageReadStream& i) {
                     const std::unique_ptr<IAffineTransform> back{i.readTransform()};
                     EXPECT_EQ(back->type(), all[k]->type());
                     Matrix3<double> a, b;
                     Vector3<double> ta, tb;
                     // Comparing the matrix and translation through the base interface covers the
                     // five kinds without a downcast. Exact equality is right because the parts
                     // are stored at full width.
                     all[k]->makeMatrix(a);
                     back->makeMatrix(b);
                     all[k]->makeTranslation(ta);
                     back->makeTranslation(tb);
                     EXPECT_EQ(a, b);
                     EXPECT_EQ(ta, tb);
                 });
    }
}

// An unknown kind is not a stream failure. The reader cannot know how long its contents are, so it
// takes the kind byte 9 only, and the next read must find 0x2A.
TEST(FieldCodec, UnknownTransformKindReadsAsIdentityAndConsumesOneByte) {
    readBack(onePack({9, 0x2A}), [](IPackageReadStream& i) {
        const std::unique_ptr<IAffineTransform> t{i.readTransform()};
        EXPECT_EQ(t->type(), TransformType::Identity);
        EXPECT_EQ(i.readU8(), 0x2A);
    });
}

}  // namespace
