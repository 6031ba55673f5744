// Scenes written and read back while one allocation fails, each allocation of the run in turn, each run in a
// process of its own. The host catches std::bad_alloc around its calls and goes on; no run may end the process,
// and once both packages are destroyed no run may keep a descriptor or a block.
#include <stratolattice/core/memory_stream.h>
#include <stratolattice/stratolattice.h>

#include "package/faults/full_scene.h"
#include "support/allocation/allocation_probe.h"
#include "support/leak_check.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::package;
using core::math::IdentityTransform;
using core::math::TranslationTransform;
using core::math::Vector3;

constexpr u32 kFragments = 20;
constexpr u32 kSide = 4;  // vertices a side of each mesh

// A host that catches exhausted memory around each call and goes on with the next.
struct Host {
    template <typename Call>
    void operator()(Call&& call) {
        try {
            call();
        } catch (const std::bad_alloc&) {
        }
    }
};

// The small scene in an external or an embedded package, or embedded onto and read from the host's streams,
// or the scene of every kind of stream in an external package.
enum class Scenario { External, Embedded, HostStreams, Full };

// What the reader gave back.
struct Scene {
    u32 fragments = 0;
    u32 meshes = 0;     // fragments whose mesh read back with its vertices and indices
    u32 topology = 0;   // fragments whose topology read back
    u32 treeNodes = 0;  // children of the instance tree's root
    u32 setIds = 0;
    u32 materials = 0;
    bool metadata = false;
    u32 fullParts = 0;  // the parts of `kFullParts` that the full scene's text holds
};

constexpr const char* kFullParts[] = {"fragments 8\n", " topology ", "set 1 walls 100 102 7\n", "materials 2\n",
                                      "Brücke"};

using Tree = test::InstanceTree;

void writeGrid(Host& h, GeometryWriterStream& g, const char* name, bool topology) {
    h([&] { g.beginMesh(name, kSide * kSide, (kSide - 1) * (kSide - 1) * 6, true, false, false); });
    for (u32 i = 0; i < kSide; ++i) {
        for (u32 j = 0; j < kSide; ++j) {
            h([&] { g.writeVertexPosition(0.5f * i, 0.5f * j, 0.25f * ((i + j) % 2)); });
            h([&] { g.writeVertexNormal(0.0f, 0.0f, 1.0f); });
        }
    }
    if (topology) h([&] { g.beginTopologyFace("top"); });
    for (u32 i = 0; i + 1 < kSide; ++i) {
        for (u32 j = 0; j + 1 < kSide; ++j) {
            const u32 a = i * kSide + j;
            h([&] { g.writeTriangle(a, a + kSide, a + 1); });
            h([&] { g.writeTriangle(a + 1, a + kSide, a + kSide + 1); });
            if (topology) h([&] { g.writeTopologyTriangle(a, a + kSide, a + 1); });
        }
    }
    if (topology) {
        h([&] { g.writeTopologyFacePlaneGeometry({0, 0, 0}, {0, 0, 1}); });
        h([&] { g.endTopologyFace(); });
    }
    h([&] { g.endMesh(false); });
}

void writeScene(Host& h, const std::string& file, bool external, core::IDataWriteStream* out = nullptr) {
    std::unique_ptr<Package> p;
    h([&] { p = std::make_unique<Package>(file); });
    if (!p) return;
    h([&] {
        if (out != nullptr) {
            p->openForWrite(out, external, Package::CompressionDefault);
        } else {
            p->openForWrite(external, Package::CompressionDefault);
        }
    });
    h([&] { p->getMetadata().setDistanceUnit("mm"); });
    h([&] { p->getMetadata().setStringProperty("project", "bridge"); });
    h([&] {
        SimpleMaterial m;
        m.setColor(SimpleMaterial::ColorType::Diffuse, {0.8f, 0.4f, 0.2f, 1.0f});
        p->getMaterialWriterStream().writeSingleMaterial(m.toJSON(), "paint");
    });
    GeometryWriterStream& g = p->getGeometryWriterStream();
    writeGrid(h, g, "plate", true);
    writeGrid(h, g, "beam", false);
    Tree root;
    h([&] { root.reset(InstanceTreeNode::createRoot(nullptr)); });
    for (u32 i = 0; root && i < kFragments; ++i) {
        const TranslationTransform place(Vector3<double>(2.0 * i, 0, 0));
        InstanceTreeNode* node = nullptr;
        h([&] { node = root->createGeometryNode(&place); });
        if (node == nullptr) continue;
        node->setDatabaseID(100 + i);
        h([&] { node->addFragment(i % 2 == 0 ? "plate" : "beam", "paint", IdentityTransform()); });
    }
    if (root) h([&] { p->getInstanceTreeWriterStream().writeInstanceTree(*root); });
    SetWriterStream& sets = p->getSetWriterStream();
    h([&] { sets.beginSet("odd"); });
    for (u64 id = 101; id < 100 + kFragments; id += 2) h([&] { sets.addDatabaseId(id); });
    h([&] { sets.endSet(); });
    h([&] { p->close(); });
}

