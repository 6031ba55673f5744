// Texture files copied beside the package, and the absolute paths in material texts that point at them.
#include "materials/streams/material_package.h"
#include "materials/streams/material_writer_stream_impl.h"

#include <filesystem>

namespace quellmar::stratolattice::test {
namespace {

// Checks addTexture on real files: a test puts a source into a temporary folder, opens a package
// there for writing, adds the texture, and then compares the result, the last message, the copied
// bytes and the image entries of the manifest. The uri given with a source decides where the copy
// goes, and it stays in the manifest as the asset's id. The last test carries this on through
// close and a second opening, where paths inside material texts have become asset uris. The string
// here is the prefix that the expected messages begin with.
const std::string kSource = "package::MaterialWriterStream";

// The image assets of the package, one "uri <- id (size)" a line.
std::string images(MaterialPackage& p) {
    std::string all;
    package::AssetEntry asset;
    // No count is asked for: the first index that getAssetEntry refuses ends the loop.
    for (u32 i = 0; p.impl().manifest.getAssetEntry(i, asset); ++i) {
        // Entries of other types are left out, so a comparison with "" means that no image is
        // listed, not that the manifest is empty.
        if (asset.getType() != "Quellmar.Stratolattice.Image") continue;
        all += asset.getURI().string() + " <- " + asset.getID().string() + " (" + std::to_string(asset.size()) + "/" +
               std::to_string(asset.getUncompressedSize()) + ")\n";
    }
    return all;
}

// The asset uri loses its colons and gets forward slashes, while the id keeps the uri as given:
// "D:/a:b/wood.png" is listed as "D/ab/wood.png". A leading slash stays in the asset uri, yet the
// copy lies at abs/wood.png below the package's folder.
TEST(TextureAsset, UrisPlaceTheCopyInsideThePackageFolder) {
    const struct {
        const char* uri;
        const char* assetUri;
        const char* file;  // where the copy lies, relative to the package's folder
        bool absolute;
    } rows[] = {
        {"textures/wood.png", "textures/wood.png", "textures/wood.png", false},
        {"wood.png", "wood.png", "wood.png", false},
        {"C:\\textures\\wood.png", "C/textures/wood.png", "C/textures/wood.png", true},
        {"D:/a:b/wood.png", "D/ab/wood.png", "D/ab/wood.png", true},
        {"/abs/wood.png", "/abs/wood.png", "abs/wood.png", true},
    };
    for (const auto& row : rows) {
        // A new package for each row, because absolutePathsSeen and the manifest would otherwise
        // carry over from the row before.
        MaterialPackage p;
        ASSERT_TRUE(p.dir.write("source.png", "texels"));
        p.openForWrite();
        ASSERT_TRUE(p.writer().addTexture(p.dir.file("source.png"), row.uri)) << row.uri << "\n" << p.log();
        EXPECT_EQ(p.dir.read(row.file), "texels") << row.uri;
        EXPECT_EQ(images(p), std::string(row.assetUri) + " <- " + row.uri + " (6/6)\n");
        EXPECT_EQ(p.writer().getImpl()->absolutePathsSeen, row.absolute) << row.uri;
    }
}

TEST(TextureAsset, UrisThatLeaveTheFolderOrNameNoFileAreRefused) {
    // The second uri leaves the folder only once its steps are added up, the third needs the
    // backslash read as a separator, and the last ends in a folder without a file name.
    for (const char* uri : {"../escape.png", "a/../../escape.png", "..\\escape.png", "textures/"}) {
        MaterialPackage p;
        ASSERT_TRUE(p.dir.write("source.png", "texels"));
        p.openForWrite();
        EXPECT_FALSE(p.writer().addTexture(p.dir.file("source.png"), uri)) << uri;
        const std::string message = kSource + ": Could not addTexture, could not write to ";
        // Only the start is compared, since the rest of the message depends on the row.
        EXPECT_EQ(p.messages.back().substr(0, message.size()), message) << uri;
        // One level above the package's folder is where the escaping uris would land.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(p.dir.path()).parent_path() / "escape.png"));
        EXPECT_EQ(images(p), "");
    }
}

TEST(TextureAsset, SourceMessagesAndRepeatedSources) {
    MaterialPackage p;
    ASSERT_TRUE(p.dir.write("source.png", "texels"));
    ASSERT_TRUE(p.dir.write("kept.png", "older texels"));
    p.openForWrite();
    package::MaterialWriterStream& w = p.writer();
    EXPECT_FALSE(w.addTexture("", "a.png"));
    EXPECT_EQ(p.messages.back(), kSource + ": Could not addTexture, no source.");
    // A source that cannot be read leaves the target as it was.
    const std::string missing = p.dir.file("missing.png");
    // The target exists already, so the source has to be opened first: opening the target for
    // writing would have emptied it.
    EXPECT_FALSE(w.addTexture(missing, "kept.png"));
    EXPECT_EQ(p.messages.back(), kSource + ": Could not addTexture, could not open texture file at " + missing + ".");
    EXPECT_EQ(p.dir.read("kept.png"), "older texels");

    ASSERT_TRUE(w.addTexture(p.dir.file("source.png"), "one/a.png"));
    EXPECT_TRUE(w.addTexture(p.dir.file("source.png"), "two/a.png"));  // handled before: nothing more
    // The source path decides what counts as repeated. The new uri gets neither a file nor an
    // entry, although the call returns true.
    EXPECT_FALSE(std::filesystem::exists(p.dir.file("two/a.png")));
    EXPECT_EQ(images(p), "one/a.png <- one/a.png (6/6)\n");
}

// Copying a file onto itself could empty it before it is read, so the bytes are checked as well as
// the entry.
TEST(TextureAsset, ASourceThatIsItsOwnTargetIsListedWithoutACopy) {
    MaterialPackage p;
    ASSERT_TRUE(p.dir.write("wood.png", "texels"));
    p.openForWrite();
    ASSERT_TRUE(p.writer().addTexture(p.dir.file("wood.png"), "wood.png")) << p.log();
    EXPECT_EQ(p.dir.read("wood.png"), "texels");
    EXPECT_EQ(images(p), "wood.png <- wood.png (6/6)\n");
}

TEST(TextureAsset, AFailedCopyIsFalseAndTriedAgain) {
    MaterialPackage p;
    ASSERT_TRUE(p.dir.write("source.png", "texels"));
    // The device can be opened but refuses the data, so the failure comes from the copying and not
    // from opening the target.
    std::filesystem::create_symlink("/dev/full", p.dir.file("full.png"));  // every write fails
    p.openForWrite();
    EXPECT_FALSE(p.writer().addTexture(p.dir.file("source.png"), "full.png"));
    EXPECT_EQ(p.messages.back(),
              kSource + ": Could not addTexture, could not write to " + p.dir.file("full.png") + ".");
    EXPECT_EQ(images(p), "");

    // This removes the link and not the device; with the link in place the retry would fail the
    // same way.
    std::filesystem::remove(p.dir.file("full.png"));
    // A failed source must not be remembered as handled, or this call would return true without
    // making a copy.
    EXPECT_TRUE(p.writer().addTexture(p.dir.file("source.png"), "full.png")) << p.log();
    EXPECT_EQ(p.dir.read("full.png"), "texels");
}

TEST(TextureAsset, TexturesLieWithTheOtherSideFiles) {
    TempDir dir;
    const std::string fileName = dir.path() + "/odd\\model.qpk";  // the folder ends at the backslash
    package::Package package(fileName);
    ASSERT_TRUE(package.openForWrite(true, package::Package::CompressionDefault));
    ASSERT_TRUE(dir.write("source.png", "texels"));
    ASSERT_TRUE(package.getMaterialWriterStream().addTexture(dir.file("source.png"), "t/wood.png"));
    ASSERT_TRUE(package.close());
    const std::string folder = package.getImpl()->getPackageDirectory().string();
    EXPECT_TRUE(std::filesystem::exists(folder + "Materials.json.gz"));
    // Cutting off the temporary folder and its slash gives the relative name that dir.read
    // expects.
    EXPECT_EQ(dir.read(folder.substr(dir.path().size() + 1) + "t/wood.png"), "texels");
}

TEST(TextureAsset, AbsolutePathsInMaterialsBecomeTheirUris) {
    MaterialPackage p;
    ASSERT_TRUE(p.dir.write("a.png", "a"));
    ASSERT_TRUE(p.dir.write("b.png", "b"));
    ASSERT_TRUE(p.dir.write("c.png", "c"));
    p.openForWrite();
    package::MaterialWriterStream& w = p.writer();
    // The second path begins with the first one: each is replaced whole.
    ASSERT_TRUE(w.addTexture(p.dir.file("a.png"), "C:\\maps\\a.png"));
    // Replacing the shorter path wherever it occurs would change the start of this one, and the
    // longer path would no longer be found.
    ASSERT_TRUE(w.addTexture(p.dir.file("b.png"), "C:\\maps\\a.png.old\\b.png"));
    ASSERT_TRUE(w.addTexture(p.dir.file("c.png"), "maps/c.png"));
    // The raw string keeps the doubled backslashes, so the JSON text holds the escaped form of the
    // paths that were registered with single ones.
    ASSERT_TRUE(w.writeSingleMaterial(R"({"files": ["C:\\maps\\a.png", "C:\\maps\\a.png.old\\b.png", "maps/c.png",)"
                                      R"( "x C:\\maps\\a.png y"]})",
                                      "m"));
    ASSERT_TRUE(p.package->close()) << p.log();

    p.openForRead();
    const std::string text = p.reader().getSingleSimpleMaterialJSON(0).string();
    EXPECT_NE(text.find("\"C/maps/a.png\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"C/maps/a.png.old/b.png\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"maps/c.png\""), std::string::npos) << text;
    // A path is also replaced in the middle of a longer string value.
    EXPECT_NE(text.find("\"x C/maps/a.png y\""), std::string::npos) << text;
    EXPECT_EQ(p.dir.read("C/maps/a.png.old/b.png"), "b");
}

}  // namespace
}  // namespace quellmar::stratolattice::test
