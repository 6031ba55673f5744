// Failing disks and damaged files: a package written onto a host stream that fails at its Nth operation,
// or under a limit on file size, either reports the failure or reads back whole, and leaves no temporary
// file; reading survives a stream that fails at its Nth operation and side files missing or cut short.

#include "package/full_scene.h"
#include "support/failing_stream.h"
#include "support/temp_dir.h"

#include <stratolattice/core/memory_stream.h>
#include <stratolattice/package/model/instance_tree_algorithm.h>
#include <stratolattice/stratolattice.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quellmar::stratolattice::test {
namespace {

namespace fs = std::filesystem;
using package::Package;

/// What a package gives back through its readers.
struct SceneSummary {
    u32 fragments = 0, vertices = 0, treeNodes = 0, cameras = 0, lights = 0, viewpoints = 0, sets = 0;
    u32 materials = 0, topologies = 0;
    std::string unit;
    bool operator==(const SceneSummary&) const = default;
};

u32 vertexCount(package::GeometryReaderStream& geometry, const package::PackFileReference& ref) {
    u32 n = 0;
    const core::UTF8String& pack = ref.getManifestID();
    if (geometry.beginMesh(pack, ref.getIndex())) n = geometry.readVertexCount(), geometry.endMesh();
    if (geometry.beginLines(pack, ref.getIndex())) n = geometry.readVertexCount(), geometry.endLines();
    if (geometry.beginPoints(pack, ref.getIndex())) n = geometry.readVertexCount(), geometry.endPoints();
    return n;
}

/// Reads every stream of a package opened with everything loaded.
SceneSummary readScene(Package& p) {
    SceneSummary s;
    package::FragmentReaderStream& fragments = p.getFragmentReaderStream();
    for (u32 i = 0; i < fragments.getFragmentCount(); ++i) {
        package::Fragment f;
        if (fragments.readFragment(i, f)) ++s.fragments, s.vertices += vertexCount(p.getGeometryReaderStream(), f.getGeometryReference());
    }
    if (package::InstanceTreeNode* root = p.getInstanceTreeReaderStream().readInstanceTree()) {
        s.treeNodes = static_cast<u32>(package::InstanceTreeAlgorithm::size(*root));
        package::InstanceTreeNode::destroyRoot(root);
    }
    package::CameraDefinitionReaderStream& cameras = p.getCameraDefinitionReaderStream();
    for (u32 i = 0; i < cameras.getCameraDefinitionCount(); ++i) s.cameras += std::unique_ptr<package::CameraDefinition>(cameras.readCameraDefinition(i)) != nullptr;
    package::LightDefinitionReaderStream& lights = p.getLightDefinitionReaderStream();
    for (u32 i = 0; i < lights.getLightDefinitionCount(); ++i) s.lights += std::unique_ptr<package::LightDefinition>(lights.readLightDefinition(i)) != nullptr;
    package::ViewpointReaderStream& viewpoints = p.getViewpointReaderStream();
    for (u32 i = 0; i < viewpoints.getCount(); ++i) {
        package::ViewpointDefinition v;
        s.viewpoints += viewpoints.readViewpoint(i, v);
    }
    package::SetReaderStream& sets = p.getSetReaderStream();
    for (u32 i = 0; i < sets.getSetCount(); ++i) s.sets += sets.beginSet(i) && sets.getDatabaseIdCount() == 2;
    package::MaterialReaderStream& materials = p.getMaterialReaderStream();
    for (u32 i = 0; i < materials.getMaterialCount(); ++i) s.materials += !materials.getSingleMaterialJSON(i).isEmpty();
    package::TopologyReaderStream& topology = p.getTopologyReaderStream();
    for (u32 i = 0; i < topology.getTopologyCount(); ++i) s.topologies += !topology.getTopologyJSON(i).isEmpty();
    s.unit = p.getMetadata().getDistanceUnit().string();
    return s;
}

bool leftTemporaryFiles(const std::string& folder) {
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        const std::string ext = item.path().extension().string();
        if (ext == ".tmp" || ext == ".spool") return true;
    }
    return false;
}

