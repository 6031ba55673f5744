/*
 * Drives the package object through its life: opening for read or write, logging, metadata,
 * assets, side files and closing. Most tests write a small package, close it and open it again,
 * through the same object or a second one, to separate what is stored in the archive from what the
 * object remembers. Failures are provoked with missing folders, broken archives, refusing streams
 * and folders that stand where a file should go. Only one open can be active at a time, so a close
 * comes between opens of the same object.
 */
#include <stratolattice/core/memory_stream.h>
#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/metadata_reader_stream.h>
#include <stratolattice/package/streams/named_item_tree_streams.h>
#include <stratolattice/package/streams/override_set_streams.h>
#include <stratolattice/package/streams/set_streams.h>
#include <stratolattice/package/streams/viewpoint_streams.h>

#include "package/container/archive_reader.h"
#include "package/container/direct_archive_writer.h"
#include "package/container/package_fixture.h"
#include "package/container/package_path.h"
#include "zip/zip_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace quellmar::stratolattice;
using package::AssetEntry;
using package::Package;

// A host stream that refuses to open, which makes a read open fail before any content matters. The
// other methods only complete the interface and report no data.
class UnopenableStream final : public core::IDataReadStream {
public:
    bool openForRead() override { return false; }
    bool closeForRead() override { return true; }
    bool canRead() const override { return false; }
    u64 read(void*, u64) override { return 0; }
    u64 seek(i64, u32) override { return 0; }
    u64 position() const override { return 0; }
};

TEST(Package, ANeverOpenedPackageHasDefaults) {
    test::PackageFixture f;
    // Closing without an open counts as success, and so does closing again.
    EXPECT_TRUE(f.package->close());
    EXPECT_TRUE(f.package->close());
    EXPECT_EQ(f.package->getToolkitVersion(), "QZRTK 2.14.1");
    EXPECT_EQ(f.package->getFileName(), f.fileName);
    EXPECT_EQ(f.package->getMetadata().getDistanceUnit(), "");
    EXPECT_EQ(f.package->getAssetCount(), 0);
    ASSERT_NE(f.package->getLogger(), nullptr);
    // The log file appears with the package object; no open is needed.
    EXPECT_TRUE(std::filesystem::exists(f.dir.file("qzr.log")));
    EXPECT_TRUE(f.package->logWarning("package::Package: hello"));
    // A message below the log level still returns true, although it is not recorded; only the
    // warning reaches the list compared next.
    EXPECT_TRUE(f.package->logTrace("dropped below the level"));
    EXPECT_EQ(f.messages, std::vector<std::string>{"package::Package: hello"});
}

TEST(Package, TheFolderIsUpToTheLastSlash) {
    // Only the forward slash ends a folder. "C:\\a\\model.qpk" has none and gives an empty folder,
    // while in "a\\b/c\\d/m.qpk" the backslashes stay part of the names.
    const char* table[][2] = {{"model.qpk", ""},        {"a/b/model.qpk", "a/b/"},
                              {"C:\\a\\model.qpk", ""}, {"a\\b/c\\d/m.qpk", "a\\b/c\\d/"},
                              {"/m.qpk", "/"},          {"dir/", "dir/"}};
    for (const auto& row : table) EXPECT_EQ(package::packageFolder(row[0]), row[1]) << row[0];
    core::UTF8String path;
    // A leading slash or backslash is dropped, so the result stays under the given folder: "f/"
    // and "/abs/x.bin" give "f/abs/x.bin".
    EXPECT_TRUE(package::joinPackagePath("f/", "/abs/x.bin", path));
    EXPECT_EQ(path, "f/abs/x.bin");
    EXPECT_TRUE(package::joinPackagePath("", "\\x.bin", path));
    EXPECT_EQ(path, "x.bin");
    // Dots inside a name are allowed; a step that is exactly ".." is refused. For this check a
    // backslash separates steps too, so "a\\..\\x" fails like "a/../../x".
    EXPECT_TRUE(package::joinPackagePath("f/", "a..b/..c", path));
    for (const char* refused : {"..", "../x", "a/../../x", "a\\..\\x", "x/.."}) {
        EXPECT_FALSE(package::joinPackagePath("f/", refused, path)) << refused;
    }
}

