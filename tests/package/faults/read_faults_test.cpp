// Reading a package whose host stream fails at its Nth operation, or whose side files are missing or cut
// short: every reader answers with data or a refusal, and whatever differs from the scene written is
// accompanied by a word in the log. The sanitizer build checks that nothing reads out of bounds or leaks.
#include "package/faults/fault_run.h"
#include "package/faults/full_scene.h"
#include "support/failing_stream.h"

#include <stratolattice/core/memory_stream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;

/// A package of the full scene written onto memory (and side files, when external), read back whole once.
struct WrittenScene {
    // The package is kept twice, in `bytes` for tests that read it from a stream and as model.qpk
    // beside its side files for those that open it by name. The file must be in place before
    // `readScene` runs, as that result is the baseline for every comparison.
    explicit WrittenScene(bool external) {
        source.write("wood.png", "texels of wood");
        core::MemDataWriteStream host;
        whole = writeScene(files, &host, external, source.file("wood.png")).closed;
        bytes = host.bytes();
        files.dir.write("model.qpk", std::string(bytes.begin(), bytes.end()));
        scene = readScene(files);
    }
    // Kept apart from the package's folder, so the source texture never turns up among the files
    // listed there.
    TempDir source;
    PackageFixture files;
    std::vector<u8> bytes;
    // Holds whether the write closed properly; the tests assert it before they rely on `bytes` or
    // `scene`.
    bool whole = false;
    std::string scene;
};

// Reads the scene through `stream`; "not opened" when the package refuses to open.
std::string readThrough(PackageFixture& f, core::IDataReadStream& stream, bool loadAll) {
    // The stream belongs to the caller and has to outlive the read.
    f.reopen();
    if (!f.package->openForRead(&stream, loadAll)) return "not opened";
    std::string scene = readFullScene(*f.package);
    f.package->close();
    return scene;
}

// The comparison takes in Warning and whatever severity ranks above it; one such message is
// enough.
bool warned(const PackageFixture& f) {
    for (const core::LogSeverity s : f.severities) {
        if (s >= core::LogSeverity::Warning) return true;
    }
    return false;
}

// An undamaged pass measures how many operations a read takes, then the scene is read once for
// each position and each sticky setting, so 40 operations give 80 runs. The text "not opened"
// differs from the scene too, so a refusal to open also needs a warning.
TEST(ReadFaults, AHostStreamThatFailsAtAnyOperationGivesDataOrARefusal) {
    for (const bool external : {false, true}) {
        WrittenScene written(external);
        ASSERT_TRUE(written.whole);
        for (const bool loadAll : {true, false}) {
            // Position 0 means no failure, which is why the loop below starts at 1.
            FailingReadStream good(written.bytes, 0);
            ASSERT_EQ(readThrough(written.files, good, loadAll), written.scene);
            const u64 operations = good.operations();
            u64 runs = 0;
            for (const bool sticky : {false, true}) {
                for (u64 n = 1; n <= operations; ++n, ++runs) {
                    FailingReadStream stream(written.bytes, n, sticky);
                    const std::string scene = readThrough(written.files, stream, loadAll);
                    EXPECT_TRUE(scene == written.scene || warned(written.files))
                        << (external ? "external" : "embedded") << (sticky ? " sticky" : "") << " read failing at " << n
                        << " of " << operations << " differs in silence:\n"
                        << scene;
                }
            }
            std::printf("%s%s: %llu read operations, %llu runs\n", external ? "external" : "embedded",
                        loadAll ? " loading all" : "", static_cast<unsigned long long>(operations),
                        static_cast<unsigned long long>(runs));
        }
    }
}

/// Serves the files beside a package through streams that each fail at their own Nth operation.
class FailingFileMap final : public package::IReadFileMap {
public:
    // Only a reference to `dir` is kept, so the folder must outlive the map.
    FailingFileMap(const TempDir& dir, u64 failAt, bool sticky) : dir_(dir), failAt_(failAt), sticky_(sticky) {}

    // Gives null for a name that is no regular file. Otherwise the whole file is copied into a new
    // stream with its own operation count. The map owns that stream, and the pointer stays valid
    // until `close`, even when `open_` grows, because the vector holds pointers.
    core::IDataReadStream* open(const core::UTF8String& name) override {
        if (!std::filesystem::is_regular_file(dir_.file(name.string()))) return nullptr;
        const std::string bytes = dir_.read(name.string());
        open_.push_back(
            std::make_unique<FailingReadStream>(std::vector<u8>(bytes.begin(), bytes.end()), failAt_, sticky_));
        return open_.back().get();
    }
    // Finds the stream by its address and answers false for one that is not open here. The count
    // is taken before the erase, which destroys the stream.
    bool close(core::IDataReadStream* stream) override {
        const auto found = std::find_if(open_.begin(), open_.end(), [&](const auto& s) { return s.get() == stream; });
        if (found == open_.end()) return false;
        mostOperations = std::max(mostOperations, (*found)->operations());
        open_.erase(found);
        return true;
    }
    std::size_t openCount() const { return open_.size(); }

