// Replaces the global allocation functions of a test program to see the largest block that any code asks
// for, and to make large requests fail on demand. Only the programs that list this folder have it.

#include "support/allocation/allocation_probe.h"

#include <cstdlib>
#include <limits>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRATO_TEST_ADDRESS_SANITIZER 1
#endif
#endif

namespace {
std::size_t limit = std::numeric_limits<std::size_t>::max();
}  // namespace

namespace quellmar::stratolattice::test {

AllocationLimit::AllocationLimit(std::size_t bytes) {
    limit = bytes;
}
AllocationLimit::~AllocationLimit() {
    limit = std::numeric_limits<std::size_t>::max();
}

}  // namespace quellmar::stratolattice::test

#if defined(__SANITIZE_ADDRESS__) || defined(STRATO_TEST_ADDRESS_SANITIZER)

namespace quellmar::stratolattice::test {

std::size_t largestAllocation() {
    return 0;
}
void resetLargestAllocation() {}
bool AllocationLimit::enforced() {
    return false;
}

}  // namespace quellmar::stratolattice::test

#else

namespace {

std::size_t largest = 0;

void* allocate(std::size_t size) {
    if (size > largest) largest = size;
    void* block = size <= limit ? std::malloc(size == 0 ? 1 : size) : nullptr;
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

namespace quellmar::stratolattice::test {

std::size_t largestAllocation() {
    return largest;
}
void resetLargestAllocation() {
    largest = 0;
}
bool AllocationLimit::enforced() {
    return true;
}

}  // namespace quellmar::stratolattice::test

#endif
