#include "support/tool.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace quellmar::stratolattice::test {

namespace {

// Exported, the locale reaches each program of a pipe or a list, not only the first one.
std::string underUtf8(const std::string& command) {
    return "export LC_ALL=C.UTF-8; " + command;
}

}  // namespace

int runTool(const std::string& command) {
    const int status = std::system(underUtf8(command).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string toolOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(underUtf8(command).c_str(), "r"), pclose);
    std::array<char, 4096> buffer{};
    for (size_t n; pipe && (n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) out.append(buffer.data(), n);
    return out;
}

}  // namespace quellmar::stratolattice::test
