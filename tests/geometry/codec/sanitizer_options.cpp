// Under the address sanitizer the allocation probe sees nothing; the sanitizer's own cap on a single
// allocation takes its part: a larger request stops the program with a report.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRATO_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(STRATO_TEST_ADDRESS_SANITIZER)

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "max_allocation_size_mb=8";
}

#endif
