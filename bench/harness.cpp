/*
 * Times fragment reads, prints result rows, keeps a temporary folder and measures peak memory. For
 * the memory figure the program starts itself again and takes the child's standard output as a
 * decimal number, so a child that succeeds must print the number first.
 */
#include "harness.h"

#include <stratolattice/package/streams/fragment_reader_stream.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace bench {

double timeFragmentReads(quellmar::stratolattice::package::FragmentReaderStream& reader,
                         const std::vector<std::uint32_t>& order, const std::string& scene, Failure& failure,
                         const std::function<void(const quellmar::stratolattice::package::Fragment&)>& check) {
    const std::string unread = scene + ": readFragment";
    // One fragment object serves all reads, so `check` must copy whatever it wants to keep beyond
    // its call.
    quellmar::stratolattice::package::Fragment fragment;
    Stopwatch watch;
    for (const std::uint32_t k : order) {
        watch.start();
        const bool read = reader.readFragment(k, fragment);
        watch.stop();
        if (!failure.check(read, unread)) break;
        check(fragment);
    }
    return watch.seconds();
}

bool printRow(const std::string& name, double measured, double target, const Failure& failure) {
    // A measure equal to the target passes, while a NaN compares false and misses.
    const bool ok = !failure.failed() && measured <= target;
    if (failure.failed()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.message().c_str());
        std::printf("%s failed %g MISS\n", name.c_str(), target);
    } else {
        // From 100 upwards the decimals are dropped: 1.25 prints as 1.250, 812.4 as 812.
        std::printf("%s %.*f %g %s\n", name.c_str(), measured >= 100 ? 0 : 3, measured, target, ok ? "ok" : "MISS");
    }
    std::fflush(stdout);
    return ok;
}

ScratchFolder::ScratchFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("strato-bench-" + name + "-XXXXXX")).string();
    // `mkdtemp` replaces the six X characters in place, so it needs a writable, null-terminated
    // copy of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    path_ = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::uint64_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    // Takes the first word of each line and skips the rest until the key matches. The kernel gives
    // the value in kB, so 2048 becomes 2,097,152 bytes.
    while (status >> key) {
        if (key == "VmHWM:") {
            std::uint64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

bool measureInChild(const std::string& workload, std::uint64_t& peakBytes, std::string& error) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' --measure " + workload;
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) {
        error = "cannot start " + command;
        return false;
    }
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child) != nullptr) output += buffer;
    const int status = pclose(child);
    // Covers a child that exits with an error as well as a failing `pclose`, which gives -1.
    // `peakBytes` is left as it was.
    if (status != 0) {
        error = "the child measuring " + workload + " failed: " + output;
        return false;
    }
    peakBytes = std::strtoull(output.c_str(), nullptr, 10);
    return true;
}

}  // namespace bench
