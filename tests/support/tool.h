#pragma once

#include <string>

namespace quellmar::stratolattice::test {

/// Runs a shell command with every program in it under the C.UTF-8 locale, whatever locale the tests run in,
/// so that names beyond ASCII reach the tools as UTF-8. Its exit status; -1 when it did not exit.
int runTool(const std::string& command);

/// Runs a shell command as `runTool` does; what it writes to its standard output.
std::string toolOutput(const std::string& command);

}  // namespace quellmar::stratolattice::test
