/*
 * Forks, takes the scenario's outcome from the child's exit status and its peak from wait4.
 */
#include "support/peak_memory.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quellmar::stratolattice::test {

std::uint64_t peakResidentBytesOf(const std::function<bool()>& scenario) {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and the unflushed stdio buffers inherited from the parent.
    if (child == 0) ::_exit(scenario() ? 0 : 1);
    if (child < 0) return 0;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // the kernel counts in KiB
}

}  // namespace quellmar::stratolattice::test