void readFragment(Host& h, Package& p, u32 index, Scene& scene) {
    Fragment f;
    bool read = false;
    h([&] { read = p.getFragmentReaderStream().readFragment(index, f); });
    if (!read) return;
    ++scene.fragments;
    GeometryReaderStream& g = p.getGeometryReaderStream();
    bool begun = false;
    h([&] { begun = g.beginMesh(f.getGeometryReference().getManifestID(), f.getGeometryReference().getIndex()); });
    if (begun) {
        if (g.readVertexCount() == kSide * kSide && g.readVertexPositions() != nullptr &&
            g.readIndexCount() == (kSide - 1) * (kSide - 1) * 6 && g.readIndices() != nullptr) {
            ++scene.meshes;
        }
        h([&] { g.endMesh(); });
    }
    if (f.getTopologyIndex() >= 0) {
        h([&] {
            if (!p.getTopologyReaderStream().getTopologyJSON(f.getTopologyIndex()).string().empty()) ++scene.topology;
        });
    }
}

Scene readScene(Host& h, const std::string& file, core::IDataReadStream* in = nullptr) {
    Scene scene;
    std::unique_ptr<Package> p;
    h([&] { p = std::make_unique<Package>(file); });
    if (!p) return scene;
    bool opened = false;
    h([&] { opened = in != nullptr ? p->openForRead(in, true) : p->openForRead(true); });
    if (!opened) return scene;
    u32 count = 0;
    h([&] { count = p->getFragmentReaderStream().getFragmentCount(); });
    for (u32 i = 0; i < count; ++i) readFragment(h, *p, i, scene);
    h([&] {
        const Tree root(p->getInstanceTreeReaderStream().readInstanceTree());
        if (root) scene.treeNodes = root->getChildCount();
    });
    SetReaderStream& sets = p->getSetReaderStream();
    h([&] {
        if (sets.getSetCount() == 1 && sets.beginSet(0) && sets.getSetName().string() == "odd") {
            scene.setIds = sets.getDatabaseIdCount();
        }
    });
    h([&] {
        MaterialReaderStream& materials = p->getMaterialReaderStream();
        for (u32 i = 0; i < materials.getMaterialCount(); ++i) {
            if (materials.getSingleMaterialId(i).string() == "paint") ++scene.materials;
        }
    });
    h([&] {
        const char* json = p->getMetadata().toJSON();
        scene.metadata = json != nullptr && std::string(json).find("bridge") != std::string::npos;
    });
    h([&] { p->close(); });
    return scene;
}

// The full scene written with one call and read with another: the host stops each at the first failure.
void writeAndReadFullScene(Host& h, const std::string& file, const std::string& texture, Scene& scene) {
    {
        std::unique_ptr<Package> p;
        h([&] {
            p = std::make_unique<Package>(file);
            if (p->openForWrite(true, Package::CompressionDefault)) test::writeFullScene(*p, texture);
            p->close();
        });
    }
    std::unique_ptr<Package> p;
    h([&] {
        p = std::make_unique<Package>(file);
        if (p->openForRead(true)) {
            const std::string text = test::readFullScene(*p);
            for (const char* part : kFullParts) scene.fullParts += text.find(part) != std::string::npos;
        }
        p->close();
    });
}

// The open descriptors of this process, one "number target" a line.
std::string openDescriptors() {
    std::string list;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return "?";
    const int own = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own) continue;
        char target[512] = {};
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        list += std::string(entry->d_name) + " " + (n > 0 ? target : "?") + "\n";
    }
    ::closedir(dir);
    return list;
}

u32 lineCount(const std::string& text) {
    u32 n = 0;
    for (const char c : text) n += c == '\n';
    return n;
}

// How one run in a process of its own ended: its exit status is `Finished` with the bits of what it left.
enum RunBits : int { DescriptorLeft = 1, MemoryLeft = 2, NothingFailed = 4, Finished = 16 };

void printStack() {
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    static const char kText[] = "the host ends; the stack:\n";
    ::write(2, kText, sizeof kText - 1);
    ::backtrace_symbols_fd(frames, n, 2);
}

