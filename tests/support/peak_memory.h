#pragma once

#include <cstdint>
#include <functional>

namespace quellmar::stratolattice::test {

/// Runs `scenario` in a child process of its own and gives the child's peak resident bytes, the kernel's
/// high-water mark, which starts from what this process holds when it forks. 0 when the scenario returned
/// false or the child did not end normally.
std::uint64_t peakResidentBytesOf(const std::function<bool()>& scenario);

/// Under the address sanitizer freed memory waits in quarantine and every byte has a shadow, so a peak there
/// tells nothing of the library's own; the scenarios still run, for the sanitizer's sake.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPeaksAreMeasured = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPeaksAreMeasured = false;
#else
inline constexpr bool kPeaksAreMeasured = true;
#endif
#else
inline constexpr bool kPeaksAreMeasured = true;
#endif

}  // namespace quellmar::stratolattice::test
