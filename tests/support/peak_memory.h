#pragma once

#include <cstdint>
#include <functional>

namespace quellmar::stratolattice::test {

/// Runs `scenario` in a child process of its own and gives the child's peak resident bytes, the kernel's
/// high-water mark, which starts from what this process holds when it forks. 0 when the scenario returned
/// false or the child did not end normally.
std::uint64_t peakResidentBytesOf(const std::function<bool()>& scenario);

}  // namespace quellmar::stratolattice::test