void reportTermination() {
    printStack();
    std::abort();
}

void reportSignal(int signal) {
    printStack();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The whole write and read with the `k`-th allocation failing (none for 0), in a folder of its own under
// `base`. Gives the run's bits, and the scene and the count of allocations made on the way; `verbose` tells on
// standard error what stayed behind.
int runOnce(const std::string& base, std::size_t k, Scenario scenario, bool verbose, Scene* scene = nullptr,
            std::size_t* allocations = nullptr) {
    const std::string folder = base + "/" + std::to_string(k);
    const std::string file = folder + "/model.qpk";
    const std::string texture = base + "/wood.png";
    ::mkdir(folder.c_str(), 0700);
    const std::string descriptorsBefore = openDescriptors();
    const std::size_t liveBefore = test::liveAllocations();
    Scene read;
    bool failed = false;
    std::size_t made = 0;
    {
        Host host;
        test::failAllocation(k);
        made = test::allocationCount();
        if (scenario == Scenario::Full) {
            writeAndReadFullScene(host, file, texture, read);
        } else if (scenario == Scenario::HostStreams) {
            core::MemDataWriteStream out;
            writeScene(host, file, false, &out);
            core::MemDataReadStream in(out.bytes().data(), out.bytes().size());
            read = readScene(host, file, &in);
        } else {
            writeScene(host, file, scenario == Scenario::External);
            read = readScene(host, file);
        }
        failed = test::allocationFailed();
        test::failAllocation(0);
        made = test::allocationCount() - made;
    }
    const std::size_t liveAfter = test::liveAllocations();
    const std::string descriptorsAfter = openDescriptors();
    int bits = 0;
    if (k != 0 && !failed) bits |= NothingFailed;
    if (lineCount(descriptorsAfter) != lineCount(descriptorsBefore)) bits |= DescriptorLeft;
    if (liveAfter != liveBefore) bits |= MemoryLeft;
    if (verbose && (bits & DescriptorLeft) != 0) {
        std::fprintf(stderr, "descriptors before:\n%s\nafter:\n%s\n", descriptorsBefore.c_str(),
                     descriptorsAfter.c_str());
    }
    if (verbose && (bits & MemoryLeft) != 0) {
        std::fprintf(stderr, "blocks left: %zd\n", static_cast<std::ptrdiff_t>(liveAfter - liveBefore));
        test::leaksFound();
    }
    if (scene != nullptr) *scene = read;
    if (allocations != nullptr) *allocations = made;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return bits;
}

struct Sweep {
    std::size_t runs = 0;
    std::vector<std::size_t> ended, descriptors, memory;
};

// Runs `runOnce` for every k from 1 in processes of their own, a few at a time, until a run's chosen
// allocation no longer comes.
Sweep sweep(const std::string& base, Scenario scenario, std::size_t stride) {
    constexpr int kParallel = 4;
    Sweep result;
    std::vector<std::pair<pid_t, std::size_t>> running;
    bool beyond = false;
    std::size_t next = 1;
    const auto reap = [&] {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->first != pid) continue;
            const std::size_t k = it->second;
            running.erase(it);
            const int bits = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
            if ((bits & ~7) != Finished) {
                ++result.runs;
                result.ended.push_back(k);
            } else if ((bits & NothingFailed) != 0) {
                beyond = true;
            } else {
                ++result.runs;
                if ((bits & DescriptorLeft) != 0) result.descriptors.push_back(k);
                if ((bits & MemoryLeft) != 0) result.memory.push_back(k);
            }
            return;
        }
    };
    while (!beyond || !running.empty()) {
        if (!beyond && running.size() < kParallel) {
            const std::size_t k = next;
            next += stride;
            const pid_t pid = ::fork();
            if (pid == 0) {
                const int quiet = ::open("/dev/null", O_WRONLY);
                ::dup2(quiet, 2);
                ::dup2(quiet, 1);
                ::close(quiet);
                std::set_terminate(&std::abort);
                ::_exit(Finished | runOnce(base, k, scenario, false));
            }
            running.emplace_back(pid, k);
        } else {
            reap();
        }
    }
    return result;
}

// Runs `k` once more in a process of its own, telling on standard error what it leaves.
void explain(const std::string& base, std::size_t k, Scenario scenario) {
    std::fprintf(stderr, "allocation %zu:\n", k);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::set_terminate(&reportTermination);
        ::signal(SIGSEGV, &reportSignal);
        ::signal(SIGBUS, &reportSignal);
        ::_exit(Finished | runOnce(base, k, scenario, true));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) std::fprintf(stderr, "ended by signal %d\n", WTERMSIG(status));
}

