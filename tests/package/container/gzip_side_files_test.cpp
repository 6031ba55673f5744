// A package's gzip side files may come from any gzip writer: several members read as one, and a small side
// file that inflates a thousandfold does not make the reader hold what it inflates.
#include "package/faults/fault_run.h"
#include "package/faults/full_scene.h"

#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/gzip_stream.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The address sanitizer's allocator holds freed blocks back for a while, so under it the scenarios run but
// their peak says nothing of the library's.
#if defined(__SANITIZE_ADDRESS__)
#define STRATO_TEST_HELD_FREED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRATO_TEST_HELD_FREED_MEMORY 1
#endif
#endif
#ifdef STRATO_TEST_HELD_FREED_MEMORY
constexpr bool kPeaksMeasured = false;
#else
constexpr bool kPeaksMeasured = true;
#endif

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;

/// The full scene written as an external package, and what its readers give back.
struct ExternalScene {
    ExternalScene() {
        source.write("wood.png", "texels of wood");
        whole = writeScene(files, nullptr, true, source.file("wood.png")).closed;
    }
    TempDir source;
    PackageFixture files;
    bool whole = false;
};

std::string readWith(PackageFixture& f, bool loadAll) {
    f.reopen();
    if (!f.package->openForRead(loadAll)) return "not opened";
    std::string scene = readFullScene(*f.package);
    f.package->close();
    return scene;
}

// The names of the files in `folder` that start with the gzip magic bytes.
std::vector<std::string> gzipFiles(const TempDir& folder) {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = file.path().filename().string();
        if (file.is_regular_file() && folder.read(name).rfind("\x1f\x8b", 0) == 0) names.push_back(name);
    }
    return names;
}

TEST(GZipSideFiles, SideFilesOfSeveralMembersReadAsOne) {
    ExternalScene scene;
    ASSERT_TRUE(scene.whole);
    const std::string expected = readWith(scene.files, true);
    ASSERT_EQ(readWith(scene.files, false), expected);
    const std::vector<std::string> names = gzipFiles(scene.files.dir);
    ASSERT_GE(names.size(), 5u);
    for (const std::string& name : names) {
        // The gzip tool writes the same bytes again as members of 997 bytes each, and an empty member after them.
        const std::string path = scene.files.dir.file(name);
        const std::string command = "zcat '" + path + "' | split -b 997 --filter='gzip -c' - > '" + path +
                                    ".members' && printf '' | gzip -c >> '" + path + ".members' && mv '" + path +
                                    ".members' '" + path + "' && gzip -t '" + path + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << name;
    }
    EXPECT_EQ(readWith(scene.files, true), expected);
    EXPECT_EQ(readWith(scene.files, false), expected);
}

// Runs `scenario` in a child process and gives its peak resident memory in bytes, the pages that it shares with
// this process at the start included; 0 when it did not end well.
template <typename Scenario>
u64 peakResidentBytes(Scenario scenario) {
    const pid_t child = fork();
    if (child == 0) {
        scenario();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return static_cast<u64>(usage.ru_maxrss) * 1024;
}

// Writes the side file at `path` anew as the gzip data of its pack header followed by 1 GiB of zeros: a pack that
// opens, whose tables its reader then looks for at the end. Gives the bytes stored.
u64 padWithZeros(const std::string& path) {
    std::vector<u8> head(256);
    {
        core::FileDataReadStream file(path);
        core::GZipDataReadStream in(&file);
        if (!file.openForRead() || !in.openForRead()) return 0;
        head.resize(in.read(head.data(), head.size()));
    }
    // The header: the format's name after its length (u32), then the version (s32).
    if (head.size() < 4) return 0;
    head.resize(std::min<u64>(head.size(), 8 + (head[0] | head[1] << 8)));
    core::GZipDataWriteStream gz(new core::FileDataWriteStream(path));
    if (!gz.openForWrite() || !gz.writeExact(head.data(), head.size())) return 0;
    const std::vector<u8> zeros(u64(1) << 20, 0);
    for (int i = 0; i < 1024; ++i) gz.writeExact(zeros.data(), zeros.size());
    return gz.closeForWrite() ? std::filesystem::file_size(path) : 0;
}

TEST(GZipSideFiles, ASideFileThatInflatesAThousandfoldKeepsLittleInMemory) {
    ExternalScene scene;
    ASSERT_TRUE(scene.whole);
    const auto readScene = [&](bool loadAll) {
        return peakResidentBytes([&] {
            scene.files.reopen();
            if (scene.files.package->openForRead(loadAll)) {
                readFullScene(*scene.files.package);
                scene.files.package->close();
            }
        });
    };
    // What the side file adds is measured against reading the package as it was written.
    const u64 usual = readScene(false);
    ASSERT_GT(usual, 0u);
    for (const char* name : {"FragmentList.pack", "GeometryMetadata.pf", "0.pf"}) {
        const std::string path = scene.files.dir.file(name);
        const std::string kept = scene.source.file("kept");
        ASSERT_TRUE(std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing));
        const u64 stored = padWithZeros(path);
        ASSERT_GT(stored, 0u) << name;
        ASSERT_LT(stored, u64(8) << 20) << name;
        // What one gzip stream keeps at most, 32 MiB and eight times the file, and 32 MiB for the rest: about
        // 100 MB, where the file inflates to 1074 MB.
        const u64 bound = (u64(32) << 20) + 8 * stored + (u64(32) << 20);
        for (const bool loadAll : {false, true}) {
            const u64 peak = readScene(loadAll);
            ASSERT_GT(peak, 0u) << name;
            if (kPeaksMeasured) {
                EXPECT_LT(peak - std::min(peak, usual), bound)
                    << name << (loadAll ? " loading all: " : ": ") << peak / 1000000 << " MB at most, against "
                    << usual / 1000000 << " MB, of " << stored << " bytes stored";
            }
        }
        std::filesystem::copy_file(kept, path, std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
