/*
 * Checks what a package does with an asset's source file when the asset is added: whether the file
 * is copied, compressed or left alone, and which URI and sizes are then listed. The tests put
 * small files into the package folder or into a second one, add entries that name them, and look
 * at both the folder and the list afterwards. None of them opens the package first, so adding
 * assets works without an open archive. The last argument of addAssetEntry chooses compression.
 */
#include "package/container/package_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace quellmar::stratolattice;
using package::AssetEntry;
using package::Package;
namespace fs = std::filesystem;

class AssetImport : public ::testing::Test {
protected:
    // Looks an asset up by id. A missing id fails the test but does not stop it, and the caller
    // goes on with an empty entry, so further expectations may fail after the first.
    AssetEntry listed(const std::string& id) {
        AssetEntry asset;
        EXPECT_TRUE(f.package->getAssetEntry(core::UTF8String(id), asset)) << id;
        return asset;
    }
    test::PackageFixture f;
    // A folder apart from the package's own, for sources that have to be brought in.
    test::TempDir elsewhere;
};

TEST_F(AssetImport, ListsAnAssetWithoutSourceOrWithAMissingOneUnchanged) {
    ASSERT_TRUE(f.package->addAssetEntry(AssetEntry("tex.png", "t1", "Image", 3, 4, ""), false));
    // With seven arguments the source file comes first; with six there is none. Since nowhere.png
    // does not exist, nothing is compressed despite the true, and the given sizes 5 and 6 stay as
    // they are.
    ASSERT_TRUE(f.package->addAssetEntry(AssetEntry("nowhere.png", "tex.png", "t2", "Image", 5, 6, ""), true));
    const AssetEntry missing = listed("t2");
    EXPECT_EQ(missing.getSourceFileName(), "nowhere.png");
    EXPECT_EQ(missing.getURI(), "tex.png");
    EXPECT_EQ(missing.size(), 5u);
    EXPECT_EQ(missing.getUncompressedSize(), 6u);
    EXPECT_EQ(listed("t1").size(), 3u);
}

TEST_F(AssetImport, CopiesASourceFromElsewhereUnderItsUriWithMissingFolders) {
    const std::string content(100000, 'p');
    ASSERT_TRUE(elsewhere.write("p.png", content));
    ASSERT_TRUE(
        f.package->addAssetEntry(AssetEntry(elsewhere.file("p.png"), "img/a/p.png", "p", "Image", 0, 7, ""), false));
    EXPECT_EQ(f.dir.read("img/a/p.png"), content);
    EXPECT_TRUE(fs::exists(elsewhere.file("p.png")));
    const AssetEntry asset = listed("p");
    EXPECT_EQ(asset.getURI(), "img/a/p.png");
    // The stored size is taken from the copied file, so the given 0 becomes 100000. The
    // uncompressed size is kept as given, here the 7, which does not match the file and so shows
    // that it is not measured.
    EXPECT_EQ(asset.size(), content.size());
    EXPECT_EQ(asset.getUncompressedSize(), 7u);
}

TEST_F(AssetImport, CompressesASourceBesideThePackageAndRemovesIt) {
    const std::string content(50000, 'q');
    ASSERT_TRUE(f.dir.write("q.png", content));
    ASSERT_TRUE(f.package->addAssetEntry(AssetEntry("q.png", "q.png", "q", "Image", 0, 50000, ""), true));
    EXPECT_FALSE(fs::exists(f.dir.file("q.png")));
    ASSERT_TRUE(fs::exists(f.dir.file("q.png.gz")));
    const AssetEntry asset = listed("q");
    // The listed URI has to follow the file, which now carries the .gz ending, and the size is
    // that of the compressed file. A reader using the old name would find nothing, as the source
    // is removed.
    EXPECT_EQ(asset.getURI(), "q.png.gz");
    EXPECT_EQ(asset.size(), fs::file_size(f.dir.file("q.png.gz")));
    EXPECT_LT(asset.size(), 1000u);
}

// A source that already is its own target stays as it is (the copy would empty it).
TEST_F(AssetImport, LeavesASourceThatIsItsOwnTarget) {
    const std::string content = "already in place";
    ASSERT_TRUE(f.dir.write("same.png", content));
    ASSERT_TRUE(f.package->addAssetEntry(AssetEntry("same.png", "same.png", "s", "Image", 0, 16, ""), false));
    // The same file named by its full path: source and target must be recognised as one file even
    // when they are spelled differently.
    ASSERT_TRUE(
        f.package->addAssetEntry(AssetEntry(f.dir.file("same.png"), "same.png", "s2", "Image", 0, 16, ""), false));
    EXPECT_EQ(f.dir.read("same.png"), content);
    EXPECT_EQ(listed("s").size(), content.size());
}

