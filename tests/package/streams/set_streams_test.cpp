/*
 * Writes sets and override sets through the writers that the fixture hands out, closes the
 * package, compares the stored bytes with entries spelled out by hand, then reads the package back
 * through the matching readers. The two forms differ: set ids stay as they were added, while
 * override ids are grouped, sorted and stored as differences. Other tests check what a skipped,
 * refused or damaged set leaves behind. The order openWrite, writer, closePackage, openRead,
 * reader has to be kept.
 */
#include <stratolattice/package/streams/override_set_streams.h>
#include <stratolattice/package/streams/set_streams.h>

#include "package/streams/list_fixture.h"

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;
using namespace package;
using core::LogSeverity;

TEST(SetStreams, StoreIdsInTheOrderAdded) {
    ListFixture fx;
    fx.openWrite(true);
    auto& writer = fx.writer(fx.impl().setWriter);
    writer.beginSet("A");
    // The repeated 5 and the lower 3 after it must survive as given: sets are neither sorted nor
    // merged, unlike the override groups further down.
    for (const u64 id : {5, 3, 5}) writer.addDatabaseId(id);
    writer.endSet();
    writer.beginSet("big");
    writer.addDatabaseId(300);
    writer.addDatabaseId(~0ull);
    writer.endSet();
    ASSERT_TRUE(fx.closePackage()) << fx.log();

    // An entry holds the name length, the name, a four-byte count with the low byte first, then
    // the ids in groups of seven bits, lowest group first, with the high bit set while more
    // follow. 300 is 2 * 128 + 44, so it becomes 0xAC (44 + 0x80) and 0x02; the largest u64 takes
    // nine 0xFF and a final 0x01.
    std::vector<u8> big = {3, 'b', 'i', 'g', 2, 0, 0, 0, 0xAC, 0x02};
    append(big, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    EXPECT_EQ(fx.sideFile("Set.bin"), listPack("Quellmar.Stratolattice.Set", "Quellmar.Stratolattice.SetData", 1,
                                               {{1, 'A', 3, 0, 0, 0, 5, 3, 5}, big}));

    fx.openRead();
    auto& reader = fx.reader(fx.impl().setReader);
    ASSERT_EQ(reader.getSetCount(), 2u);
    ASSERT_TRUE(reader.beginSet(0));
    EXPECT_EQ(reader.getSetName(), "A");
    ASSERT_EQ(reader.getDatabaseIdCount(), 3u);
    EXPECT_EQ(reader.getDatabaseId(0), 5u);
    EXPECT_EQ(reader.getDatabaseId(2), 5u);
    EXPECT_EQ(reader.getDatabaseId(3), 0u);
    ASSERT_TRUE(reader.beginSet(1));
    EXPECT_EQ(reader.getDatabaseId(1), ~0ull);
    // A failed beginSet also drops the set selected before it, so count and name read as empty
    // instead of still describing "big".
    EXPECT_FALSE(reader.beginSet(2));
    EXPECT_EQ(reader.getDatabaseIdCount(), 0u);
    EXPECT_EQ(reader.getSetName(), "");
}

TEST(SetStreams, SkipSetsWithoutNameOrIdsAndKeepWhatWasGiven) {
    ListFixture fx;
    fx.openWrite(false);
    auto& writer = fx.writer(fx.impl().setWriter);
    // endSet returns nothing, so the warning is the direct sign of the skip. The id 1 does not
    // leak into "B", whose first id reads back as 7.
    writer.beginSet("");
    writer.addDatabaseId(1);
    writer.endSet();
    EXPECT_TRUE(
        fx.loggedWith("package::SetWriter: endSet() called with empty set name. Skipping set.", LogSeverity::Warning));
    writer.beginSet("B");
    writer.endSet();
    EXPECT_TRUE(fx.loggedWith("package::SetWriter: endSet() called with no database ids added. Skipping set.",
                              LogSeverity::Warning));
    // The skipped endSet kept the name "B", so one more id and another endSet store the set
    // without a new beginSet.
    writer.addDatabaseId(7);
    writer.endSet();
    ASSERT_TRUE(writer.close());
    writer.beginSet("late");
    writer.addDatabaseId(1);
    writer.endSet();
    EXPECT_TRUE(fx.loggedWith("package::SetWriter: Could not write set, stream for scene/Set.bin is closed.",
                              LogSeverity::Error))
        << fx.log();
    ASSERT_TRUE(fx.closePackage()) << fx.log();

    fx.openRead();
    auto& reader = fx.reader(fx.impl().setReader);
    ASSERT_EQ(reader.getSetCount(), 1u);
    ASSERT_TRUE(reader.beginSet(0));
    EXPECT_EQ(reader.getSetName(), "B");
    EXPECT_EQ(reader.getDatabaseId(0), 7u);
}

TEST(SetStreams, ReadersRefuseBeforeInitialize) {
    ListFixture fx;
    fx.openWrite(false);
    fx.writer(fx.impl().setWriter);
    fx.writer(fx.impl().overrideSetWriter);
    ASSERT_TRUE(fx.closePackage());
    fx.openRead();
    // Built directly on the package that is open for reading, and never initialized, so both
    // refuse although the package itself could be read.
    SetReaderStream sets(fx.package.get());
    OverrideSetReaderStream overrides(fx.package.get());
    EXPECT_FALSE(sets.beginSet(0));
    EXPECT_FALSE(overrides.beginSet(0));
    EXPECT_TRUE(fx.loggedWith("package::SetReaderStream: Cannot read sets: reader closed.", LogSeverity::Warning));
    EXPECT_TRUE(fx.loggedWith("package::OverrideSetReaderStream: Cannot read override sets: reader closed.",
                              LogSeverity::Warning));
}

/// Puts the test's own list in place of the material writer's ids while it lives.
struct MaterialList {
    // The parameter hides the member of the same name and is moved from, so the address must come
    // from this->ids. The package then points into this object, which has to stay in place until
    // its destructor puts the saved pointer back.
    MaterialList(ListFixture& fx, std::vector<core::UTF8String> ids) : fx(fx), ids(std::move(ids)) {
        saved = fx.impl().materialIds;
        fx.impl().materialIds = &this->ids;
    }
    ~MaterialList() { fx.impl().materialIds = saved; }
    ListFixture& fx;
    std::vector<core::UTF8String> ids;
    std::vector<core::UTF8String>* saved;
};

TEST(OverrideSetStreams, StoreGroupsAscendingAsDifferencesWithMaterialPositions) {
    ListFixture fx;
    fx.openWrite(true);
    auto materials = std::make_unique<MaterialList>(fx, std::vector<core::UTF8String>{"m1", "m2", "m1"});
    auto& writer = fx.writer(fx.impl().overrideSetWriter);
    writer.beginSet();
    writer.setDefaultOverrideMaterial("m2", true);
    writer.setDefaultFlags(6);
    writer.beginMaterialOverrides();
    // The "m1" group is stored as 3, 5, 9: sorted, with the second 5 dropped.
    for (const u64 id : {5, 3, 5, 9}) writer.addMaterialOverride(id, "m1");
    // "zz" is not in the list, so it gets position 0 like "m1", yet it stays a group of its own.
    writer.addMaterialOverride(1, "zz");
    writer.endMaterialOverrides();
    writer.beginFlagOverrides();
    writer.addFlagOverride(20, 4);
    writer.addFlagOverride(10, 4);
    writer.addFlagOverride(99, 0);
    writer.endFlagOverrides();
    u32 first = 9, second = 9;
    ASSERT_TRUE(writer.endSet(first));
    // endSet keeps the content, so a second call without beginSet stores the same set again under
    // the next index.
    ASSERT_TRUE(writer.endSet(second));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 1u);
    writer.beginSet();
    writer.addMaterialOverride(1, "m1");  // without beginMaterialOverrides: not part of the set
    writer.beginFlagOverrides();
    u32 third = 0;
    ASSERT_TRUE(writer.endSet(third));
    writer.beginSet();
    // beginSet cleared the content, and a set without any part is refused; `third` keeps the 2
    // from the set before.
    EXPECT_FALSE(writer.endSet(third));
    EXPECT_EQ(third, 2u);
    // Ends the replacement, so that the package closes with the material writer's own list in
    // place.
    materials.reset();
    ASSERT_TRUE(fx.closePackage()) << fx.log();

    // Mask 15 announces all four parts. 1, 1 is the default material "m2" at position 1 with its
    // flag, and 6 the default flags. Two material groups follow: position 0 with 3 ids as 3, +2,
    // +4, and position 0 with the single id 1. One flag group ends it: flags 4 with 2 ids as 10,
    // +10. Id 99 is absent because its flags are 0.
    const std::vector<u8> full = {15, 0, 0, 0, 1, 1, 6, 2, 0, 3, 3, 2, 4, 0, 1, 1, 1, 4, 2, 10, 10};
    EXPECT_EQ(fx.sideFile("OverrideSets.bin"),
              listPack("Quellmar.Stratolattice.OverrideSets", "Quellmar.Stratolattice.OverrideSetsData", 1,
                       {full, full, {8, 0, 0, 0, 0}}));

    fx.openRead();
    auto& reader = fx.reader(fx.impl().overrideSetReader);
    ASSERT_EQ(reader.getSetCount(), 3u);
    ASSERT_TRUE(reader.beginSet(0));
    u32 material = 9, flags = 0;
    bool flag = false;
    EXPECT_TRUE(reader.getDefaultOverrideMaterial(material, flag));
    EXPECT_EQ(material, 1u);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(reader.getDefaultFlags(flags));
    EXPECT_EQ(flags, 6u);
    ASSERT_EQ(reader.getMaterialOverrideCount(), 4u);
    const std::pair<u64, u32> expectedMaterials[] = {{3, 0}, {5, 0}, {9, 0}, {1, 0}};
    for (u32 i = 0; i < 4; ++i) {
        u64 id = 0;
        ASSERT_TRUE(reader.getMaterialOverride(i, id, material));
        EXPECT_EQ(std::make_pair(id, material), expectedMaterials[i]) << i;
    }
    u64 id = 0;
    EXPECT_FALSE(reader.getMaterialOverride(4, id, material));
    ASSERT_TRUE(reader.getFlagOverride(1, id, flags));
    EXPECT_EQ(id, 20u);
    EXPECT_EQ(flags, 4u);

    ASSERT_TRUE(reader.beginSet(2));
    // A missing default material resets its outputs to 0 and false, while missing default flags
    // leave theirs alone: 5 becomes 0, but 77 stays.
    material = 5;
    flag = true;
    flags = 77;
    EXPECT_FALSE(reader.getDefaultOverrideMaterial(material, flag));
    EXPECT_EQ(material, 0u);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(reader.getDefaultFlags(flags));
    EXPECT_EQ(flags, 77u);
    EXPECT_FALSE(reader.hasMaterialOverrides());
    EXPECT_TRUE(reader.hasFlagOverrides());
    EXPECT_EQ(reader.getFlagOverrideCount(), 0u);
}