// On this system a backslash is part of a folder's name: each package keeps its side files, temporary files
// and log in its own folder, and nothing is written beside those folders.
TEST(Package, BackslashesInFolderNamesKeepPackagesApart) {
    test::TempDir root;
    const std::vector<std::string> folders = {"a\\b", "a\\c"};
    for (const std::string& folder : folders) {
        std::filesystem::create_directory(root.file(folder));
        Package package(root.file(folder + "/one.qpk"));
        // The package is external, so its set goes into Set.bin in the package folder. The set is
        // named after that folder, and two packages sharing one file would give a wrong name when
        // read back.
        ASSERT_TRUE(package.openForWrite(true, Package::CompressionDefault));
        package.getSetWriterStream().beginSet(core::UTF8String(folder));
        package.getSetWriterStream().addDatabaseId(1);
        package.getSetWriterStream().endSet();
        ASSERT_TRUE(package.close());
    }
    std::vector<std::string> beside;
    for (const auto& item : std::filesystem::directory_iterator(root.path())) {
        beside.push_back(item.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with the two folders.
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, folders);
    for (const std::string& folder : folders) {
        EXPECT_TRUE(std::filesystem::exists(root.file(folder + "/Set.bin")));
        EXPECT_TRUE(std::filesystem::exists(root.file(folder + "/qzr.log")));
        Package package(root.file(folder + "/one.qpk"));
        ASSERT_TRUE(package.openForRead(true));
        auto& sets = package.getSetReaderStream();
        ASSERT_EQ(sets.getSetCount(), 1u);
        ASSERT_TRUE(sets.beginSet(0));
        EXPECT_EQ(sets.getSetName(), folder);
    }
}

TEST(Package, OpensRefuseWhileAPackageIsOpen) {
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    // Keeps the reader's address to show that a refused open does not replace the streams of the
    // package already open. The external flag likewise has to stay as the first open set it,
    // although the refused call asked for the opposite.
    auto* reader = &f.package->getMetadataReaderStream();
    EXPECT_FALSE(f.package->openForWrite(true, Package::CompressionBest));
    EXPECT_FALSE(f.package->openForRead(false));
    EXPECT_EQ(&f.package->getMetadataReaderStream(), reader);
    EXPECT_FALSE(f.impl().external);
    EXPECT_TRUE(f.package->close());
}

// Each attempt gets one step further before it fails: no file, a file that is no archive, an
// archive without a manifest, and a manifest whose toolkitversion is a number. The last attempt
// fails on the host's stream instead. The messages must arrive in exactly this order.
TEST(Package, ReadOpensFailWithTheirMessages) {
    test::PackageFixture f;
    const std::string name = f.fileName;
    EXPECT_FALSE(f.package->openForRead(false));
    f.dir.write("model.qpk", "this is no archive at all, just text");
    EXPECT_FALSE(f.package->openForRead(false));
    test::saveFile(name, test::archiveBytes({{"other.txt", "x"}}));
    EXPECT_FALSE(f.package->openForRead(false));
    test::saveFile(name, test::archiveBytes({{"manifest.json", "{\"toolkitversion\": 5}"}}));
    EXPECT_FALSE(f.package->openForRead(true));
    UnopenableStream host;
    // The message for a host stream still names the package's file name, so it reads the same as
    // the one for the missing file.
    EXPECT_FALSE(f.package->openForRead(&host, false));
    const std::vector<std::string> expected = {
        "package::Package: Could not open file " + name + " for read.",
        "package::Package: Could not open file " + name + " as a Zip Archive. Archive may be corrupt.",
        "package::Package: Could not read manifest from " + name + ".",
        "package::Package: Could not read manifest from " + name + ".",
        "package::Package: Could not open file " + name + " for read.",
    };
    EXPECT_EQ(f.messages, expected);
    // A failed open must leave the state at Closed; otherwise later opens on the same object would
    // be refused.
    EXPECT_EQ(f.impl().state, package::PackageImpl::Closed);
}

TEST(Package, WriteOpenFailsOnAFileThatCannotBeMade) {
    // The folder does not exist, so neither the log nor the archive can be created there. The
    // object stays usable enough that closing it succeeds.
    test::PackageFixture f("missing/folder/model.qpk");
    EXPECT_EQ(f.package->getLogger(), nullptr);
    EXPECT_FALSE(f.package->openForWrite(false, Package::CompressionDefault));
    EXPECT_TRUE(f.package->close());
}

// A package in a folder without a log (here: one that does not exist) still reads.
TEST(Package, ReadsWithoutALog) {
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    f.package->getMetadata().setDistanceUnit("km");
    ASSERT_TRUE(f.package->close());
    // Takes the finished archive into memory, so that the package below can be read from a stream
    // while its own file name points into a folder that does not exist.
    std::ifstream file(f.fileName, std::ios::binary);
    const std::vector<u8> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    core::MemDataReadStream in(bytes.data(), bytes.size());
    const std::string nowhere = f.dir.file("gone/model.qpk");
    Package package(nowhere);
    EXPECT_EQ(package.getLogger(), nullptr);
    // Without a logger a message is reported as not logged, but the read that follows works all
    // the same.
    EXPECT_FALSE(package.logWarning("x"));
    ASSERT_TRUE(package.openForRead(&in, true));
    EXPECT_EQ(package.getMetadata().getDistanceUnit(), "km");
    EXPECT_TRUE(package.close());
    // Reading must not create the folder just to have a place for a log.
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("gone")));
}

