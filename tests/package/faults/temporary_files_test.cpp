// Temporary files that cannot be removed: the package is still whole and reads back as written, but its close
// says false and the log names each file that stayed.
#include <stratolattice/core/memory_stream.h>

#include "package/container/archive_reader.h"
#include "package/container/direct_archive_writer.h"
#include "package/container/spool_stream.h"
#include "package/faults/fault_run.h"
#include "package/faults/full_scene.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

// While set, the removal of a temporary file of the package (".tmp", ".spool") fails as if the folder refused it.
std::atomic<bool> refuseTemporaryRemoval{false};

bool isTemporary(std::string_view path) {
    return path.ends_with(".tmp") || path.ends_with(".spool");
}

}  // namespace

// Stands in for the C library's remove within this test program; the library's file removal goes through it.
extern "C" int remove(const char* path) noexcept {
    if (refuseTemporaryRemoval && path != nullptr && isTemporary(path)) {
        errno = EACCES;
        return -1;
    }
    using Remove = int (*)(const char*);
    static const auto real = reinterpret_cast<Remove>(dlsym(RTLD_NEXT, "remove"));
    return real(path);
}

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;
using package::Package;

struct RefusedRemoval {
    RefusedRemoval() { refuseTemporaryRemoval = true; }
    ~RefusedRemoval() { refuseTemporaryRemoval = false; }
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(TemporaryFiles, ACloseThatLeavesThemIsFalseAndThePackageReadsBackWhole) {
    TempDir source;
    source.write("wood.png", "texels of wood");
    for (const bool external : {false, true}) {
        SCOPED_TRACE(external ? "external" : "embedded");
        PackageFixture reference;
        ASSERT_TRUE(writeScene(reference, nullptr, external, source.file("wood.png")).closed) << reference.log();
        const std::string scene = readScene(reference);

        PackageFixture f;
        WriteOutcome outcome;
        {
            RefusedRemoval refused;
            outcome = writeScene(f, nullptr, external, source.file("wood.png"));
        }
        EXPECT_FALSE(outcome.closed);
        EXPECT_FALSE(outcome.refused);
        for (const char* left : {"CameraDefinitions.tmp", "geometry.pack.tmp"}) {
            EXPECT_TRUE(has(outcome.leftovers, left)) << outcome.leftovers;
            const std::string path = f.dir.file(left);
            const bool named = has(f.log(), path + ". The package itself is complete.");
            EXPECT_TRUE(named) << left << "\n" << f.log();
        }
        EXPECT_EQ(readScene(f), scene);
    }
}

TEST(TemporaryFiles, ASpoolThatStaysMakesTheCloseFalse) {
    PackageFixture f;
    core::MemDataWriteStream host;
    ASSERT_TRUE(f.package->openForWrite(&host, false, Package::CompressionDefault));
    const std::string data(package::SpoolWriteStream::kDefaultMemoryLimit + 1000, 'x');
    {
        RefusedRemoval refused;
        package::DirectArchiveWriter writer("Test.Asset", &f.impl());
        ASSERT_TRUE(writer.open("scene/Big.bin", true));
        ASSERT_TRUE(writer.getStream()->writeExact(data.data(), data.size()));
        EXPECT_TRUE(writer.close());
        EXPECT_FALSE(f.package->close());
    }
    EXPECT_TRUE(f.logged("package::DirectArchiveWriter: Failed to delete temporary file " +
                         f.dir.file("Big.bin.spool") + ". The package itself is complete."))
        << f.log();
    std::filesystem::remove(f.dir.file("Big.bin.spool"));

    // The next write through the same package starts afresh.
    ASSERT_TRUE(f.package->openForWrite(false, Package::CompressionDefault));
    EXPECT_TRUE(f.package->close()) << f.log();

    const std::vector<u8> bytes = host.release();
    core::MemDataReadStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(f.package->openForRead(&in, false));
    package::ArchiveReader reader(&f.impl());
    ASSERT_TRUE(reader.open("scene/Big.bin", nullptr));
    ASSERT_TRUE(reader.initialize(true));
    EXPECT_TRUE(std::string(reader.buffer.begin(), reader.buffer.end()) == data);
}

// Two packages that write one file share its temporary files: the first to close takes them, and the other's
// close fails. Its lines name the temporary files that it could not delete, but do not call it complete.
TEST(TemporaryFiles, APackageWhoseCloseFailsIsNotCalledComplete) {
    TempDir source;
    source.write("wood.png", "texels of wood");
    PackageFixture f;
    Package other(f.fileName);
    std::vector<std::string> lines;
    other.getLogger()->setListener(
        [&lines](core::LogSeverity, const core::UTF8String& text) { lines.push_back(text.string()); });
    for (const bool external : {false, true}) {
        SCOPED_TRACE(external ? "external" : "embedded");
        lines.clear();
        ASSERT_TRUE(f.package->openForWrite(external, Package::CompressionDefault));
        ASSERT_TRUE(other.openForWrite(external, Package::CompressionDefault));
        ASSERT_TRUE(writeFullScene(*f.package, source.file("wood.png")));
        ASSERT_TRUE(writeFullScene(other, source.file("wood.png")));
        EXPECT_TRUE(f.package->close()) << f.log();
        EXPECT_FALSE(other.close());
        std::string all;
        u32 deletions = 0;
        for (const std::string& line : lines) {
            all += line + "\n";
            deletions += has(line, "Failed to delete temporary file") ? 1 : 0;
            EXPECT_FALSE(has(line, "complete")) << line;
        }
        EXPECT_EQ(deletions, 5u) << all;
        EXPECT_EQ(temporaryFiles(f.dir.path()), "");
    }
}

}  // namespace