    u64 mostOperations = 0;  // of any stream given back so far

private:
    const TempDir& dir_;
    u64 failAt_;
    bool sticky_;
    std::vector<std::unique_ptr<FailingReadStream>> open_;
};

std::string readThrough(PackageFixture& f, FailingFileMap& map) {
    f.reopen(&map);
    std::string scene = f.package->openForRead(true) ? readFullScene(*f.package) : "not opened";
    f.package->close();
    // The fixture outlives the caller's map, so the package that was given the map is dropped
    // here.
    f.package.reset();
    return scene;
}

TEST(ReadFaults, SideFilesThatFailAtAnyOperationGiveDataOrARefusal) {
    WrittenScene written(true);
    ASSERT_TRUE(written.whole);
    // Since each stream counts for itself, the bound is the longest single stream, not the sum.
    // With streams of 5, 9 and 12 operations, n runs to 12, and at n = 10 only the last one fails.
    // Streams count only once closed, hence the check that none is left open.
    FailingFileMap good(written.files.dir, 0, false);
    ASSERT_EQ(readThrough(written.files, good), written.scene);
    ASSERT_EQ(good.openCount(), 0u);
    u64 runs = 0;
    for (const bool sticky : {false, true}) {
        for (u64 n = 1; n <= good.mostOperations; ++n, ++runs) {
            FailingFileMap map(written.files.dir, n, sticky);
            const std::string scene = readThrough(written.files, map);
            EXPECT_TRUE(scene == written.scene || warned(written.files))
                << (sticky ? "sticky " : "") << "side files failing at " << n << " differ in silence:\n"
                << scene;
            EXPECT_EQ(map.openCount(), 0u) << "side files left open when failing at " << n;
        }
    }
    std::printf("side files: at most %llu read operations, %llu runs\n",
                static_cast<unsigned long long>(good.mostOperations), static_cast<unsigned long long>(runs));
}

TEST(ReadFaults, MissingOrShortSideFilesGiveDataOrARefusal) {
    WrittenScene written(true);
    ASSERT_TRUE(written.whole);
    std::vector<std::string> sideFiles;
    for (const auto& file : std::filesystem::recursive_directory_iterator(written.files.dir.path())) {
        const std::string name = std::filesystem::relative(file.path(), written.files.dir.path()).string();
        // `rfind` from position 0 matches only at the start, so this leaves out everything under
        // textures/, along with the package itself and the log.
        const bool read = name != "model.qpk" && name != "qzr.log" && name.rfind("textures/", 0) != 0;
        if (file.is_regular_file() && read) sideFiles.push_back(name);
    }
    // Keeps the test from passing on an empty or shrunken list.
    ASSERT_GE(sideFiles.size(), 13u);
    u64 runs = 0;
    for (const std::string& name : sideFiles) {
        const std::string original = written.files.dir.read(name);
        const std::size_t size = original.size();
        // A cut above the size stands for a missing file. For 100 bytes the cuts are 0, 1, 10, 50
        // and 99, and 101 removes the file; for 6 bytes the cut of 10 removes it as well.
        for (const std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(10), size / 2, size - 1, size + 1}) {
            if (cut > size) {
                std::filesystem::remove(written.files.dir.file(name));
            } else {
                ASSERT_TRUE(written.files.dir.write(name, original.substr(0, cut)));
            }
            ++runs;
            const std::string scene = readScene(written.files);
            EXPECT_TRUE(scene == written.scene || warned(written.files))
                << name << (cut > size ? " missing" : " cut to " + std::to_string(cut)) << " differs in silence:\n"
                << scene;
            // A file cut in its last bytes may still hold all of its data; one cut in half cannot.
            if (cut <= size / 2 || cut > size) {
                EXPECT_NE(scene, written.scene) << name << " cut to " << cut;
            }
        }
        // Puts the file back, so that only one side file is damaged at a time.
        ASSERT_TRUE(written.files.dir.write(name, original));
    }
    std::printf("%zu side files, %llu runs\n", sideFiles.size(), static_cast<unsigned long long>(runs));
}

}  // namespace
