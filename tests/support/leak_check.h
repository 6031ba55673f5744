#pragma once

// The leak checker of the address sanitizer, where the tests are built with it.
#if defined(__SANITIZE_ADDRESS__)
#define STRATO_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRATO_TEST_LEAK_CHECK 1
#endif
#endif
#ifdef STRATO_TEST_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace quellmar::stratolattice::test {

/// True when the leak checker finds memory that nothing reaches, which it reports; always false where the
/// tests are built without it.
inline bool leaksFound() {
#ifdef STRATO_TEST_LEAK_CHECK
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

}  // namespace quellmar::stratolattice::test
