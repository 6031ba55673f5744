// Replaces the global allocation functions of this test program to see the largest block any code asks for.
// Under the address sanitizer, which keeps its own allocation functions, the sanitizer's own cap on a
// single allocation takes that part: a larger request stops the program with a report.

#include "allocation_probe.h"

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRATO_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(STRATO_TEST_ADDRESS_SANITIZER)

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "max_allocation_size_mb=8";
}

namespace quellmar::stratolattice::codec::test {

std::size_t largestAllocation() {
    return 0;
}
void resetLargestAllocation() {}

}  // namespace quellmar::stratolattice::codec::test

#else

namespace {

std::size_t largest = 0;

void* allocate(std::size_t size) {
    if (size > largest) largest = size;
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace quellmar::stratolattice::codec::test {

std::size_t largestAllocation() {
    return largest;
}
void resetLargestAllocation() {
    largest = 0;
}

}  // namespace quellmar::stratolattice::codec::test

#endif