TEST(Package, DestroyingAWritingPackageFinishesIt) {
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    f.package->getMetadata().setNavigationModeHint("Fly");
    // Destroys the object without a close. The destructor has to finish the archive, or the second
    // package could not open it and find "Fly".
    f.package.reset();
    Package package(f.fileName);
    ASSERT_TRUE(package.openForRead(false));
    EXPECT_EQ(package.getMetadata().getNavigationModeHint(), "Fly");
}

TEST(Package, GetMetadataAfterAReadWithoutLoadingGivesThePackages) {
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    f.package->getMetadata().setDistanceUnit("ft");
    ASSERT_TRUE(f.package->close());

    // Opening with false does not load the metadata, so getMetadata has to fetch it from the
    // archive when it is first asked.
    ASSERT_TRUE(f.package->openForRead(false));
    EXPECT_EQ(f.package->getMetadata().getDistanceUnit(), "ft");
    EXPECT_TRUE(f.package->close());

    // A second package in another file: the first one's metadata must not answer for it.
    test::PackageFixture other;
    ASSERT_TRUE(other.package->openForWrite(false, Package::CompressionDefault));
    ASSERT_TRUE(other.package->close());
    // The second archive sits in the same folder as the first but has an empty distance unit, so
    // an answer of "ft" would have come from the wrong package.
    std::filesystem::copy_file(other.fileName, f.dir.file("second.qpk"));
    Package second(f.dir.file("second.qpk"));
    ASSERT_TRUE(second.openForRead(false));
    EXPECT_EQ(second.getMetadata().getDistanceUnit(), "");
    ASSERT_TRUE(f.package->openForRead(false));
    EXPECT_EQ(f.package->getMetadata().getDistanceUnit(), "ft");
    f.package->close();
    // Replaces the archive under the same file name while the package is closed. The next read has
    // to drop the "ft" it remembered and take the empty unit from the new content.
    std::filesystem::copy_file(other.fileName, f.fileName, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(f.package->openForRead(false));
    EXPECT_EQ(f.package->getMetadata().getDistanceUnit(), "");
}

// Only a read replaces the metadata: a host reads a package, changes its metadata and writes it anew through
// the same object.
TEST(Package, AWriteOpenKeepsTheMetadataThatAReadLoaded) {
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    f.package->getMetadata().setDistanceUnit("km");
    ASSERT_TRUE(f.package->close());

    ASSERT_TRUE(f.package->openForRead(true));
    // The change happens in memory while the package is open for reading; it reaches the file only
    // through the write open that follows.
    f.package->getMetadata().setNavigationModeHint("Walk");
    ASSERT_TRUE(f.package->close());
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    EXPECT_EQ(f.package->getMetadata().getDistanceUnit(), "km");
    ASSERT_TRUE(f.package->close());

    // A fresh object knows nothing of the earlier ones, so both values must come from the archive:
    // "km" from the first write and "Walk" from the change made after reading.
    Package again(f.fileName);
    ASSERT_TRUE(again.openForRead(false));
    EXPECT_EQ(again.getMetadata().getDistanceUnit(), "km");
    EXPECT_EQ(again.getMetadata().getNavigationModeHint(), "Walk");
}

TEST(Package, AWriteOpenListsOnlyWhatItWritesAndTheHostsImports) {
    test::PackageFixture plain;
    ASSERT_TRUE(plain.package->openForWrite(false, Package::CompressionDefault));
    ASSERT_TRUE(plain.package->close());
    // Counts the assets that an otherwise empty package lists by itself. The checks below add to
    // this number, so they hold even if the set of built-in streams changes.
    const int streams = plain.package->getAssetCount();
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    package::TypeSet types;
    types.addTypeSetEntry({"Host.Class", "Host.Type", 1});
    // An asset imported by the host, together with a type set that the entry must still lead to
    // after two writes.
    ASSERT_TRUE(f.package->addAssetEntry(AssetEntry("notes.txt", "notes", "Host.Notes", 5, 5, ""), types, false));
    {
        package::DirectArchiveWriter writer("Test.Asset", &f.impl());
        ASSERT_TRUE(writer.open("scene/First.bin", true));
        writer.getStream()->writeExact("first", 5);
        ASSERT_TRUE(writer.close());
    }
    ASSERT_TRUE(f.package->close());
    ASSERT_TRUE(f.package->openForRead(false));
    // The two extra assets are the imported notes and First.bin, which a writer produced.
    EXPECT_EQ(f.package->getAssetCount(), streams + 2);
    f.package->close();

    // Writes again through the same object without producing First.bin. Its entry must vanish
    // because nothing wrote it this time, while the notes stay because the host imported them; the
    // count drops from streams + 2 to streams + 1.
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    ASSERT_TRUE(f.package->close());
    ASSERT_TRUE(f.package->openForRead(false));
    AssetEntry asset;
    EXPECT_FALSE(f.package->getAssetEntry(core::UTF8String("scene/First.bin"), asset));
    ASSERT_TRUE(f.package->getAssetEntry(core::UTF8String("notes"), asset));
    package::TypeSet linked;
    // The id is taken from the entry that was just read, which shows that the link between asset
    // and type set survived the second write.
    ASSERT_TRUE(f.package->getTypeSet(asset.getLinkedTypeSetID(), linked));
    EXPECT_EQ(linked.getTypeSetEntryCount(), 1);
    ASSERT_TRUE(f.package->getAssetEntry(core::UTF8String("metadata.json"), asset));
    EXPECT_EQ(f.package->getAssetCount(), streams + 1);
}

TEST(Package, AHostMapReceivesEverySideFileRequest) {
    // Records each requested name and answers with no stream, so the test sees what the package
    // asks for without serving any file.
    struct CountingMap final : package::IReadFileMap {
        core::IDataReadStream* open(const core::UTF8String& name) override {
            names.push_back(name.string());
            return nullptr;
        }
        bool close(core::IDataReadStream*) override { return false; }
        std::vector<std::string> names;
    } map;
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(true, Package::CompressionDefault));
    {
        package::DirectArchiveWriter writer("Test.Asset", &f.impl());
        ASSERT_TRUE(writer.open("Side.bin", false));
        ASSERT_TRUE(writer.close());
    }
    ASSERT_TRUE(f.package->close());
    // Side.bin exists on disk by now. With the host's map in place the package must not fall back
    // to the folder, so the open below fails even though the file is there.
    f.reopen(&map);
    ASSERT_TRUE(f.package->openForRead(false));
    package::ArchiveReader reader(&f.impl());
    EXPECT_FALSE(reader.open("scene/Side.bin", "Side.bin"));
    // The map is asked once, and by the side file name, not by the archive name scene/Side.bin.
    EXPECT_EQ(map.names, std::vector<std::string>{"Side.bin"});
    EXPECT_TRUE(f.impl().fileMap.openStreams.empty());
}