/// Writes the full scene onto `host`; the result of the close (false also when the open failed).
bool writeScene(const std::string& fileName, core::IDataWriteStream* host, bool external) {
    Package p(core::UTF8String(fileName.c_str()));
    if (!(host != nullptr ? p.openForWrite(host, external, Package::CompressionFast)
                          : p.openForWrite(external, Package::CompressionFast))) {
        return false;
    }
    const bool wrote = writeFullScene(p);
    return p.close() && wrote;
}

/// The summary of the package in `bytes` (or of the package file when empty), read in `folder`.
SceneSummary readBack(const std::string& fileName, const std::vector<u8>& bytes, bool* opened = nullptr) {
    Package p(core::UTF8String(fileName.c_str()));
    core::MemDataReadStream stream(bytes.data(), bytes.size());
    const bool open = bytes.empty() ? p.openForRead(true) : p.openForRead(&stream, true);
    if (opened != nullptr) *opened = open;
    SceneSummary s;
    if (open) s = readScene(p);
    p.close();
    return s;
}

SceneSummary expectedScene() {
    TempDir dir;
    core::MemDataWriteStream host;
    EXPECT_TRUE(writeScene(dir.file("scene.qzr"), &host, false));
    return readBack(dir.file("scene.qzr"), host.bytes());
}

TEST(FaultInjection, TheFullSceneReadsBackWholeEmbeddedAndExternal) {
    const SceneSummary expected = expectedScene();
    EXPECT_EQ(expected.fragments, 3u);
    EXPECT_EQ(expected.vertices, 4u + 3u + 2u);
    EXPECT_EQ(expected.cameras + expected.lights + expected.viewpoints + expected.sets, 4u);
    EXPECT_EQ(expected.materials, 2u);
    EXPECT_EQ(expected.unit, "m");
    TempDir dir;
    ASSERT_TRUE(writeScene(dir.file("scene.qzr"), nullptr, true));
    EXPECT_EQ(readBack(dir.file("scene.qzr"), {}), expected);
}

// Every operation of the host stream fails once in turn, alone or with all after it.
TEST(FaultInjection, HostStreamFailingAtAnyOperationIsReportedOrReadsBackWhole) {
    const SceneSummary expected = expectedScene();
    u64 faults = 0;
    for (const bool external : {false, true}) {
        u64 operations = 0;
        {
            TempDir dir;
            FailingWriteStream counting(0);
            ASSERT_TRUE(writeScene(dir.file("scene.qzr"), &counting, external));
            operations = counting.operations();
        }
        for (const bool sticky : {false, true}) {
            for (u64 failAt = 1; failAt <= operations; ++failAt) {
                SCOPED_TRACE((external ? "external" : "embedded") + std::string(sticky ? " sticky" : "") +
                             " operation " + std::to_string(failAt));
                TempDir dir;
                FailingWriteStream host(failAt, sticky);
                const bool closed = writeScene(dir.file("scene.qzr"), &host, external);
                ++faults;
                EXPECT_FALSE(leftTemporaryFiles(dir.path()));
                if (closed) EXPECT_EQ(readBack(dir.file("scene.qzr"), host.bytes()), expected);
            }
        }
    }
    RecordProperty("injected_faults", static_cast<int>(faults));
}

/// In a child process whose files may grow to `limit` bytes: 0 when the write either failed or reads back
/// whole and left no temporary file, 2 when it claimed success for a package that is not whole, 3 when a
/// temporary file stayed.
int writeUnderFileSizeLimit(const std::string& folder, bool external, rlim_t limit, const SceneSummary& expected) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        const std::string fileName = folder + "/scene.qzr";
        const bool closed = writeScene(fileName, nullptr, external);
        if (leftTemporaryFiles(folder)) _exit(3);
        if (closed && !(readBack(fileName, {}) == expected)) _exit(2);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Limits from nothing to more than the largest file, so that the package file, its temporary files, the