TEST(OverrideSetStreams, MaterialsListedBetweenSetsGetTheirFirstPositions) {
    ListFixture fx;
    fx.openWrite(true);
    auto materials = std::make_unique<MaterialList>(fx, std::vector<core::UTF8String>{"m1"});
    auto& writer = fx.writer(fx.impl().overrideSetWriter);
    u32 index = 0;
    const auto writeSet = [&] {
        writer.beginSet();
        writer.beginMaterialOverrides();
        writer.addMaterialOverride(7, "m2");
        ASSERT_TRUE(writer.endSet(index));
    };
    writeSet();  // "m2" is not listed yet
    // The list is now "m1", "m2", "m1", so the next set stores position 1. The later push puts
    // "m2" at 3 as well, and the first position, 1, still counts.
    materials->ids.push_back("m2");
    materials->ids.push_back("m1");
    writeSet();
    materials->ids.push_back("m2");
    writeSet();
    materials.reset();
    ASSERT_TRUE(fx.closePackage()) << fx.log();

    fx.openRead();
    auto& reader = fx.reader(fx.impl().overrideSetReader);
    ASSERT_EQ(reader.getSetCount(), 3u);
    for (const auto& [set, position] : {std::pair<u32, u32>{0, 0}, {1, 1}, {2, 1}}) {
        u64 id = 0;
        u32 material = 9;
        ASSERT_TRUE(reader.beginSet(set));
        ASSERT_TRUE(reader.getMaterialOverride(0, id, material));
        EXPECT_EQ(std::make_pair(id, material), std::make_pair(u64{7}, position)) << set;
    }
}

