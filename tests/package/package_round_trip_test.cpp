/*
 * Writes whole packages to disk or to a host's memory stream, then checks them with unzip and with
 * the package's own reader. One test goes through combinations of embedded or external lists, file
 * or host stream, and compression level. The other lets a foreign tool add an entry to a finished
 * package and reads it again. In both, the list writers are closed before the package, and the
 * package is closed before anything else opens the archive.
 */
#include <stratolattice/core/memory_stream.h>
#include <stratolattice/package/package.h>

#include "package/container/archive_reader.h"
#include "package/container/deferred_archive_writer.h"
#include "package/container/direct_archive_writer.h"
#include "package/container/package_fixture.h"
#include "support/tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace quellmar::stratolattice;
using package::AssetEntry;
using package::Package;
using test::runTool;
using test::toolOutput;

// Fills the text with one letter and changes every 97th byte, starting at 0, by its position. At i
// = 97 the remainder is 6, so seed 'a' gives 'g'. The text compresses well, yet bytes that are
// lost or moved around such a mark show up in the comparison.
std::string list(size_t size, char seed) {
    std::string s(size, seed);
    for (size_t i = 0; i < size; i += 97) s[i] = static_cast<char>(seed + i % 13);
    return s;
}

// One way of writing a package: external puts the lists into side files instead of the archive,
// and hostStream sends the archive to a stream of the caller instead of a file.
struct Mode {
    bool external;
    bool hostStream;
    Package::CompressionLevel level;
};

// Opens the writer under the archive name or the side file name, as embed says, and leaves it open
// so that the caller decides when to close. A failed ASSERT leaves only this function, not the
// test that called it.
void writeList(package::ArchiveWriter& writer, const std::string& entry, const std::string& side, bool embed,
               const std::string& data) {
    ASSERT_TRUE(writer.open(embed ? entry : side, embed));
    ASSERT_TRUE(writer.getStream()->writeExact(data.data(), data.size()));
}

// Gives the reader both names, so the same call works for embedded and external packages. A
// failure returns a marker text that no list equals, and the caller's comparison then reports it.
std::string readList(package::PackageImpl& impl, const char* entry, const char* side) {
    package::ArchiveReader reader(&impl);
    if (!reader.open(entry, side) || !reader.initialize(true)) return "<missing>";
    return std::string(reader.buffer.begin(), reader.buffer.end());
}