// geometry pack and the side files each fail in turn.
TEST(FaultInjection, FileSizeLimitsAreReportedOrReadBackWhole) {
    const SceneSummary expected = expectedScene();
    int faults = 0;
    for (const bool external : {false, true}) {
        u64 largest = 0;
        {
            TempDir dir;
            ASSERT_TRUE(writeScene(dir.file("scene.qzr"), nullptr, external));
            for (const auto& item : fs::recursive_directory_iterator(dir.path())) {
                if (item.is_regular_file()) largest = std::max<u64>(largest, item.file_size());
            }
        }
        for (u64 limit = 0; limit <= largest + 64; limit += std::max<u64>(1, largest / 97)) {
            SCOPED_TRACE((external ? "external" : "embedded") + std::string(" limit ") + std::to_string(limit));
            TempDir dir;
            EXPECT_EQ(writeUnderFileSizeLimit(dir.path(), external, static_cast<rlim_t>(limit), expected), 0);
            ++faults;
        }
    }
    RecordProperty("file_size_limits", faults);
}

// Every read and seek of the host stream fails once in turn: the package refuses to open, or its readers
// give what they can, and nothing crashes or leaks.
TEST(FaultInjection, ReadingSurvivesAHostStreamFailingAtAnyOperation) {
    TempDir dir;
    core::MemDataWriteStream host;
    ASSERT_TRUE(writeScene(dir.file("scene.qzr"), &host, false));
    const SceneSummary expected = readBack(dir.file("scene.qzr"), host.bytes());
    u64 operations = 0;
    {
        Package p(core::UTF8String(dir.file("scene.qzr").c_str()));
        FailingReadStream counting(host.bytes(), 0);
        ASSERT_TRUE(p.openForRead(&counting, true));
        EXPECT_EQ(readScene(p), expected);
        p.close();
        operations = counting.operations();
    }
    int faults = 0;
    for (const bool sticky : {false, true}) {
        for (u64 failAt = 1; failAt <= operations; ++failAt) {
            SCOPED_TRACE("operation " + std::to_string(failAt) + (sticky ? " sticky" : ""));
            Package p(core::UTF8String(dir.file("scene.qzr").c_str()));
            FailingReadStream stream(host.bytes(), failAt, sticky);
            if (p.openForRead(&stream, true)) readScene(p);
            p.close();
            ++faults;
        }
    }
    RecordProperty("injected_read_faults", faults);
}

// Each side file of an external package in turn is missing, cut to half, or cut to its first byte.
TEST(FaultInjection, ReadingSurvivesSideFilesMissingOrCutShort) {
    TempDir dir;
    const std::string fileName = dir.file("scene.qzr");
    ASSERT_TRUE(writeScene(fileName, nullptr, true));
    const SceneSummary expected = readBack(fileName, {});
    std::vector<fs::path> sideFiles;
    for (const auto& item : fs::recursive_directory_iterator(dir.path())) {
        if (item.is_regular_file() && item.path() != fs::path(fileName) && item.path().filename() != "qzr.log") {
            sideFiles.push_back(item.path());
        }
    }
    ASSERT_GE(sideFiles.size(), 10u);
    for (const fs::path& side : sideFiles) {
        const std::string original = dir.read(fs::relative(side, dir.path()).string());
        for (const size_t keep : {size_t{0}, original.size() / 2, size_t{1}}) {
            SCOPED_TRACE(side.filename().string() + " cut to " + std::to_string(keep));
            if (keep == 0) {
                fs::remove(side);
            } else {
                fs::resize_file(side, keep);
            }
            bool opened = false;
            readBack(fileName, {}, &opened);
            EXPECT_TRUE(opened) << "the archive itself is whole";
            ASSERT_TRUE(dir.write(fs::relative(side, dir.path()).string(), original));
        }
    }
    EXPECT_EQ(readBack(fileName, {}), expected);
}

}  // namespace
}  // namespace quellmar::stratolattice::test