TEST(OverrideSetStreams, ClosedWriterRefusesAndDamagedSetsReadEmpty) {
    ListFixture fx;
    fx.openWrite(true);
    auto& writer = fx.writer(fx.impl().overrideSetWriter);
    writer.beginSet();
    writer.setDefaultFlags(1);
    u32 index = 0;
    ASSERT_TRUE(writer.endSet(index));
    ASSERT_TRUE(writer.close());
    index = 42;
    EXPECT_FALSE(writer.endSet(index));
    EXPECT_EQ(index, 42u);
    EXPECT_TRUE(
        fx.loggedWith("package::OverrideSetWriterStream: Could not write override set, stream for "
                      "scene/OverrideSets.bin is closed.",
                      LogSeverity::Error))
        << fx.log();
    EXPECT_TRUE(writer.close());
    ASSERT_TRUE(fx.closePackage());

    // A material group that claims more ids than its entry holds.
    fx.replaceSideFile(
        "OverrideSets.bin",
        listPack("Quellmar.Stratolattice.OverrideSets", "Quellmar.Stratolattice.OverrideSetsData", 1,
                 {{4, 0, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1}, {4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}}));
    fx.openRead();
    auto& reader = fx.reader(fx.impl().overrideSetReader);
    ASSERT_EQ(reader.getSetCount(), 2u);
    // The first entry claims 4294967295 ids in its only group and holds one byte for them; the
    // second claims 268435455 groups and holds none. A failed beginSet must leave no part visible.
    for (const unsigned i : {0u, 1u}) {
        EXPECT_FALSE(reader.beginSet(i));
        EXPECT_FALSE(reader.hasMaterialOverrides());
        EXPECT_EQ(reader.getMaterialOverrideCount(), 0u);
    }
}

}  // namespace