TEST(Package, TheOwnFileMapOnlyReleasesItsOwnStreams) {
    test::PackageFixture f;
    f.dir.write("a.bin", "a");
    auto& map = f.impl().fileMap;
    core::IDataReadStream* s = map.open("a.bin");
    ASSERT_NE(s, nullptr);
    // A name that climbs out of the package folder gives null, just as a missing file does.
    EXPECT_EQ(map.open("../a.bin"), nullptr);
    EXPECT_EQ(map.open("none.bin"), nullptr);
    core::MemDataReadStream foreign(nullptr, 0);
    // The map closes only streams that it handed out itself, so one created elsewhere is refused.
    EXPECT_FALSE(map.close(&foreign));
    EXPECT_TRUE(map.close(s));
    // The first close took the stream out of the map, so a second one finds nothing to release.
    EXPECT_FALSE(map.close(s));
}

// Taking these writers opens them only while the package is being written: later, an open would empty the
// side file that the package already finished.
TEST(Package, OnDemandWritersOpenOnlyWhileWriting) {
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(true, Package::CompressionDefault));
    // Asking for the writer is what opens it, so these three calls have a side effect that the
    // later checks rely on.
    EXPECT_TRUE(f.package->getOverrideSetWriterStream().isOpen());
    EXPECT_TRUE(f.package->getViewpointWriterStream().isOpen());
    EXPECT_TRUE(f.package->getViewpointTreeWriterStream().isOpen());
    ASSERT_TRUE(f.package->close()) << f.log();
    // Remembers the size of the finished side file. The getters are called again after the close
    // and during a read, and an open at either time would change this size.
    const auto size = std::filesystem::file_size(f.dir.file("Viewpoints.bin"));
    EXPECT_GT(size, 0u);
    EXPECT_FALSE(f.package->getViewpointWriterStream().isOpen());
    EXPECT_FALSE(f.package->getOverrideSetWriterStream().isOpen());
    ASSERT_TRUE(f.package->openForRead(false));
    EXPECT_FALSE(f.package->getViewpointTreeWriterStream().isOpen());
    EXPECT_FALSE(f.package->getViewpointWriterStream().isOpen());
    EXPECT_EQ(std::filesystem::file_size(f.dir.file("Viewpoints.bin")), size);
}