// A source found beside the package under another name is copied to where its URI points.
TEST_F(AssetImport, PutsASourceBesideThePackageWhereItsUriPoints) {
    ASSERT_TRUE(f.dir.write("raw.png", "raw"));
    ASSERT_TRUE(f.package->addAssetEntry(AssetEntry("raw.png", "textures/raw.png", "r", "Image", 0, 3, ""), false));
    EXPECT_EQ(f.dir.read("textures/raw.png"), "raw");
    // Without compression the source is copied and not moved, so it remains under its old name
    // too.
    EXPECT_TRUE(fs::exists(f.dir.file("raw.png")));
}

TEST_F(AssetImport, RefusesUrisOutsideTheFolderAndFailedCopies) {
    ASSERT_TRUE(elsewhere.write("x.png", "x"));
    EXPECT_FALSE(
        f.package->addAssetEntry(AssetEntry(elsewhere.file("x.png"), "../x.png", "x", "Image", 0, 1, ""), false));
    // The URI is checked even when there is no source to copy, so an entry cannot point out of the
    // folder either.
    EXPECT_FALSE(f.package->addAssetEntry(AssetEntry("../x.png", "x2", "Image", 0, 1, ""), false));
    EXPECT_FALSE(fs::exists(fs::path(f.dir.path()).parent_path() / "x.png"));
    // A folder that already has the target's name makes the copy fail. The folder must survive
    // that, and the asset must not be listed.
    fs::create_directory(f.dir.file("blocked"));
    EXPECT_FALSE(
        f.package->addAssetEntry(AssetEntry(elsewhere.file("x.png"), "blocked", "b", "Image", 0, 1, ""), false));
    // The overload with a type set refuses an empty set, although the same source could be copied
    // without one.
    EXPECT_FALSE(f.package->addAssetEntry(AssetEntry(elsewhere.file("x.png"), "y", "b", "Image", 0, 1, ""),
                                          package::TypeSet(), false));
    EXPECT_EQ(f.package->getAssetCount(), 0);
    EXPECT_TRUE(fs::is_directory(f.dir.file("blocked")));
    EXPECT_TRUE(fs::exists(elsewhere.file("x.png")));
}

// The copy does not depend on the id being new. The second call returns true and two.png arrives
// in the folder, but the list keeps the entry for one.png, so no asset refers to the second file.
TEST_F(AssetImport, ARepeatedIdCopiesButKeepsTheFirstEntry) {
    ASSERT_TRUE(elsewhere.write("one.png", "one"));
    ASSERT_TRUE(elsewhere.write("two.png", "two!"));
    ASSERT_TRUE(
        f.package->addAssetEntry(AssetEntry(elsewhere.file("one.png"), "one.png", "id", "Image", 0, 3, ""), false));
    ASSERT_TRUE(
        f.package->addAssetEntry(AssetEntry(elsewhere.file("two.png"), "two.png", "id", "Image", 0, 4, ""), false));
    EXPECT_EQ(f.dir.read("two.png"), "two!");
    EXPECT_EQ(f.package->getAssetCount(), 1);
    EXPECT_EQ(listed("id").getURI(), "one.png");
}

TEST_F(AssetImport, LinksAnAssetToItsTypeSet) {
    package::TypeSet types;
    types.addTypeSetEntry({"C", "T", 2});
    ASSERT_TRUE(f.package->addAssetEntry(AssetEntry("a.bin", "a", "Pack", 1, 1, ""), types, false));
    core::UTF8String id;
    // Adding an equal set again gives back the id it already has, which is how the test learns the
    // id that the asset was linked to.
    ASSERT_TRUE(f.package->addTypeSet(types, id));
    EXPECT_EQ(listed("a").getLinkedTypeSetID(), id);
    EXPECT_EQ(f.package->getAssetCount(core::UTF8String("Pack")), 1);
    AssetEntry byType;
    EXPECT_TRUE(f.package->getAssetEntry(core::UTF8String("Pack"), 0u, byType));
    // The index counts within the given type and starts at 0, so with a single Pack asset index 1
    // is out of range.
    EXPECT_FALSE(f.package->getAssetEntry(core::UTF8String("Pack"), 1u, byType));
}

}  // namespace
