/*
 * Checks how package metadata survives a write, a read and a damaged or older archive. Some tests
 * set values on a package opened for writing, close it and read the same package back. The others
 * build a zip by hand from a manifest and a metadata entry, which lets them choose the listed
 * type, leave the listing out or store the document in another form. The fixture records log
 * messages and severities, and the tests use them to tell a silent success from a reported
 * fallback to defaults.
 */
#include <stratolattice/core/memory_stream.h>
#include <stratolattice/package/packfile/pack_file_write_stream.h>
#include <stratolattice/package/streams/metadata_reader_stream.h>

#include "package/container/package_fixture.h"
#include "zip/zip_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace quellmar::stratolattice;
using package::Package;
using PathID = package::InstanceTreeNode::PathID;

PathID path(std::vector<unsigned> steps) {
    return PathID(steps.data(), static_cast<unsigned>(steps.size()));
}

void saveArchive(const std::string& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    test::saveFile(file, test::archiveBytes(entries));
}

// Both sizes are given as 1 whatever the real length of the entry, and the tests still expect the
// whole document to be read. What varies is the type, which decides how the entry is decoded.
std::string manifestListing(const std::string& metadataType) {
    return R"({"toolkitversion": "QZRTK 2.14.1", "assets": [{"id": "metadata.json", "type": ")" + metadataType +
           R"(", "URI": "embed:/metadata.json", "size": 1, "usize": 1}]})";
}

// The unit tells one document from another, and the single property lets a test count what was
// read.
std::string document(const char* unit) {
    package::Metadata m;
    m.setDistanceUnit(unit);
    m.setNumberProperty("n", 2.5);
    return m.toJSON();
}

TEST(MetadataStreams, TheDefaultCameraIndexComesFromTheCameraRegistry) {
    for (bool registered : {true, false}) {
        test::PackageFixture f;
        ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
        package::PathIndex cameras{{path({0, 1}), 3}, {path({0, 2}), 7}, {path({0, 2}), 9}};
        // The registry list takes a pointer to the local index, so the index has to live until the
        // close below.
        f.impl().instanceRegistries.push_back(&cameras);
        f.impl().cameraRegistryIndex = static_cast<u32>(f.impl().instanceRegistries.size() - 1);
        f.package->getMetadata().setDefaultCamera(registered ? path({0, 2}) : path({5}));
        // This index is what remains when the path {5} is in no registry entry. For {0, 2} the
        // registry wins, and the first of its two entries counts: 7, not 9 and not 4.
        f.package->getMetadata().setDefaultCameraIndex(4);
        ASSERT_TRUE(f.package->close()) << f.log();
        ASSERT_TRUE(f.package->openForRead(true));
        EXPECT_EQ(f.package->getMetadata().getDefaultCameraIndex(), registered ? 7u : 4u);
    }
}

TEST(MetadataStreams, TheOlderPackFormReadsLikeTheDocument) {
    test::PackageFixture f;
    core::MemDataWriteStream pack;
    {
        package::PackFileWriteStream writer(&pack);
        ASSERT_TRUE(writer.open("Quellmar.Stratolattice.PackFile"));
        // The pack holds the JSON as one string, with no entry begun before it.
        writer.writeUTF8String(document("in"));
        ASSERT_TRUE(writer.close());
    }
    // Taken after the writer has closed, so that the copy holds the finished pack.
    const std::string packBytes(pack.bytes().begin(), pack.bytes().end());
    saveArchive(f.fileName,
                {{"manifest.json", manifestListing("Quellmar.Stratolattice.PackFile")}, {"metadata.json", packBytes}});
    ASSERT_TRUE(f.package->openForRead(false));
    EXPECT_EQ(f.package->getMetadata().getDistanceUnit(), "in");
    EXPECT_EQ(f.package->getMetadata().numberOfProperties(), 1);
    EXPECT_TRUE(f.messages.empty()) << f.log();
}

TEST(MetadataStreams, ReadingTwiceChangesNothing) {
    test::PackageFixture f;
    saveArchive(f.fileName, {{"manifest.json", manifestListing("Quellmar.Stratolattice.ViewingMetadata")},
                             {"metadata.json", document("yd")}});
    ASSERT_TRUE(f.package->openForRead(false));
    // The package is already open for reading; here its reader is also opened and initialized by
    // hand.
    auto& reader = f.package->getMetadataReaderStream();
    ASSERT_TRUE(reader.open());
    ASSERT_TRUE(reader.initialize());
    EXPECT_EQ(reader.readMetadata().getDistanceUnit(), "yd");
    // A second read that added to the same property instead of starting afresh would give 2 here.
    EXPECT_EQ(reader.readMetadata().getProperty(0)->size(), 1);
    EXPECT_EQ(&reader.readMetadata(), &reader.readMetadata());
}

TEST(MetadataStreams, AnUnlistedOrUnknownEntryGivesDefaults) {
    struct Case {
        std::string manifest;
        std::string message;
    };
    const Case cases[] = {
        {manifestListing("Something.Else"),
         "package::MetadataReaderStream: Metadata entry in manifest, but type is unknown."},
        {R"({"toolkitversion": "v"})",
         "package::MetadataReaderStream: Internal error: Archive has entry metadata.json "
         "but could not retrieve the corresponding asset from manifest."},
    };
    // The archive holds a valid document in "m" both times, so the empty unit below shows that it
    // was not used.
    for (const Case& c : cases) {
        test::PackageFixture f;
        saveArchive(f.fileName, {{"manifest.json", c.manifest}, {"metadata.json", document("m")}});
        ASSERT_TRUE(f.package->openForRead(true));
        EXPECT_EQ(f.package->getMetadata().getDistanceUnit(), "");
        const auto found = std::find(f.messages.begin(), f.messages.end(), c.message);
        ASSERT_NE(found, f.messages.end()) << f.log();
        // Severities are recorded in step with messages, so the position of one finds the other.
        EXPECT_EQ(f.severities[found - f.messages.begin()], core::LogSeverity::Error);
    }
    // With no entry in the archive either, opening still succeeds and the message comes from the
    // archive reader instead.
    test::PackageFixture f;
    saveArchive(f.fileName, {{"manifest.json", R"({"toolkitversion": "v"})"}});
    ASSERT_TRUE(f.package->openForRead(false));
    EXPECT_EQ(f.package->getMetadata().getDistanceUnit(), "");
    EXPECT_TRUE(f.logged("package::ArchiveReader: Could not open metadata.json, no such entry in .qpk.")) << f.log();
}

TEST(MetadataStreams, ANativePositionWithoutLl84IsWrittenWithAWarning) {
    test::PackageFixture f;
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    f.package->getMetadata().setGeoReferenceNative({1, 2, 3}, "X");
    ASSERT_TRUE(f.package->close());
    const auto found =
        std::find(f.messages.begin(), f.messages.end(), "Metadata: Native position set, but not LL84 position.");
    ASSERT_NE(found, f.messages.end()) << f.log();
    EXPECT_EQ(f.severities[found - f.messages.begin()], core::LogSeverity::Warning);
    ASSERT_TRUE(f.package->openForRead(true));
    core::math::Point3<double> p;
    core::UTF8String system;
    // The missing LL84 position costs a warning, not the close, but the native position is not
    // there after reading.
    EXPECT_FALSE(f.package->getMetadata().getGeoReferenceNative(p, system));
}

}  // namespace
