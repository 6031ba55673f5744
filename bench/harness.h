#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quellmar::stratolattice::package {
class Fragment;
class FragmentReaderStream;
}  // namespace quellmar::stratolattice::package

// The measuring side of the benchmark: clocks, best-of-three, result rows, timed fragment reads, the scratch
// folder and the peak memory of a workload run in a fresh process.
namespace bench {

using Clock = std::chrono::steady_clock;

/// Seconds since `start`.
inline double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Adds up the time between `start` and `stop` calls, so that a workload's own checks stay outside it.
class Stopwatch {
public:
    void start() { began_ = Clock::now(); }
    void stop() { total_ += since(began_); }
    double seconds() const { return total_; }

private:
    Clock::time_point began_;
    double total_ = 0.0;
};

/// The least of the times offered; every timed row keeps the best of three runs.
class Best {
public:
    void offer(double seconds) {
        if (seconds < best_) best_ = seconds;
    }
    double seconds() const { return best_; }

private:
    double best_ = 1e300;
};

inline constexpr int kRuns = 3;

/// The first failure of a workload's checks; empty while everything read back matches.
class Failure {
public:
    /// Keeps `what` unless a failure came first; answers `condition`.
    bool check(bool condition, const std::string& what) {
        if (!condition && message_.empty()) message_ = what;
        return condition;
    }
    bool failed() const { return !message_.empty(); }
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

/// Reads the fragments at the indices of `order` from `reader`, timing the reads alone, and hands each to
/// `check`; stops at the first that cannot be read, which `failure` keeps as "`scene`: readFragment". The
/// seconds of the reads.
double timeFragmentReads(quellmar::stratolattice::package::FragmentReaderStream& reader,
                         const std::vector<std::uint32_t>& order, const std::string& scene, Failure& failure,
                         const std::function<void(const quellmar::stratolattice::package::Fragment&)>& check);

/// Prints "NAME MEASURED TARGET ok" or "... MISS"; a workload that failed its checks prints "failed" as its
/// measure, misses, and tells why on the standard error stream. False for a miss.
bool printRow(const std::string& name, double measured, double target, const Failure& failure);

/// A fresh folder for the packages of one workload, removed again by the destructor.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// The path of `name` inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// The peak resident bytes of this process so far, from the kernel's high-water mark; 0 when unknown.
std::uint64_t peakResidentBytes();

/// Runs this program again as `program --measure WORKLOAD` and gives the number that the child prints, its
/// peak resident bytes; a fresh process has no high-water mark of ours. False when the child failed.
bool measureInChild(const std::string& workload, std::uint64_t& peakBytes, std::string& error);

}  // namespace bench