std::string first(const std::vector<std::size_t>& ks) {
    std::string text;
    for (std::size_t i = 0; i < ks.size() && i < 12; ++i) text += " " + std::to_string(ks[i]);
    return text;
}

class AllocationFailure : public testing::TestWithParam<Scenario> {};

TEST_P(AllocationFailure, EveryAllocationOfAWriteAndReadMayFail) {
    const Scenario scenario = GetParam();
    test::TempDir dir;
    ASSERT_TRUE(dir.write("wood.png", "texels of wood"));

    // A whole run without a failure reads the scene back, and leaves nothing, once the first has made what
    // the process keeps for good.
    Scene scene;
    std::size_t allocations = 0;
    runOnce(dir.path(), 0, scenario, false);
    EXPECT_EQ(runOnce(dir.path(), 0, scenario, true, &scene, &allocations), 0);
    if (scenario == Scenario::Full) {
        EXPECT_EQ(scene.fullParts, std::size(kFullParts));
    } else {
        EXPECT_EQ(scene.fragments, kFragments);
        EXPECT_EQ(scene.meshes, kFragments);
        EXPECT_EQ(scene.topology, kFragments / 2);
        EXPECT_EQ(scene.treeNodes, kFragments);
        EXPECT_EQ(scene.setIds, kFragments / 2);
        EXPECT_EQ(scene.materials, 1u);
        EXPECT_TRUE(scene.metadata);
    }
    ASSERT_GT(allocations, 500u);

#ifdef STRATO_TEST_LEAK_CHECK
    const std::size_t stride = 7;  // the sanitizer's runs are slow; a stride prime to any pattern of calls
#else
    const std::size_t stride = 1;
#endif
    const Sweep result = sweep(dir.path(), scenario, stride);
    EXPECT_EQ(result.runs, (allocations + stride - 1) / stride);
    std::printf("%zu allocations, %zu runs: %zu ended the host, %zu kept a descriptor, %zu kept memory\n", allocations,
                result.runs, result.ended.size(), result.descriptors.size(), result.memory.size());
    EXPECT_TRUE(result.ended.empty()) << result.ended.size() << " runs ended the host, at" << first(result.ended);
    EXPECT_TRUE(result.descriptors.empty())
        << result.descriptors.size() << " runs kept a descriptor, at" << first(result.descriptors);
    EXPECT_TRUE(result.memory.empty()) << result.memory.size() << " runs kept memory, at" << first(result.memory);
    for (const std::vector<std::size_t>* ks : {&result.ended, &result.descriptors, &result.memory}) {
        if (!ks->empty()) explain(dir.path(), ks->front(), scenario);
    }
}

std::string scenarioName(const testing::TestParamInfo<Scenario>& info) {
    switch (info.param) {
        case Scenario::External:
            return "External";
        case Scenario::Embedded:
            return "Embedded";
        case Scenario::HostStreams:
            return "HostStreams";
        case Scenario::Full:
            return "FullScene";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(, AllocationFailure,
                         testing::Values(Scenario::External, Scenario::Embedded, Scenario::HostStreams, Scenario::Full),
                         scenarioName);

// A standard material whose write runs out of memory leaves nothing of it behind, so that the host's second
// write stores it once.
TEST(AllocationFailureOfAMaterial, AStandardMaterialWrittenAgainAfterAFailureIsStoredOnce) {
    test::TempDir dir;
    const std::string file = dir.file("paint.qpk");
    bool failed = true;
    for (std::size_t k = 1; failed; ++k) {
        SCOPED_TRACE(k);
        {
            Package p(file);
            ASSERT_TRUE(p.openForWrite(true, Package::CompressionDefault));
            MaterialWriterStream& w = p.getMaterialWriterStream();
            SimpleMaterial material;
            bool written = false;
            test::failAllocation(k);
            try {
                written = w.writeStandardMaterial("{\"v\": 1}", material, "paint");
            } catch (const std::bad_alloc&) {
            }
            failed = test::allocationFailed();
            test::failAllocation(0);
            if (!written) {
                ASSERT_TRUE(w.writeStandardMaterial("{\"v\": 1}", material, "paint"));
            }
            ASSERT_TRUE(p.close());
        }
        Package p(file);
        ASSERT_TRUE(p.openForRead(true));
        MaterialReaderStream& r = p.getMaterialReaderStream();
        EXPECT_EQ(r.getMaterialCount(), 1u);
        EXPECT_TRUE(r.isStandardMaterial(0));
        EXPECT_TRUE(p.close());
    }
}

}  // namespace
