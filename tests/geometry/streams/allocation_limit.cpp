// Replaces the global allocation functions of this test program so that a test can make large requests fail.

#include "geometry/streams/allocation_limit.h"

#include <cstdlib>
#include <limits>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__; the
// condition further down accepts either.
#define STRATO_TEST_ADDRESS_SANITIZER 1
#endif
#endif

namespace {
// The largest size means no limit. Being one global, it applies to the library's allocations as
// well as the test's.
std::size_t limit = std::numeric_limits<std::size_t>::max();
}  // namespace

namespace quellmar::stratolattice::test {

AllocationLimit::AllocationLimit(std::size_t bytes) {
    limit = bytes;
}
AllocationLimit::~AllocationLimit() {
    // Lifts the limit entirely instead of restoring an earlier one, so limits must not be nested.
    limit = std::numeric_limits<std::size_t>::max();
}

}  // namespace quellmar::stratolattice::test

#if defined(__SANITIZE_ADDRESS__) || defined(STRATO_TEST_ADDRESS_SANITIZER)

bool quellmar::stratolattice::test::AllocationLimit::enforced() {
    return false;
}

#else

bool quellmar::stratolattice::test::AllocationLimit::enforced() {
    return true;
}

namespace {

void* allocate(std::size_t size) {
    // malloc may return null for zero bytes, which would be taken for exhausted memory, so one
    // byte is requested instead.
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
// Blocks come from malloc in allocate, so every form of delete must hand them to free.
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

#endif