TEST(Package, AWriteOpenFailsWhenAWriterCannotOpen) {
    test::PackageFixture f;
    // A folder named Set.bin blocks the side file of that name, since a file cannot be created in
    // its place. The package is opened as external, so the set writer needs exactly that file.
    std::filesystem::create_directory(f.dir.file("Set.bin"));
    EXPECT_FALSE(f.package->openForWrite(true, Package::CompressionDefault));
    EXPECT_TRUE(f.logged("package::DirectArchiveWriter: Could not open " + f.dir.file("Set.bin") + " for writing."))
        << f.log();
    // The failed open has to return to Closed, so that the same object can try again once the
    // obstacle is gone.
    EXPECT_EQ(f.impl().state, package::PackageImpl::Closed);
    std::filesystem::remove(f.dir.file("Set.bin"));
    EXPECT_TRUE(f.package->openForWrite(true, Package::CompressionDefault));
    EXPECT_TRUE(f.package->close()) << f.log();
}

// A writer that opens when the host takes it, and cannot, refuses what it is given: the close says so.
TEST(Package, ACloseIsFalseWhenAWriterTakenLaterCannotOpen) {
    test::PackageFixture f;
    // The same trick with Viewpoints.bin. The open itself succeeds this time, because the
    // viewpoint writer opens only when it is taken.
    std::filesystem::create_directory(f.dir.file("Viewpoints.bin"));
    ASSERT_TRUE(f.package->openForWrite(true, Package::CompressionDefault));
    EXPECT_FALSE(f.package->getViewpointWriterStream().isOpen());
    EXPECT_FALSE(f.package->close());
    // The failure must not stick to the object: with the folder gone, the next write opens the
    // writer and closes with true.
    std::filesystem::remove(f.dir.file("Viewpoints.bin"));
    ASSERT_TRUE(f.package->openForWrite(true, Package::CompressionDefault));
    EXPECT_TRUE(f.package->getViewpointWriterStream().isOpen());
    EXPECT_TRUE(f.package->close()) << f.log();
}

// A bare file name puts the package, its log and its side files into the current folder.
TEST(Package, ABareFileNameWorksInTheCurrentFolder) {
    test::TempDir dir;
    // The current folder belongs to the whole process, so it is saved here and put back before the
    // checks, which use full paths.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    {
        Package package("bare.qpk");
        EXPECT_NE(package.getLogger(), nullptr);
        // A name without a slash gives an empty folder, which stands for the current one.
        EXPECT_EQ(package.getImpl()->getPackageDirectory(), "");
        ASSERT_TRUE(package.openForWrite(true, Package::CompressionDefault));
        package.getMetadata().setDistanceUnit("cm");
        EXPECT_TRUE(package.close());
    }
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(dir.file("qzr.log")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("Set.bin")));
    // Opens the package by its full path, since the current folder is no longer the one it was
    // written in.
    Package package(dir.file("bare.qpk"));
    ASSERT_TRUE(package.openForRead(true));
    EXPECT_EQ(package.getMetadata().getDistanceUnit(), "cm");
}

}  // namespace