TEST(PackageRoundTrip, EveryModeWritesAnArchiveThatReadsBack) {
    // Each pairing of external and hostStream appears twice, with two different compression
    // levels, and each of the four levels appears twice.
    const Mode modes[] = {{false, false, Package::CompressionDefault}, {true, false, Package::CompressionDefault},
                          {false, true, Package::CompressionNone},     {true, true, Package::CompressionFast},
                          {false, false, Package::CompressionBest},    {false, true, Package::CompressionFast},
                          {true, false, Package::CompressionNone},     {true, true, Package::CompressionBest}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(std::string(mode.external ? "external" : "embedded") +
                     (mode.hostStream ? " host stream" : " file") + " level " + std::to_string(mode.level));
        test::PackageFixture f;
        const bool embed = !mode.external;
        const std::string sets = list(70000, 'a'), cameras = list(50000, 'k');
        // The picture must be on disk before it is added as an asset. Its text is 20 bytes long,
        // the size given to the entry and checked after reading.
        f.dir.write("picture.png", "not really a picture");
        core::MemDataWriteStream host;
        {
            ASSERT_TRUE(mode.hostStream ? f.package->openForWrite(&host, mode.external, mode.level)
                                        : f.package->openForWrite(mode.external, mode.level));
            package::Metadata& m = f.package->getMetadata();
            m.setDistanceUnit("mm");
            // The property holds a letter beyond ASCII, and the box below a coordinate of 1e300,
            // which is far beyond the range of a float and survives only if doubles are kept
            // throughout.
            m.setStringProperty("project", "Brücke");
            m.setWorldBoundingBox({{-1.5, 0, 2}, {3, 4.25, 1e300}});
            ASSERT_TRUE(f.package->addAssetEntry(
                AssetEntry("picture.png", "images/picture.png", "picture", "Quellmar.Stratolattice.Image", 0, 20, ""),
                false));
            package::DirectArchiveWriter direct("Test.Sets", &f.impl());
            package::DeferredArchiveWriter deferred("Test.Cameras", "Views.tmp", &f.impl());
            // Both writers are open at the same time here, the direct one first; neither list may
            // disturb the other.
            writeList(direct, "scene/Groups.bin", "Groups.bin", embed, sets);
            writeList(deferred, "scene/Views.bin", "Views.bin", embed, cameras);
            ASSERT_TRUE(direct.close());
            ASSERT_TRUE(deferred.close());
            ASSERT_TRUE(f.package->close()) << f.log();
        }
        // In this mode the archive exists only in memory. Saving it under the fixture's file name
        // lets unzip and the reopened package treat it like the other modes.
        if (mode.hostStream) {
            const std::vector<u8>& bytes = host.bytes();
            std::ofstream(f.fileName, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        EXPECT_NE(toolOutput("unzip -t '" + f.fileName + "'").find("No errors detected"), std::string::npos);
        const std::string names = toolOutput("zipinfo -1 '" + f.fileName + "'");
        // The three folders and two JSON files must be the first entries, in this order. The five
        // lines take 7 + 10 + 10 + 14 + 14 = 55 characters, newlines included.
        EXPECT_EQ(names.substr(0, 55), "scene/\ngeometry/\nmaterial/\nmanifest.json\nmetadata.json\n") << names;
        EXPECT_EQ(names.find("Groups.bin") != std::string::npos, embed) << names;
        // An embedded list must leave no content beside the package; an external one must.
        EXPECT_EQ(f.dir.read("Groups.bin").empty(), embed);
        EXPECT_EQ(f.dir.read("images/picture.png"), "not really a picture");
        // The deferred writer worked through Views.tmp, so this makes sure that closing removed
        // such working files.
        for (const auto& file : std::filesystem::recursive_directory_iterator(f.dir.path())) {
            const std::string ext = file.path().extension().string();
            EXPECT_TRUE(ext != ".tmp" && ext != ".spool") << "left behind: " << file.path();
        }

        f.reopen();
        ASSERT_TRUE(f.package->openForRead(true));
        const package::Metadata& m = f.package->getMetadata();
        EXPECT_EQ(m.getDistanceUnit(), "mm");
        EXPECT_EQ(m.getWorldBoundingBox(), package::BoundingBox<double>({-1.5, 0, 2}, {3, 4.25, 1e300}));
        ASSERT_EQ(m.numberOfProperties(), 1);
        AssetEntry metadataAsset;
        ASSERT_TRUE(f.package->getAssetEntry(core::UTF8String("metadata.json"), metadataAsset));
        // An embedded asset carries the embed:/ prefix in its URI, whereas the picture further
        // down keeps its plain relative path.
        EXPECT_EQ(metadataAsset.getURI(), "embed:/metadata.json");
        EXPECT_EQ(metadataAsset.getType(), "Quellmar.Stratolattice.ViewingMetadata");
        EXPECT_EQ(readList(f.impl(), "scene/Groups.bin", "Groups.bin"), sets);
        EXPECT_EQ(readList(f.impl(), "scene/Views.bin", "Views.bin"), cameras);
        AssetEntry picture;
        ASSERT_TRUE(f.package->getAssetEntry(core::UTF8String("picture"), picture));
        EXPECT_EQ(picture.getURI(), "images/picture.png");
        EXPECT_EQ(picture.size(), 20u);
        EXPECT_TRUE(f.package->close());
    }
}

// A note added by another tool under a name beyond ASCII leaves a package that opens and reads, the note
// included.
TEST(PackageRoundTrip, PackageWithAForeignEntryNamedBeyondAsciiOpens) {
    if (runTool("command -v zip >/dev/null && command -v python3 >/dev/null") != 0) {
        GTEST_SKIP() << "zip or python3 is missing";
    }
    const std::string note = "a note written by hand";
    // Two tools add the same file, since programs can differ in how they record a name beyond
    // ASCII.
    const std::string adders[] = {
        "zip -q model.qpk 'notes/é.txt'",
        "python3 -c \"import zipfile\nz = zipfile.ZipFile('model.qpk', 'a')\nz.write('notes/é.txt')\nz.close()\""};
    for (const std::string& adder : adders) {
        SCOPED_TRACE(adder);
        test::PackageFixture f;
        const std::string sets = list(5000, 'a');
        {
            // The block ends with the package closed, so the archive is complete before the other
            // tool changes it.
            ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
            f.package->getMetadata().setDistanceUnit("mm");
            package::DirectArchiveWriter direct("Test.Sets", &f.impl());
            writeList(direct, "scene/Groups.bin", "Groups.bin", true, sets);
            ASSERT_TRUE(direct.close());
            ASSERT_TRUE(f.package->close()) << f.log();
        }
        ASSERT_EQ(runTool("mkdir -p '" + f.dir.file("notes") + "'"), 0);
        ASSERT_TRUE(f.dir.write("notes/é.txt", note));
        // The commands name the package and the note relative to the current folder, so they run
        // inside the fixture's folder; this also makes the entry's name notes/é.txt.
        ASSERT_EQ(runTool("cd '" + f.dir.path() + "' && " + adder), 0);
        f.reopen();
        ASSERT_TRUE(f.package->openForRead(true)) << f.log();
        EXPECT_EQ(f.package->getMetadata().getDistanceUnit(), "mm");
        EXPECT_EQ(readList(f.impl(), "scene/Groups.bin", "Groups.bin"), sets);
        EXPECT_EQ(readList(f.impl(), "notes/é.txt", "é.txt"), note);
        EXPECT_TRUE(f.package->close());
    }
}

}  // namespace
